// One service order billed from two terminals at the same moment, through a
// Firebird server, round after round. Both terminals look the order up when
// the cashier types it (no sale holds it yet, so neither asks), then both
// commit: the order goes with exactly one sale; the other terminal is told
// which sale billed it and writes nothing.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <barrier>
#include <thread>

class TestOrdemEntreTerminais : public QObject {
    Q_OBJECT

    struct Terminal {
        int numero = 0;
        QStringList erros;    // anything but the expected refusal
        QList<qint64> notas;  // the number each round's sale was given
        QList<QString> recusas; // each round's refusal ("" when it sold)
    };

    static void fatura(Terminal &t, const QString &banco, int vezes, std::barrier<> &juntos, const int &ordem)
    {
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int i = 0; i < vezes; ++i) {
            juntos.arrive_and_wait(); // the order is there
            // The code field: "\" and the order's number looks it up.
            qint64 vista = -1;
            QString erro;
            if (conectou && !VendaDaOrdem(c, ordem, &vista, &erro))
                t.erros << erro;
            if (vista != 0)
                t.erros << QString("round %1: the order was already billed by %2").arg(i).arg(vista);
            juntos.arrive_and_wait(); // both terminals have checked it
            Venda v;
            FechamentoVista f;
            v.cliente = QStringLiteral("1");
            v.nomeCliente = QStringLiteral("CONSUMIDOR");
            v.vendedor = QStringLiteral("1");
            f.caixa = 3;
            f.terminal = t.numero;
            f.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15));
            f.valor = 100;
            f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 100}};
            ItemVenda item;
            item.linha = 1;
            item.codigo = QStringLiteral("\\%1").arg(ordem);
            item.nome = QStringLiteral("Ordem de Serviço N.") + item.codigo;
            item.quantidade = 1;
            v.itens = {item};
            const NumeroVenda n = MontaNumeroVenda(3, i * 2 + t.numero);
            t.notas << n.nf;
            const bool ok = conectou && GravaVendaVista(c, v, f, n, &erro);
            t.recusas << (ok ? QString() : erro);
            juntos.arrive_and_wait();
        }
    }

private slots:
    void umaVendaPorOrdem()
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

        const int vezes = 8;
        int ordem = 0;
        Terminal a, b;
        a.numero = 1;
        b.numero = 2;
        std::barrier<> juntos(3);
        std::thread ta([&] { fatura(a, banco, vezes, juntos, ordem); });
        std::thread tb([&] { fatura(b, banco, vezes, juntos, ordem); });
        for (int i = 0; i < vezes; ++i) {
            // Order 900, 901...: a part of 60,00 and a service of 40,00.
            ordem = 900 + i;
            QVERIFY(c.ExecuteDirect(QString("insert into ORDSERVICO (ID, CODIGO, STATUS) values (%1, %1, '4')").arg(ordem)));
            QVERIFY(c.ExecuteDirect(
                QString("insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (%1, '%1', '000001', 1, 60)")
                    .arg(ordem)));
            QVERIFY(c.ExecuteDirect(
                QString("insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (%1, '%1', 'REPARO', 1, 40)")
                    .arg(ordem)));
            juntos.arrive_and_wait();
            juntos.arrive_and_wait();
            juntos.arrive_and_wait();
        }
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        for (int i = 0; i < vezes; ++i) {
            const QString ronda = QString("round %1: \"%2\" and \"%3\"").arg(i).arg(a.recusas[i], b.recusas[i]);
            // One sold, the other was told which sale has the order.
            QVERIFY2(a.recusas[i].isEmpty() != b.recusas[i].isEmpty(), qPrintable(ronda));
            const bool aVendeu = a.recusas[i].isEmpty();
            const qint64 vencedora = aVendeu ? a.notas[i] : b.notas[i];
            const qint64 recusada = aVendeu ? b.notas[i] : a.notas[i];
            QCOMPARE(aVendeu ? b.recusas[i] : a.recusas[i], QString("Ordem ja faturada na venda %1").arg(vencedora));
            const int numero = 900 + i;
            db::Query q(&c);
            QVERIFY(q.Abre("select count(*) from ESTFIC where CODIGO = ?", {QString("\\%1").arg(numero)}));
            QCOMPARE(q.Fields(0).AsInteger(), 1);
            QVERIFY(q.Abre("select NFISCAL from ESTFIC where CODIGO = ?", {QString("\\%1").arg(numero)}));
            QCOMPARE(qint64(q.Fields(0).AsInteger()), vencedora);
            // Nothing of the refused sale stayed.
            QVERIFY(q.Abre("select (select count(*) from FATURA where NOTA = ? and CAIXA = 3), "
                           "(select count(*) from ESTFIC where NFISCAL = ? and CAIXA = 3), "
                           "(select count(*) from RECARQ where NFISCAL = ? and CAIXA = 3) from RDB$DATABASE",
                           {recusada, recusada, recusada}));
            QCOMPARE(q.Fields(0).AsInteger() + q.Fields(1).AsInteger() + q.Fields(2).AsInteger(), 0);
        }
        // One sale of 100,00 per order, parts and service as the order has them.
        db::Query q(&c);
        QVERIFY(q.Abre("select count(*), sum(VALOR) from FATURA where CAIXA = 3"));
        QCOMPARE(q.Fields(0).AsInteger(), vezes);
        QCOMPARE(q.Fields(1).AsFloat(), 100.0 * vezes);
        QVERIFY(q.Abre("select sum(SAIDA * VALOR) from ESTFIC where CAIXA = 3 and HISTORICO starting with 'OS'"));
        QCOMPARE(q.Fields(0).AsFloat(), 100.0 * vezes);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestOrdemEntreTerminais)
#include "tst_ordem_terminais.moc"
