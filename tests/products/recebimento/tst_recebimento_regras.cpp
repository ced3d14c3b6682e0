// The receipt's figures without a database: the average cost a line leaves,
// an order item's cost with its IPI, the ledger text.
#include "core/nucleo/Produto.h"
#include "platform/regional/Regional.h"
#include "products/recebimento/EntradaNota.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

class TestEntradaNotaRegras : public QObject {
    Q_OBJECT

private slots:
    void medio_data()
    {
        QTest::addColumn<double>("estoque");
        QTest::addColumn<double>("medio");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("custo");
        QTest::addColumn<double>("novo");
        QTest::newRow("10 at 5 receiving 10 at 7") << 10.0 << 5.0 << 10.0 << 7.0 << 6.0;
        QTest::newRow("no stock: the cost paid") << 0.0 << 5.0 << 4.0 << 7.0 << 7.0;
        QTest::newRow("fractions") << 2.5 << 4.0 << 1.5 << 8.0 << 5.5;
        // Stock below zero (sold before it was received) holds no unit at the
        // old average: the entry's cost, whatever the stock ends at.
        QTest::newRow("stock minus the quantity: the cost paid") << -10.0 << 5.0 << 10.0 << 7.0 << 7.0;
        QTest::newRow("negative stock ending above 0") << -3.0 << 5.0 << 5.0 << 7.0 << 7.0;
        QTest::newRow("36 at 5,90, 50 out, 10 in at 7,00") << -14.0 << 5.9 << 10.0 << 7.0 << 7.0;
        QTest::newRow("stock -4 after that, 10 in at 8,00") << -4.0 << 7.0 << 10.0 << 8.0 << 8.0;
        QTest::newRow("a thousandth of stock still weighs") << 0.001 << 5.0 << 0.001 << 7.0 << 6.0;
        QTest::newRow("nothing received, no stock: kept") << 0.0 << 5.0 << 0.0 << 7.0 << 5.0;
        QTest::newRow("nothing received, stock below zero: kept") << -3.0 << 5.0 << 0.0 << 7.0 << 5.0;
        // An entry of less than nothing lowers the stock at no cost anybody paid.
        QTest::newRow("96 at 3,95, an entry of -90 at 20,00: kept") << 96.0 << 3.95 << -90.0 << 20.0 << 3.95;
        QTest::newRow("an entry below 0 into no stock: kept") << 0.0 << 5.0 << -2.0 << 7.0 << 5.0;
    }
    void medio()
    {
        QFETCH(double, estoque);
        QFETCH(double, medio);
        QFETCH(double, quantidade);
        QFETCH(double, custo);
        QFETCH(double, novo);
        // With no average to tell (S + q = 0) the receipt keeps the one it had.
        QCOMPARE(MedioAposEntrada(estoque, medio, quantidade, custo).value_or(medio), novo);
    }

    void custoComIpi_data()
    {
        QTest::addColumn<double>("custo");
        QTest::addColumn<int>("ipi");
        QTest::addColumn<QString>("recebido");
        QTest::newRow("IPI 10") << 10.0 << 10 << "11,00";
        QTest::newRow("IPI 0") << 10.0 << 0 << "10,00";
        QTest::newRow("IPI 5 on 3,33") << 3.33 << 5 << "3,50";
    }
    void custoComIpi()
    {
        QFETCH(double, custo);
        QFETCH(int, ipi);
        QFETCH(QString, recebido);
        QCOMPARE(regional::formatFloat(u"0.00", CustoComIpi(custo, ipi)), recebido);
    }

    void historico_data()
    {
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("texto");
        // An invoice number NFISCAL holds is printed from there, not repeated.
        QTest::newRow("imported order") << " 1234 " << "PEDIDO N.17" << "OBS:PEDIDO N.17";
        QTest::newRow("nothing typed") << "" << "" << "NF: OBS:";
        QTest::newRow("letters in the number") << "12-A" << "PEDIDO N.17" << "NF:12-A OBS:PEDIDO N.17";
        QTest::newRow("cut to 50") << "000123456" << QString(60, QChar('X')) << "OBS:" + QString(46, QChar('X'));
        QTest::newRow("cut to 50, number kept") << "AB123456" << QString(60, QChar('X'))
                                               << "NF:AB123456 OBS:" + QString(34, QChar('X'));
    }
    void historico()
    {
        QFETCH(QString, nota);
        QFETCH(QString, obs);
        QFETCH(QString, texto);
        QCOMPARE(HistoricoEntrada(nota, obs), texto);
        QVERIFY(HistoricoEntrada(nota, obs).size() <= 50);
    }

    // The invoice number NFISCAL (INTEGER) holds: digits only, 1 to 2^31 - 1.
    void numeroNotaFiscal_data()
    {
        QTest::addColumn<QString>("nota");
        QTest::addColumn<int>("numero"); // 0: none
        QTest::newRow("digits") << "4521" << 4521;
        QTest::newRow("blanks around") << " 4521 " << 4521;
        QTest::newRow("leading zeros") << "000123456" << 123456;
        QTest::newRow("the greatest") << "2147483647" << 2147483647;
        QTest::newRow("one past it") << "2147483648" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("a sign") << "+45" << 0;
        QTest::newRow("letters") << "45A" << 0;
        QTest::newRow("a dot") << "4.521" << 0;
        QTest::newRow("blank") << "  " << 0;
    }
    void numeroNotaFiscal()
    {
        QFETCH(QString, nota);
        QFETCH(int, numero);
        QCOMPARE(NumeroNotaFiscal(nota).value_or(0), numero);
    }
};

MARVETTA_REGISTER_TEST(TestEntradaNotaRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_recebimento_regras.moc"
