// One delivery order billed from two terminals at the same moment, through a
// Firebird server, round after round: the order goes with exactly one sale,
// the other terminal is refused and writes nothing.
#include "customers/delivery/Delivery.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <barrier>
#include <thread>

// Bills one order from two threads, each with its own connection, then checks both what the
// terminals were told and what the tables hold. The main thread prepares the order and passes its
// number through a shared variable; one pass of a three-way barrier opens the round and a second
// closes it, so the number is not rewritten while a terminal may still read it. The threads
// collect errors and outcomes in their Terminal, which the main thread reads after joining them.
class TestDeliveryEntreTerminais : public QObject {
    Q_OBJECT

    struct Terminal {
        int numero = 0;
        QStringList erros;
        QList<bool> vendeu;
    };

    // Failures go into t instead of ending the loop: the barrier counts three arrivals, so a
    // terminal that left early would keep the others waiting for good. One that never connected
    // still takes part and records false for each round.
    static void fatura(Terminal &t, const QString &banco, int vezes, std::barrier<> &juntos, const int &pedido)
    {
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int i = 0; i < vezes; ++i) {
            juntos.arrive_and_wait(); // the order is there
            // F7: the order as this terminal reads it.
            PedidoEntrega p;
            QList<ItemEntrega> itens;
            bool achado = false;
            QString leitura;
            if (conectou && !(LePedido(c, pedido, &p, &achado, &leitura) && ItensPedido(c, pedido, &itens, &leitura)))
                t.erros << leitura;
            Venda v;
            FechamentoVista f;
            v.cliente = QStringLiteral("33334444");
            v.nomeCliente = QStringLiteral("MARIA");
            v.vendedor = QStringLiteral("1");
            f.caixa = 3;
            f.terminal = t.numero;
            f.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15));
            // Goods at 27.90 plus the 5.50 fee of the assigned place make 33.40.
            f.valor = 33.40;
            f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 33.40}};
            ItemVenda item;
            item.linha = 1;
            item.codigo = QStringLiteral("000002");
            item.nome = QStringLiteral("ARROZ");
            item.quantidade = 1;
            item.valor = 27.90;
            v.itens = {item};
            f.entrega = EntregaDoPedido(p, itens);
            QString erro;
            // The terminals' numbers interleave: 1 and 2 when i is 0, 3 and 4 when i is 1. Neither
            // sale can fail over a repeated number, which leaves the order as what they compete
            // for.
            const bool ok = conectou && GravaVendaVista(c, v, f, MontaNumeroVenda(3, i * 2 + t.numero), &erro);
            // Losing the order to the other terminal is the expected end for one of the two, so
            // that message is not kept as an error.
            if (!ok && erro != kMsgPedidoEntregaFaturado)
                t.erros << erro;
            t.vendeu << ok;
            juntos.arrive_and_wait();
        }
    }

private slots:
    void umaVendaSo()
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

        QVERIFY(c.ExecuteDirect("insert into DELICAD (ID, CODIGO, NOME) values (0, 1, 'JOAO MOTOBOY')"));
        QVERIFY(c.ExecuteDirect("insert into ENTREGA (ID, BAIRRO, TAXA) values (0, 'CENTRO', 5.5)"));
        db::Query ids(&c);
        // The rows went in with ID 0, so the ids actually stored are read back instead of assumed.
        // Each subselect must give a single row, so these tables may hold no more than the one
        // inserted above.
        QVERIFY(ids.Abre("select (select ID from DELICAD), (select ID from ENTREGA) from RDB$DATABASE"));
        const int entregador = ids.Fields(0).AsInteger();
        const int local = ids.Fields(1).AsInteger();

        const int vezes = 10;
        int pedido = 0;
        Terminal a{1}, b{2};
        std::barrier<> juntos(3);
        std::thread ta([&] { fatura(a, banco, vezes, juntos, pedido); });
        std::thread tb([&] { fatura(b, banco, vezes, juntos, pedido); });
        for (int i = 0; i < vezes; ++i) {
            QString erro;
            QVERIFY2(AbrePedidoEntrega(c, 33334444, "MARIA", &pedido, &erro), qPrintable(erro));
            QCOMPARE(int(IncluiItem(c, pedido, "000002", "1", "", &erro)), int(InclusaoItem::Incluido));
            QVERIFY2(AtribuiEntregador(c, pedido, entregador, &erro) && AtribuiLocal(c, pedido, local, &erro), qPrintable(erro));
            juntos.arrive_and_wait();
            juntos.arrive_and_wait();
        }
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        // Different outcomes mean one sale: two trues would be the order billed twice, two falses
        // an order nobody could bill.
        for (int i = 0; i < vezes; ++i)
            QVERIFY2(a.vendeu[i] != b.vendeu[i], qPrintable(QString("round %1: %2 and %3").arg(i).arg(a.vendeu[i]).arg(b.vendeu[i])));
        db::Query q(&c);
        // Ten rounds leave ten invoices with a delivery, their fees adding up to 55.00; a refused
        // terminal that had still written its invoice would raise the count.
        QVERIFY(q.Abre("select count(*), sum(DELYTAXA), min(DELYENTREGA) from FATURA where DELYENTREGA is not null"));
        QCOMPARE(q.Fields(0).AsInteger(), vezes);
        QCOMPARE(q.Fields(1).AsFloat(), 5.5 * vezes);
        QCOMPARE(q.Fields(2).AsInteger(), entregador);
        QVERIFY(q.Abre("select count(*) from ESTFIC where CODIGO = '000002' and CAIXA = 3 and NFISCAL is not null"));
        QCOMPARE(q.Fields(0).AsInteger(), vezes);
        // Billing takes the order and its items out of these tables, so nothing may remain after
        // the last round.
        QVERIFY(q.Abre("select (select count(*) from DELIVERE) + (select count(*) from DELIITEM) from RDB$DATABASE"));
        QCOMPARE(q.Fields(0).AsInteger(), 0);
    }
};

MARVETTA_REGISTER_TEST(TestDeliveryEntreTerminais)
#include "tst_delivery_terminais.moc"
