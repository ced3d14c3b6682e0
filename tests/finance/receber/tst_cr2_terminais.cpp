// Two terminals paying overlapping titles of one customer at the same moment
// through a Firebird server: each payment lands whole or not at all, each
// title is settled once, and the terminal that came second is told the
// title was settled.
#include "finance/receber/BaixaVarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>

#include <barrier>
#include <thread>

// Seeds a Firebird database with three open titles a round, then runs two threads that meet at a
// barrier before every payment, so their calls to BaixaTitulosMarcados overlap on the shared
// title. Each thread writes what happened only into its own Terminal. The main thread reads both
// after the joins, checks the totals, and rebuilds from the recorded winners the exact rows RECARQ
// should hold. Either terminal may win a round, so the expected rows are derived from the outcome.
class TestBaixaVariosTerminais : public QObject {
    Q_OBJECT

    static constexpr int kRodadas = 15;

    // Needs no lock: the main thread fills it before the threads start, one thread changes it, and
    // the main thread reads it again only after the join.
    struct Terminal {
        int numero = 0;
        int primeiro = 0;     // the first title of its pair in each round (1 or 2)
        double recebido = 0;  // for the pair of 100,00 titles
        QStringList erros;
        QList<int> pagas;     // rounds whose payment landed
        int jaBaixados = 0;
    };

    // Each round both terminals hold their pair of titles on screen, wait
    // for each other and confirm; the pairs share the middle title.
    static void paga(Terminal &t, const QString &banco, std::barrier<> &juntos)
    {
        // Each thread opens its own connection, so the two payments compete in the server as two
        // separate clients.
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int r = 0; r < kRodadas; ++r) {
            // The pair is built in memory before the wait and not read back from the database, so
            // the terminal that loses still confirms a title it believes is open.
            QList<TituloReceber> par;
            for (int k = 0; k < 2; ++k) {
                TituloReceber titulo;
                // In round 4, terminal A (primeiro 1) gets titles 13 and 14 and B (primeiro 2)
                // gets 14 and 15.
                titulo.id = 3 * r + t.primeiro + k;
                titulo.duplicata = QString("R%1").arg(titulo.id);
                titulo.codigo = 2;
                titulo.nome = "MARIA";
                titulo.emissao = QDate(2026, 12, 1);
                titulo.vencimento = QDate(2026, 12, 1).addDays(titulo.id);
                titulo.valor = 100;
                par << titulo;
            }
            PedidoBaixa p;
            p.data = QDate(2026, 12, 13);
            p.recebido = t.recebido;
            p.excesso = t.recebido - 200;
            // A terminal that failed to connect must still arrive here in every round; skipping it
            // would leave the other thread waiting forever.
            juntos.arrive_and_wait();
            if (!conectou)
                continue;
            const BaixaVarios b = BaixaTitulosMarcados(c, par, p, t.numero, [&t] { return 10 + t.numero; });
            // Each attempt adds to exactly one of pagas, jaBaixados or erros. A refusal counts as
            // expected only when both the result code and the message match.
            if (b.resultado == ResultadoBaixaVarios::Feita)
                t.pagas << r;
            else if (b.resultado == ResultadoBaixaVarios::JaBaixado && b.erro == kMsgTituloJaBaixado)
                ++t.jaBaixados;
            else
                t.erros << QString("%1: %2").arg(int(b.resultado)).arg(b.erro);
        }
        c.Disconnect();
    }

private slots:
    void doisTerminais()
    {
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
        for (int id = 1; id <= 3 * kRodadas; ++id)
            QVERIFY2(c.Execute("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                               "values (?, ?, 2, 'MARIA', '2026-12-01', ?, 100)",
                               {id, QString("R%1").arg(id), QDate(2026, 12, 1).addDays(id)}),
                     qPrintable(c.LastError()));

        // A pays titles 1 and 2 of each round with 250,00; B titles 2 and 3
        // with 210,00.
        Terminal a, b;
        a.numero = 1;
        a.primeiro = 1;
        a.recebido = 250;
        b.numero = 2;
        b.primeiro = 2;
        b.recebido = 210;
        std::barrier<> juntos(2);
        std::thread ta([&] { paga(a, banco, juntos); });
        std::thread tb([&] { paga(b, banco, juntos); });
        // Both joins come before any check, because a failing QVERIFY2 returns from the function
        // and destroying a thread that is still joinable ends the process.
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        // One payment of each round landed.
        QCOMPARE(a.pagas.size() + b.pagas.size(), kRodadas);
        // The 30 attempts must split into 15 payments and 15 refusals. These are sums over all
        // rounds; the row comparison below ties them to single rounds.
        QCOMPARE(a.jaBaixados + b.jaBaixados, kRodadas);

        db::Query q(&c);
        QVERIFY(q.Abre("select ID, BAIXA, TERMINAL, CAIXABAIXA, VALOR3, VALOR1, JUROS from RECARQ order by ID"));
        QStringList linhas, esperadas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << QString("%1|%2|%3|%4|%5|%6|%7")
                          .arg(q.FieldByName("ID").AsInteger())
                          .arg(q.FieldByName("BAIXA").IsNull() ? "-" : q.FieldByName("BAIXA").AsDateTime().date().toString("dd/MM"))
                          .arg(q.FieldByName("TERMINAL").AsString(), q.FieldByName("CAIXABAIXA").AsString(),
                               q.FieldByName("VALOR3").AsString(), q.FieldByName("VALOR1").AsString(),
                               q.FieldByName("JUROS").AsString());
        for (int r = 0; r < kRodadas; ++r) {
            // If both terminals had landed in one round, or neither, the rows expected for the
            // chosen winner would not match the table.
            const bool deA = a.pagas.contains(r);
            const Terminal &t = deA ? a : b;
            for (int k = 1; k <= 3; ++k) {
                const int id = 3 * r + k;
                const bool doVencedor = k >= t.primeiro && k <= t.primeiro + 1;
                const bool ultimo = k == t.primeiro + 1;
                // If A wins round 0, the rows are 1|13/12|1|11|100|100| then
                // 2|13/12|1|11|100|100|50 and 3|-|||||, with the excess of 50 only on the last
                // title of the pair.
                esperadas << (doVencedor ? QString("%1|13/12|%2|%3|100|100|%4")
                                               .arg(id)
                                               .arg(t.numero)
                                               .arg(10 + t.numero)
                                               .arg(ultimo ? QString::number(t.recebido - 200) : QString())
                                         : QString("%1|-|||||").arg(id));
            }
        }
        QCOMPARE(linhas, esperadas);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestBaixaVariosTerminais)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)

#include "tst_cr2_terminais.moc"
