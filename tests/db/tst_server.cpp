#include "tests/support/FirebirdServer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "tests/support/TestSupport.h"

using namespace db;

// The shop network path: a terminal reaching the main database through a
// Firebird server by "host:path".
class TestServer : public QObject {
    Q_OBJECT
private slots:
    void connectsThroughServer()
    {
        FirebirdServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const QString serverRoot = server.dir() + "/dados";
        qputenv("MARVETTA_SERVER_ROOT", serverRoot.toUtf8());
        const QString file = serverRoot + "/c/kestrum/tamsa/dovrakestrum22.fdb";
        QCOMPARE(testsupport::createEmptyDatabase(file), QString());

        const QString text = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(server.port());
        {
            Connection c;
            c.setDatabase(text);
            QVERIFY2(c.Connect(), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("CREATE TABLE GERAID (ID INTEGER)"), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("INSERT INTO GERAID VALUES (1)"), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("CREATE GENERATOR CLIENTES"), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("CREATE TABLE CLIENTES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50))"), qPrintable(c.LastError()));
            Table t(&c, "CLIENTES");
            t.setGenerator("CLIENTES");
            QVERIFY2(t.Open(), qPrintable(t.LastError()));
            QVERIFY(t.Append());
            t.FieldByName("NOME").setAsString(QString::fromUtf8("JOSÉ D'ÁVILA"));
            QVERIFY2(t.Post(), qPrintable(t.LastError()));
            QCOMPARE(t.FieldByName("ID").AsInteger(), 1);

            // A second terminal sees it at once.
            Connection other;
            other.setDatabase(text);
            QVERIFY(other.Connect());
            Query q(&other);
            q.SQL().Add("SELECT NOME FROM CLIENTES");
            QVERIFY(q.Open());
            QCOMPARE(q.FieldByName("NOME").AsString(), QString::fromUtf8("JOSÉ D'ÁVILA"));
        }

        Connection wrong;
        wrong.setDatabase(text);
        wrong.setPassword("errada");
        QVERIFY(!wrong.Connect());
        QVERIFY2(wrong.LastError().contains("user name and password", Qt::CaseInsensitive),
                 qPrintable(wrong.LastError()));
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

QObject *newTestServer() { return new TestServer; }

#include "tst_server.moc"
