// One purchase order received by two terminals at the same moment, through a
// Firebird server, round after round: the order goes with exactly one
// receipt, the other is refused with nothing written, and the stock, the
// payables and the order show one receipt.
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "products/recebimento/EntradaNota.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <barrier>
#include <thread>

// Two threads, each with its own connection, import the same order, wait for each other and then
// call Processa together, while the test thread feeds them one order per round. A barrier of three
// splits each round into order stored, both imported, both finished. The order number is a plain
// int shared by reference, so it may change only between the last wait of one round and the first
// of the next. Each thread records errors and outcomes in its own Terminal, read by the test
// thread once both have been joined.
class TestRecebimentoTerminais : public QObject {
    Q_OBJECT

    struct Terminal {
        QString titulo; // the prefix of its instalments' titles
        QStringList erros;
        // One entry per round, failed rounds included, so index i means the same round in both
        // terminals.
        QList<bool> recebeu;
    };

    // Problems go into t.erros instead of ending the loop: a thread that left early would keep the
    // other two waiting at the barrier forever.
    static void recebe(Terminal &t, const QString &banco, int vezes, std::barrier<> &juntos, const int &pedido)
    {
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int i = 0; i < vezes; ++i) {
            juntos.arrive_and_wait(); // the order is there
            // A new receipt each round, so no lines or instalments carry over from the previous
            // order.
            EntradaNota nota(c);
            QString erro;
            int fornecedor = 0;
            // The single instalment covers the whole order: 100 x 9 + 50 x 9 = 1350. Its title
            // joins terminal and order, as in A-77 and B-77, so the two never share one.
            bool ok = conectou && nota.ImportaPedido(pedido, &fornecedor, &erro) == EntradaNota::Resultado::Feito
                      && nota.AdicionaParcela(QStringLiteral("%1-%2").arg(t.titulo).arg(pedido), QStringLiteral("10/01/27"),
                                              QStringLiteral("1350"), &erro)
                             == EntradaNota::Resultado::Feito;
            if (!ok)
                t.erros << QStringLiteral("round %1: %2").arg(i).arg(erro);
            // Without this wait one terminal could finish before the other had imported, and the
            // two calls to Processa would not compete.
            juntos.arrive_and_wait(); // both imported it
            CabecalhoEntrada cab;
            cab.notaFiscal = QString::number(4500 + pedido);
            cab.data = QStringLiteral("10/12/26");
            cab.obs = QStringLiteral("PEDIDO N.%1").arg(pedido);
            cab.fornecedor = QString::number(fornecedor);
            cab.pedido = QString::number(pedido);
            // A terminal that failed to prepare skips Processa but still records false and reaches
            // the last wait.
            const EntradaNota::Resultado r = ok ? nota.Processa(cab, &erro) : EntradaNota::Resultado::Falhou;
            // Losing is no error, provided the refusal is the one for an order already processed;
            // any other refusal or failure is reported.
            if (ok && r != EntradaNota::Resultado::Feito
                && !(r == EntradaNota::Resultado::Recusado && erro == kMsgPedidoProcessado))
                t.erros << QStringLiteral("round %1: %2").arg(i).arg(erro);
            // A refused receipt keeps what it had.
            if (r == EntradaNota::Resultado::Recusado && (nota.Linhas().size() != 2 || nota.Parcelas().size() != 1))
                t.erros << QStringLiteral("round %1: lines or instalments lost").arg(i);
            t.recebeu << (r == EntradaNota::Resultado::Feito);
            juntos.arrive_and_wait();
        }
    }

private slots:
    void umRecebimentoSo()
    {
        // Declared first, so it is destroyed last, after the connection and the temporary folder.
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());
        db::Connection c;
        c.setDatabase(banco);
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        QVERIFY(c.ExecuteDirect("insert into FORNECEDOR (ID, CODIGO, NOME) values (1, 3, 'DISTRIBUIDORA SOL')"));
        QVERIFY(c.ExecuteDirect("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO) values "
                                "('000001', 'AGUA MINERAL 500ML', 9, 12, 9)"));
        QVERIFY(c.ExecuteDirect("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO) values "
                                "('000002', 'SUCO DE UVA 1L', 9, 14, 9)"));
        // Only the first product gets opening stock; the second has no ledger row until its first
        // receipt.
        QVERIFY(c.ExecuteDirect("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) values "
                                "(0, '000001', '2026-11-01', 'Estoque Inicial', 120)"));

        const int vezes = 8;
        int pedido = 0;
        Terminal a, b;
        a.titulo = "A";
        b.titulo = "B";
        std::barrier<> juntos(3);
        std::thread ta([&] { recebe(a, banco, vezes, juntos, pedido); });
        std::thread tb([&] { recebe(b, banco, vezes, juntos, pedido); });
        for (int i = 0; i < vezes; ++i) {
            // Both threads are held at their first wait here, so the write cannot race with their
            // reads. Orders run from 77 to 84.
            pedido = 77 + i;
            QVERIFY(c.ExecuteDirect(QString("insert into COMPRAS (ID, CODIGO, FORNE, DATA) values (gen_id(COMPRAS, 1), %1, "
                                            "3, '2026-12-01')")
                                        .arg(pedido)));
            QVERIFY(c.ExecuteDirect(QString("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                                            "(gen_id(PEDCOMP, 1), %1, '000001', 100, 9, 0, 0)")
                                        .arg(pedido)));
            QVERIFY(c.ExecuteDirect(QString("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                                            "(gen_id(PEDCOMP, 1), %1, '000002', 50, 9, 0, 0)")
                                        .arg(pedido)));
            // These three waits pair with the three in recebe; adding or removing one on either
            // side alone would leave threads stuck.
            juntos.arrive_and_wait();
            juntos.arrive_and_wait();
            juntos.arrive_and_wait();
        }
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        for (int i = 0; i < vezes; ++i)
            QVERIFY2(a.recebeu[i] != b.recebeu[i],
                     qPrintable(QString("round %1: %2 and %3").arg(i).arg(a.recebeu[i]).arg(b.recebeu[i])));
        // 120 + 100 per order received once.
        QCOMPARE(EstoqueProduto(c, "000001"), 120.0 + 100 * vezes);
        // With 8 rounds the totals are 920 and 400; a double receipt would add 100 and 50 more.
        QCOMPARE(EstoqueProduto(c, "000002"), 50.0 * vezes);
        db::Query q(&c);
        // RDB$DATABASE has exactly one row, so the four counts come back together. The opening
        // stock row has no NFISCAL and stays out of the third.
        QVERIFY(q.Abre("select (select count(*) from PAGARQ), (select count(*) from PAGFIC), "
                       "(select count(*) from ESTFIC where NFISCAL is not null), "
                       "(select count(*) from COMPRAS) + (select count(*) from COMPPED) from RDB$DATABASE"));
        QCOMPARE(q.Fields(0).AsInteger(), vezes);
        QCOMPARE(q.Fields(1).AsInteger(), vezes);
        QCOMPARE(q.Fields(2).AsInteger(), 2 * vezes);
        // Order headers and lines are counted together: a processed order leaves neither behind.
        QCOMPARE(q.Fields(3).AsInteger(), 0);
    }
};

MARVETTA_REGISTER_TEST(TestRecebimentoTerminais)
#include "tst_recebimento_terminais.moc"
