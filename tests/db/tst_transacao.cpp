#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "tests/support/TestSupport.h"

using namespace db;

// A write held open until another one lands (TransacaoPendente), on an
// embedded database seen by a second attachment, as another terminal would
// see it.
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
};

MARVETTA_REGISTER_TEST(TestTransacao)

#include "tst_transacao.moc"
