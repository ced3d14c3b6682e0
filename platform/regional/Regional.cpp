#include "platform/regional/Regional.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <optional>

namespace regional {

namespace {

std::optional<QDateTime> g_fixedMoment;

const char16_t *const kLongMonths[] = {u"janeiro", u"fevereiro", u"março",    u"abril",
                                        u"maio",    u"junho",     u"julho",    u"agosto",
                                        u"setembro", u"outubro",  u"novembro", u"dezembro"};
const char16_t *const kShortMonths[] = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                         u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
const char16_t *const kLongDays[] = {u"domingo",      u"segunda-feira", u"terça-feira", u"quarta-feira",
                                      u"quinta-feira", u"sexta-feira",   u"sábado"};
const char16_t *const kShortDays[] = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value's 15 significant digits and its decimal exponent, read without
// the C library's locale: value = 0.digits x 10^point.
struct Significant {
    QString digits; // 15 digits, first one non-zero unless the value is 0
    int point = 0;  // digits before the decimal point
};

Significant significant(double absValue)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, 14);
    const QString s = QString::fromLatin1(buf, int(res.ptr - buf)); // d.dddddddddddddde+XX
    Significant out;
    const int e = s.indexOf(u'e');
    out.digits = s.left(e).remove(u'.');
    out.point = s.mid(e + 1).toInt() + 1;
    return out;
}

// |value| rounded to `decimals` places, halves away from zero, as an integer
// part without leading zeros ("" for zero) and exactly `decimals` digits.
void roundDecimal(double absValue, int decimals, QString *intPart, QString *fracPart)
{
    Significant sig = significant(absValue);
    QString d = sig.digits;
    int point = sig.point;
    if (point < 1) {
        d.prepend(QString(1 - point, u'0'));
        point = 1;
    }
    if (d.size() < point + decimals + 1)
        d.append(QString(point + decimals + 1 - d.size(), u'0'));
    const bool up = d.at(point + decimals) >= u'5';
    d.truncate(point + decimals);
    if (up) {
        int i = d.size() - 1;
        for (; i >= 0; --i) {
            if (d[i] == u'9') {
                d[i] = u'0';
            } else {
                d[i] = QChar(d[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            d.prepend(u'1');
            ++point;
        }
    }
    QString ip = d.left(point);
    int nz = 0;
    while (nz < ip.size() && ip[nz] == u'0')
        ++nz;
    *intPart = ip.mid(nz);
    *fracPart = d.mid(point);
}

// One section of a format mask, taken apart.
struct MaskToken {
    enum Kind { Literal, IntDigit, Point, FracDigit } kind;
    QString text;
};

struct MaskSection {
    QList<MaskToken> tokens;
    int intPlaces = 0;
    int fracPlaces = 0;
    int mandatoryInt = 0;  // integer digits always written
    int mandatoryFrac = 0; // decimals always written
    bool grouping = false;
    bool hasPoint = false;
};

QStringList splitSections(QStringView mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

MaskSection parseSection(const QString &mask)
{
    MaskSection s;
    int firstZero = -1;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"' || c == u'\'') {
            const int end = mask.indexOf(c, i + 1);
            const int stop = end < 0 ? mask.size() : end;
            s.tokens.append(MaskToken{MaskToken::Literal, mask.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (!s.hasPoint) {
                if (c == u'0' && firstZero < 0)
                    firstZero = s.intPlaces;
                ++s.intPlaces;
                s.tokens.append(MaskToken{MaskToken::IntDigit, {}});
            } else {
                ++s.fracPlaces;
                if (c == u'0')
                    s.mandatoryFrac = s.fracPlaces;
                s.tokens.append(MaskToken{MaskToken::FracDigit, {}});
            }
        } else if (c == u'.') {
            if (!s.hasPoint) {
                s.hasPoint = true;
                s.tokens.append(MaskToken{MaskToken::Point, {}});
            }
        } else if (c == u',') {
            s.grouping = true;
        } else {
            s.tokens.append(MaskToken{MaskToken::Literal, QString(c)});
        }
    }
    s.mandatoryInt = firstZero < 0 ? 0 : s.intPlaces - firstZero;
    return s;
}

QString applySection(const MaskSection &s, const QString &intPart, const QString &fracPart, bool minus)
{
    QString digits = intPart;
    if (digits.size() < s.mandatoryInt)
        digits.prepend(QString(s.mandatoryInt - digits.size(), u'0'));
    QString frac = fracPart;
    int keep = frac.size();
    while (keep > s.mandatoryFrac && frac[keep - 1] == u'0')
        --keep;
    frac.truncate(keep);

    const int len = digits.size();
    QString out;
    if (minus)
        out += u'-';
    auto put = [&](int idx) {
        out += digits[idx];
        const int rest = len - 1 - idx;
        if (s.grouping && rest > 0 && rest % 3 == 0)
            out += ThousandSeparator;
    };
    auto putAll = [&] {
        for (int i = 0; i < len; ++i)
            put(i);
    };
    int intSeen = 0;
    int fracSeen = 0;
    for (const MaskToken &t : s.tokens) {
        switch (t.kind) {
        case MaskToken::Literal:
            out += t.text;
            break;
        case MaskToken::IntDigit:
            if (intSeen == 0) {
                // Digits beyond the placeholders all go to the first one.
                for (int i = 0; i < len - (s.intPlaces - 1); ++i)
                    put(i);
            } else {
                const int idx = len - (s.intPlaces - intSeen);
                if (idx >= 0)
                    put(idx);
            }
            ++intSeen;
            break;
        case MaskToken::Point:
            if (s.intPlaces == 0)
                putAll();
            if (!frac.isEmpty())
                out += DecimalSeparator;
            break;
        case MaskToken::FracDigit:
            if (fracSeen < frac.size())
                out += frac[fracSeen];
            ++fracSeen;
            break;
        }
    }
    if (s.intPlaces == 0 && !s.hasPoint)
        putAll();
    return out;
}

QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

bool isBlank(QChar c) { return c == u' '; }

} // namespace

// --- Settings ------------------------------------------------------------------

QString shortDateFormat() { return QStringLiteral("dd/mm/yy"); }
QString longTimeFormat() { return QStringLiteral("hh:nn:ss"); }

ConversionError::ConversionError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

// --- Clock ---------------------------------------------------------------------

QDateTime Clock::now() { return g_fixedMoment ? *g_fixedMoment : QDateTime::currentDateTime(); }
QDate Clock::today() { return now().date(); }
void Clock::setFixed(const QDateTime &moment) { g_fixedMoment = moment; }
void Clock::reset() { g_fixedMoment.reset(); }
bool Clock::isFixed() { return g_fixedMoment.has_value(); }

// --- Numbers to text -------------------------------------------------------------

QString formatFloat(QStringView mask, double value)
{
    if (mask.isEmpty() || !std::isfinite(value))
        return floatToStr(value);

    const QStringList texts = splitSections(mask);
    const bool negative = value < 0;
    const double absValue = std::fabs(value);

    int chosen = 0;
    if (negative && texts.size() > 1 && !texts[1].isEmpty())
        chosen = 1;
    MaskSection section = parseSection(texts[chosen]);
    QString ip, fp;
    roundDecimal(absValue, section.fracPlaces, &ip, &fp);
    const bool zero = ip.isEmpty() && fp.count(u'0') == fp.size();
    if (zero && texts.size() > 2 && !texts[2].isEmpty()) {
        section = parseSection(texts[2]);
        roundDecimal(absValue, section.fracPlaces, &ip, &fp);
        return applySection(section, ip, fp, false);
    }
    // A negative that rounds to zero is written as zero, without its sign.
    if (zero && chosen == 1) {
        section = parseSection(texts[0]);
        roundDecimal(absValue, section.fracPlaces, &ip, &fp);
    }
    return applySection(section, ip, fp, negative && chosen == 0 && !zero);
}

QString floatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    const Significant sig = significant(std::fabs(value));
    QString d = sig.digits;
    while (d.size() > 1 && d.endsWith(u'0'))
        d.chop(1);
    const int point = sig.point;
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (point > 15 || point < -4) {
        out += d.left(1);
        if (d.size() > 1)
            out += DecimalSeparator + d.mid(1);
        const int e = point - 1;
        out += u'E';
        if (e < 0)
            out += u'-';
        out += QString::number(std::abs(e));
    } else if (point <= 0) {
        out += QStringLiteral("0") + DecimalSeparator + QString(-point, u'0') + d;
    } else if (point >= d.size()) {
        out += d + QString(point - d.size(), u'0');
    } else {
        out += d.left(point) + DecimalSeparator + d.mid(point);
    }
    return out;
}

// --- Text to numbers -------------------------------------------------------------

double toDouble(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const int n = text.size();
    int i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    QByteArray ascii;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < n && isDigit(text[i])) {
        ascii += char(text[i].unicode());
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == DecimalSeparator) {
        ascii += '.';
        ++i;
        while (i < n && isDigit(text[i])) {
            ascii += char(text[i].unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            ascii += char(text[i].unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && isDigit(text[i])) {
            ascii += char(text[i].unicode());
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return 0;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return 0;
    double value = 0;
    const auto res = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (res.ec != std::errc() || res.ptr != ascii.constData() + ascii.size())
        return 0;
    if (ok)
        *ok = true;
    return value;
}

double toDoubleDef(const QString &text, double fallback)
{
    bool ok = false;
    const double v = toDouble(text, &ok);
    return ok ? v : fallback;
}

double strToFloat(const QString &text)
{
    bool ok = false;
    const double v = toDouble(text, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    return v;
}

int toInt(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const int n = text.size();
    int i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        return 0;
    qint64 v = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            return 0;
        v = v * 10 + (text[i].unicode() - u'0');
        if (v > qint64(2147483648))
            return 0;
    }
    if (negative)
        v = -v;
    if (v > 2147483647)
        return 0;
    if (ok)
        *ok = true;
    return int(v);
}

int toIntDef(const QString &text, int fallback)
{
    bool ok = false;
    const int v = toInt(text, &ok);
    return ok ? v : fallback;
}

int strToInt(const QString &text)
{
    bool ok = false;
    const int v = toInt(text, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return v;
}

// --- Dates ---------------------------------------------------------------------

int expandYear(int twoDigitYear)
{
    const int pivot = Clock::today().year() - TwoDigitYearWindow;
    int y = twoDigitYear + pivot / 100 * 100;
    if (y < pivot)
        y += 100;
    return y;
}

QDate toDate(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const int n = text.size();
    int i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    auto number = [&](int *value, int *len) {
        skipBlanks();
        *value = 0;
        *len = 0;
        while (i < n && isDigit(text[i])) {
            if (++*len > 4)
                return false;
            *value = *value * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        return *len > 0;
    };
    auto separator = [&] {
        skipBlanks();
        if (i < n && text[i] == DateSeparator) {
            ++i;
            return true;
        }
        return false;
    };

    int day, month, year, len;
    if (!number(&day, &len) || !separator() || !number(&month, &len))
        return {};
    if (separator()) {
        if (!number(&year, &len))
            return {};
        if (len <= 2)
            year = expandYear(year);
    } else {
        year = Clock::today().year();
    }
    skipBlanks();
    if (i != n || year < 1)
        return {};
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    if (ok)
        *ok = true;
    return date;
}

QDate strToDate(const QString &text)
{
    bool ok = false;
    const QDate d = toDate(text, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return d;
}

QString formatDateTime(QStringView pattern, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    QChar lastLetter;
    const int n = pattern.size();
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int end = pattern.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'/') {
            out += DateSeparator;
            ++i;
            continue;
        }
        if (c == u':') {
            out += TimeSeparator;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == lower)
            ++run;
        bool consumed = true;
        switch (lower.unicode()) {
        case u'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += pad(date.day(), 2);
            else if (run == 3)
                out += QString::fromUtf16(kShortDays[date.dayOfWeek() % 7]);
            else if (run == 4)
                out += QString::fromUtf16(kLongDays[date.dayOfWeek() % 7]);
            else if (run == 5)
                out += formatDateTime(shortDateFormat(), moment);
            else
                out += formatDateTime(u"dddd, d 'de' mmmm 'de' yyyy", moment);
            break;
        case u'm':
            if (lastLetter == u'h' && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += pad(date.month(), 2);
            else if (run == 3)
                out += QString::fromUtf16(kShortMonths[date.month() - 1]);
            else
                out += QString::fromUtf16(kLongMonths[date.month() - 1]);
            break;
        case u'y':
            out += run <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case u'h':
            out += run == 1 ? QString::number(time.hour()) : pad(time.hour(), 2);
            break;
        case u'n':
            out += run == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            break;
        case u's':
            out += run == 1 ? QString::number(time.second()) : pad(time.second(), 2);
            break;
        case u'z':
            out += run < 3 ? QString::number(time.msec()) : pad(time.msec(), 3);
            break;
        case u't':
            out += formatDateTime(run == 1 ? u"hh:nn" : u"hh:nn:ss", moment);
            break;
        case u'c':
            out += dateTimeToStr(moment);
            break;
        default:
            consumed = false;
        }
        if (consumed) {
            lastLetter = lower;
            i += run;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The mask reads only the date's and time's parts: held as UTC, they are
// never taken through the local time zone (whose look-up, run per value,
// was a good part of a long listing's dates).
QString formatDate(const QDate &date, QStringView pattern)
{
    return formatDateTime(pattern, QDateTime(date, QTime(0, 0), Qt::UTC));
}

QString dateToStr(const QDate &date)
{
    // Long listings print a date per line: made straight from its parts,
    // as the mask would make it.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return formatDate(date, u"dd/mm/yy");
    const int d = date.day(), m = date.month(), a = date.year() % 100;
    const char16_t t[8] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'/', char16_t(u'0' + m / 10),
                           char16_t(u'0' + m % 10), u'/', char16_t(u'0' + a / 10), char16_t(u'0' + a % 10)};
    return QString(reinterpret_cast<const QChar *>(t), 8);
}

QString timeToStr(const QTime &time)
{
    return formatDateTime(u"hh:nn:ss", QDateTime(QDate(2000, 1, 1), time, Qt::UTC));
}

QString dateTimeToStr(const QDateTime &moment)
{
    QString out = dateToStr(moment.date());
    if (moment.time() != QTime(0, 0))
        out += u' ' + timeToStr(moment.time());
    return out;
}

} // namespace regional
