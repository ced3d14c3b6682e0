/*
 * Pins down, by exact expected results, the library's helpers for padding and aligning text,
 * formatting numbers, checking dates, spelling numbers in Portuguese, reading "@" lists and laying
 * out screens. Most tests are tables: Qt Test calls the slot ending in _data first, then runs the
 * slot of the same name once per row, where QFETCH reads the columns by name and type. The text
 * tests share nothing but the fixed clock, set before the first of them and released after the
 * last. The screen tests build their own widgets and images, and the grid test needs a window that
 * can really be shown.
 */
#include "core/nucleo/Grades.h"
#include "core/nucleo/UnitBiblioteca.h"

#include "platform/regional/Regional.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include "tests/support/TestSupport.h"

#include <QtTest>

namespace {
// Keeps long runs of blanks countable in the expected texts; zero gives an empty text.
QString blanks(int n) { return QString(n, u' '); }
} // namespace

class TestBiblioteca : public QObject {
    Q_OBJECT
private slots:
    // Two-digit years depend on the current year.
    void initTestCase() { regional::Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0))); }
    // The clock is set through a static call, so the fixed time would outlive this object and
    // reach whatever else runs in the same process.
    void cleanupTestCase() { regional::Clock::reset(); }

    // The mask is written with a point for decimals and commas for thousands, while the result has
    // them the Brazilian way round. The width only adds blanks on the left.
    void formataValor_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // "1,00" has 4 characters, so a width of 25 would need 21 blanks. Only 19 are added and
        // the result is 23 characters long.
        QTest::newRow("padding stops at 19 blanks") << "0.00" << 25 << 1.0 << blanks(19) + "1,00";
        QTest::newRow("longer text is not cut") << "0.00" << 3 << 1234.5 << "1234,50";
        QTest::newRow("right-aligned") << "0.00" << 8 << 12.5 << "   12,50";
        QTest::newRow("grouped") << "#,###,##0.00" << 12 << 1234.5 << "    1.234,50";
        QTest::newRow("negative") << "0.00" << 6 << -1.5 << " -1,50";
        // The double nearest 2.675 lies slightly below it, so rounding its exact binary value
        // would give 2,67. The expected 2,68 requires rounding the decimal figure instead.
        QTest::newRow("half away from zero") << "0.00" << 0 << 2.675 << "2,68";
        QTest::newRow("six-digit code") << "000000" << 14 << 123.0 << blanks(8) + "000123";
    }
    void formataValor()
    {
        QFETCH(QString, mask);
        QFETCH(int, width);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormataValor(mask, width, value), expected);
    }

    // The cents' own formatting prints what the mask does.
    void formataCentavos()
    {
        // Amounts in whole cents. From -1 to -99 the whole part is zero, so the minus sign can't
        // come from dividing by 100: -1 must print as -0,01. 2147483648 is one more than a signed
        // 32-bit integer holds, and the largest value is still exact as a double, so the
        // comparison stays fair.
        const qint64 valores[] = {0, 1, 5, 10, 99, 100, 101, 529, -1, -10, -529, -100000, 123456, 999999999,
                                  -999999999, 2147483648LL, 12345678901234LL};
        // Widths 0 and 3 are shorter than even "0,00", so nothing may be cut; 30 goes past the
        // limit of 19 blanks, which both functions must share.
        for (const qint64 c : valores)
            for (const int largura : {0, 3, 8, 12, 30})
                QCOMPARE(FormataCentavos(c, largura), FormataValor(QStringLiteral("0.00"), largura, double(c) / 100.0));
    }

    // Unlike FormataValor, this one cuts text that is too long, and it pads on the right. A width
    // of zero or less gives an empty text.
    void ajustaTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << "abc" << 5 << "abc  ";
        QTest::newRow("cut") << "abcdef" << 4 << "abcd";
        QTest::newRow("exact") << "abc" << 3 << "abc";
        QTest::newRow("empty padded") << "" << 3 << "   ";
        QTest::newRow("zero width") << "abc" << 0 << "";
        QTest::newRow("negative width") << "abc" << -2 << "";
        // The limit is on the blanks added, not on the result: 200 is asked for, and 1 + 150 = 151
        // characters come back.
        QTest::newRow("at most 150 blanks") << "a" << 200 << "a" + blanks(150);
    }
    void ajustaTexto()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(AjustaTexto(text, n), expected);
    }

    // n counts copies of the whole text, not characters: "ab" with 2 gives four characters.
    void replica_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rule") << "-" << 3 << "---";
        QTest::newRow("two characters") << "ab" << 2 << "abab";
        QTest::newRow("zero") << "-" << 0 << "";
        QTest::newRow("negative") << "-" << -1 << "";
    }
    void replica()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(Replica(text, n), expected);
    }

    // The text is trimmed at both ends before it is measured, so " 7 " counts as one character and
    // gets two blanks at width 3. Text longer than the width loses its outer blanks but no digits.
    void alinha_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        QTest::newRow("blanks around") << " 7 " << 3 << "  7" << "7  ";
        QTest::newRow("longer is not cut") << " 1234 " << 2 << "1234" << "1234";
        QTest::newRow("control characters trimmed") << "\tx\r\n" << 3 << "  x" << "x  ";
        QTest::newRow("empty") << "" << 2 << "  " << "  ";
    }
    void alinha()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, right);
        QFETCH(QString, left);
        // Both right-aligning functions are held to the same column, so a change to one must keep
        // it equal to the other.
        QCOMPARE(AlinhaDireita(text, n), right);
        QCOMPARE(AlinhaDireita2(text, n), right);
        QCOMPARE(AlinhaEsquerda(text, n), left);
    }

    // The field is ten characters wide, and an odd number of spare blanks puts the extra one on
    // the left: "abc" leaves 7, split into 4 before and 3 after.
    void centraliza10_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << blanks(10);
        QTest::newRow("even length") << "ab" << "    ab    ";
        QTest::newRow("odd length, extra blank left") << "abc" << "    abc   ";
        QTest::newRow("trimmed first") << "  abc  " << "    abc   ";
        QTest::newRow("nine characters") << "123456789" << " 123456789";
        QTest::newRow("ten characters") << "1234567890" << "1234567890";
        QTest::newRow("longer is not cut") << " 12345678901 " << "12345678901";
    }
    void centraliza10()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Centraliza10(text, 20), expected); // the width is ignored
    }

    // The line is 36 characters: the left text in 34 minus the length of the right one, two
    // blanks, then the right text whole. For "12,50" the left part gets 34 - 5 = 29, that is
    // "Total" and 24 blanks. A right text of 35 would leave -1, which counts as no left part, and
    // the line grows to 37.
    void linhaDuasColunas_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("expected");
        QTest::newRow("total") << "Total" << "12,50" << "Total" + blanks(24) + "  12,50";
        QTest::newRow("both trimmed") << "  Total " << " 12,50 " << "Total" + blanks(24) + "  12,50";
        QTest::newRow("long left is cut")
            << QString(40, u'x') << "1,00" << QString(30, u'x') + "  1,00";
        QTest::newRow("right of 34 leaves no left") << "Total" << QString(34, u'9') << "  " + QString(34, u'9');
        QTest::newRow("right beyond 34 widens the line") << "Total" << QString(35, u'9') << "  " + QString(35, u'9');
    }
    void linhaDuasColunas()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, expected);
        QCOMPARE(LinhaDuasColunas(left, right), expected);
    }

    void copiaTexto() { QCOMPARE(CopiaTexto(QStringLiteral(" Ação ")), QStringLiteral(" Ação ")); }

    void ehDataRefusesBadDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("31 February") << "31/02/25";
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        // A valid date followed by one more character must fail: the whole text has to be a date,
        // not just its beginning.
        QTest::newRow("quote") << "01/01/25'";
    }
    void ehDataRefusesBadDates()
    {
        QFETCH(QString, text);
        QCOMPARE(EhData(text), QStringLiteral("N"));
    }

    // Always three decimals, a point and no thousands separator, whatever the screens show.
    // TestColunasExatas stores this text in database columns and expects the same double back, so
    // three decimals must survive for quantities.
    void numeroSQL_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0.000";
        QTest::newRow("rounded") << 1234.5678 << "1234.568";
        QTest::newRow("padded") << 1234.5 << "1234.500";
        QTest::newRow("negative") << -0.5 << "-0.500";
        QTest::newRow("no grouping") << 1234567.8 << "1234567.800";
        QTest::newRow("half away from zero") << 2.0005 << "2.001";
        // The sign has to go when the rounded figure is zero; "-0.000" would be wrong.
        QTest::newRow("negative rounding to zero") << -0.0001 << "0.000";
    }
    void numeroSQL()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumeroSQL(value), expected);
    }

    // Both functions answer "S" or "N" as text. The rows put the same text to both, so a date must
    // not pass as a number, nor a number as a date.
    void checks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("isDate");
        QTest::addColumn<QString>("isNumber");
        QTest::newRow("date") << "07/03/25" << "S" << "N";
        QTest::newRow("date without year") << "7/3" << "S" << "N";
        QTest::newRow("31 February") << "31/02/25" << "N" << "N";
        QTest::newRow("decimal comma") << "12,5" << "N" << "S";
        QTest::newRow("blanks around a number") << " 3 " << "N" << "S";
        QTest::newRow("negative") << "-1" << "N" << "S";
        QTest::newRow("two commas") << "12,3,4" << "N" << "N";
        QTest::newRow("decimal point") << "12.5" << "N" << "N";
        QTest::newRow("letters") << "abc" << "N" << "N";
        QTest::newRow("empty") << "" << "N" << "N";
    }
    void checks()
    {
        QFETCH(QString, text);
        QFETCH(QString, isDate);
        QFETCH(QString, isNumber);
        QCOMPARE(EhData(text), isDate);
        QCOMPARE(EhNumero(text), isNumber);
    }

    void nomeMes()
    {
        const QStringList names = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
        // Day 28 exists in every month, so all twelve dates are valid. Months count from 1 and the
        // list from 0.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(NomeMes(QDate(2025, m, 28)), names[m - 1]);
        QCOMPARE(NomeMes(QDate()), QString());
    }

    // Day 7, month 3 and year 2025 all differ, so a mixed-up selector shows. Selectors outside 1
    // to 3 give -1.
    void parteData_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("expected");
        QTest::newRow("day") << 1 << 7;
        QTest::newRow("month") << 2 << 3;
        QTest::newRow("year") << 3 << 2025;
        QTest::newRow("zero") << 0 << -1;
        QTest::newRow("four") << 4 << -1;
    }
    void parteData()
    {
        QFETCH(int, selector);
        QFETCH(int, expected);
        QCOMPARE(ParteData(selector, QDate(2025, 3, 7)), expected);
    }

    // Takes up to three digits. Exactly 100 is "Cem", with a capital, while 101 to 199 begin with
    // "cento". Zero, other characters and longer texts all give an empty text, so a caller can't
    // tell them apart by the result.
    void extensoCentena_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one hundred") << "100" << "Cem";
        QTest::newRow("one hundred and one") << "101" << "cento e um";
        QTest::newRow("one hundred and ten") << "110" << "cento e dez";
        QTest::newRow("tens only") << "020" << "vinte";
        QTest::newRow("teen") << "015" << "quinze";
        QTest::newRow("tens and units") << "021" << "vinte e um";
        QTest::newRow("hundreds only") << "200" << "duzentos";
        QTest::newRow("largest") << "999" << "novecentos e noventa e nove";
        QTest::newRow("zero") << "000" << "";
        QTest::newRow("short group is its value") << "05" << "cinco";
        QTest::newRow("not digits") << "1a2" << "";
        QTest::newRow("too long") << "1000" << "";
    }
    void extensoCentena()
    {
        QFETCH(QString, group);
        QFETCH(QString, expected);
        QCOMPARE(ExtensoCentena(group), expected);
    }

    // The blanks are part of the result: a blank follows the last group when it isn't zero ("um
    // "), but "dois mil" ends without one. The last group that isn't zero is joined by " e " and
    // the earlier ones by commas.
    void extenso_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("one") << "1" << "um ";
        QTest::newRow("day 31") << "31" << "trinta e um ";
        QTest::newRow("hundred") << "100" << "Cem ";
        QTest::newRow("year 2025") << "2025" << "dois mil e vinte e cinco ";
        QTest::newRow("round thousands") << "2000" << "dois mil";
        QTest::newRow("one thousand and one") << "1001" << "um mil e um ";
        QTest::newRow("one million") << "1000000" << "um milhão";
        QTest::newRow("one billion") << "1000000000" << "um bilhão";
        QTest::newRow("millions and thousands") << "2500000" << "dois milhões e quinhentos mil";
        QTest::newRow("three groups")
            << "1234567" << "um milhão, duzentos e trinta e quatro mil e quinhentos e sessenta e sete ";
        QTest::newRow("fifteen digits")
            << "999999999999999"
            << "novecentos e noventa e nove trilhões, novecentos e noventa e nove bilhões, "
               "novecentos e noventa e nove milhões, novecentos e noventa e nove mil e "
               "novecentos e noventa e nove ";
        QTest::newRow("leading zeros") << "007" << "sete ";
        // The two blanks come from the one ending "dois " and the one opening " e ".
        QTest::newRow("cents") << "2,01" << "dois  e um ";
        // A single decimal digit counts as tenths, so ",5" is read as 50 and not as 5.
        QTest::newRow("one decimal digit is tenths") << "2,5" << "dois  e cinquenta ";
        // The third decimal is dropped, not rounded: 0,509 gives 50, where rounding would give 51.
        // A zero whole part leaves out the " e " too.
        QTest::newRow("only the first two decimals") << "0,509" << "cinquenta ";
        // Fifteen digits, five groups of three, are the most that can be spelled.
        QTest::newRow("sixteen digits") << "1000000000000000" << "";
        QTest::newRow("thousands separator") << "1.000" << "";
        QTest::newRow("negative") << "-5" << "";
        QTest::newRow("two commas") << "1,2,3" << "";
        QTest::newRow("letters") << "12a" << "";
        QTest::newRow("empty") << "" << "";
    }
    void extenso()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);
        QCOMPARE(Extenso(number), expected);
    }

    // A list is its count, then the items, with "@" after the count and after each item. k starts
    // at 1. An item needs its closing "@" and a place within the count; otherwise the answer is
    // empty.
    void pegaItemLista_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank before an item dropped") << "3@P @ M@G@" << 2 << "M";
        QTest::newRow("blank before @ kept") << "3@P @ M@G@" << 1 << "P ";
        QTest::newRow("last") << "3@P @ M@G@" << 3 << "G";
        QTest::newRow("beyond the count") << "3@P @ M@G@" << 4 << "";
        QTest::newRow("k zero") << "3@P @ M@G@" << 0 << "";
        QTest::newRow("stored grid's empty last title") << "4@P@M@G@" << 4 << "";
        QTest::newRow("count limits the items") << "1@P@M@" << 2 << "";
        QTest::newRow("no closing @") << "2@P@M" << 2 << "";
        QTest::newRow("starts with @") << "@P@M@" << 1 << "";
        QTest::newRow("no @") << "3" << 1 << "";
        QTest::newRow("empty") << "" << 1 << "";
    }
    void pegaItemLista()
    {
        QFETCH(QString, list);
        QFETCH(int, k);
        QFETCH(QString, expected);
        QCOMPARE(PegaItemLista(list, k), expected);
    }

    // A count that isn't a number throws, whereas a missing count, as in "@P@M@", only gives an
    // empty item.
    void pegaItemListaBadCount()
    {
        QVERIFY_THROWS_EXCEPTION(regional::ConversionError, PegaItemLista(QStringLiteral("x@P@"), 1));
    }

    void codigoImpressora_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("expected");
        // The position in this list is the index, sent as text. The last three indexes share one
        // code.
        const QStringList codes = {"VI", "SM1", "SM2", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "JT", "JT", "JT"};
        for (int i = 0; i < codes.size(); ++i)
            QTest::newRow(qPrintable(QString::number(i))) << QString::number(i) << codes[i];
        // The index is compared as text, not as a number: " 1" and "01" don't match "1" and fall
        // back to the code of index 0.
        QTest::newRow("blank before is not trimmed") << " 1" << "VI";
        QTest::newRow("leading zero") << "01" << "VI";
        QTest::newRow("13") << "13" << "VI";
        QTest::newRow("empty") << "" << "VI";
    }
    void codigoImpressora()
    {
        QFETCH(QString, index);
        QFETCH(QString, expected);
        QCOMPARE(CodigoImpressora(index), expected);
    }

    // --- screens ---

    void ajustaGrid_data()
    {
        QTest::addColumn<QList<int>>("sizes"); // -1: the column answers no size
        QTest::newRow("text fields") << QList<int>{10, 30, 0};
        QTest::newRow("no field sizes") << QList<int>{-1, -1, -1};
        QTest::newRow("numbers only") << QList<int>{0, 0, 0};
    }
    void ajustaGrid()
    {
        QFETCH(QList<int>, sizes);
        QStandardItemModel model(2, sizes.size());
        for (int c = 0; c < sizes.size(); ++c) {
            // Captions of one, two and three letters give the columns different minimum widths, so
            // widths given to the wrong column show.
            model.setHeaderData(c, Qt::Horizontal, QString(c + 1, u'T'));
            // For -1 the role is left unset, so the header answers an invalid value, which must be
            // told apart from a size of 0.
            if (sizes[c] >= 0)
                model.setHeaderData(c, Qt::Horizontal, sizes[c], TamanhoCampoRole);
        }
        QTableView grid;
        grid.setModel(&model);
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        AjustaGrid(&grid);

        const QFontMetrics fm(grid.font());
        const int viewport = grid.viewport()->width();
        int total = 0;
        QList<int> extra;
        for (int c = 0; c < sizes.size(); ++c) {
            total += grid.columnWidth(c);
            // The least a column gets: its caption plus the width of one "A", or the header's own
            // minimum if larger. What remains in extra is the column's share of the spare width.
            const int caption = qMax(fm.horizontalAdvance(QString(c + 1, u'T') + u'A'),
                                     grid.horizontalHeader()->minimumSectionSize());
            extra << grid.columnWidth(c) - caption;
        }
        // With only zero sizes the columns are equal and don't fill the grid: the width of six "A"
        // is held back first. The checks below assume a full width, hence the early return.
        if (sizes == QList<int>{0, 0, 0}) {
            const int each = (viewport - fm.horizontalAdvance(QStringLiteral("AAAAAA"))) / 3;
            for (int c = 0; c < 3; ++c)
                QCOMPARE(grid.columnWidth(c), each);
            return;
        }
        // The columns fill the width, short only by the grid lines and truncation.
        QVERIFY2(total <= viewport - 3 && total >= viewport - 3 - 3, qPrintable(QString::number(viewport - total)));
        if (sizes[0] == 10) {
            // Spare width is shared in proportion to the sizes, 10 to 30. Cutting to whole pixels
            // disturbs the ratio: shares of 100.9 and 302.7 become 100 and 302, 2 away from three
            // times, so the check allows 3.
            QVERIFY(qAbs(extra[1] - 3 * extra[0]) <= 3);
            QCOMPARE(extra[2], 0);
        } else {
            QVERIFY(qAbs(extra[0] - extra[1]) <= 1 && qAbs(extra[1] - extra[2]) <= 1);
        }
    }

    void centralizaPainel()
    {
        QWidget form;
        form.resize(500, 300);
        QWidget panel(&form);
        panel.setGeometry(7, 30, 101, 40);
        CentralizaPainel(&form, &panel);
        // Half the form minus half the panel in whole pixels: 250 - 50 = 200, since 101 / 2 is cut
        // to 50. Only x changes; y stays at 30.
        QCOMPARE(panel.pos(), QPoint(250 - 50, 30));
    }

    void redimensionaImagem()
    {
        QImage source(10, 10, QImage::Format_ARGB32);
        source.fill(Qt::red);
        // Left half red, right half blue, so a stretched copy shows whether both sides landed in
        // place.
        for (int y = 0; y < 10; ++y)
            for (int x = 5; x < 10; ++x)
                source.setPixelColor(x, y, Qt::blue);

        // 10 by 10 becomes 40 by 6, so the proportions are not kept. The colour edge moves from x
        // = 5 to x = 20, and the pixels checked at 3 and 36 are far enough from it not to be
        // blended.
        const QImage stretched = RedimensionaImagem(source, 40, 6);
        QCOMPARE(stretched.size(), QSize(40, 6));
        QCOMPARE(stretched.format(), QImage::Format_ARGB32);
        QCOMPARE(stretched.pixelColor(3, 3), QColor(Qt::red));
        QCOMPARE(stretched.pixelColor(36, 3), QColor(Qt::blue));

        QCOMPARE(RedimensionaImagem(source, 4, 4, QImage::Format_RGB32).format(), QImage::Format_RGB32);
        // A null source or a zero width gives a null image, so callers must check for one before
        // using the result.
        QVERIFY(RedimensionaImagem(QImage(), 4, 4).isNull());
        QVERIFY(RedimensionaImagem(source, 0, 4).isNull());
    }
};

MARVETTA_REGISTER_TEST(TestBiblioteca)

#include "tst_biblioteca.moc"
