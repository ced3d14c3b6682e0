// The kits' figures without a database: the values typed, the shop's whole
// mark-up and the price composition.
#include "products/kits/Kits.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

class TestKitsRegras : public QObject {
    Q_OBJECT

private slots:
    // Sale values and component quantities: a number with the decimal comma,
    // nothing else ("R$", letters, a dot as decimal point), never below 0; a
    // value is money, a quantity above 0 (both with their thousands as
    // printed; a blank value is 0, a blank quantity none).
    void numeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valor");      // accepted as a sale value
        QTest::addColumn<bool>("quantidade"); // accepted as a quantity
        QTest::addColumn<double>("numero");
        QTest::newRow("21,90") << "21,90" << true << true << 21.90;
        QTest::newRow("0,5") << "0,5" << true << true << 0.5;
        QTest::newRow("blanks") << " 3 " << true << true << 3.0;
        QTest::newRow("negative") << "-2" << false << false << 0.0;
        QTest::newRow("zero") << "0" << true << false << 0.0;
        QTest::newRow("thousands as printed") << "1.000,50" << true << true << 1000.5;
        QTest::newRow("1e16") << "1e16" << false << false << 0.0;
        QTest::newRow("R$") << "R$ 21,90" << false << false << 0.0;
        QTest::newRow("R$ no blank") << "R$21,90" << false << false << 0.0;
        QTest::newRow("letters") << "abc" << false << false << 0.0;
        QTest::newRow("digit and letter") << "2x" << false << false << 0.0;
        QTest::newRow("blank") << "" << true << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << false << 0.0;
    }
    void numeros()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valor);
        QFETCH(bool, quantidade);
        QFETCH(double, numero);
        double v = -99, q = -99;
        QCOMPARE(ValorKit(texto, &v), valor);
        QCOMPARE(QuantidadeKit(texto, &q), quantidade);
        if (valor)
            QCOMPARE(v, numero);
        if (quantidade)
            QCOMPARE(q, numero);
    }

    // The mark-up is a whole percentage: halves away from zero.
    void margem_data()
    {
        QTest::addColumn<double>("margem");
        QTest::addColumn<int>("inteira");
        QTest::newRow("62,5") << 62.5 << 63;
        QTest::newRow("62,4") << 62.4 << 62;
        QTest::newRow("-12,5") << -12.5 << -13;
        QTest::newRow("0") << 0.0 << 0;
    }
    void margem()
    {
        QFETCH(double, margem);
        QFETCH(int, inteira);
        QCOMPARE(MargemInteira(margem), inteira);
    }

    // 100 less the six boxes; a box that is not a number is written and
    // counted as 0; the result is the shortest number text.
    void calculo_data()
    {
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<QStringList>("gravadas");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("the example") << QStringList{"5", "7", "0", "0", "20,5", "5"}
                                     << QStringList{"5", "7", "0", "0", "20,5", "5"} << "62,5";
        QTest::newRow("abc counts 0") << QStringList{"5", "abc", "0", "0", "20,5", "5"}
                                      << QStringList{"5", "0", "0", "0", "20,5", "5"} << "69,5";
        QTest::newRow("blank and R$") << QStringList{"", "R$ 2", "1", "1", "1", "1"}
                                      << QStringList{"0", "0", "1", "1", "1", "1"} << "96";
        QTest::newRow("over 100") << QStringList{"50", "30", "10", "10", "20", "0"}
                                  << QStringList{"50", "30", "10", "10", "20", "0"} << "-20";
        QTest::newRow("all zero") << QStringList{"0", "0", "0", "0", "0", "0"}
                                  << QStringList{"0", "0", "0", "0", "0", "0"} << "100";
    }
    void calculo()
    {
        QFETCH(QStringList, caixas);
        QFETCH(QStringList, gravadas);
        QFETCH(QString, resultado);
        QCOMPARE(CaixasCalculo(caixas), gravadas);
        QCOMPARE(TextoResultadoCalculo(ResultadoCalculo(caixas)), resultado);
    }
};

MARVETTA_REGISTER_TEST(TestKitsRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_kits_regras.moc"
