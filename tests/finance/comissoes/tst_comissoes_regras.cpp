// The commission of one sale line, without a database.
#include "finance/comissoes/Comissoes.h"
#include "tests/support/TestSupport.h"

// Calls the two calculation functions directly with a table of inputs, so the rules for discounts
// and rounding are fixed here apart from the screen and the SQL. The percentage is 10 for every
// row of figurasDaLinha().
class TestComissoesRegras : public QObject {
    Q_OBJECT
private slots:
    void figurasDaLinha_data()
    {
        QTest::addColumn<double>("saida");
        QTest::addColumn<double>("preco");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<double>("descontos");
        QTest::addColumn<double>("valorVenda");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("comissao");
        QTest::newRow("sem desconto") << 2.0 << 50.0 << "VENDA" << 0.0 << 100.0 << 100.0 << 10.0;
        // 2 x 50 less a tenth is 90, and the commission follows it down to 9. The comma and the
        // point have to read alike, as histories hold both.
        QTest::newRow("DSC com vírgula") << 2.0 << 50.0 << "DSC:0,100  VENDA" << 0.0 << 90.0 << 90.0 << 9.0;
        QTest::newRow("DSC com ponto") << 2.0 << 50.0 << "DSC:0.100  VENDA" << 0.0 << 90.0 << 90.0 << 9.0;
        // An unreadable fraction counts as 0, so the line keeps its full value instead of being
        // lost.
        QTest::newRow("DSC que não é número") << 2.0 << 50.0 << "DSC:ABCDEF" << 0.0 << 100.0 << 100.0 << 10.0;
        // 20 off a sale of 200 is a tenth: the line's value falls to 90 while its commission stays
        // at 10, on the 100 before the sale's discount.
        QTest::newRow("desconto da venda") << 2.0 << 50.0 << "VENDA" << 20.0 << 200.0 << 90.0 << 10.0;
        QTest::newRow("SAIDA 0") << 0.0 << 50.0 << "ENTRADA" << 0.0 << 0.0 << 0.0 << 0.0;
        // A discount on a sale whose total is 0 lowers nothing.
        QTest::newRow("desconto sem valor da venda") << 2.0 << 50.0 << "VENDA" << 20.0 << 0.0 << 100.0 << 10.0;
        // 10 % of 33,35 is 3,335, which has to go up to 3,34.
        QTest::newRow("comissão arredondada") << 1.0 << 33.35 << "VENDA" << 0.0 << 0.0 << 33.35 << 3.34;
    }
    void figurasDaLinha()
    {
        QFETCH(double, saida);
        QFETCH(double, preco);
        QFETCH(QString, historico);
        QFETCH(double, descontos);
        QFETCH(double, valorVenda);
        QFETCH(double, valor);
        QFETCH(double, comissao);
        const FigurasLinha f = FigurasDaLinha(saida, preco, historico, descontos, valorVenda, 10);
        // The value is compared in whole cents because a product with a fraction need not be exact
        // in binary. The commission is compared as it comes, so a result left unrounded at 3.335
        // would fail.
        QCOMPARE(qRound64(f.valor * 100), qRound64(valor * 100));
        QCOMPARE(f.comissao, comissao);
    }
    void fracao_data()
    {
        QTest::addColumn<QString>("historico");
        QTest::addColumn<double>("r");
        QTest::newRow("vírgula") << "DSC:0,125  X" << 0.125;
        QTest::newRow("ponto") << "DSC:0.125  X" << 0.125;
        // The number sits in the same position as after "DSC:", so this row shows that the prefix
        // decides and not the place.
        QTest::newRow("sem DSC") << "DEV#0,500" << 0.0;
        // The prefix alone, with nothing after it to read, gives 0.
        QTest::newRow("curto") << "DSC" << 0.0;
    }
    void fracao()
    {
        QFETCH(QString, historico);
        QFETCH(double, r);
        QCOMPARE(FracaoDesconto(historico), r);
    }
};

// A core application is enough for the main below, as nothing in this test opens a window.
MARVETTA_REGISTER_TEST(TestComissoesRegras)
MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_comissoes_regras.moc"
