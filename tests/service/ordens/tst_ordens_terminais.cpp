// Two terminals on one shop's database, through a Firebird server, each
// pressing "&A-Novo" 100 times at the same moments: every order gets a
// number of its own.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "service/ordens/OrdemServico.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

#include <barrier>
#include <thread>

// Starts a Firebird server, creates the databases under a temporary root and lets two threads make
// orders in step, each over its own connection. A barrier starts every round together, so that
// both ask for a number at nearly the same moment. Each thread writes its numbers and errors to
// its own Terminal, which the test reads only after joining both. The numbers collected are then
// compared with the rows stored in the table.
class TestOrdensEntreTerminais : public QObject {
    Q_OBJECT

    struct Terminal {
        // Errors are collected here and checked in the test's own thread after the joins, where a
        // failed QVERIFY2 ends the test itself.
        QStringList erros;
        QList<int> numeros;
    };

    // Runs as one terminal's thread. It goes through its rounds even when the connection failed,
    // because the other thread would otherwise wait at the barrier without end.
    static void novas(Terminal &t, const QString &banco, int vezes, std::barrier<> &juntos)
    {
        // Opened inside the thread, so the two terminals share no connection and their
        // transactions really compete on the server.
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        servico::OrdemServico ordem(c);
        for (int i = 0; i < vezes; ++i) {
            // Passed only when both threads have arrived, in each of the 100 rounds.
            juntos.arrive_and_wait();
            QString erro;
            if (conectou && ordem.Novo(&erro))
                t.numeros << ordem.NumeroAtual();
            else
                t.erros << erro;
        }
    }

private slots:
    void numerosUnicos()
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
        // The demo shop holds order 1.
        db::Query q(&c);
        QVERIFY(q.Abre("select count(*), max(codigo) from ordservico"));
        // The starting point for the numbers below: with one order, number 1, the first new one
        // has to be 2.
        QCOMPARE(q.Fields(0).AsInteger(), 1);
        QCOMPARE(q.Fields(1).AsInteger(), 1);

        const int vezes = 100;
        Terminal a, b;
        std::barrier<> juntos(2);
        std::thread ta([&] { novas(a, banco, vezes, juntos); });
        std::thread tb([&] { novas(b, banco, vezes, juntos); });
        // Both joins come before the reads, as the lists have no lock, and before the std::thread
        // objects go, since destroying a joinable one ends the program.
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        QCOMPARE(a.numeros.size(), vezes);
        QCOMPARE(b.numeros.size(), vezes);

        // 200 numbers, none twice, 2 to 201; what each terminal was shown
        // is what it stored.
        QSet<int> todos;
        for (int n : a.numeros + b.numeros)
            todos.insert(n);
        // A set keeps a repeated number once, so 200 entries from 200 numbers mean that none came
        // twice.
        QCOMPARE(todos.size(), 2 * vezes);
        QVERIFY(q.Abre("select count(*), count(distinct codigo), min(codigo), max(codigo) from ordservico "
                       "where codigo > 1"));
        QCOMPARE(q.Fields(0).AsInteger(), 2 * vezes);
        QCOMPARE(q.Fields(1).AsInteger(), 2 * vezes);
        QCOMPARE(q.Fields(2).AsInteger(), 2);
        // 200 distinct whole numbers between 2 and 201 fill the range, so this also shows that no
        // number was skipped.
        QCOMPARE(q.Fields(3).AsInteger(), 2 * vezes + 1);
        QVERIFY(q.Abre("select codigo from ordservico where codigo > 1"));
        QSet<int> guardados;
        for (q.First(); !q.Eof(); q.Next())
            guardados.insert(q.Fields(0).AsInteger());
        // Equal sets mean that the numbers NumeroAtual gave are those in the table, with none lost
        // and none stored unseen.
        QCOMPARE(guardados, todos);
        // Each terminal's own numbers come in rising order.
        for (const Terminal *t : {&a, &b})
            for (int i = 1; i < t->numeros.size(); ++i)
                QVERIFY(t->numeros[i] > t->numeros[i - 1]);
    }
};

MARVETTA_REGISTER_TEST(TestOrdensEntreTerminais)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_ordens_terminais.moc"
