/*
 * Creates the shop databases once in a temporary folder and checks their structure and demo rows
 * through two connections shared by all the tests. The column check gets its list from a separate
 * isql-fb process, so it closes both connections, reads the two files and reconnects before
 * judging the result. The other tests read single values through `scalar`. Since nothing is
 * rebuilt between tests, the one that inserts rows does so in a transaction and rolls it back.
 */
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSet>

using namespace db;

// The databases the setup script creates: every table and column the
// program uses, the generators and triggers it relies on, and the demo rows.
class TestSchema : public QObject {
    Q_OBJECT

    testsupport::TempRoot *m_root = nullptr;
    // Opened in `initTestCase` and expected to be open at the start of each test, so a test that
    // disconnects them must connect them again.
    Connection m_main, m_local;

    // Every table and column of a database file as isql-fb lists them, apart
    // from the program's own data layer.
    static QSet<QString> columnsOf(const QString &arquivo, QString *erro)
    {
        QProcess isql;
        isql.start("isql-fb", {"-q", "-user", "SYSDBA", "-password", "brinquedo", arquivo});
        // Names come out as "TABLE COLUMN", the same form as the keys built from the expected
        // list. TRIM removes the padding of the system tables' names, and the flag leaves out
        // Firebird's own tables.
        isql.write("SET HEADING OFF;\n"
                   "SELECT TRIM(RDB$RELATION_NAME) || ' ' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\nEXIT;\n");
        // Ends the input, so isql-fb does not wait for more commands.
        isql.closeWriteChannel();
        QSet<QString> out;
        // `erro` is written only on failure, so one string can serve several calls without a later
        // success hiding an earlier error.
        if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
            *erro = QString::fromUtf8(isql.readAllStandardError()) + " (isql-fb)";
            return out;
        }
        for (const QByteArray &linha : isql.readAllStandardOutput().split('\n'))
            if (const QString l = QString::fromUtf8(linha).simplified(); !l.isEmpty())
                out << l;
        return out;
    }

    // Returns the first column of the first row, or -1 when the read fails. No check here expects
    // a negative number, so a failed read also fails the check that asked for it.
    int scalar(Connection &c, const QString &sql)
    {
        Query q(&c);
        q.SQL().Add(sql);
        if (!q.Open()) {
            qWarning() << q.LastError();
            return -1;
        }
        return q.Fields(0).AsInteger();
    }

private slots:
    void initTestCase()
    {
        m_root = new testsupport::TempRoot;
        const QString err = testsupport::createShopDatabases(*m_root);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        m_main.setDatabase("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB");
        m_local.setDatabase("C:\\Kestrum\\Tamsa\\DovraLocal22.FDB");
        QVERIFY2(m_main.Connect(), qPrintable(m_main.LastError()));
        QVERIFY2(m_local.Connect(), qPrintable(m_local.LastError()));
    }

    // The connections are members and outlive this function, so they are closed by hand before the
    // folder with their files is deleted.
    void cleanupTestCase()
    {
        m_main.Disconnect();
        m_local.Disconnect();
        delete m_root;
    }

    void everyTableAndColumnExists()
    {
        QFile list(testsupport::sourceDir() + "/tests/db/schema_columns.txt");
        QVERIFY(list.open(QIODevice::ReadOnly));
        // The embedded engine opens a file for one process at a time.
        m_main.Disconnect();
        m_local.Disconnect();
        QString erro;
        const QSet<QString> main = columnsOf(m_root->file("c/kestrum/tamsa/dovrakestrum22.fdb"), &erro);
        const QSet<QString> local = columnsOf(m_root->file("c/kestrum/tamsa/dovralocal22.fdb"), &erro);
        // Reconnects before `erro` is checked: a failed check returns at once and would leave the
        // following tests without connections.
        QVERIFY2(m_main.Connect() && m_local.Connect(), qPrintable(m_main.LastError() + m_local.LastError()));
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QStringList missing;
        int checked = 0;
        for (const QByteArray &raw : list.readAll().split('\n')) {
            // An entry has three words, such as "PRODUTOS CODIGO main", which gives the key
            // "PRODUTOS CODIGO". Lines with another number of words are skipped, and a third word
            // other than "local" means the main database.
            const QStringList p = QString::fromUtf8(raw).simplified().split(' ');
            if (p.size() != 3)
                continue;
            ++checked;
            const QString key = p[0] + " " + p[1];
            // Gaps are collected rather than failing at the first, so one run reports them all.
            if (!(p[2] == "local" ? local : main).contains(key))
                missing << p[2] + ":" + key;
        }
        // Guards against a list that is empty or no longer splits into three words, where nothing
        // would be missing because nothing was looked up.
        QVERIFY(checked > 300);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void oneRowTables()
    {
        QCOMPARE(scalar(m_main, "SELECT COUNT(*) FROM GERAID"), 1);
        QCOMPARE(scalar(m_main, "SELECT COUNT(*) FROM EMPRESA"), 1);
        QCOMPARE(scalar(m_local, "SELECT COUNT(*) FROM CONTCAIXA"), 1);
    }

    void triggersGiveIds()
    {
        QVERIFY(m_main.StartTransaction());
        // A product inserted without ID gets one from its generator.
        QVERIFY2(m_main.ExecuteDirect("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('T1', 'TESTE')"),
                 qPrintable(m_main.LastError()));
        QVERIFY(scalar(m_main, "SELECT ID FROM PRODUTOS WHERE CODIGO = 'T1'") > 0);
        // The stock ledger always draws its own ID, whatever the insert says.
        QVERIFY2(m_main.ExecuteDirect("INSERT INTO ESTFIC (ID, CODIGO) VALUES (1, 'T1')"),
                 qPrintable(m_main.LastError()));
        QVERIFY2(m_main.ExecuteDirect("INSERT INTO ESTFIC (ID, CODIGO) VALUES (1, 'T1')"),
                 qPrintable(m_main.LastError()));
        // Both inserts asked for ID 1. Two distinct values mean the trigger replaced it each time;
        // had it kept the given ID, the count could not be 2.
        QCOMPARE(scalar(m_main, "SELECT COUNT(DISTINCT ID) FROM ESTFIC WHERE CODIGO = 'T1'"), 2);
        QVERIFY(m_main.Rollback());
        // Confirms that the rollback removed the test product, leaving the demo data as the other
        // tests expect it.
        QCOMPARE(scalar(m_main, "SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = 'T1'"), 0);
    }

    void demoData()
    {
        QCOMPARE(scalar(m_main, "SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 1 AND NOME = 'CONSUMIDOR'"), 1);
        QCOMPARE(scalar(m_main, "SELECT COUNT(*) FROM FORMAPAGA WHERE CD = 1 AND NOME = 'DINHEIRO'"), 1);
        // A lower bound, so demo products can be added without changing the test.
        QVERIFY(scalar(m_main, "SELECT COUNT(*) FROM PRODUTOS") >= 15);
        QVERIFY(scalar(m_main, "SELECT COUNT(*) FROM KESTRUM") >= 2);
        // Accented demo text arrives intact.
        Query q(&m_main);
        q.SQL().Add("SELECT NOME FROM PRODUTOS WHERE NOME LIKE '%Ç%' OR NOME LIKE '%Ã%'");
        QVERIFY(q.Open());
        QVERIFY(q.RecordCount() > 0);
        // The LIKE above compares accented letters inside the database; this checks that they also
        // reach the program as the same characters.
        QVERIFY(q.FieldByName("NOME").AsString().contains(QRegularExpression(QString::fromUtf8("[ÇÃ]"))));
    }
};

MARVETTA_REGISTER_TEST(TestSchema)

#include "tst_schema.moc"
