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
        QTest::newRow("stock minus the quantity: kept") << -10.0 << 5.0 << 10.0 << 7.0 << 5.0;
        QTest::newRow("nothing received, no stock: kept") << 0.0 << 5.0 << 0.0 << 7.0 << 5.0;
        QTest::newRow("fractions") << 2.5 << 4.0 << 1.5 << 8.0 << 5.5;
        // The rule as it stands: stock below zero weighs against the entry.
        QTest::newRow("negative stock") << -3.0 << 5.0 << 5.0 << 7.0 << 10.0;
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
        QTest::newRow("imported order") << " 1234 " << "PEDIDO N.17" << "NF:1234 OBS:PEDIDO N.17";
        QTest::newRow("nothing typed") << "" << "" << "NF: OBS:";
        QTest::newRow("cut to 50") << "000123456" << QString(60, QChar('X'))
                                  << "NF:000123456 OBS:" + QString(33, QChar('X'));
    }
    void historico()
    {
        QFETCH(QString, nota);
        QFETCH(QString, obs);
        QFETCH(QString, texto);
        QCOMPARE(HistoricoEntrada(nota, obs), texto);
        QVERIFY(HistoricoEntrada(nota, obs).size() <= 50);
    }
};

MARVETTA_REGISTER_TEST(TestEntradaNotaRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_recebimento_regras.moc"
