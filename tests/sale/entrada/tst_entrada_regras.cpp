// The code field's pieces that need no database and no screen.
#include "sale/entrada/EntradaCodigo.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

// Each row pairs a typed text with the code NormalizaCodigo must return. Texts that read as a
// 32-bit whole number come back padded to at least six digits; the others keep their text without
// the outer blanks.
class TestEntradaRegras : public QObject {
    Q_OBJECT

private slots:
    void normaliza_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("three digits") << "123" << "000123";
        // 0000123 is the number 123, so seven typed digits shrink to six: the padding goes by
        // value, not by typed length.
        QTest::newRow("leading zeros") << "0000123" << "000123";
        QTest::newRow("blanks") << "  45 " << "000045";
        QTest::newRow("six digits kept") << "000123" << "000123";
        QTest::newRow("largest 32-bit") << "2147483647" << "2147483647";
        QTest::newRow("one past it: kept as typed") << "2147483648" << "2147483648";
        QTest::newRow("smallest 32-bit") << "-2147483648" << "-2147483648";
        QTest::newRow("one below it") << "-2147483649" << "-2147483649";
        QTest::newRow("13-digit barcode") << "7891000000123" << "7891000000123";
        QTest::newRow("decimals are no code number") << "12,5" << "12,5";
        QTest::newRow("letters") << " abc " << "abc";
        // Zero is padded like other numbers and is not taken for empty input.
        QTest::newRow("zero") << "0" << "000000";
    }
    void normaliza()
    {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QCOMPARE(NormalizaCodigo(texto), codigo);
    }
};

MARVETTA_REGISTER_TEST(TestEntradaRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_entrada_regras.moc"
