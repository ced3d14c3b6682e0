// Two terminals on one shop's database, through a Firebird server, billing
// the same quote at the same moment, round after round: each round one of
// them gets the quote with its lines and the other is told it is billed.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sale/entrada/FaturaPedido.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>

#include <barrier>
#include <thread>

class TestOrcamentoEntreTerminais : public QObject {
    Q_OBJECT

    struct Terminal {
        QStringList erros;
        QList<ResultadoPedido> resultados;
        QList<PedidoReservado> pedidos;
    };

    // Each round: wait for the test to reopen the quote, bill it together
    // with the other terminal, wait again.
    static void fatura(Terminal &t, const QString &banco, int vezes, std::barrier<> &juntos)
    {
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int i = 0; i < vezes; ++i) {
            juntos.arrive_and_wait(); // the quote is open again
            juntos.arrive_and_wait(); // both ready
            PedidoReservado p;
            QString erro;
            const ResultadoPedido r =
                conectou ? ReservaPedido(c, 2, 0, true, &p, &erro) : ResultadoPedido::Erro;
            if (r == ResultadoPedido::Erro)
                t.erros << erro;
            t.resultados << r;
            t.pedidos << p;
            juntos.arrive_and_wait();
        }
    }

private slots:
    void umaVezSo()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), true),
                 QString());
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());
        db::Connection c;
        c.setDatabase(banco);
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));

        const int vezes = 25;
        Terminal a, b;
        std::barrier<> juntos(3);
        std::thread ta([&] { fatura(a, banco, vezes, juntos); });
        std::thread tb([&] { fatura(b, banco, vezes, juntos); });
        for (int i = 0; i < vezes; ++i) {
            // Reopened as the quote editing screen does it by hand.
            QVERIFY(c.ExecuteDirect(i % 2 ? "update ORCAPED set FATURADO = null where ID = 2"
                                          : "update ORCAPED set FATURADO = '' where ID = 2"));
            juntos.arrive_and_wait();
            juntos.arrive_and_wait();
            juntos.arrive_and_wait();
        }
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        for (int i = 0; i < vezes; ++i) {
            const QList<ResultadoPedido> par{a.resultados[i], b.resultados[i]};
            QVERIFY2(par.count(ResultadoPedido::Faturado) == 1 && par.count(ResultadoPedido::JaFaturado) == 1,
                     qPrintable(QString("round %1: %2 and %3").arg(i).arg(int(par[0])).arg(int(par[1]))));
            // The one that got it has the quote whole, less its 10 %.
            const PedidoReservado &p = a.resultados[i] == ResultadoPedido::Faturado ? a.pedidos[i] : b.pedidos[i];
            QCOMPARE(int(p.linhas.size()), 2);
            QCOMPARE(qRound(p.linhas[0].valor * 100), 2700);
            QCOMPARE(qRound(p.linhas[1].valor * 100), 540);
            QCOMPARE(p.cliente, QString("2"));
            QCOMPARE(p.vendedor, QString("2"));
        }
        db::Query q(&c);
        QVERIFY(q.Abre("select FATURADO, VALOR, DESCONTO, CODCLIENTE from ORCAPED where ID = 2"));
        QCOMPARE(q.Fields(0).AsString(), QString("X"));
        QCOMPARE(q.Fields(1).AsFloat(), 108.0);
        QCOMPARE(q.Fields(2).AsFloat(), 10.0);
        QCOMPARE(q.Fields(3).AsInteger(), 2);
        QVERIFY(q.Abre("select coalesce(FATURADO, 'null') from ORCAPED where ID = 1"));
        QCOMPARE(q.Fields(0).AsString(), QString("null"));
    }
};

MARVETTA_REGISTER_TEST(TestOrcamentoEntreTerminais)
#include "tst_orca_terminais.moc"
