// Large reads straight from the client library (Leitura): the values a Query
// gives, column by column and type by type, with values bound of every kind;
// a Query's read where the client library cannot serve it.
#include "platform/db/Connection.h"
#include "platform/db/Leitura.h"
#include "platform/db/Query.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace db;

// Each statement is read through Leitura and again through Query on the same connection, and the
// two lists of rows must be equal. Query is the reference, so the expected values are not written
// out by hand.
class TestLeitura : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_root;
    // Declared after m_root, so the connection is destroyed before the folder its database lives
    // in.
    std::unique_ptr<Connection> m_conn;
    // The helpers return lists, where QVERIFY cannot be used, so they note their complaints here
    // for the test to check at the end.
    QStringList m_problemas; // typed reads that disagree with the value

    // Every row, every column: the value as a Query holds it and as its
    // field reads it as a number, a text and a date.
    QList<QVariantList> pelaQuery(const QString &sql, const QVariantList &valores)
    {
        // Uses the test's own connection, so it also sees rows written in a transaction still open
        // there.
        Query q(m_conn.get());
        QList<QVariantList> l;
        // A failed open gives an empty list without a message; the row count checked by the caller
        // exposes it.
        if (!q.Abre(sql, valores))
            return l;
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList linha;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const Field &f = q.Fields(i);
                // These four views must stand in the same order as in pelaLeitura(), since the
                // rows are compared position by position.
                linha << f.Value() << f.AsFloat() << f.AsString() << f.AsDateTime().date();
                // An Int column adds a fifth value. If only one side took the column for an Int,
                // the rest of its row would shift and the comparison would fail.
                if (f.Value().typeId() == QMetaType::Int)
                    linha << qint64(f.AsInteger());
            }
            l << linha;
        }
        return l;
    }
    // The same through Leitura's typed reads.
    QList<QVariantList> pelaLeitura(Leitura &r, const QString &sql, const QVariantList &valores)
    {
        QList<QVariantList> l;
        QString erro;
        if (!r.Abre(sql, valores, &erro)) {
            m_problemas << erro;
            return l;
        }
        // Proxima() comes before the first row too: after Abre() no row is current yet.
        while (r.Proxima()) {
            QVariantList linha;
            for (int i = 0; i < r.Colunas(); ++i) {
                linha << r.Valor(i) << r.Numero(i) << r.Texto(i) << r.Data(i);
                if (r.Valor(i).typeId() == QMetaType::Int)
                    linha << r.Inteiro(i);
                // The null flag is a separate answer from the value, so the two are checked
                // against each other.
                if (r.Nulo(i) != r.Valor(i).isNull())
                    m_problemas << QString("column %1: null flag wrong").arg(i);
            }
            l << linha;
        }
        // The loop ends whenever Proxima() gives false, so the error is looked at afterwards to
        // keep a broken read from passing for a short one.
        if (!r.Erro().isEmpty())
            m_problemas << r.Erro();
        return l;
    }

private slots:
    // Qt Test runs this before every test function and every data row, so the row a transaction
    // adds or another attachment commits does not reach the next one.
    void init()
    {
        m_root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(testsupport::createShopDatabases(*m_root), QString());
        m_conn = std::make_unique<Connection>();
        m_conn->setDatabase("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB");
        QVERIFY2(m_conn->Connect(), qPrintable(m_conn->LastError()));
        QVERIFY(m_conn->ExecuteDirect(
            "CREATE TABLE TIPOS_LEITURA (ID INTEGER, P SMALLINT, G BIGINT, N2 NUMERIC(15,2), N3 NUMERIC(12,3), "
            "N4 NUMERIC(18,4), F FLOAT, D DOUBLE PRECISION, C CHAR(5), V VARCHAR(40), DT DATE, TS TIMESTAMP, "
            "H TIME, B BOOLEAN, T BLOB SUB_TYPE TEXT)"));
        // Values that strain a conversion: 9000000000 exceeds 32 bits, -0.125 uses all three
        // decimals of N3, 0.1 has no exact binary form, and 'AB' is shorter than its CHAR(5).
        QVERIFY(m_conn->ExecuteDirect(
            "INSERT INTO TIPOS_LEITURA VALUES (1, -7, 9000000000, 1234567.89, -0.125, 12345678901.2345, 0.1, "
            "2.718281828459045, 'AB', 'AÇÚCAR CRISTAL Ñ', '2026-12-14', '2026-12-14 10:11:12.345', '23:59:58.5', "
            "TRUE, 'texto')"));
        // Row 2 has only its ID, so the other 14 columns are read as nulls.
        QVERIFY(m_conn->ExecuteDirect("INSERT INTO TIPOS_LEITURA (ID) VALUES (2)"));
    }
    void cleanup()
    {
        // Qt Test calls this after a failure too, so complaints do not carry over to the next row.
        m_problemas.clear();
        m_conn.reset();
        m_root.reset();
    }

    // Each kind of statement: straight from the client library, or through
    // a Query where that cannot serve it; the rows are a Query's either way.
    void osMesmosValores_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        // Whether Direta() must report a read straight from the client library.
        QTest::addColumn<bool>("direta");
        QTest::addColumn<bool>("emTransacao");
        // The exact number of rows, or -1 where it depends on the shop's data and more than 5 is
        // enough.
        QTest::addColumn<int>("linhas");
        // Every column except T, because a BLOB would send the whole read through a Query.
        const QString colunas = "select ID, P, G, N2, N3, N4, F, D, C, V, DT, TS, H, B from TIPOS_LEITURA ";
        QTest::newRow("every type, nulls too") << colunas + "order by ID" << QVariantList{} << true << false << 2;
        QTest::newRow("a text and an integer bound")
            << colunas + "where V = ? and ID = ?" << QVariantList{QString("AÇÚCAR CRISTAL Ñ"), 1} << true << false << 1;
        // The double 1234567.89 must equal the stored NUMERIC(15,2) exactly, or no row comes back.
        QTest::newRow("a number and a date bound")
            << colunas + "where N2 = ? and DT = ?" << QVariantList{1234567.89, QDate(2026, 12, 14)} << true << false << 1;
        // The milliseconds must survive the binding: without the 345 the moment would not match.
        QTest::newRow("a moment and a bool bound")
            << colunas + "where TS = ? and B = ?" << QVariantList{QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12, 345)), true}
            << true << false << 1;
        // The parameter is compared with no column, so none gives it a type; the ID picks the row.
        QTest::newRow("a null bound") << colunas + "where ? is null and ID = 2" << QVariantList{QVariant()} << true << false << 1;
        QTest::newRow("a big integer bound") << colunas + "where G = ?" << QVariantList{qint64(9000000000)} << true << false << 1;
        QTest::newRow("the products joined and summed")
            << "select p.CODIGO, p.NOME, sum(e.ENTRADA) as ENT, sum(e.SAIDA) as SAI from PRODUTOS p "
               "left join ESTFIC e on e.CODIGO = p.CODIGO group by p.CODIGO, p.NOME order by p.CODIGO"
            << QVariantList{} << true << false << -1;
        QTest::newRow("a BLOB column: through a Query") << "select ID, T from TIPOS_LEITURA order by ID" << QVariantList{}
                                                        << false << false << 2;
        // Three rows: the two from init() and the one inserted in the transaction.
        QTest::newRow("inside a transaction: through a Query, seeing its writes")
            << colunas + "order by ID" << QVariantList{} << false << true << 3;
    }
    void osMesmosValores()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(bool, direta);
        QFETCH(bool, emTransacao);
        QFETCH(int, linhas);
        // Opened before the Leitura reads, and the insert is left uncommitted, so ID 3 can be seen
        // only from within this transaction.
        if (emTransacao) {
            QVERIFY(m_conn->StartTransaction());
            QVERIFY(m_conn->ExecuteDirect("INSERT INTO TIPOS_LEITURA (ID) VALUES (3)"));
        }
        Leitura r(*m_conn);
        const qint64 antes = m_conn->Comandos();
        const QList<QVariantList> lidas = pelaLeitura(r, sql, valores);
        QCOMPARE(r.Direta(), direta);
        // Either route must count as one command. It is checked before pelaQuery() runs a command
        // of its own.
        QCOMPARE(m_conn->Comandos() - antes, 1);
        // Must come before the rollback, which takes ID 3 away and would leave 2 rows where 3 are
        // expected.
        const QList<QVariantList> esperadas = pelaQuery(sql, valores);
        if (emTransacao)
            m_conn->Rollback();
        // Equal lists prove nothing if both are empty, so the size is checked first.
        if (linhas >= 0)
            QCOMPARE(esperadas.size(), linhas);
        else
            QVERIFY(esperadas.size() > 5);
        QCOMPARE(lidas, esperadas);
        QVERIFY2(m_problemas.isEmpty(), qPrintable(m_problemas.join('\n')));
    }

    // Columns found by name or alias in any case; a statement the database
    // refuses says why.
    void nomesEErros()
    {
        Leitura r(*m_conn);
        QVERIFY(r.Abre("select ID, V as Nome from TIPOS_LEITURA where ID = ?", {1}));
        QCOMPARE(r.Indice("id"), 0);
        QCOMPARE(r.Indice("NOME"), 1);
        // Once V has an alias, its own name no longer finds it, and a name not found gives -1.
        QCOMPARE(r.Indice("V"), -1);
        QVERIFY(r.Proxima());
        QCOMPARE(r.Texto(r.Indice("nome")), QString("AÇÚCAR CRISTAL Ñ"));
        // The only row has been read; reaching the end is false without an error.
        QVERIFY(!r.Proxima());
        QVERIFY(r.Erro().isEmpty());
        QString erro;
        // The same Leitura is opened again, so the refusal must also leave no row of the earlier
        // read to walk.
        QVERIFY(!r.Abre("select NADA from TIPOS_LEITURA", {}, &erro));
        QVERIFY2(erro.contains("NADA"), qPrintable(erro));
        // The reason is given both through the argument and through Erro().
        QCOMPARE(r.Erro(), erro);
        QVERIFY(!r.Proxima());
    }

    // A read is one moment of the database: rows another attachment commits
    // while it is walked are not among its rows.
    void umMomento()
    {
        Leitura r(*m_conn);
        QVERIFY(r.Abre("select ID from TIPOS_LEITURA order by ID"));
        // The promise is tested on the direct route, so a fall back to a Query would fail here.
        QVERIFY(r.Direta());
        Connection outra;
        outra.setDatabase("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB");
        QVERIFY2(outra.Connect(), qPrintable(outra.LastError()));
        // IDs 0 and 9 sort before and after the rows already there, so a leak at either end would
        // show: 0, 1, 2, 9 instead of 1, 2.
        QVERIFY(outra.ExecuteDirect("INSERT INTO TIPOS_LEITURA (ID) VALUES (0)"));
        QVERIFY(outra.ExecuteDirect("INSERT INTO TIPOS_LEITURA (ID) VALUES (9)"));
        QList<qint64> ids;
        while (r.Proxima())
            ids << r.Inteiro(0);
        QCOMPARE(ids, (QList<qint64>{1, 2}));
    }
};

MARVETTA_REGISTER_TEST(TestLeitura)

#include "tst_leitura.moc"
