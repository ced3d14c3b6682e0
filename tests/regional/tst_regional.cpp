/*
 * Checks how numbers, dates and typed figures pass between values and Brazilian text: decimal
 * comma, dot for thousands, day before month. Most tests are pairs, a _data slot that fills a
 * table and a slot of the same name that runs once per row. The formatting half goes from value to
 * text; the reading half also checks what is refused, through a flag, a default value or a
 * ConversionError. The clock and Qt's default locale are state shared by the whole process, so a
 * test that changes either must put it back. The last tests cover the stricter field readers of
 * quantia, which refuse with a message that starts with the field's name.
 */
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <QLocale>
#include <QtTest>

using namespace regional;

// Fixes the clock for one test and puts it back afterwards.
struct FixedClock {
    explicit FixedClock(const QDateTime &moment) { Clock::setFixed(moment); }
    // Ten in the morning is an arbitrary time well inside the day; the tests that use this form
    // depend on the date alone.
    explicit FixedClock(const QDate &day) { Clock::setFixed(QDateTime(day, QTime(10, 0))); }
    // Runs also when a failed QCOMPARE returns early from the test, so a fixed date cannot leak
    // into the next one.
    ~FixedClock() { Clock::reset(); }
};

class TestRegional : public QObject {
    Q_OBJECT
private slots:
    void formatFloat_data()
    {
        // Names and types must match the QFETCH lines of formatFloat; the values of each row
        // follow this column order.
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Rounding: halves away from zero, on the decimal value as written.
        QTest::newRow("2.675 rounds up despite binary") << "0.00" << 2.675 << "2,68";
        // The nearest double to 1.005 lies slightly below it, so rounding the binary value would
        // give 1,00. The expected 1,01 comes from rounding the digits as written.
        QTest::newRow("1.005 rounds up") << "0.00" << 1.005 << "1,01";
        QTest::newRow("9.995 carries into the integer") << "0.00" << 9.995 << "10,00";
        QTest::newRow("half away from zero, 0.5") << "0" << 0.5 << "1";
        QTest::newRow("half away from zero, 2.5") << "0" << 2.5 << "3";
        // Away from zero means that a sign does not change the digits: 2.5 gives 3 and -2.5 gives
        // -3. Rounding halves upwards would give -2.
        QTest::newRow("half away from zero, -2.5") << "0" << -2.5 << "-3";
        // The sum is 0.30000000000000004 in binary; the excess must not reach the text.
        QTest::newRow("sum of tenths") << "0.00" << (0.1 + 0.2) << "0,30";
        QTest::newRow("three decimals") << "0.000" << 1.0005 << "1,001";
        // Fifteen significant digits, about as many as a double holds for certain, and the half in
        // the last place still rounds up. A mask without a comma gives no thousands dots.
        QTest::newRow("twelve integer digits") << "0.00" << 123456789012.345 << "123456789012,35";
        // Grouping and placeholders.
        QTest::newRow("grouped millions") << "#,###,##0.00" << 1234567.891 << "1.234.567,89";
        // Unused "#" places vanish together with their separators, so no stray dots come before
        // the 0.
        QTest::newRow("grouped, below one") << "###,###,##0.00" << 0.5 << "0,50";
        // Grouping has to follow rounding: 999.995 first becomes 1000.00 and then needs a dot that
        // the original three digits did not.
        QTest::newRow("grouping carries") << "#,##0.00" << 999.995 << "1.000,00";
        QTest::newRow("grouped negative") << "#,##0.00" << -1234.5 << "-1.234,50";
        // One comma in the mask turns grouping on for the whole number: a mask with a single
        // separator still gives two dots here.
        QTest::newRow("grouped beyond the mask") << "#,##0" << 1234567.0 << "1.234.567";
        QTest::newRow("padding zeros") << "00" << 5.0 << "05";
        // The mask sets a least width and does not cut integer digits.
        QTest::newRow("more digits than the mask") << "00" << 123.0 << "123";
        QTest::newRow("six-digit code") << "000000" << 123.0 << "000123";
        QTest::newRow("optional decimals used") << "0.###" << 2.5 << "2,5";
        QTest::newRow("optional decimals unused") << "0.###" << 2.0 << "2";
        // 0.004 rounds to 0.00 at two places; both optional zeros go, and the comma with them.
        QTest::newRow("optional decimals rounded away") << "0.##" << 0.004 << "0";
        QTest::newRow("one mandatory decimal") << "0.0##" << 1.0 << "1,0";
        // With no "0" in the mask a zero has no digit it must show, so the text is empty.
        QTest::newRow("only optional digits, zero") << "#" << 0.0 << "";
        QTest::newRow("no integer zero") << "#.00" << 0.5 << ",50";
        // Negative values and zero.
        QTest::newRow("negative") << "0.00" << -1.5 << "-1,50";
        // The sign is decided after rounding: -0.001 becomes 0.00, which is not negative.
        QTest::newRow("negative rounding to zero has no sign") << "0.00" << -0.001 << "0,00";
        QTest::newRow("tiny") << "0.00" << 1e-10 << "0,00";
        // Literal text in the mask.
        QTest::newRow("unit after the number") << "0 Caixa" << 3.0 << "3 Caixa";
        QTest::newRow("prefix letter") << "T00" << 7.0 << "T07";
        QTest::newRow("brackets") << "(0000)" << 12.0 << "(0012)";
        // The "2" after the letter is literal text and not a place for a digit.
        QTest::newRow("suffix after decimals") << "0.000m2" << 1.5 << "1,500m2";
        // The minus goes in front of the literal prefix, not between it and the digits.
        QTest::newRow("sign before prefix") << "R$0.00" << -1.5 << "-R$1,50";
        // The quotes keep the point of "kg." from being read as a decimal point.
        QTest::newRow("quoted text") << "0 'kg.'" << 2.0 << "2 kg.";
        // Sections.
        QTest::newRow("negative section") << "0.00;(0.00)" << -1.5 << "(1,50)";
        // The section is chosen by the rounded value. With two sections a zero uses the first, so
        // the brackets of the negative one do not appear.
        QTest::newRow("negative rounding to zero uses the first") << "0.00;(0.00)" << -0.001 << "0,00";
        QTest::newRow("zero section") << "0.00;(0.00);'zero'" << 0.0 << "zero";
        // 0.004 is not zero, but it rounds to 0.00 at the first section's two places and therefore
        // takes the third section.
        QTest::newRow("zero section after rounding") << "0.00;(0.00);'zero'" << 0.004 << "zero";
        QTest::newRow("empty mask gives the shortest form") << "" << 12.5 << "12,5";
    }
    void formatFloat()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, expected);
        // The qualifier is needed: inside the class the plain name finds this slot, which has the
        // same name as the function it tests. The same holds for the other slots named after their
        // function.
        QCOMPARE(regional::formatFloat(mask, value), expected);
    }

    void floatToStr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("decimal comma") << 12.5 << "12,5";
        QTest::newRow("whole") << 10.0 << "10";
        QTest::newRow("zero") << 0.0 << "0";
        // Fifteen significant digits are kept: 0.30000000000000004 rounds to 0.300000000000000,
        // and the trailing zeros are dropped.
        QTest::newRow("binary noise dropped") << (0.1 + 0.2) << "0,3";
        QTest::newRow("negative below one") << -0.5 << "-0,5";
        QTest::newRow("fifteen digits") << 1.0 / 3 << "0,333333333333333";
        // This row and the next fix the upper switch of notation: fifteen integer digits are
        // written out, and 1e15, which has sixteen, takes the exponent form without a plus sign.
        QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
        QTest::newRow("exponent above 15 digits") << 1e15 << "1E15";
        // Five places after the comma are still written out; the row below shows a smaller value
        // going to the exponent form.
        QTest::newRow("smallest fixed") << 0.00001 << "0,00001";
        QTest::newRow("tiny uses exponent") << 1.5e-7 << "1,5E-7";
    }
    void floatToStr()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(regional::floatToStr(value), expected);
    }

    void toDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "12,5" << true << 12.5;
        QTest::newRow("blanks around") << "  12,5  " << true << 12.5;
        QTest::newRow("negative") << "-0,5" << true << -0.5;
        QTest::newRow("plus sign") << "+3" << true << 3.0;
        QTest::newRow("no integer digits") << ",5" << true << 0.5;
        QTest::newRow("no decimal digits") << "12," << true << 12.0;
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("small exponent") << "1e-2" << true << 0.01;
        QTest::newRow("two commas") << "12,3,4" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("dot is not the decimal separator") << "12.5" << false << 0.0;
        // Plain conversion refuses the thousands dot. The readers in quantia accept it in proper
        // groups, as figuraPorTipo_data shows.
        QTest::newRow("thousands separator refused") << "1.234,5" << false << 0.0;
        QTest::newRow("bare comma") << "," << false << 0.0;
        QTest::newRow("bare sign") << "-" << false << 0.0;
        QTest::newRow("exponent without digits") << "1,5E" << false << 0.0;
        QTest::newRow("trailing letter") << "12a" << false << 0.0;
        QTest::newRow("blank inside") << "1 2" << false << 0.0;
        // Well formed, but beyond the largest double (about 1.8e308); it must be refused and not
        // come back as infinity.
        QTest::newRow("out of range") << "1e400" << false << 0.0;
    }
    void toDouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Starts as the opposite of what is expected, so a conversion that forgot to write the
        // flag would fail the comparison below.
        bool got = !ok;
        const double v = regional::toDouble(text, &got);
        QCOMPARE(got, ok);
        if (ok)
            QCOMPARE(v, value);
        // No row has -7 as its value, so the default cannot be mistaken for a number that was
        // read.
        QCOMPARE(toDoubleDef(text, -7), ok ? value : -7.0);
        // strToFloat has to agree with the flag: it returns the value where ok is true and throws
        // where it is false.
        if (ok)
            QCOMPARE(strToFloat(text), value);
        else
            QVERIFY_THROWS_EXCEPTION(ConversionError, strToFloat(text));
    }

    void toInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("leading blanks") << "  42" << true << 42;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // 2147483648 does not fit an int, so the literal is written as a long long and cast back;
        // the cast also gives the cell the int type its column declares.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        // One past the largest int is refused, not wrapped round to a negative number.
        QTest::newRow("one above 32 bits") << "2147483648" << false << 0;
        QTest::newRow("one below 32 bits") << "-2147483649" << false << 0;
        QTest::newRow("barcode-long") << "7891234567895" << false << 0;
        QTest::newRow("trailing blank") << "42 " << false << 0;
        QTest::newRow("decimals") << "4,2" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("bare sign") << "-" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
    }
    void toInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        bool got = !ok;
        const int v = regional::toInt(text, &got);
        QCOMPARE(got, ok);
        if (ok)
            QCOMPARE(v, value);
        // -1 appears in no row as a value, so getting it back proves that the default was used.
        QCOMPARE(toIntDef(text, -1), ok ? value : -1);
        if (!ok)
            QVERIFY_THROWS_EXCEPTION(ConversionError, strToInt(text));
    }

    void toDate_data()
    {
        // Two-digit years and dates without a year are read relative to the current date, so each
        // row brings its own.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: the text is refused
        const QDate june2025(2025, 6, 15);
        QTest::newRow("short year") << june2025 << "31/12/25" << QDate(2025, 12, 31);
        QTest::newRow("year 01") << june2025 << "01/01/01" << QDate(2001, 1, 1);
        // With 2025 as the current year the window runs from 1975 (2025 - 50) to 2074. "75" is
        // therefore 1975, while "74" in the next row cannot be 1974 and becomes 2074.
        QTest::newRow("window start, 50 years back") << june2025 << "15/06/75" << QDate(1975, 6, 15);
        QTest::newRow("window end, 49 years ahead") << june2025 << "15/06/74" << QDate(2074, 6, 15);
        // In 2080 the window starts at 2030, so "29" lies before its start and moves on to 2129,
        // while "30" is 2030 itself.
        QTest::newRow("window moves with the clock") << QDate(2080, 1, 1) << "01/01/29" << QDate(2129, 1, 1);
        QTest::newRow("window start moves too") << QDate(2080, 1, 1) << "01/01/30" << QDate(2030, 1, 1);
        QTest::newRow("four-digit year") << june2025 << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("single digits") << june2025 << "1/2/25" << QDate(2025, 2, 1);
        QTest::newRow("no year is this year") << june2025 << "01/02" << QDate(2025, 2, 1);
        QTest::newRow("blanks around") << june2025 << " 01/02/25 " << QDate(2025, 2, 1);
        // Day and month are each in range, but the date does not exist; it is refused and not
        // carried over into March.
        QTest::newRow("31 February") << june2025 << "31/02/25" << QDate();
        QTest::newRow("29 February, common year") << june2025 << "29/02/2025" << QDate();
        QTest::newRow("day 32") << june2025 << "32/01/25" << QDate();
        QTest::newRow("month 13") << june2025 << "01/13/25" << QDate();
        QTest::newRow("dashes") << june2025 << "01-02-25" << QDate();
        QTest::newRow("text after") << june2025 << "01/02/25 x" << QDate();
        QTest::newRow("year too long") << june2025 << "01/02/202500" << QDate();
        QTest::newRow("empty") << june2025 << "" << QDate();
        QTest::newRow("letters") << june2025 << "abc" << QDate();
    }
    void toDate()
    {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // Set before the conversion, which reads the clock, and kept to the end of the test so
        // that strToDate below sees the same day.
        FixedClock clock(today);
        bool ok = false;
        const QDate got = regional::toDate(text, &ok);
        QCOMPARE(ok, expected.isValid());
        // Covers refusals as well: the expected date is then invalid, and the conversion must
        // return an invalid one too.
        QCOMPARE(got, expected);
        if (!expected.isValid())
            QVERIFY_THROWS_EXCEPTION(ConversionError, strToDate(text));
    }

    void conversionErrorTexts()
    {
        try {
            strToDate(QStringLiteral("31/02/25"));
            // Reached when nothing was thrown. QFAIL records the failure and returns from the
            // test, so the second half would not run.
            QFAIL("no error");
        } catch (const ConversionError &e) {
            // The message quotes the text as it was typed, which lets the user see what was
            // refused.
            QCOMPARE(e.message(), QStringLiteral("'31/02/25' não é uma data válida"));
        }
        try {
            strToInt(QStringLiteral("x1"));
            QFAIL("no error");
        } catch (const ConversionError &e) {
            QCOMPARE(e.message(), QStringLiteral("'x1' não é um valor inteiro válido"));
        }
    }

    void formatDateTime_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short date") << "dd/mm/yy" << "07/03/25";
        QTest::newRow("SQL order") << "mm/dd/yyyy" << "03/07/2025";
        QTest::newRow("unpadded") << "d/m/yyyy" << "7/3/2025";
        // "mm" normally means the month; right after the hours it means minutes. March would give
        // "03" here, the expected text has the minute, 05.
        QTest::newRow("minutes after hours") << "hh:mm" << "09:05";
        QTest::newRow("long time") << "hh:nn:ss" << "09:05:04";
        // The quotes keep the "d" of "de" from being replaced by the day number.
        QTest::newRow("names") << "dddd, d 'de' mmmm" << "sexta-feira, 7 de março";
        QTest::newRow("short names") << "ddd mmm" << "sex mar";
        QTest::newRow("date and time") << "c" << "07/03/25 09:05:04";
        QTest::newRow("upper case") << "DD/MM/YYYY" << "07/03/2025";
    }
    void formatDateTime()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Day, month, hour, minute and second are all single digits and all different, so a
        // missing zero or two parts swapped would show in the text.
        const QDateTime moment(QDate(2025, 3, 7), QTime(9, 5, 4));
        QCOMPARE(regional::formatDateTime(pattern, moment), expected);
    }

    void dateTimeToStrOmitsMidnight()
    {
        // At exactly 00:00 just the date is printed, the same text as dateToStr gives.
        QCOMPARE(dateTimeToStr(QDateTime(QDate(2025, 3, 7), QTime(0, 0))), QStringLiteral("07/03/25"));
        QCOMPARE(dateToStr(QDate(1999, 12, 31)), QStringLiteral("31/12/99"));
    }

    // The date's own formatting prints what the mask does.
    void dateToStrAsTheMask()
    {
        // Goes day by day between 1890 and 2110 and in steps of 97 days outside, which reaches
        // from year 1 to 9999 without testing every date. The last long step can land up to 96
        // days into 1890.
        for (QDate d(1, 1, 1); d.year() < 10000; d = d.addDays(d.year() < 1890 || d.year() > 2110 ? 97 : 1))
            QCOMPARE(dateToStr(d), regional::formatDate(d, u"dd/mm/yy"));
        // An invalid date has no expected text of its own here; what matters is that both ways
        // give the same one.
        QCOMPARE(dateToStr(QDate()), regional::formatDate(QDate(), u"dd/mm/yy"));
    }

    void clockCanBeFixedAndReset()
    {
        const QDateTime moment(QDate(2031, 1, 2), QTime(3, 4, 5));
        Clock::setFixed(moment);
        QCOMPARE(Clock::now(), moment);
        QCOMPARE(Clock::today(), QDate(2031, 1, 2));
        Clock::reset();
        QVERIFY(!Clock::isFixed());
        // The two clocks are read one after the other, so a few seconds of difference are allowed;
        // the fixed moment in 2031 would be far outside that.
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }

    // Whatever Qt's default locale is, the shop's separators hold.
    void ignoresTheDefaultLocale()
    {
        // A QLocale built without arguments takes the current default, which is what has to be
        // restored.
        const QLocale saved;
        // The American locale swaps the two separators, so any use of the default would give
        // "1,234.50" or misread "1,5".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString formatted = regional::formatFloat(u"#,##0.00", 1234.5);
        bool ok = false;
        const double parsed = regional::toDouble(QStringLiteral("1,5"), &ok);
        // Restored before the first comparison, because a QCOMPARE that fails returns at once and
        // would leave the American locale to the tests that follow.
        QLocale::setDefault(saved);
        QCOMPARE(formatted, QStringLiteral("1.234,50"));
        QVERIFY(ok);
        QCOMPARE(parsed, 1.5);
    }

    // Each kind of figure: what it takes, and what it refuses by the field's
    // name (the message), from the column's sense rather than its type.
    void figuraPorTipo_data()
    {
        // The enum travels through the table as an int and is cast back in figuraPorTipo.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("negativo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("recusa"); // "" when taken
        const int din = int(quantia::Tipo::Dinheiro), qtd = int(quantia::Tipo::Quantidade),
                  pct = int(quantia::Tipo::Percentual);
        QTest::newRow("money at its limit") << din << false << "9999999,99" << 9999999.99 << "";
        QTest::newRow("money over") << din << false << "10000000" << 0.0
                                    << "Campo: '10000000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("money 99.999.999.999.999") << din << false << "99999999999999" << 0.0
                                                  << "Campo: '99999999999999' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("money 1e308, an exponent") << din << false << "1e308" << 0.0
                                                  << "Campo: '1e308' não é um valor de ponto flutuante válido";
        QTest::newRow("money negative") << din << false << "-500" << 0.0 << "Campo: '-500' não pode ser negativo";
        // The form is also checked before the sign: this text is negative too, but the message
        // speaks of an invalid value.
        QTest::newRow("money -1e308") << din << false << "-1e308" << 0.0
                                      << "Campo: '-1e308' não é um valor de ponto flutuante válido";
        QTest::newRow("money negative allowed") << din << true << "-500" << -500.0 << "";
        // Where a negative is allowed the limit still holds for its size: -10.000.000 is refused
        // as 10.000.000 would be.
        QTest::newRow("money grouped over, sign allowed") << din << true << "-10.000.000" << 0.0
                                                          << "Campo: '-10.000.000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("money letters") << din << false << "ABC" << 0.0
                                       << "Campo: 'ABC' não é um valor de ponto flutuante válido";
        // A field left blank is taken as 0 without a message; a caller that requires a figure has
        // to check for that itself.
        QTest::newRow("money empty") << din << false << " " << 0.0 << "";
        QTest::newRow("quantity at its limit") << qtd << false << "999999" << 999999.0 << "";
        QTest::newRow("quantity a fraction") << qtd << false << "2,5" << 2.5 << "";
        QTest::newRow("quantity over") << qtd << false << "1000000" << 0.0
                                       << "Campo: '1000000' passa do maior valor aceito (999.999)";
        QTest::newRow("quantity 9999999999999999") << qtd << false << "9999999999999999" << 0.0
                                                   << "Campo: '9999999999999999' passa do maior valor aceito (999.999)";
        // A barcode read into the quantity field is a well-formed number; the limit is what stops
        // it.
        QTest::newRow("quantity an EAN-13") << qtd << false << "7891000315507" << 0.0
                                            << "Campo: '7891000315507' passa do maior valor aceito (999.999)";
        QTest::newRow("quantity inf") << qtd << false << "1e309" << 0.0
                                      << "Campo: '1e309' não é um valor de ponto flutuante válido";
        QTest::newRow("percentage") << pct << false << "999,99" << 999.99 << "";
        QTest::newRow("percentage over") << pct << false << "1000" << 0.0
                                         << "Campo: '1000' passa do maior valor aceito (999,99)";
        // Figures typed as the program prints them: a "." only ever the
        // thousands separator, in groups of three, with or without the
        // decimal comma. Any other dot is refused, never a decimal point.
        const QString nn = "Campo: '%1' não é um valor de ponto flutuante válido";
        QTest::newRow("money as the limit prints it") << din << false << "9.999.999,99" << 9999999.99 << "";
        QTest::newRow("money one group, one decimal") << din << false << " 1.234,5 " << 1234.5 << "";
        QTest::newRow("money grouped, negative allowed") << din << true << "-1.234,50" << -1234.5 << "";
        QTest::newRow("money grouped over the limit") << din << false << "10.000.000,00" << 0.0
                                                      << "Campo: '10.000.000,00' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("money grouped negative") << din << false << "-1.234,50" << 0.0
                                                << "Campo: '-1.234,50' não pode ser negativo";
        // With exactly three digits after it the dot is a thousands separator, so this is 1234 and
        // not 1,234. "12.5" below has one digit after the dot and is refused.
        QTest::newRow("money a lone group is a thousand") << din << false << "1.234" << 1234.0 << "";
        QTest::newRow("money twelve thousand") << din << false << "12.345" << 12345.0 << "";
        QTest::newRow("money groups of one") << din << false << "1.2.3" << 0.0 << nn.arg("1.2.3");
        QTest::newRow("money a group of two") << din << false << "12.34,5" << 0.0 << nn.arg("12.34,5");
        // Once a dot is used the first group may have at most three digits; "1.234.567,8" would be
        // the accepted form.
        QTest::newRow("money four digits before a group") << din << false << "1234.567,8" << 0.0
                                                           << nn.arg("1234.567,8");
        QTest::newRow("money a group of four") << din << false << "1.2345,6" << 0.0 << nn.arg("1.2345,6");
        QTest::newRow("money the dot as decimal") << din << false << "12.5" << 0.0 << nn.arg("12.5");
        QTest::newRow("money no decimals after the comma") << din << false << "1.234," << 1234.0 << "";
        // Too many decimals are refused, not rounded, so the amount stored is the amount the user
        // typed.
        QTest::newRow("money a third decimal") << din << false << "10,005" << 0.0
                                               << "Campo: '10,005' passa das casas decimais aceitas (2)";
        QTest::newRow("money an exponent") << din << false << "1e5" << 0.0 << nn.arg("1e5");
        QTest::newRow("money a blank inside") << din << false << "1 000" << 0.0 << nn.arg("1 000");
        QTest::newRow("money a lone comma") << din << false << "," << 0.0 << nn.arg(",");
        QTest::newRow("quantity grouped") << qtd << false << "1.234,5" << 1234.5 << "";
        QTest::newRow("quantity a thousand") << qtd << false << "1.000" << 1000.0 << "";
        // Quantities take three decimals where money and percentages take two; the next row shows
        // the fourth refused.
        QTest::newRow("quantity to the thousandth") << qtd << false << "0,004" << 0.004 << "";
        QTest::newRow("quantity a fourth decimal") << qtd << false << "0,0004" << 0.0
                                                   << "Campo: '0,0004' passa das casas decimais aceitas (3)";
        // Read as one thousand and thus over 999,99; taking the dot as a decimal point would have
        // let it through as 1.
        QTest::newRow("percentage a thousand is past its limit") << pct << false << "1.000" << 0.0
                                                                 << "Campo: '1.000' passa do maior valor aceito (999,99)";
        QTest::newRow("percentage grouped") << pct << false << "1.000,00" << 0.0
                                            << "Campo: '1.000,00' passa do maior valor aceito (999,99)";
        QTest::newRow("percentage a third decimal") << pct << false << "1,125" << 0.0
                                                    << "Campo: '1,125' passa das casas decimais aceitas (2)";
        // The quoted text is cut after 20 characters. So many digits exceed the range of a double,
        // which is why the message is that of an invalid value and not that of the limit.
        QTest::newRow("a long paste cut in the message") << din << false << QString(40000, '9') << 0.0
                                                         << "Campo: '99999999999999999999...' não é um valor de ponto flutuante válido";
    }
    void figuraPorTipo()
    {
        QFETCH(int, tipo);
        QFETCH(bool, negativo);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QFETCH(QString, recusa);
        // Starts at a value no row expects: refused and blank texts must write 0 here, not leave
        // the variable as it was.
        double lido = -1;
        QString erro;
        // LeTipo returns true exactly for the rows without a message, and the name passed here is
        // what the message starts with.
        QCOMPARE(quantia::LeTipo(quantia::Tipo(tipo), QStringLiteral("Campo"), texto, &lido, &erro, negativo),
                 recusa.isEmpty());
        QCOMPARE(erro, recusa);
        QCOMPARE(lido, valor);
    }

    // The amounts that move money read their thousands as LeTipo's money does.
    void quantiaComMilhares()
    {
        double v = 0;
        QString erro;
        QVERIFY(quantia::Le(QStringLiteral("Valor"), QStringLiteral("9.999.999,99"), &v, &erro));
        QCOMPARE(v, 9999999.99);
        QVERIFY(quantia::LePositivo(QStringLiteral("Valor"), QStringLiteral("1.234,56"), &v, &erro));
        QCOMPARE(v, 1234.56);
        QVERIFY(!quantia::Le(QStringLiteral("Valor"), QStringLiteral("12.34,5"), &v, &erro));
        QCOMPARE(erro, QStringLiteral("Valor: '12.34,5' não é um valor de ponto flutuante válido"));
        // The call before left 1234.56 in v; a refusal must clear it so that an old amount is not
        // used by mistake.
        QCOMPARE(v, 0.0);
    }

    // A code: digits up to the column's limit; anything else refused by the
    // field's name, never taken as code 0.
    void codigo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("maior");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("recusa");
        const qint64 coluna = quantia::kMaiorCodigo;
        // Blanks on both sides and leading zeros are accepted, while toInt refuses a trailing
        // blank.
        QTest::newRow("a code") << " 0012 " << coluna << 12 << "";
        // An empty field is accepted as code 0, so the caller sees "nothing typed" as 0 with a
        // true result.
        QTest::newRow("empty") << "" << coluna << 0 << "";
        QTest::newRow("the column's limit") << "2147483647" << coluna << 2147483647 << "";
        QTest::newRow("past the column") << "2147483648" << coluna << 0
                                         << "Fornecedor: '2147483648' passa do maior código aceito (2147483647)";
        QTest::newRow("14 digits") << "99999999999999" << coluna << 0
                                   << "Fornecedor: '99999999999999' passa do maior código aceito (2147483647)";
        // Digits alone, however many, count as a code over the limit; the same text in a money
        // field is reported as an invalid value.
        QTest::newRow("40,000 digits") << QString(40000, '9') << coluna << 0
                                       << "Fornecedor: '99999999999999999999...' passa do maior código aceito (2147483647)";
        // The caller can pass a lower limit, and the message then names that one.
        QTest::newRow("a smaller limit") << "1000" << qint64(999) << 0
                                         << "Fornecedor: '1000' passa do maior código aceito (999)";
        QTest::newRow("negative") << "-5" << coluna << 0 << "Fornecedor: '-5' não é um código válido";
        QTest::newRow("letters") << "12A" << coluna << 0 << "Fornecedor: '12A' não é um código válido";
        QTest::newRow("a fraction") << "1,5" << coluna << 0 << "Fornecedor: '1,5' não é um código válido";
    }
    void codigo()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, maior);
        QFETCH(int, codigo);
        QFETCH(QString, recusa);
        int lido = -1;
        QString erro;
        QCOMPARE(quantia::LeCodigo(QStringLiteral("Fornecedor"), texto, &lido, &erro, maior), recusa.isEmpty());
        QCOMPARE(erro, recusa);
        // Refused texts leave 0 here, the same value as an empty field, so the result of LeCodigo
        // is what tells the two apart.
        QCOMPARE(lido, codigo);
    }
};

// Runs the tests under a QCoreApplication, without a display, which is enough because nothing here
// opens a window.
QTEST_GUILESS_MAIN(TestRegional)
#include "tst_regional.moc"
