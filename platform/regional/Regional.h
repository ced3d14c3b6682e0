#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <stdexcept>

// The shop's regional settings. The program behaves as a Brazilian Windows PC
// whatever the Linux locale says: "," for decimals, "." for thousands, short
// dates "dd/mm/yy" with "/", two-digit years within 50 years before to 49 after
// the current year, 32-bit integers for typed codes. Nothing here reads the
// system locale (Qt sets the C library's locale from LANG, so neither printf
// nor strtod is used for numbers).
namespace regional {

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandSeparator = u'.';
inline constexpr QChar DateSeparator = u'/';
inline constexpr QChar TimeSeparator = u':';
inline constexpr int TwoDigitYearWindow = 50;

// The program's short date format and the system's long time format.
QString shortDateFormat(); // "dd/mm/yy"
QString longTimeFormat();  // "hh:nn:ss"

// Raised by the throwing conversions, with the text the user would see.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The one clock of the program. Tests fix it; everything else reads it.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    static void setFixed(const QDateTime &moment);
    static void reset();
    static bool isFixed();
};

// --- Numbers to text ---------------------------------------------------------

// A number through a format mask: "0" a digit always written, "#" a digit
// written only when significant, the first "." the decimal point, "," (among
// the placeholders) grouping by thousands; quoted text and other characters
// are copied in place. Up to three sections "positive;negative;zero".
// Rounded to the mask's decimals, halves away from zero, on the value's
// 15 significant digits (so 2.675 gives "2,68" despite binary storage).
// An empty mask gives floatToStr(value).
QString formatFloat(QStringView mask, double value);

// Shortest text with up to 15 significant digits: 12,5; 10; 0,3; 1E20.
QString floatToStr(double value);

// --- Text to numbers ---------------------------------------------------------

// A decimal number: blanks around it, optional sign, digits with at most one
// ",", optional exponent ("1,5E3"). No thousands separators.
double toDouble(const QString &text, bool *ok = nullptr);
double toDoubleDef(const QString &text, double fallback);
double strToFloat(const QString &text); // throws ConversionError

// A whole number in 32-bit range: leading blanks, optional sign, digits.
// Trailing blanks, decimals and anything out of range fail.
int toInt(const QString &text, bool *ok = nullptr);
int toIntDef(const QString &text, int fallback);
int strToInt(const QString &text); // throws ConversionError

// --- Dates ------------------------------------------------------------------

// A date typed as day/month[/year]: a year of one or two digits lies in the
// window around the clock's current year; a missing year is the current year.
QDate toDate(const QString &text, bool *ok = nullptr);
QDate strToDate(const QString &text); // throws ConversionError

// Expands a two-digit year into the window around the current year.
int expandYear(int twoDigitYear);

// Date/time patterns: d dd ddd dddd ddddd, m mm mmm mmmm (minutes right after
// h or hh), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c; "/" and ":" give the
// separators; text in quotes is copied. Portuguese names.
QString formatDateTime(QStringView pattern, const QDateTime &moment);
QString formatDate(const QDate &date, QStringView pattern = u"dd/mm/yy");

QString dateToStr(const QDate &date);                // "dd/mm/yy"
QString timeToStr(const QTime &time);                // "hh:nn:ss"
QString dateTimeToStr(const QDateTime &moment);      // date, and the time when not midnight

} // namespace regional
