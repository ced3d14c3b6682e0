#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>
#include <vector>

using namespace db;

namespace {
const QString kConflito = QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 12");
}

// The transaction runner: a write held open until another one lands
// (TransacaoPendente), on an embedded database seen by a second attachment,
// as another terminal would see it; how it runs the steps again on a
// conflict (a pause between runs, a time limit rather than a count); several
// terminals writing the same row at once.
class TestTransacao : public QObject {
    Q_OBJECT

    // One database per test function: a table of documents and one shared
    // row both attachments write.
    struct Base {
        testsupport::TempRoot root;
        Connection conn, outra;
        bool ok = false;
        Base()
        {
            const QString err = testsupport::createEmptyDatabase(root.file("c/kestrum/tamsa/teste.fdb"));
            if (!err.isEmpty()) {
                qWarning().noquote() << err;
                return;
            }
            for (Connection *c : {&conn, &outra}) {
                c->setDatabase("C:\\Kestrum\\Tamsa\\TESTE.FDB");
                if (!c->Connect()) {
                    qWarning().noquote() << c->LastError();
                    return;
                }
            }
            for (const char *sql : {"CREATE TABLE DOC (ID INTEGER NOT NULL PRIMARY KEY)",
                                    "CREATE TABLE TOTAL (ID INTEGER NOT NULL PRIMARY KEY, VALOR INTEGER)",
                                    "INSERT INTO TOTAL VALUES (1, 0)"})
                if (!conn.ExecuteDirect(QString::fromLatin1(sql))) {
                    qWarning().noquote() << sql << conn.LastError();
                    return;
                }
            ok = true;
        }
        // What another terminal sees.
        int valor(const QString &sql)
        {
            Query q(&outra);
            q.SQL().Add(sql);
            if (!q.Open()) {
                qWarning().noquote() << sql << q.LastError();
                return -1;
            }
            return q.Fields(0).AsInteger();
        }
        int docs() { return valor("SELECT COUNT(*) FROM DOC"); }
        // Steps writing document `id` and the shared total.
        PassosTransacao documento(int id, int total)
        {
            return [this, id, total](QString *erro) {
                const bool ok = conn.ExecuteDirect(QString("INSERT INTO DOC VALUES (%1)").arg(id))
                                && conn.ExecuteDirect(QString("UPDATE TOTAL SET VALOR = %1 WHERE ID = 1").arg(total));
                if (!ok)
                    *erro = conn.LastError();
                return ok;
            };
        }
    };

private slots:
    void heldOpenUntilConfirmed()
    {
        Base b;
        QVERIFY(b.ok);
        TransacaoPendente t(b.conn);
        QString erro;
        int feitas = 0;
        QVERIFY2(t.Executa(b.documento(7, 70), &erro, 10, &feitas), qPrintable(erro));
        QCOMPARE(feitas, 1);
        QVERIFY(t.Pendente());
        QVERIFY(b.conn.InTransaction());
        // Written, not yet landed: nobody else sees it.
        QCOMPARE(b.docs(), 0);
        QCOMPARE(b.valor("SELECT VALOR FROM TOTAL"), 0);
        QVERIFY2(t.Confirma(&erro), qPrintable(erro));
        QVERIFY(!t.Pendente());
        QVERIFY(!b.conn.InTransaction());
        QCOMPARE(b.docs(), 1);
        QCOMPARE(b.valor("SELECT VALOR FROM TOTAL"), 70);
        // Nothing left to confirm or undo.
        QVERIFY(t.Confirma(&erro));
        t.Desfaz();
        QCOMPARE(b.docs(), 1);
    }

    // However the held write is dropped, nothing of it stays.
    void droppedLeavesNothing_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("undone") << "Desfaz";
        QTest::newRow("out of scope") << "escopo";
        QTest::newRow("run again before landing") << "Executa";
    }
    void droppedLeavesNothing()
    {
        QFETCH(QString, como);
        Base b;
        QVERIFY(b.ok);
        QString erro;
        {
            TransacaoPendente t(b.conn);
            QVERIFY2(t.Executa(b.documento(1, 10), &erro), qPrintable(erro));
            if (como == "Desfaz") {
                t.Desfaz();
            } else if (como == "Executa") {
                QVERIFY2(t.Executa(b.documento(2, 20), &erro), qPrintable(erro));
                QVERIFY(t.Confirma(&erro));
            }
            if (como != "escopo")
                QVERIFY(!t.Pendente());
        }
        QVERIFY(!b.conn.InTransaction());
        QCOMPARE(b.valor("SELECT COUNT(*) FROM DOC WHERE ID = 1"), 0);
        QCOMPARE(b.docs(), como == "Executa" ? 1 : 0);
        QCOMPARE(b.valor("SELECT VALOR FROM TOTAL"), como == "Executa" ? 20 : 0);
    }

    // A step that refuses, or a statement the database refuses, after
    // something was written: not run again, nothing kept, the text handed back.
    void refusalKeepsNothing_data()
    {
        QTest::addColumn<bool>("doBanco");
        QTest::addColumn<QString>("texto");
        QTest::newRow("step refuses") << false << "item recusado";
        QTest::newRow("database refuses") << true << "PRIMARY";
    }
    void refusalKeepsNothing()
    {
        QFETCH(bool, doBanco);
        QFETCH(QString, texto);
        Base b;
        QVERIFY(b.ok);
        // Document 1 is already there when the database is to refuse it.
        if (doBanco)
            QVERIFY(b.outra.ExecuteDirect("INSERT INTO DOC VALUES (1)"));
        TransacaoPendente t(b.conn);
        QString erro;
        int chamadas = 0;
        QVERIFY(!t.Executa([&](QString *e) {
            ++chamadas;
            if (!b.conn.ExecuteDirect("UPDATE TOTAL SET VALOR = 10 WHERE ID = 1")
                || !b.conn.ExecuteDirect(QString("INSERT INTO DOC VALUES (%1)").arg(doBanco ? 1 : 2))) {
                *e = b.conn.LastError();
                return false;
            }
            *e = "item recusado";
            return false;
        }, &erro));
        QVERIFY2(erro.contains(texto, Qt::CaseInsensitive), qPrintable(erro));
        QCOMPARE(chamadas, 1);
        QVERIFY(!t.Pendente());
        QVERIFY(!b.conn.InTransaction());
        QCOMPARE(b.docs(), doBanco ? 1 : 0);
        QCOMPARE(b.valor("SELECT VALOR FROM TOTAL"), 0);
    }

    // Another terminal changes the shared row after this transaction began
    // and commits before this one writes it: Firebird answers with an update
    // conflict, and the steps run again whole in a new transaction, still
    // held open afterwards.
    void concurrentUpdateRunsTheStepsAgain()
    {
        Base b;
        QVERIFY(b.ok);
        TransacaoPendente t(b.conn);
        QString erro;
        int feitas = 0, chamadas = 0;
        QVERIFY2(t.Executa([&](QString *e) {
            ++chamadas;
            if (!b.conn.ExecuteDirect("INSERT INTO DOC VALUES (5)")) {
                *e = b.conn.LastError();
                return false;
            }
            if (chamadas == 1 && !b.outra.ExecuteDirect("UPDATE TOTAL SET VALOR = 99 WHERE ID = 1")) {
                *e = b.outra.LastError();
                return false;
            }
            if (!b.conn.ExecuteDirect("UPDATE TOTAL SET VALOR = VALOR + 1 WHERE ID = 1")) {
                *e = b.conn.LastError();
                return false;
            }
            return true;
        }, &erro, 10, &feitas), qPrintable(erro));
        QCOMPARE(feitas, 2);
        QCOMPARE(chamadas, 2);
        QVERIFY(t.Pendente());
        QCOMPARE(b.docs(), 0);
        QCOMPARE(b.valor("SELECT VALOR FROM TOTAL"), 99);
        QVERIFY2(t.Confirma(&erro), qPrintable(erro));
        // The first run's insert went with it: the document once, on top of
        // the other terminal's value.
        QCOMPARE(b.docs(), 1);
        QCOMPARE(b.valor("SELECT VALOR FROM TOTAL"), 100);
    }

    // Inside a transaction the caller holds, the steps join it and the
    // caller decides.
    void joinsTheCallersTransaction()
    {
        Base b;
        QVERIFY(b.ok);
        QVERIFY(b.conn.StartTransaction());
        TransacaoPendente t(b.conn);
        QString erro;
        QVERIFY2(t.Executa(b.documento(3, 30), &erro), qPrintable(erro));
        QVERIFY(!t.Pendente());
        QVERIFY(t.Confirma(&erro));
        QVERIFY(b.conn.InTransaction());
        QCOMPARE(b.docs(), 0);
        QVERIFY(b.conn.Rollback());
        QCOMPARE(b.docs(), 0);
    }

    // The connection counts the statements run through it (what tests and
    // benchmarks read to see what a write costs): each statement, dataset
    // opened and generator value; starting, committing and undoing count
    // nothing, nor does a failed run's rollback.
    void countsStatementsNotTransactions()
    {
        Base b;
        QVERIFY(b.ok);
        for (const char *sql : {"CREATE SEQUENCE G", "CREATE TABLE GERAID (N INTEGER)", "INSERT INTO GERAID VALUES (1)"})
            QVERIFY(b.conn.ExecuteDirect(sql));
        const qint64 antes = b.conn.Comandos();
        QVERIFY(EmTransacao(b.conn, b.documento(1, 10), nullptr));
        QCOMPARE(b.conn.Comandos() - antes, qint64(2));
        Query q(&b.conn);
        q.SQL().Add("SELECT COUNT(*) FROM DOC");
        QVERIFY(q.Open());
        QVERIFY(b.conn.GeneratorValue("G") > 0);
        QVERIFY(b.conn.StartTransaction());
        QVERIFY(b.conn.Rollback());
        QCOMPARE(b.conn.Comandos() - antes, qint64(4));
        QCOMPARE(b.outra.Comandos(), qint64(0));
    }

    // A conflict is run again after a pause, whatever the number of runs,
    // until the steps land; a failure that is no conflict is not.
    void conflictsRunAgainAfterAPause_data()
    {
        QTest::addColumn<int>("conflitos");
        QTest::addColumn<QString>("outroErro");
        QTest::addColumn<bool>("grava");
        QTest::addColumn<int>("execucoes");
        QTest::newRow("one conflict") << 1 << QString() << true << 2;
        QTest::newRow("more conflicts than ten runs") << 14 << QString() << true << 15;
        QTest::newRow("another error after a conflict") << 1 << "arithmetic exception" << false << 2;
    }
    void conflictsRunAgainAfterAPause()
    {
        QFETCH(int, conflitos);
        QFETCH(QString, outroErro);
        QFETCH(bool, grava);
        QFETCH(int, execucoes);
        Base b;
        QVERIFY(b.ok);
        QList<qint64> inicios;
        QElapsedTimer relogio;
        relogio.start();
        QString erro;
        int feitas = 0;
        const bool ok = EmTransacao(b.conn, [&](QString *e) {
            inicios << relogio.nsecsElapsed();
            if (!b.conn.ExecuteDirect(QString("INSERT INTO DOC VALUES (%1)").arg(inicios.size()))) {
                *e = b.conn.LastError();
                return false;
            }
            if (inicios.size() <= conflitos) {
                *e = kConflito;
                return false;
            }
            if (!outroErro.isEmpty()) {
                *e = outroErro;
                return false;
            }
            return true;
        }, &erro, kSemLimite, &feitas);
        QCOMPARE(ok, grava);
        QCOMPARE(feitas, execucoes);
        QCOMPARE(int(inicios.size()), execucoes);
        if (!grava)
            QCOMPARE(erro, outroErro);
        QVERIFY(!b.conn.InTransaction());
        // Only the last run's document, when it landed.
        QCOMPARE(b.docs(), grava ? 1 : 0);
        QCOMPARE(b.valor(QString("SELECT COUNT(*) FROM DOC WHERE ID = %1").arg(execucoes)), grava ? 1 : 0);
        // Never straight back: at least 5 ms between one run and the next.
        for (int i = 1; i < inicios.size(); ++i)
            QVERIFY2(inicios[i] - inicios[i - 1] >= 5'000'000,
                     qPrintable(QString("run %1 began %2 us after the one before")
                                    .arg(i + 1)
                                    .arg((inicios[i] - inicios[i - 1]) / 1000)));
    }

    // Conflicts that never end: the runner runs them again and gives up once
    // its time is spent (not after a fixed number of runs), with the
    // conflict's text; a cap on the runs, when given, stops it sooner. How
    // many runs fit in the time is the machine's business.
    void givesUpWhenTheTimeRunsOut_data()
    {
        QTest::addColumn<int>("tentativas");
        QTest::addColumn<int>("prazoMs");
        QTest::newRow("time limit") << int(kSemLimite) << 400;
        QTest::newRow("cap on the runs") << 4 << 60000;
    }
    void givesUpWhenTheTimeRunsOut()
    {
        QFETCH(int, tentativas);
        QFETCH(int, prazoMs);
        Base b;
        QVERIFY(b.ok);
        int chamadas = 0, feitas = 0;
        qint64 fimDaPrimeira = 0;
        QString erro;
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(!EmTransacao(b.conn, [&](QString *e) {
            if (++chamadas == 1)
                fimDaPrimeira = relogio.elapsed();
            *e = kConflito;
            return false;
        }, &erro, tentativas, &feitas, std::chrono::milliseconds(prazoMs)));
        QCOMPARE(erro, kConflito);
        QCOMPARE(feitas, chamadas);
        QVERIFY(!b.conn.InTransaction());
        if (tentativas > 0) {
            QCOMPARE(chamadas, tentativas);
        } else {
            // Runs and pauses of 5 to 50 ms until no pause fits in the time
            // left: run again whenever the first left half the time, however
            // slow the machine made that first run.
            if (fimDaPrimeira < prazoMs / 2)
                QVERIFY2(chamadas > 1, qPrintable(QString::number(chamadas)));
            QVERIFY2(relogio.elapsed() >= prazoMs - 50, qPrintable(QString::number(relogio.elapsed())));
        }
    }

    // Several terminals at once, each writing its documents and the one row
    // they all update, first thing in each transaction (the row is held for
    // the whole of it): every write lands, once. With the transactions on
    // Qt's driver and on the client library (whose conflicts read the same).
    void manyTerminalsOnOneRow_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("driver") << int(ModoTransacao::Driver);
        QTest::newRow("client library") << int(ModoTransacao::Cliente);
    }
    void manyTerminalsOnOneRow()
    {
        QFETCH(int, modo);
        Base b;
        QVERIFY(b.ok);
        constexpr int kTerminais = 6, kEscritas = 40;
        std::atomic<int> gravadas{0}, repetidas{0};
        std::vector<QString> erros(kTerminais);
        std::vector<std::thread> terminais;
        for (int t = 0; t < kTerminais; ++t)
            terminais.emplace_back([&, t] {
                Connection c;
                c.setDatabase("C:\\Kestrum\\Tamsa\\TESTE.FDB");
                if (!c.Connect()) {
                    erros[t] = c.LastError();
                    return;
                }
                for (int i = 0; i < kEscritas; ++i) {
                    int feitas = 0;
                    QString erro;
                    const bool ok = EmTransacao(c, [&](QString *e) {
                        const bool feito = c.ExecuteDirect("UPDATE TOTAL SET VALOR = VALOR + 1 WHERE ID = 1")
                                           && c.ExecuteDirect(QString("INSERT INTO DOC VALUES (%1)").arg(1000 * t + i));
                        if (!feito)
                            *e = c.LastError();
                        return feito;
                    }, &erro, kSemLimite, &feitas, kPrazoTransacao, ModoTransacao(modo));
                    if (!ok) {
                        erros[t] = erro;
                        return;
                    }
                    ++gravadas;
                    repetidas += feitas - 1;
                }
            });
        for (std::thread &t : terminais)
            t.join();
        for (const QString &e : erros)
            QVERIFY2(e.isEmpty(), qPrintable(e));
        QCOMPARE(gravadas.load(), kTerminais * kEscritas);
        QCOMPARE(b.docs(), kTerminais * kEscritas);
        QCOMPARE(b.valor("SELECT VALOR FROM TOTAL"), kTerminais * kEscritas);
        qInfo("%d writes on one row from %d terminals, %d runs again", kTerminais * kEscritas, kTerminais,
              repetidas.load());
    }
};

MARVETTA_REGISTER_TEST(TestTransacao)

#include "tst_transacao.moc"
