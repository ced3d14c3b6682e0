// How a sale's records name its customer, seller and price table: one
// reading of the sale (DadosDaVenda) for the cash and the term sale alike,
// whatever the sale screen left in its header.
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

class TestDadosDaVenda : public QObject {
    Q_OBJECT

private slots:
    void leituraDaVenda_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QString>("clienteGravado");
        QTest::addColumn<QString>("nomeGravado");
        QTest::addColumn<QString>("vendedorGravado");
        QTest::addColumn<int>("tabelaGravada");
        QTest::newRow("as typed") << "2" << "MARIA" << "3" << 2 << "2" << "MARIA" << "3" << 2;
        QTest::newRow("codes with blanks") << " 02 " << "MARIA" << " 3 " << 1 << "02" << "MARIA" << "3" << 1;
        QTest::newRow("customer no number") << "MARIA" << "MARIA" << "3" << 0 << "0" << "MARIA" << "3" << 0;
        QTest::newRow("no customer") << "" << "" << "3" << 0 << "0" << "" << "3" << 0;
        QTest::newRow("seller no number") << "2" << "MARIA" << "JOAO" << 0 << "2" << "MARIA" << "1" << 0;
        QTest::newRow("seller not whole") << "2" << "MARIA" << "2,5" << 0 << "2" << "MARIA" << "1" << 0;
        QTest::newRow("no seller") << "2" << "MARIA" << "" << 0 << "2" << "MARIA" << "1" << 0;
        QTest::newRow("name with parentheses") << "2" << "BAR (CENTRO)" << "3" << 0 << "2" << "BAR (CENTRO)" << "3" << 0;
        QTest::newRow("table below 0") << "2" << "MARIA" << "3" << -1 << "2" << "MARIA" << "3" << 0;
    }
    void leituraDaVenda()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, nome);
        QFETCH(QString, vendedor);
        QFETCH(int, tabela);
        Venda venda;
        venda.cliente = cliente;
        venda.nomeCliente = nome;
        venda.vendedor = vendedor;
        venda.tabela = tabela;
        FechamentoVenda f;
        f.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15));
        f.caixa = 3;
        f.terminal = 2;
        const DadosVenda d = DadosDaVenda(venda, f);
        QTEST(d.cliente, "clienteGravado");
        QTEST(d.nomeCliente, "nomeGravado");
        QTEST(d.vendedor, "vendedorGravado");
        QTEST(d.tabela, "tabelaGravada");
        QCOMPARE(d.momento, f.momento);
        QCOMPARE(d.caixa, 3);
        QCOMPARE(d.terminal, 2);
    }

    // The note the sale screen shows after the name: "0" for no limit, the
    // credit with two decimals otherwise (a used-up limit included).
    void notaDeCredito()
    {
        QCOMPARE(NotaDeCredito(500.0), QString("  (L R$ 500,00 )"));
        QCOMPARE(NotaDeCredito(-12.5), QString("  (L R$ -12,50 )"));
        QCOMPARE(NotaDeCredito(0.0), QString("  (L R$ 0,00 )"));
        QCOMPARE(NotaDeCredito(std::nullopt), QString("  (L R$ 0 )"));
    }
};

MARVETTA_REGISTER_TEST(TestDadosDaVenda)
#include "tst_dadosvenda.moc"
