// Reads prepared once (LeituraPreparada): the same rows as the usual read,
// each run seeing what others committed, the usual read where they cannot.
#include "platform/db/Connection.h"
#include "platform/db/LeituraPreparada.h"
#include "platform/db/Query.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace db;

// Each test runs its SQL through `le`, which copies the whole result, and compares the copies made
// with prepared reads switched on and off on the same connection. `leituraPreparada(sql)` is asked
// as well, since equal rows alone would not show that the prepared way was open for that text.
class TestLeiturasPreparadas : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_root;
    // Declared after `m_root`, so it is also destroyed first: the connection closes before the
    // folder holding its database goes.
    std::unique_ptr<Connection> m_conn;

    // A copy of one result that outlives its Query. Types are kept as plain ints so that lists of
    // them compare directly. Empty `nomes` means the read failed, because a select that opens has
    // at least one column.
    struct Lido {
        QStringList nomes;
        QList<int> tipos;
        QList<QVariantList> linhas;
    };
    // A failed read gives a warning and an empty Lido, so two failures compare equal. A test that
    // could meet that must also check that `nomes` is filled.
    Lido le(const QString &sql, const QVariantList &valores)
    {
        Query q(m_conn.get());
        q.SQL().Add(sql);
        q.SQL().Valores(valores);
        Lido l;
        if (!q.Open()) {
            qWarning() << q.LastError();
            return l;
        }
        // The columns are taken before any row is visited, so a result without rows still has
        // names and types to compare.
        for (int i = 0; i < q.FieldCount(); ++i) {
            l.nomes << q.Fields(i).FieldName();
            l.tipos << int(q.Fields(i).DataType());
        }
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList linha;
            for (int i = 0; i < q.FieldCount(); ++i)
                linha << q.Fields(i).Value();
            l.linhas << linha;
        }
        return l;
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so an update or an
    // added column in one test never reaches the next.
    void init()
    {
        m_root = std::make_unique<testsupport::TempRoot>();
        // The helper returns its error text, and an empty string means the databases were created.
        QCOMPARE(testsupport::createShopDatabases(*m_root), QString());
        m_conn = std::make_unique<Connection>();
        m_conn->setDatabase("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB");
        QVERIFY2(m_conn->Connect(), qPrintable(m_conn->LastError()));
    }
    void cleanup()
    {
        m_conn.reset();
        m_root.reset();
    }

    // Every product and its stock, every column: the prepared read, and the
    // read inside a transaction on the client library, give the names, types
    // and values the usual read gives.
    void sameRowsAsTheUsualRead()
    {
        const QString produto = "select * from produtos where codigo = ?";
        // With no GROUP BY the sums give one row even for a product without movements. Its values
        // are then null, which is why nulls are compared separately below.
        const QString estoque = "select sum(entrada) as ent, sum(saida) as sai, max(data) as ultima from estfic where codigo = ?";
        Query codigos(m_conn.get());
        codigos.SQL().Add("select codigo from produtos");
        QVERIFY(codigos.Open());
        // Without enough products the loop below would compare little or nothing and still pass.
        QVERIFY(codigos.RecordCount() > 10);
        for (codigos.First(); !codigos.Eof(); codigos.Next()) {
            // `codigos` stays open on the same connection while a transaction starts and rolls
            // back in the loop, so its rows have to survive that.
            const QVariantList valor{codigos.FieldByName("CODIGO").AsString()};
            for (const QString &sql : {produto, estoque}) {
                m_conn->setLeiturasPreparadas(true);
                const Lido preparado = le(sql, valor);
                // Shows that the prepared way was available for this text; otherwise the
                // comparison could be the usual read against itself.
                QVERIFY(m_conn->leituraPreparada(sql));
                QVERIFY(m_conn->StartTransaction(ModoTransacao::Cliente));
                const Lido naTransacao = le(sql, valor);
                QVERIFY(m_conn->Rollback());
                // Switched off only after the rollback, so the reference read runs outside the
                // transaction and without preparation.
                m_conn->setLeiturasPreparadas(false);
                const Lido usual = le(sql, valor);
                for (const Lido *lido : {&preparado, &naTransacao}) {
                    QCOMPARE(lido->nomes, usual.nomes);
                    QCOMPARE(lido->tipos, usual.tipos);
                    QCOMPARE(lido->linhas.size(), usual.linhas.size());
                    for (int i = 0; i < usual.linhas.size(); ++i)
                        for (int c = 0; c < usual.nomes.size(); ++c) {
                            const QVariant &a = lido->linhas[i][c], &b = usual.linhas[i][c];
                            // Equality of QVariants alone is too loose: an integer 7 equals a
                            // double 7.0. The type and the null state are therefore compared too.
                            QVERIFY2(a == b && a.typeId() == b.typeId() && a.isNull() == b.isNull(),
                                     qPrintable(QString("%1 %2: %3 / %4").arg(valor.first().toString(), usual.nomes[c],
                                                                             a.toString(), b.toString())));
                        }
                }
            }
        }
    }

    // Whole numbers and dates are bound too (as text Firebird converts to
    // the mark's type), with the rows of the usual read; a real number goes
    // the usual way.
    void numbersAndDates_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        // Whether `Aceita` takes these values. `linhas` is the exact row count, or -1 where more
        // than one row is enough.
        QTest::addColumn<bool>("preparada");
        QTest::addColumn<int>("linhas");
        QTest::newRow("an integer key") << "select codigo, nome from produtos where id = ?" << QVariantList{2} << true << 1;
        // Codes are stored like '000002'. Bound as the text '2' the number matches none, hence 0
        // rows, while a numeric comparison would have found that product.
        QTest::newRow("a number against a text column")
            << "select codigo from produtos where codigo = ?" << QVariantList{qlonglong(2)} << true << 0;
        // A count gives one row whether or not anything matched, so the 1 here proves little; the
        // comparison of the counted value with the usual read does the work.
        QTest::newRow("a number to a text mark")
            << "select count(*) from produtos where cast(? as varchar(10)) = '2'" << QVariantList{2} << true << 1;
        QTest::newRow("a date to a text mark")
            << "select count(*) from produtos where cast(? as varchar(10)) = '2024-01-31'"
            << QVariantList{QDate(2024, 1, 31)} << true << 1;
        // Rows are compared position by position, so the order must be fixed by the query.
        QTest::newRow("a period of dates")
            << "select * from estfic where data between ? and ? order by id"
            << QVariantList{QDate(2020, 1, 1), QDate(2030, 12, 31)} << true << -1;
        QTest::newRow("a date and a number")
            << "select count(*) from estfic where data >= ? and entrada > ?" << QVariantList{QDate(2020, 1, 1), 0}
            << true << 1;
        QTest::newRow("a null") << "select count(*) from produtos where id = ?" << QVariantList{QVariant()} << true << 1;
        QTest::newRow("a real number") << "select codigo from produtos where valor > ?" << QVariantList{0.5} << false << -1;
        QTest::newRow("an invalid date") << "select count(*) from estfic where data = ?" << QVariantList{QDate()} << false
                                         << 1;
    }
    void numbersAndDates()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(bool, preparada);
        QFETCH(int, linhas);
        m_conn->setLeiturasPreparadas(true);
        const Lido lido = le(sql, valores);
        // The prepared read belongs to the SQL text and acceptance to the values: for 0.5 the
        // pointer is still there, but `Aceita` says false and the rows come the usual way.
        LeituraPreparada *p = m_conn->leituraPreparada(sql);
        QVERIFY(p);
        QCOMPARE(p->Aceita(valores), preparada);
        m_conn->setLeiturasPreparadas(false);
        const Lido usual = le(sql, valores);
        // Rules out the case where both reads failed and their empty results match.
        QVERIFY(!usual.nomes.isEmpty());
        if (linhas >= 0)
            QCOMPARE(usual.linhas.size(), linhas);
        else
            QVERIFY(usual.linhas.size() > 1);
        QCOMPARE(lido.nomes, usual.nomes);
        QCOMPARE(lido.tipos, usual.tipos);
        QCOMPARE(lido.linhas, usual.linhas);
    }

    // Each run sees what another connection committed since the last one.
    void seesOtherCommits()
    {
        const QString sql = "select nome from produtos where codigo = ?";
        QCOMPARE(le(sql, {"000002"}).linhas.size(), 1);
        // Nothing here switched prepared reads on, so this also relies on a new connection having
        // them enabled. The read is already prepared before the other connection writes.
        QVERIFY(m_conn->leituraPreparada(sql));
        Connection outra;
        outra.setDatabase("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB");
        QVERIFY(outra.Connect());
        QVERIFY(outra.ExecuteDirect("update produtos set nome = 'NOME NOVO' where codigo = '000002'"));
        // `value(0)` gives an empty default when there is no row, so a missing row fails the
        // comparison instead of stopping the program.
        QCOMPARE(le(sql, {"000002"}).linhas.value(0).value(0).toString(), QString("NOME NOVO"));
        QVERIFY(outra.ExecuteDirect("insert into estfic (codigo, data, entrada) values ('000002', '2025-01-02', 7)"));
        // The fixed date narrows the sum to the row just inserted, so the expected total is
        // exactly 7.
        const QString soma = "select sum(entrada) from estfic where codigo = ? and data = '2025-01-02'";
        QCOMPARE(le(soma, {"000002"}).linhas.value(0).value(0).toDouble(), 7.0);
    }

    // Inside a transaction the read joins it (the usual way); a column added
    // to the table shows at once; a failing read reports as always.
    void whereItStandsAside()
    {
        const QString sql = "select * from produtos where codigo = ?";
        QVERIFY(m_conn->StartTransaction());
        QVERIFY(!m_conn->leituraPreparada(sql));
        QVERIFY(m_conn->ExecuteDirect("update produtos set nome = 'NA TRANSACAO' where codigo = '000002'"));
        // The new name is not committed yet, so only a read within this same transaction can see
        // it; a read in one of its own would return the old name.
        QCOMPARE(le("select nome from produtos where codigo = ?", {"000002"}).linhas.value(0).value(0).toString(),
                 QString("NA TRANSACAO"));
        QVERIFY(m_conn->Rollback());
        // Besides giving the baseline, this run uses the read with the old columns. A description
        // kept from it would still give `colunas` after the table is altered, not `colunas + 1`.
        const int colunas = le(sql, {"000002"}).nomes.size();
        QVERIFY(m_conn->ExecuteDirect("alter table produtos add EXTRA_TESTE integer"));
        QCOMPARE(le(sql, {"000002"}).nomes.size(), colunas + 1);
        Query q(m_conn.get());
        q.SQL().Add("select * from produtos where coluna_que_nao_ha = ?");
        q.SQL().Valores({"1"});
        QVERIFY(!q.Open());
        // Firebird folds unquoted names to upper case, so the message names the column that way
        // although the SQL has it in lower case.
        QVERIFY2(q.LastError().contains("COLUNA_QUE_NAO_HA"), qPrintable(q.LastError()));
    }

    // A text bound to a read longer than a text value can be (a page of
    // characters pasted into a search) is refused as the usual read refuses
    // it, never taken into the client library's buffers: the program stays up
    // and the same read serves the next value.
    void textoLongoDemais_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("40,000 characters") << QString(40000, 'A');
        // 20,000 characters would fit a limit counted in characters, but they take 40,000 bytes,
        // past the 32,765 a VARCHAR can hold.
        QTest::newRow("20,000 characters of two bytes each") << QString(20000, QChar(0x00C9));
        // Also past 65,535: a length kept in 16 bits would wrap to 4,464 and look acceptable.
        QTest::newRow("70,000 characters") << QString(70000, '9');
    }
    void textoLongoDemais()
    {
        QFETCH(QString, texto);
        const QString sql = "select nome from produtos where codigo like ?";
        // Runs the read with a good value first, so the long text meets SQL that has already been
        // used. The same call at the end shows that the refusal left it usable.
        QCOMPARE(le(sql, {"000002"}).linhas.size(), 1);
        Query q(m_conn.get());
        q.SQL().Add(sql);
        q.SQL().Valores({texto});
        QVERIFY(!q.Open());
        QVERIFY2(q.LastError().contains("truncation"), qPrintable(q.LastError()));
        QCOMPARE(le(sql, {"000002"}).linhas.size(), 1);
    }
};

MARVETTA_REGISTER_TEST(TestLeiturasPreparadas)
#include "tst_preparadas.moc"
