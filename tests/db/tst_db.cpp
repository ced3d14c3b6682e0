/*
 * Exercises the db classes in two suites, one against a Firebird database built by Fixture and one
 * on tables held in memory. A database test makes a Fixture, checks its ok flag, acts through
 * Connection, Query or Table, then reads the result back, often through a second Connection that
 * can see committed rows only. Functions ending in _data supply rows that Qt Test feeds one by one
 * to the function of the same name. MARVETTA_SERVER_ROOT, MARVETTA_LOG_SQL and the Qt message
 * handler belong to the whole process, so tests that set them put them back once the work under
 * test is done.
 */
#include "platform/db/Connection.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/FieldLink.h"
#include "platform/db/Leitura.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Campo.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <optional>

using namespace db;

namespace {
// Fixture runs these in order. Tests depend on the details: PRODUTOS has seven columns, which
// rememberedColumnsFollowTheSchema counts; PRECO keeps three decimals, so 12,345 is stored whole;
// SEMCHAVE has no key, so it accepts two identical rows.
const char *kSchema[] = {
    "CREATE TABLE GERAID (ID INTEGER)",
    "INSERT INTO GERAID (ID) VALUES (1)",
    "CREATE GENERATOR PRODUTO",
    "CREATE TABLE PRODUTOS (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(14), "
    "NOME VARCHAR(60), PRECO NUMERIC(15,3), PESO FLOAT, CADASTRO DATE, OBS BLOB SUB_TYPE TEXT)",
    "CREATE TABLE SEMCHAVE (NOME VARCHAR(20), QTD INTEGER)",
};

// One embedded database per test function, in a data root of its own.
struct Fixture {
    // Declared before conn and therefore destroyed after it: the connection is gone before the
    // directory holding its file is.
    testsupport::TempRoot root;
    Connection conn;
    // Stays false after an early return from the constructor. A failed QVERIFY in there would
    // leave the constructor but not the test, so the test has to check this flag itself.
    bool ok = false;
    Fixture()
    {
        // The file is made under the lower-case path that Connection derives from the Windows path
        // given to setDatabase below. Change one and the other must follow, or Connect looks for a
        // file that is not there.
        const QString err = testsupport::createEmptyDatabase(root.file("c/kestrum/tamsa/teste.fdb"));
        if (!err.isEmpty()) {
            qWarning() << err;
            return;
        }
        conn.setDatabase("C:\\Kestrum\\Tamsa\\TESTE.FDB");
        if (!conn.Connect()) {
            qWarning() << conn.LastError();
            return;
        }
        // Outside a transaction ExecuteDirect commits by itself, which is why the INSERT can use
        // the GERAID table created by the statement before it.
        for (const char *s : kSchema)
            if (!conn.ExecuteDirect(QString::fromLatin1(s))) {
                qWarning() << s << conn.LastError();
                return;
            }
        ok = true;
    }
};

// Counts the PRODUTOS rows that a condition matches, as seen by the given connection. The
// condition is pasted in as SQL, so a quote inside a text must arrive doubled, as in NOME =
// 'O''Brien'. A failed read gives -1, which cannot be mistaken for "no rows".
int countFrom(Connection &c, const QString &where)
{
    Query q(&c);
    q.SQL().Add("SELECT COUNT(*) AS N FROM PRODUTOS WHERE " + where);
    if (!q.Open())
        return -1;
    return q.FieldByName("N").AsInteger();
}
} // namespace

// The functions share no members and each one that needs a database builds its own, so none
// depends on what another left behind.
class TestDb : public QObject {
    Q_OBJECT
private slots:
    // A text is an optional host, an optional slash and port, and a Windows path. The path is
    // expected in lower case with forward slashes and its drive letter as a folder; -1 means that
    // the text names no port.
    void connectionTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("path"); // below the data root, or server root when host set
        // The colon after C belongs to the drive, so no host is expected here, while in the later
        // rows the first colon ends the host part.
        QTest::newRow("bare path") << "C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB" << "" << -1
                                   << "c/kestrum/tamsa/dovrakestrum22.fdb";
        QTest::newRow("server") << "192.168.0.20:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB" << "192.168.0.20" << -1
                                << "c/kestrum/tamsa/dovrakestrum22.fdb";
        QTest::newRow("server and port") << "127.0.0.1/3051:C:\\Kestrum\\Tamsa\\DovraLocal22.FDB" << "127.0.0.1"
                                         << 3051 << "c/kestrum/tamsa/dovralocal22.fdb";
        QTest::newRow("host name") << "servidor:c:\\kestrum\\tamsa\\x.fdb" << "servidor" << -1
                                   << "c/kestrum/tamsa/x.fdb";
    }
    void connectionTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, path);
        testsupport::TempRoot root;
        // Set just around resolve and removed before the first comparison: a failed QCOMPARE
        // returns at once and would leave the variable set for the tests that follow.
        qputenv("MARVETTA_SERVER_ROOT", "/srv/banco");
        const Target t = Connection::resolve(text);
        qunsetenv("MARVETTA_SERVER_ROOT");
        QCOMPARE(t.host, host);
        QCOMPARE(t.port, port);
        // With a host the path hangs below the server root, so the "host name" row gives
        // /srv/banco/c/kestrum/tamsa/x.fdb; without one it hangs below the temporary root made
        // above.
        QCOMPARE(t.filePath, (host.isEmpty() ? root.path() : QString("/srv/banco")) + "/" + path);
    }

    void missingDatabaseGivesFirebirdText()
    {
        testsupport::TempRoot root;
        // There is no Fixture in this test, so the environment is prepared here, before the first
        // Connect.
        testsupport::prepareFirebirdEnvironment();
        Connection c;
        c.setDatabase("C:\\Nao\\Existe.FDB");
        QVERIFY(!c.Connect());
        // Either wording will do, since the text comes from the database library and not from this
        // program.
        QVERIFY2(c.LastError().contains("I/O error", Qt::CaseInsensitive)
                     || c.LastError().contains("No such file", Qt::CaseInsensitive),
                 qPrintable(c.LastError()));
        // A query on a connection that did not open must fail with a text of its own, so that a
        // caller cannot take it for an empty result.
        Query q(&c);
        q.SQL().Add("SELECT 1 FROM RDB$DATABASE");
        QVERIFY(!q.Open());
        QVERIFY(!q.LastError().isEmpty());
    }

    // An error Firebird raises on a row, after the statement ran, fails the
    // read: it never comes back as a shorter result. Both ways of reading:
    // the plain one and the prepared one with bound values.
    void errorOnARowFailsTheRead_data()
    {
        // Selects the way of reading: false puts 0 in the statement and passes no values, true
        // leaves a ? and binds 0 to it. Both conditions match the same two rows.
        QTest::addColumn<bool>("comValores");
        QTest::newRow("plain") << false;
        QTest::newRow("bound values") << true;
    }
    void errorOnARowFailsTheRead()
    {
        QFETCH(bool, comValores);
        Fixture f;
        QVERIFY(f.ok);
        // CURTO has five letters and fits varchar(5); the next name has thirteen characters and
        // does not. Ordered by ID, the good row comes first, so the error strikes after a row
        // could already have been delivered.
        QVERIFY(f.conn.ExecuteDirect("insert into PRODUTOS (ID, CODIGO, NOME) values (1, '1', 'CURTO')"));
        QVERIFY(f.conn.ExecuteDirect("insert into PRODUTOS (ID, CODIGO, NOME) values (2, '2', 'UM NOME LONGO')"));
        Query q(&f.conn);
        const QString sql = "select cast(NOME as varchar(5)) as N from PRODUTOS where ID > " +
                            QString(comValores ? "?" : "0") + " order by ID";
        QVERIFY(!q.Abre(sql, comValores ? QVariantList{0} : QVariantList{}));
        QVERIFY2(q.LastError().contains("truncation", Qt::CaseInsensitive), qPrintable(q.LastError()));
        // A dataset that is still active after the failure has to be empty: the first row must not
        // be left looking like the whole answer.
        QVERIFY(!q.Active() || q.IsEmpty());
    }

    void tableDrawsIdsAndCommitsAtPost()
    {
        Fixture f;
        QVERIFY(f.ok);
        // A second connection to the same file plays the other terminal. It sees what f.conn has
        // committed and nothing that is still pending.
        Connection other;
        other.setDatabase("C:\\Kestrum\\Tamsa\\TESTE.FDB");
        QVERIFY2(other.Connect(), qPrintable(other.LastError()));

        Table t(&f.conn, "PRODUTOS");
        // The loop below sets no ID, though the column is NOT NULL and the primary key; the value
        // comes from this generator.
        t.setGenerator("PRODUTO");
        QVERIFY2(t.Open(), qPrintable(t.LastError()));
        QVERIFY(t.IsEmpty());
        // The accents check the character set in both directions, as a field value on the way in
        // and as a literal in the condition of countFrom.
        for (const char *name : {"AÇÚCAR", "Pão de Queijo"}) {
            QVERIFY(t.Append());
            t.FieldByName("CODIGO").setAsString("789");
            t.FieldByName("NOME").setAsString(QString::fromUtf8(name));
            // Field texts follow Brazilian habits: a decimal comma, so this is 12.345, and the day
            // first with a two-digit year, so the date below is 31 January 2025.
            t.FieldByName("PRECO").setAsString("12,345");
            t.FieldByName("CADASTRO").setAsString("31/01/25");
            t.FieldByName("OBS").setAsString(QString::fromUtf8("Observação ç"));
            QVERIFY2(t.Post(), qPrintable(t.LastError()));
            // Committed at once: the other terminal sees it.
            QCOMPARE(countFrom(other, QString("NOME = '%1'").arg(QString::fromUtf8(name))), 1);
        }
        QCOMPARE(t.RecordCount(), 2);
        t.First();
        const int first = t.FieldByName("ID").AsInteger();
        t.Next();
        // Compares the two keys with each other and not with fixed numbers, so the test does not
        // depend on where the generator starts.
        QCOMPARE(t.FieldByName("ID").AsInteger(), first + 1);

        // Read through the other connection, so the values come from the database and not from
        // what t still holds in memory.
        Query q(&other);
        q.SQL().Add("SELECT * FROM PRODUTOS ORDER BY ID");
        QVERIFY(q.Open());
        QCOMPARE(q.FieldByName("NOME").AsString(), QString::fromUtf8("AÇÚCAR"));
        QCOMPARE(q.FieldByName("PRECO").AsFloat(), 12.345);
        QCOMPARE(q.FieldByName("PRECO").AsString(), QString("12,345"));
        QCOMPARE(q.FieldByName("CADASTRO").AsDateTime().date(), QDate(2025, 1, 31));
        QCOMPARE(q.FieldByName("OBS").AsString(), QString::fromUtf8("Observação ç"));
        // PESO was not set in either row and must come back as null, not as zero.
        QVERIFY(q.FieldByName("PESO").IsNull());
        q.Next();
        QCOMPARE(q.FieldByName("NOME").AsString(), QString::fromUtf8("Pão de Queijo"));
        q.Next();
        QVERIFY(q.Eof());
    }

    // The two rows share CODIGO '1', so a statement that picked its row by anything weaker than
    // the ID could hit both. Row 10 is the witness that must survive the edit and the delete of
    // row 11.
    void editAndDeleteByKey()
    {
        Fixture f;
        QVERIFY(f.ok);
        Query ins(&f.conn);
        ins.SQL().Add("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (10, '1', 'A')");
        QVERIFY(ins.ExecSQL());
        ins.SQL().Clear();
        ins.SQL().Add("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (11, '1', 'B')");
        QVERIFY(ins.ExecSQL());

        // A query edits the table named after FROM, by ID.
        Query q(&f.conn);
        // The ID has to be among the selected columns, because the write finds its row by it.
        q.SQL().Add("SELECT ID, NOME FROM PRODUTOS WHERE ID = 11");
        QVERIFY(q.Open());
        QVERIFY(q.Edit());
        q.FieldByName("NOME").setAsString("B2");
        QVERIFY2(q.Post(), qPrintable(q.LastError()));
        QCOMPARE(countFrom(f.conn, "NOME = 'B2'"), 1);
        QCOMPARE(countFrom(f.conn, "NOME = 'A'"), 1);
        // Post leaves the query on the row it wrote, so Delete can follow without opening the
        // query again.
        QVERIFY(q.Delete());
        QCOMPARE(countFrom(f.conn, "ID = 11"), 0);
        QCOMPARE(countFrom(f.conn, "ID = 10"), 1);
    }

    // A query over a join writes to the table it was given, by ID, and the
    // change is committed as it is posted: another terminal sees it at once.
    void queryWritesToItsUpdateTable()
    {
        Fixture f;
        QVERIFY(f.ok);
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (10, '1', 'A')"));
        // A single SEMCHAVE row named 'X' makes the join return one row for the one product.
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO SEMCHAVE VALUES ('X', 1)"));
        Connection other;
        other.setDatabase("C:\\Kestrum\\Tamsa\\TESTE.FDB");
        QVERIFY(other.Connect());
        Query q(&f.conn);
        q.SQL().Add("SELECT P.*, S.QTD FROM PRODUTOS P LEFT JOIN SEMCHAVE S ON S.NOME = 'X' ORDER BY P.CODIGO, P.ID");
        // The result mixes columns of two tables, QTD coming from SEMCHAVE, so the table to write
        // to is named before the edit begins.
        q.setUpdateTable("PRODUTOS");
        QVERIFY(q.Open());
        QVERIFY(q.Edit());
        q.FieldByName("NOME").setAsString("NOME ALTERADO");
        QVERIFY2(q.Post(), qPrintable(q.LastError()));
        QCOMPARE(countFrom(other, "ID = 10 AND NOME = 'NOME ALTERADO'"), 1);
    }

    // A dataset that names every column it read in its updates does not
    // overwrite a row another terminal changed after the read: the post is
    // refused with the reason, and the other change stays.
    void wholeRowUpdateKeepsAnotherTerminalsChange()
    {
        Fixture f;
        QVERIFY(f.ok);
        // A receivable's columns: a text key, an amount, a name.
        QVERIFY(f.conn.ExecuteDirect("CREATE TABLE TITULOS (ID INTEGER NOT NULL PRIMARY KEY, DUPLICATA VARCHAR(15), "
                                     "VALOR DOUBLE PRECISION, NOME VARCHAR(50))"));
        Table t(&f.conn, "TITULOS");
        t.setGenerator("PRODUTO");
        // The update will then look for the row by the values that were read as well, so a row
        // that has changed since is no longer found.
        t.setWhereAll(true);
        QVERIFY(t.Open());
        QVERIFY(t.Append());
        t.FieldByName("DUPLICATA").setAsString("01.000000999");
        t.FieldByName("VALOR").setAsFloat(50);
        t.FieldByName("NOME").setAsString("CLIENTE");
        QVERIFY2(t.Post(), qPrintable(t.LastError()));
        // Changes the row behind the back of t, which still holds 'CLIENTE'. It runs on the same
        // connection, but to the dataset it is the same as a change from elsewhere.
        QVERIFY(f.conn.ExecuteDirect("UPDATE TITULOS SET NOME = 'OUTRO TERMINAL' WHERE DUPLICATA = '01.000000999'"));
        QVERIFY(t.Edit());
        t.FieldByName("NOME").setAsString("ESTE TERMINAL");
        // The post looks for a row whose NOME is still 'CLIENTE' and finds none. Matching nothing
        // must count as a refusal, not as a success that wrote nothing.
        QVERIFY(!t.Post());
        QVERIFY2(t.LastError().contains("outro terminal"), qPrintable(t.LastError()));
        // Drops the refused edit before the stored row is read back.
        t.Cancel();
        Query q(&f.conn);
        QVERIFY(q.Abre("SELECT NOME FROM TITULOS"));
        QCOMPARE(q.FieldByName("NOME").AsString(), QString("OUTRO TERMINAL"));
    }

    // With two identical rows and no key, no column value can tell the rows apart, yet an edit
    // must reach one of them and leave the other alone.
    void tableWithoutKeyEditsOneRow()
    {
        Fixture f;
        QVERIFY(f.ok);
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO SEMCHAVE VALUES ('X', 1)"));
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO SEMCHAVE VALUES ('X', 1)"));
        Table t(&f.conn, "SEMCHAVE");
        QVERIFY2(t.Open(), qPrintable(t.LastError()));
        t.FieldByName("QTD").setAsInteger(5); // starts an edit
        QVERIFY2(t.Post(), qPrintable(t.LastError()));
        Query q(&f.conn);
        q.SQL().Add("SELECT SUM(QTD) AS S FROM SEMCHAVE");
        QVERIFY(q.Open());
        // One row changed gives 5 + 1 = 6. Had the update hit both rows the sum would be 10, and
        // had it hit none it would be 2.
        QCOMPARE(q.FieldByName("S").AsInteger(), 6);
    }

    void quoteInTextAndLiterals()
    {
        Fixture f;
        QVERIFY(f.ok);
        QString name = QString::fromUtf8("CAIXA D'ÁGUA");
        QString literal = name;
        // Inside an SQL literal a quote is written twice, so CAIXA D'ÁGUA goes into the statement
        // as CAIXA D''ÁGUA and is stored with one quote.
        literal.replace("'", "''");
        Query q(&f.conn);
        // A plain INSERT names its own key. The value 100 is well away from the first number a new
        // generator gives to the row appended below.
        q.SQL().Add(QString("INSERT INTO PRODUTOS (ID, NOME) VALUES (100, '%1')").arg(literal));
        QVERIFY2(q.ExecSQL(), qPrintable(q.LastError()));
        Table t(&f.conn, "PRODUTOS");
        t.setGenerator("PRODUTO");
        QVERIFY2(t.Open(), qPrintable(t.LastError()));
        QVERIFY(t.Append());
        // A field takes the text as it is. Doubling the quote here would store two of them.
        t.FieldByName("NOME").setAsString("O'Brien");
        QVERIFY2(t.Post(), qPrintable(t.LastError()));
        // To use a Query again, close it and clear its SQL first; Add appends to the text that is
        // already there.
        q.Close();
        q.SQL().Clear();
        q.SQL().Add(QString("SELECT NOME FROM PRODUTOS WHERE NOME = '%1'").arg(literal));
        QVERIFY(q.Open());
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName("NOME").AsString(), name);
        QCOMPARE(countFrom(f.conn, "NOME = 'O''Brien'"), 1);
    }

    void failedTransactionLeavesNoRow()
    {
        Fixture f;
        QVERIFY(f.ok);
        Connection other;
        other.setDatabase("C:\\Kestrum\\Tamsa\\TESTE.FDB");
        QVERIFY(other.Connect());

        // From here until Commit or Rollback the statements share one transaction and stop
        // committing by themselves.
        QVERIFY(f.conn.StartTransaction());
        Query q(&f.conn);
        q.SQL().Add("INSERT INTO PRODUTOS (ID, NOME) VALUES (1, 'CABEÇALHO')");
        QVERIFY(q.ExecSQL());
        // Not committed yet: another terminal does not see it.
        QCOMPARE(countFrom(other, "ID = 1"), 0);
        q.SQL().Clear();
        q.SQL().Add("INSERT INTO PRODUTOS (ID, NOME) VALUES (1, 'DUPLICADO')");
        // The same ID again breaks the primary key. The failed statement must not end the
        // transaction, as the Rollback below has to find it open.
        QVERIFY(!q.ExecSQL());
        QVERIFY(q.LastError().contains("PRIMARY", Qt::CaseInsensitive)
                || q.LastError().contains("unique", Qt::CaseInsensitive));
        QVERIFY(f.conn.Rollback());
        // Checked from both sides: the first INSERT had succeeded on f.conn, so that connection
        // too must have lost the row.
        QCOMPARE(countFrom(other, "ID = 1"), 0);
        QCOMPARE(countFrom(f.conn, "ID = 1"), 0);

        // And a transaction that commits lands whole.
        QVERIFY(f.conn.StartTransaction());
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO PRODUTOS (ID, NOME) VALUES (2, 'A')"));
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO PRODUTOS (ID, NOME) VALUES (3, 'B')"));
        QVERIFY(f.conn.Commit());
        QCOMPARE(countFrom(other, "ID IN (2,3)"), 2);
    }

    // Firebird does the work of data definition at commit: a statement
    // refused there leaves nothing open behind it (the driver forgot the
    // failed transaction, which kept the index's name taken and the system
    // rows locked until the program closed).
    void definitionRefusedAtCommitLeavesNothingOpen()
    {
        Fixture f;
        QVERIFY(f.ok);
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO SEMCHAVE (NOME, QTD) VALUES ('A', 1)"));
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO SEMCHAVE (NOME, QTD) VALUES ('A', 2)"));
        // Cannot be built while two rows hold NOME 'A'. Firebird finds that out when it fills the
        // index, not when it reads the statement.
        const QString cria = "CREATE UNIQUE INDEX IX_SEMCHAVE_NOME ON SEMCHAVE (NOME)";
        // The second round proves the point: if the first refusal had kept the index name taken,
        // the error would be about the name and not about the duplicate value.
        for (int vez = 0; vez < 2; ++vez) {
            QVERIFY(!f.conn.ExecuteDirect(cria));
            QVERIFY2(f.conn.LastError().contains("attempt to store duplicate value", Qt::CaseInsensitive),
                     qPrintable(f.conn.LastError()));
            Query mon(&f.conn);
            mon.SQL().Add("SELECT COUNT(*) AS N FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
            QVERIFY(mon.Open());
            // The one transaction is that of the counting query itself. A 2 would mean that the
            // refused definition is still open.
            QCOMPARE(mon.FieldByName("N").AsInteger(), 1);
        }
        // Removing the duplicate takes away the reason for the refusal, so the same statement must
        // now succeed on the same connection.
        QVERIFY(f.conn.ExecuteDirect("DELETE FROM SEMCHAVE WHERE QTD = 2"));
        QVERIFY2(f.conn.ExecuteDirect(cria), qPrintable(f.conn.LastError()));
        // Shows that the index is really in force: another 'A' is turned away.
        QVERIFY(!f.conn.ExecuteDirect("INSERT INTO SEMCHAVE (NOME, QTD) VALUES ('A', 3)"));
    }

    // An open dataset must not keep a transaction alive for as long as a window shows it, so the
    // rows have to be in memory by the time Open returns.
    void openQueryHoldsNoTransaction()
    {
        Fixture f;
        QVERIFY(f.ok);
        Query rows(&f.conn);
        rows.SQL().Add("SELECT * FROM RDB$RELATIONS");
        QVERIFY(rows.Open());
        // Even a new database lists its own system tables here, so there are rows without
        // inserting any.
        QVERIFY(rows.RecordCount() > 10);
        Query mon(&f.conn);
        mon.SQL().Add("SELECT COUNT(*) AS N FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        QVERIFY(mon.Open());
        // Only the monitoring statement's own transaction.
        QCOMPARE(mon.FieldByName("N").AsInteger(), 1);
        // Guards the other half: the transaction must not have gone because the query was closed.
        QVERIFY(rows.Active());
    }

    void statementShapes_data()
    {
        // The shape of a statement is what remains when its values are taken out: '?' for a text,
        // 0 for a whole number, 0.0 for a decimal, and lower case outside quotes. Statements that
        // differ only in their values share one shape.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("forma");
        QTest::newRow("quoted texts") << "select * from produtos where codigo = '000123'"
                                      << "select * from produtos where codigo = '?'";
        // If the doubled quote ended the text, AGUA would be left in the shape and each name would
        // make a shape of its own.
        QTest::newRow("a doubled quote stays inside") << "SELECT * FROM X WHERE N = 'D''AGUA' AND M = 'B'"
                                                      << "select * from x where n = '?' and m = '?'";
        // The 14 after first is a value like any other, while the 1 in VALOR1 is part of a name
        // and stays.
        QTest::newRow("numbers, not names with digits") << "select first 14 VALOR1 from produtos where id = 25"
                                                        << "select first 0 valor1 from produtos where id = 0";
        // A decimal and a whole number give result columns of different types, so the two must not
        // fall into the same shape.
        QTest::newRow("decimals apart from whole numbers") << "select 1.5 as a, 2 as b from rdb$database"
                                                           << "select 0.0 as a, 0 as b from rdb$database";
        // Case matters in a quoted name: "Nome1" and "nome1" are two columns. The unquoted T can
        // be folded.
        QTest::newRow("quoted names kept") << "select \"Nome1\" from T" << "select \"Nome1\" from t";
    }
    void statementShapes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, forma);
        QCOMPARE(Connection::formaDoComando(sql), forma);
    }

    // The connection remembers the columns of a statement by its shape, so a later read with
    // another code can reuse them. What is remembered must be dropped when a table changes and
    // when the connection closes.
    void rememberedColumnsFollowTheSchema()
    {
        Fixture f;
        QVERIFY(f.ok);
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO PRODUTOS (ID, CODIGO, PRECO) VALUES (1, '000001', 2.5)"));
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO PRODUTOS (ID, CODIGO, PRECO) VALUES (2, '000002', 3.25)"));
        Query q(&f.conn);
        q.SQL().Add("select * from produtos where codigo = '000001'");
        QVERIFY(q.Open());
        QCOMPARE(q.FieldCount(), 7);
        // 'X' was not asked for before, but it has the same shape as '000001', so the columns are
        // known.
        QVERIFY(f.conn.colunasLembradas("select * from produtos where codigo = 'X'"));
        // Another code, the same columns and its own values.
        q.Close();
        q.SQL().Clear();
        q.SQL().Add("select * from produtos where codigo = '000002'");
        QVERIFY(q.Open());
        // 3.25 belongs to the second product; 2.5 here would mean that values had been remembered
        // along with the columns.
        QCOMPARE(q.FieldByName("PRECO").AsFloat(), 3.25);
        QCOMPARE(q.FieldByName("PRECO").DataType(), QMetaType::Double);
        // A column added through the connection is seen at once.
        QVERIFY(f.conn.ExecuteDirect("ALTER TABLE PRODUTOS ADD NOVA VARCHAR(5)"));
        // Seven remembered columns would no longer fit a table that now has eight, so the ALTER
        // has to drop them before the next read.
        QVERIFY(!f.conn.colunasLembradas("select * from produtos where codigo = 'X'"));
        q.Close();
        // The SQL text is unchanged since the last Open, yet the new column must appear.
        QVERIFY(q.Open());
        QCOMPARE(q.FieldCount(), 8);
        QVERIFY(q.FindField("NOVA"));
        // A new connection starts with none.
        f.conn.Disconnect();
        QVERIFY(!f.conn.colunasLembradas("select * from produtos where codigo = 'X'"));
    }

    void generatorAndBadSql()
    {
        Fixture f;
        QVERIFY(f.ok);
        const qint64 a = f.conn.GeneratorValue("PRODUTO");
        QCOMPARE(f.conn.GeneratorValue("PRODUTO"), a + 1);
        // A generator that does not exist gives -1 and leaves the reason in LastError, so callers
        // have to test for it before using the number as a key.
        QCOMPARE(f.conn.GeneratorValue("NAOEXISTE"), qint64(-1));
        QVERIFY(!f.conn.LastError().isEmpty());
        Query q(&f.conn);
        // SELEC is no keyword, so Firebird refuses the statement while parsing it and the query
        // must stay closed.
        q.SQL().Add("SELEC * FROM PRODUTOS");
        QVERIFY(!q.Open());
        QVERIFY2(q.LastError().contains("Token unknown", Qt::CaseInsensitive), qPrintable(q.LastError()));
        QVERIFY(!q.Active());
    }

    // Comandos() counts what reached the database: every statement, failed
    // ones too, and not the beginning or end of a transaction. The listener
    // hears each one counted, with the values bound to it (the benchmarks
    // replay what it heard as the path's floor: one missed would lower it).
    void statementsCounted()
    {
        Fixture f;
        QVERIFY(f.ok);
        Connection &c = f.conn;
        // Ignores the result of Open, because some cases are meant to fail and are counted all the
        // same.
        const auto abre = [&c](const char *sql) {
            Query q(&c);
            q.SQL().Add(sql);
            q.Open();
        };
        QStringList ouvidos;
        QList<QVariantList> valores;
        // Holds references to the two lists above, so it is taken off again before the function
        // ends.
        c.setOuvinteComandos([&](const QString &sql, const QVariantList &v) {
            ouvidos << sql;
            valores << v;
        });
        const struct {
            const char *caso;
            std::function<void()> faz;
            qint64 comandos;
            // Both {} and std::nullopt leave this empty, and the values are then not compared. To
            // expect a statement without values a case would have to say QVariantList{}.
            std::optional<QVariantList> ultimosValores; // bound to the last statement heard
        } casos[] = {
            {"a read", [&] { abre("SELECT * FROM PRODUTOS"); }, 1, {}},
            {"a read Firebird refuses", [&] { abre("SELEC * FROM PRODUTOS"); }, 1, {}},
            {"a read with a value, prepared once",
             [&] {
                 // Preparing and running count as one statement, and the listener gets the value
                 // as it was passed, the text "7", though ID is an integer.
                 Query q(&c);
                 q.Abre("SELECT NOME FROM PRODUTOS WHERE ID = ?", {"7"});
             },
             1, QVariantList{"7"}},
            {"a read with a value the prepared reads leave to the driver",
             [&] {
                 // A fraction for an integer column takes the other route; it too must be counted
                 // once and heard with its value unchanged.
                 Query q(&c);
                 q.Abre("SELECT NOME FROM PRODUTOS WHERE ID = ?", {7.5});
             },
             1, QVariantList{7.5}},
            {"a report's read",
             [&] {
                 Leitura l(c);
                 l.Abre("SELECT NOME FROM PRODUTOS WHERE NOME >= ?", {"A"});
             },
             1, QVariantList{"A"}},
            {"a write", [&] { c.ExecuteDirect("INSERT INTO PRODUTOS (ID, NOME) VALUES (101, 'A')"); }, 1, {}},
            {"two writes in a transaction",
             [&] {
                 // StartTransaction and Commit add nothing: the two writes make the 2. The last
                 // one heard is the update, which explains the "C".
                 c.StartTransaction();
                 c.ExecuteDirect("INSERT INTO PRODUTOS (ID, NOME) VALUES (102, 'B')");
                 c.Execute("UPDATE PRODUTOS SET NOME = ? WHERE ID = 102", {"C"});
                 c.Commit();
             },
             2, QVariantList{"C"}},
            {"a write rolled back",
             [&] {
                 // The rollback does not take back the count. It does bring the rows back, and the
                 // total at the end of the test needs them.
                 c.StartTransaction();
                 c.ExecuteDirect("DELETE FROM PRODUTOS");
                 c.Rollback();
             },
             1, {}},
            {"a generator value", [&] { c.GeneratorValue("PRODUTO"); }, 1, {}},
            {"a table opened, a row added with its key drawn and posted",
             [&] {
                 // Three statements: the read by Open, the draw of the key and the insert by Post.
                 // Append and setting a field send nothing more.
                 Table t(&c, "PRODUTOS");
                 t.setGenerator("PRODUTO");
                 t.Open();
                 t.Append();
                 t.FieldByName("NOME").setAsString("D");
                 t.Post();
             },
             3, std::nullopt},
            {"a read on a closed connection",
             [&] {
                 // The read never reaches a database, so nothing is counted, and neither
                 // Disconnect nor Connect counts either. Connecting again is needed for the checks
                 // after the loop.
                 c.Disconnect();
                 abre("SELECT * FROM PRODUTOS");
                 c.Connect();
             },
             0, {}},
        };
        for (const auto &k : casos) {
            // Measured as a difference, since creating the schema has already raised the counter.
            const qint64 antes = c.Comandos();
            ouvidos.clear();
            valores.clear();
            k.faz();
            // Uses QVERIFY2 to put the name of the case into the message; a bare comparison would
            // not say which one failed.
            QVERIFY2(c.Comandos() - antes == k.comandos,
                     qPrintable(QString("%1: %2").arg(k.caso).arg(c.Comandos() - antes)));
            QVERIFY2(ouvidos.size() == k.comandos, qPrintable(QString("%1: %2 heard").arg(k.caso).arg(ouvidos.size())));
            QVERIFY2(!k.ultimosValores || valores.value(valores.size() - 1) == *k.ultimosValores, k.caso);
        }
        // An empty function removes the listener. The read after it still runs, but must not be
        // heard.
        c.setOuvinteComandos({});
        ouvidos.clear();
        abre("SELECT * FROM PRODUTOS");
        QVERIFY(ouvidos.isEmpty());
        // 'A' is row 101, 'C' is row 102 after its update, and 'D' came from the table. Finding
        // the three also shows that the DELETE was undone.
        QCOMPARE(countFrom(c, "NOME IN ('A', 'C', 'D')"), 3);
    }

    // With MARVETTA_LOG_SQL set every statement goes to the debug output,
    // but one that touches a password (names a password column, or a table
    // that has one, KESTRUM here) shows every literal as '***', whatever its
    // shape; others as they were; and the statement itself runs untouched.
    void sqlLogHidesPasswords_data()
    {
        // Each row pairs a statement with the text its log line must contain. The hidden words are
        // variations on SEGREDO, which the test then looks for in the whole output.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("registrado"); // what the log line holds
        QTest::newRow("update set, texts quoted as numbers")
            << "update kestrum set nome = 'ANA', master = 'S',senha = 'SEGREDO1', codvend = '3' where id = '1'"
            << "update kestrum set nome = '***', master = '***',senha = '***', codvend = '***' where id = '***'";
        // D''AGUA SEGREDO2 is one literal. A scan that stopped at the doubled quote would print
        // the rest of the password.
        QTest::newRow("no blanks, capitals, a quote inside")
            << "UPDATE KESTRUM SET SENHA='D''AGUA SEGREDO2' WHERE ID = 1" << "UPDATE KESTRUM SET SENHA='***' WHERE ID = ***";
        QTest::newRow("insert with its columns")
            << "insert into kestrum (id, nome, senha, master) values (2, 'BIA', 'SEGREDO3', 'N')"
            << "insert into kestrum (id, nome, senha, master) values (***, '***', '***', '***')";
        // No column is named, so the table name alone tells that one of the values is a password.
        QTest::newRow("insert by position")
            << "insert into KESTRUM values (3, 'CIA', 'SEGREDO4', 'N', 0)"
            << "insert into KESTRUM values (***, '***', '***', '***', ***)";
        // The quoted spelling has to be recognised as the same table.
        QTest::newRow("insert by position, the table quoted")
            << "insert into \"KESTRUM\" values (4, 'DORA', 'SEGREDO5', 'N', 0)"
            << "insert into \"KESTRUM\" values (***, '***', '***', '***', ***)";
        // Both pieces are hidden. The second holds no SEGREDO, so the test searches for REDO6
        // separately.
        QTest::newRow("concatenated") << "update kestrum set senha = 'SEG' || 'REDO6' where id = 1"
                                      << "update kestrum set senha = '***' || '***' where id = ***";
        QTest::newRow("in a function") << "update kestrum set senha = upper(trim('segredo7')) where id = 1"
                                       << "update kestrum set senha = upper(trim('***')) where id = ***";
        // In Firebird's q'{...}' form a quote inside the braces does not end the text. The q and
        // the braces go too, leaving a plain '***'.
        QTest::newRow("alternative quotes") << "update kestrum set senha = q'{SEGREDO'8}' where id = 1"
                                            << "update kestrum set senha = '***' where id = ***";
        // Were the quote in the comment taken for the start of a text, that text would end just
        // before SEGREDO9 and leave the password in the open. The comment's own words are hidden
        // as well.
        QTest::newRow("a quote in a comment") << "update kestrum /* it's */ set senha = 'SEGREDO9' where id = 1"
                                              << "update kestrum /***/ set senha = '***' where id = ***";
        QTest::newRow("a read by password")
            << "select nome from kestrum where senha = 'SEGREDO10' and nome = 'ANA'"
            << "select nome from kestrum where senha = '***' and nome = '***'";
        QTest::newRow("compared the other way") << "select nome from kestrum where 'SEGREDO11' = senha"
                                                << "select nome from kestrum where '***' = senha";
        // A password may be written without quotes, so numbers are hidden too, including the
        // harmless id.
        QTest::newRow("a number as password") << "update kestrum set senha = 4321 where id = 1"
                                              << "update kestrum set senha = *** where id = ***";
        QTest::newRow("a negative number as password") << "update kestrum set senha = -4321 where id = 1"
                                                       << "update kestrum set senha = -*** where id = ***";
        // SENHA stands here inside a text and is no column, and OUTRA has no password, so the line
        // must appear unaltered.
        QTest::newRow("another table, the word inside a text")
            << "update OUTRA set nome = 'SENHA = X' where id = 1" << "update OUTRA set nome = 'SENHA = X' where id = 1";
        QTest::newRow("another table by position") << "insert into OUTRA values (1, 'ANA')"
                                                    << "insert into OUTRA values (1, 'ANA')";
        // The ? may be shown, but the value bound to it, SEGREDO12 in the test, must not turn up
        // in the output.
        QTest::newRow("values bound") << "update kestrum set senha = ? where id = 1"
                                      << "update kestrum set senha = ? where id = ***";
    }
    void sqlLogHidesPasswords()
    {
        QFETCH(QString, sql);
        QFETCH(QString, registrado);
        // Set before the Fixture exists, so that it holds from the connection's first statement.
        qputenv("MARVETTA_LOG_SQL", "1");
        // The message handler is a plain function pointer, so its lambda can capture nothing and
        // needs a static list. Being static, the list outlives a data row and is cleared on entry.
        static QStringList linhas;
        linhas.clear();
        const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            linhas << m;
        });
        {
            // The inner block ends the connection while the handler is still installed, so a
            // message written on closing is searched as well.
            Fixture f;
            QVERIFY(f.ok);
            // Five columns in this order, as the inserts by position in the data rows supply five
            // values.
            QVERIFY2(f.conn.ExecuteDirect("CREATE TABLE KESTRUM (ID INTEGER, NOME VARCHAR(15), SENHA VARCHAR(20), "
                                          "MASTER VARCHAR(1), CODVEND INTEGER)"),
                     qPrintable(f.conn.LastError()));
            QVERIFY(f.conn.ExecuteDirect("CREATE TABLE OUTRA (ID INTEGER, NOME VARCHAR(15))"));
            QVERIFY(f.conn.ExecuteDirect("INSERT INTO KESTRUM (ID, NOME, SENHA) VALUES (1, 'ANA', 'X')"));
            // Forgets the lines from building the tables, so that what is searched belongs to the
            // statement under test.
            linhas.clear();
            bool ok = false;
            // The text decides the route: a lower-case select goes through Query, a ? through
            // Execute with a bound value, the rest through ExecuteDirect. A new data row must fit
            // one of these.
            if (sql.startsWith("select")) {
                Query q(&f.conn);
                q.SQL().Add(sql);
                ok = q.Open();
            } else if (sql.contains('?')) {
                ok = f.conn.Execute(sql, {"SEGREDO12"});
            } else {
                ok = f.conn.ExecuteDirect(sql);
            }
            QVERIFY2(ok, qPrintable(f.conn.LastError()));
        }
        // Put back before the final checks, which leave the function as soon as one fails.
        qInstallMessageHandler(antes);
        qunsetenv("MARVETTA_LOG_SQL");
        const QString todas = linhas.join("\n");
        QVERIFY2(todas.contains(registrado), qPrintable(todas));
        // The search respects case, hence the lower-case entry for 'segredo7'; REDO6 and 4321 are
        // passwords in which SEGREDO does not occur.
        for (const char *segredo : {"SEGREDO", "REDO6", "segredo", "4321"})
            QVERIFY2(!todas.contains(segredo), qPrintable(todas));
    }

    // Where the tables with a password are not known, an insert by position
    // may write one into any table: all its literals are hidden.
    void sqlLogSemTabelasConhecidas()
    {
        // Called without a set of tables, the function does not know whether OUTRA holds a
        // password and hides both values.
        const QString sql = "insert into OUTRA values (1, 'SEGREDO')";
        QCOMPARE(Connection::TextoParaRegistro(sql), QString("insert into OUTRA values (***, '***')"));
        // An empty set is different from no set: it says that the tables are known and none has a
        // password, so the text stays as it is.
        const QSet<QString> nenhuma;
        QCOMPARE(Connection::TextoParaRegistro(sql, &nenhuma), sql);
        // With its columns named, none of them a password, the insert can be shown even though the
        // tables are unknown.
        QCOMPARE(Connection::TextoParaRegistro("insert into OUTRA (ID, NOME) values (1, 'ANA')"),
                 QString("insert into OUTRA (ID, NOME) values (1, 'ANA')"));
    }

    // The statement itself is not touched by the log: the password is stored
    // as written.
    void sqlLogLeavesTheStatement()
    {
        qputenv("MARVETTA_LOG_SQL", "1");
        // Swallows the log lines, since this test looks at what was stored and not at what was
        // printed.
        const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        Fixture f;
        QVERIFY(f.ok);
        QVERIFY(f.conn.ExecuteDirect("CREATE TABLE KESTRUM (ID INTEGER, NOME VARCHAR(15), SENHA VARCHAR(10))"));
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO KESTRUM (ID, NOME, SENHA) VALUES (1, 'ANA', 'X')"));
        // The log rewrites this literal to '***'. If the rewritten text were the one sent, the
        // read below would find asterisks instead of D'AGUA.
        QVERIFY(f.conn.ExecuteDirect("update kestrum set senha = 'D''AGUA' where id = 1"));
        qInstallMessageHandler(antes);
        qunsetenv("MARVETTA_LOG_SQL");
        Query q(&f.conn);
        q.SQL().Add("SELECT SENHA FROM KESTRUM");
        QVERIFY(q.Open());
        QCOMPARE(q.FieldByName("SENHA").AsString(), QString("D'AGUA"));
    }

    void navigationAndLocate()
    {
        Fixture f;
        QVERIFY(f.ok);
        // Gives IDs 1 to 3, codes 100 to 300 and names 'Item 1' to 'Item 3'.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(f.conn.ExecuteDirect(
                QString("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (%1, '%2', 'Item %1')").arg(i).arg(i * 100)));
        Query q(&f.conn);
        q.SQL().Add("SELECT * FROM PRODUTOS ORDER BY ID");
        QVERIFY(q.Open());
        QStringList seen;
        // The usual walk through a dataset. The field is asked for in lower case, as names are
        // found whatever their case.
        for (q.First(); !q.Eof(); q.Next())
            seen << q.FieldByName("codigo").AsString();
        QCOMPARE(seen, QStringList({"100", "200", "300"}));
        QVERIFY(q.Locate("NOME", "item 2", CaseInsensitive));
        QCOMPARE(q.FieldByName("ID").AsInteger(), 2);
        // Several fields are separated by semicolons and the values follow in the same order; all
        // of them must match on one row.
        QVERIFY(q.Locate("CODIGO;ID", QVariantList{"300", 3}));
        QCOMPARE(q.RecNo(), 3);
        // A search that finds nothing returns false and leaves the cursor where it was, on row 3.
        QVERIFY(!q.Locate("NOME", "Item 9"));
        QCOMPARE(q.RecNo(), 3);
        // "Ite" begins all three names. Landing on row 1 from row 3 shows that the search starts
        // at the top and not at the cursor.
        QVERIFY(q.Locate("NOME", "Ite", PartialKey));
        QCOMPARE(q.RecNo(), 1);
        // Has to come before the call that warns. It also makes the test fail if no such warning
        // is given, so an unknown field must both be reported and read as empty.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("não encontrado"));
        QCOMPARE(q.FieldByName("NADA").AsString(), QString());
    }

    void modelAndLinksFollowDataSet()
    {
        Fixture f;
        QVERIFY(f.ok);
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO PRODUTOS (ID, NOME, PRECO) VALUES (100, 'ARROZ', 20.5)"));
        Table t(&f.conn, "PRODUTOS");
        t.setGenerator("PRODUTO");
        // Attached while the table is still closed, so it reports no rows, and must notice the
        // Open below without being told.
        DataSetModel model(&t);
        model.addColumn("NOME", "Produto");
        model.addColumn("PRECO", "Preço", Qt::AlignRight);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY2(t.Open(), qPrintable(t.LastError()));
        QCOMPARE(model.rowCount(), 1);
        // Column 1 is PRECO, the second one added; 20.5 is shown with a decimal comma.
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("20,5"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Preço"));

        QLineEdit edit;
        QLabel label;
        // Binding to an open table fills the widget at once, with no move of the cursor.
        db::FieldLink::bind(&edit, &t, "NOME");
        db::FieldLink::bind(&label, &t, "PRECO");
        QCOMPARE(edit.text(), QString("ARROZ"));
        QCOMPARE(label.text(), QString("20,5"));
        // The new row is blank, so the edit must drop ARROZ, which belongs to the row left behind.
        QVERIFY(t.Append());
        QCOMPARE(edit.text(), QString());
        // Typing reaches the field as it happens; neither Enter nor a change of focus is needed
        // before Post.
        QTest::keyClicks(&edit, QString::fromUtf8("FEIJÃO"));
        QCOMPARE(t.FieldByName("NOME").AsString(), QString::fromUtf8("FEIJÃO"));
        QVERIFY2(t.Post(), qPrintable(t.LastError()));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(countFrom(f.conn, QString::fromUtf8("NOME = 'FEIJÃO'")), 1);
    }

    // A number typed into a bound field is read as figures are typed (as
    // its declared kind, else as money named by its column): "1.000" is a
    // thousand, never null nor 1; a text refused holds the row's Post back
    // with the message naming the field, nothing written, until it is put
    // right.
    void numericLinkReadsTypedFigures_data()
    {
        // When true, the test declares the widget as money labelled "Preço"; when false, the
        // column name PRECO decides how the text is read and is the name a refusal shows.
        QTest::addColumn<bool>("declarado"); // ui::Campo::valor(Dinheiro, "Preço")
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("valor"); // the field's value after typing, when taken
        QTest::addColumn<QString>("recusa"); // Post's refusal; "" when it posts
        const QString nn = "%1: '%2' não é um valor de ponto flutuante válido";
        // Three digits after the point make a group of thousands. Read as a decimal point, the
        // same text would store 1.
        QTest::newRow("a thousand") << false << "1.000" << QVariant(1000.0) << "";
        QTest::newRow("thousands and cents") << true << "1.000,50" << QVariant(1000.5) << "";
        // An empty text is taken as no value: the field becomes null and the row posts.
        QTest::newRow("emptied") << true << "" << QVariant() << "";
        QTest::newRow("groups of one") << false << "1.2.3" << QVariant() << nn.arg("PRECO", "1.2.3");
        // One digit after the point is no group of thousands, and the point is not accepted as a
        // decimal sign, so the text is refused and not guessed at.
        QTest::newRow("a point as decimal, declared") << true << "1.5" << QVariant() << nn.arg("Preço", "1.5");
        // The column itself could hold 0.004, with its three decimals; the limit of two comes from
        // the declared kind.
        QTest::newRow("money's third decimal") << true << "0,004" << QVariant()
                                               << "Preço: '0,004' passa das casas decimais aceitas (2)";
    }
    void numericLinkReadsTypedFigures()
    {
        QFETCH(bool, declarado);
        QFETCH(QString, digitado);
        QFETCH(QVariant, valor);
        QFETCH(QString, recusa);
        Fixture f;
        QVERIFY(f.ok);
        // The 7 is the value that must still be stored after a refused post.
        QVERIFY(f.conn.ExecuteDirect("INSERT INTO PRODUTOS (ID, NOME, PRECO) VALUES (100, 'ARROZ', 7)"));
        Table t(&f.conn, "PRODUTOS");
        QVERIFY2(t.Open(), qPrintable(t.LastError()));
        QLineEdit edit;
        db::FieldLink::bind(&edit, &t, "PRECO");
        if (declarado)
            ui::Campo::de(&edit).valor(quantia::Tipo::Dinheiro, QString::fromUtf8("Preço"));
        QVERIFY(t.Edit());
        // The old figure is deleted first because typing an empty text sends no keys, and the
        // "emptied" row would otherwise keep its 7.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, digitado);
        QCOMPARE(edit.text(), digitado);
        if (recusa.isEmpty())
            QCOMPARE(t.FieldByName("PRECO").Value(), valor);
        QCOMPARE(t.Post(), recusa.isEmpty());
        if (recusa.isEmpty()) {
            // Null needs IS NULL, as a comparison with = never matches it. Other values are
            // written with three decimals and a point, so 1000.5 becomes 1000.500.
            QCOMPARE(countFrom(f.conn, valor.isNull() ? QString("PRECO IS NULL")
                                                      : QString("PRECO = %1").arg(valor.toDouble(), 0, 'f', 3)),
                     1);
            return;
        }
        QCOMPARE(t.LastError(), recusa);
        // After the refusal the row is still being edited and the typed text still shown, so the
        // user can correct it where it stands.
        QCOMPARE(t.State(), DataSetState::Edit);
        QCOMPARE(edit.text(), digitado);
        QCOMPARE(countFrom(f.conn, "PRECO = 7"), 1);
        // Put right, the row posts what is typed then.
        edit.selectAll();
        QTest::keyClicks(&edit, "12,5");
        // The earlier refusal must not stick: once the text is acceptable, 12,5 is stored as 12.5.
        QVERIFY2(t.Post(), qPrintable(t.LastError()));
        QCOMPARE(countFrom(f.conn, "PRECO = 12.5"), 1);
    }
};

MARVETTA_REGISTER_TEST(TestDb)

// In-memory tables: the sale's item list and report work tables.
class TestMemTable : public QObject {
    Q_OBJECT
private slots:
    void keptOrderAndCalculatedFields()
    {
        MemTable m;
        m.addField("ITEM", QMetaType::Int);
        m.addField("NOME", QMetaType::QString);
        m.addField("QTD", QMetaType::Double);
        m.addField("UNIT", QMetaType::Double);
        m.addCalcField("TOTAL", QMetaType::Double);
        // Runs on the table's current row and fills TOTAL from QTD and UNIT, so no test code sets
        // TOTAL itself.
        m.setOnCalcFields([](DataSet &d) {
            d.FieldByName("TOTAL").setAsFloat(d.FieldByName("QTD").AsFloat() * d.FieldByName("UNIT").AsFloat());
        });
        QVERIFY(m.Open());
        m.setIndexFieldNames("ITEM");
        // Added out of order on purpose of the index: 3, 1, 2 must read back as 1, 2, 3. UNIT is
        // twice the item, giving 6, 2 and 4.
        for (int item : {3, 1, 2}) {
            QVERIFY(m.Append());
            m.FieldByName("ITEM").setAsInteger(item);
            m.FieldByName("QTD").setAsString("1,5");
            m.FieldByName("UNIT").setAsFloat(item * 2.0);
            QVERIFY(m.Post());
            QCOMPARE(m.FieldByName("ITEM").AsInteger(), item); // stays on the posted row
        }
        QList<int> order;
        for (m.First(); !m.Eof(); m.Next())
            order << m.FieldByName("ITEM").AsInteger();
        QCOMPARE(order, QList<int>({1, 2, 3}));
        QVERIFY(m.Locate("ITEM", 2));
        // Item 2 has QTD 1.5 and UNIT 4, so the total is 6.
        QCOMPARE(m.FieldByName("TOTAL").AsFloat(), 6.0);

        // Editing the ordering field moves the row and keeps it current.
        QVERIFY(m.Edit());
        m.FieldByName("ITEM").setAsInteger(9);
        m.FieldByName("QTD").setAsFloat(2);
        QVERIFY(m.Post());
        // The items are now 1, 3 and 9, so the edited row has moved from second to third place and
        // the cursor with it.
        QCOMPARE(m.RecNo(), 3);
        // Recalculated after the edit: QTD 2 times the unchanged UNIT 4.
        QCOMPARE(m.FieldByName("TOTAL").AsFloat(), 8.0);

        QVERIFY(m.Locate("ITEM", 1));
        QVERIFY(m.Delete());
        QCOMPARE(m.RecordCount(), 2);
        // After a delete the cursor rests on the row that followed, here item 3.
        QCOMPARE(m.FieldByName("ITEM").AsInteger(), 3);
        // Takes out the rows but leaves the table open and its fields defined, ready for the next
        // Append.
        m.EmptyTable();
        QVERIFY(m.IsEmpty());
        QVERIFY(m.Eof());
        QVERIFY(m.Active());
    }

    void cancelDropsTheEdit()
    {
        MemTable m;
        m.addField("NOME", QMetaType::QString);
        QVERIFY(m.Open());
        QVERIFY(m.Append());
        m.FieldByName("NOME").setAsString("A");
        QVERIFY(m.Post());
        QVERIFY(m.Edit());
        m.FieldByName("NOME").setAsString("B");
        // The new value can be read before Post, so it is Cancel that has to bring the "A" back.
        QCOMPARE(m.FieldByName("NOME").AsString(), QString("B"));
        m.Cancel();
        QCOMPARE(m.FieldByName("NOME").AsString(), QString("A"));
        // Cancelling an Append must remove the blank row altogether, leaving the one posted
        // before.
        QVERIFY(m.Append());
        m.Cancel();
        QCOMPARE(m.RecordCount(), 1);
    }

    void numberTextConversions_data()
    {
        // A text that is no number gives a null field, and AsFloat then reads 0, so a caller who
        // must tell zero from nothing has to ask IsNull.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<double>("value");
        QTest::newRow("comma decimal") << "12,5" << false << 12.5;
        QTest::newRow("plain") << "7" << false << 7.0;
        // Not cut down to 12.3: a text that does not read as a number from end to end is no number
        // at all.
        QTest::newRow("two commas") << "12,3,4" << true << 0.0;
        QTest::newRow("letters") << "abc" << true << 0.0;
        QTest::newRow("empty") << "" << true << 0.0;
    }
    void numberTextConversions()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isNull);
        QFETCH(double, value);
        MemTable m;
        m.addField("V", QMetaType::Double);
        QVERIFY(m.Open());
        QVERIFY(m.Append());
        m.FieldByName("V").setAsString(typed);
        // Checked without a Post, since the text is converted when it is set and not when the row
        // is saved.
        QCOMPARE(m.FieldByName("V").IsNull(), isNull);
        QCOMPARE(m.FieldByName("V").AsFloat(), value);
    }
};

MARVETTA_REGISTER_TEST(TestMemTable)

#include "tst_db.moc"
