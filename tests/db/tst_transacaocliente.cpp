// A transaction on the Firebird client library (ModoTransacao::Cliente):
// what runs inside it stays inside it, and writes sent together as blocks
// (EnviaEmLote) land exactly as each statement would land alone, and as its
// values written into the text would.
#include "platform/db/Connection.h"
#include "platform/db/Lote.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace db;

class TestTransacaoCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_root;
    Connection m_c, m_outra;

    QList<QVariantList> linhas(Connection &c, const QString &sql)
    {
        Query q(&c);
        q.SQL().Add(sql);
        QList<QVariantList> l;
        if (!q.Open()) {
            qWarning().noquote() << sql << q.LastError();
            return l;
        }
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList linha;
            for (int i = 0; i < q.FieldCount(); ++i)
                linha << q.Fields(i).Value();
            l << linha;
        }
        return l;
    }
    int conta(const QString &sql) { return linhas(m_outra, sql).value(0).value(0).toInt(); }

private slots:
    void init()
    {
        m_root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(testsupport::createEmptyDatabase(m_root->file("c/kestrum/tamsa/teste.fdb")), QString());
        for (Connection *c : {&m_c, &m_outra}) {
            c->setDatabase("C:\\Kestrum\\Tamsa\\TESTE.FDB");
            QVERIFY2(c->Connect(), qPrintable(c->LastError()));
        }
        for (const char *sql :
             {"CREATE TABLE M (ID INTEGER NOT NULL PRIMARY KEY, ORIGEM INTEGER, TEXTO VARCHAR(20), N2 NUMERIC(12,2), "
              "N3 NUMERIC(12,3), F FLOAT, D DOUBLE PRECISION, DIA DATE, I INTEGER, OPC INTEGER, B BLOB SUB_TYPE TEXT)",
              "CREATE SEQUENCE GM", "CREATE TABLE GERAID (ID INTEGER)", "INSERT INTO GERAID VALUES (1)",
              "CREATE EXCEPTION E_RECUSA 'recusado pelo teste'",
              "CREATE TRIGGER T_RECUSA FOR M ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
              "IF (NEW.TEXTO = 'RECUSA') THEN EXCEPTION E_RECUSA; END"})
            QVERIFY2(m_c.ExecuteDirect(QString::fromLatin1(sql)), qPrintable(m_c.LastError()));
    }
    void cleanup()
    {
        m_c.Disconnect();
        m_outra.Disconnect();
        m_root.reset();
    }

    // Inside it a write, a read (which sees the write), a generator value
    // and a row posted all join the transaction: nobody else sees anything
    // until the commit, and after an undo nothing stays.
    void tudoDentroDaTransacao_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("committed") << true;
        QTest::newRow("undone") << false;
    }
    void tudoDentroDaTransacao()
    {
        QFETCH(bool, confirma);
        QVERIFY(m_c.StartTransaction(ModoTransacao::Cliente));
        QVERIFY(m_c.TransacaoNoCliente());
        QVERIFY2(m_c.Execute("INSERT INTO M (ID, TEXTO) VALUES (?, ?)", {1, QString("UM")}), qPrintable(m_c.LastError()));
        QCOMPARE(linhas(m_c, "SELECT TEXTO FROM M WHERE ID = 1").value(0).value(0).toString(), QString("UM"));
        Query q(&m_c);
        q.SQL().Add("SELECT ID, TEXTO FROM M WHERE ID = ?");
        q.SQL().Valores({1});
        QVERIFY2(q.Open(), qPrintable(q.LastError()));
        q.Edit();
        q.FieldByName("TEXTO").setValue(QString("MUDADO"));
        QVERIFY2(q.Post(), qPrintable(q.LastError()));
        const qint64 id = m_c.GeneratorValue("GM");
        QVERIFY2(id > 0, qPrintable(m_c.LastError()));
        int afetadas = -1;
        QVERIFY(m_c.Execute("UPDATE M SET I = ? WHERE ID = ?", {7, 1}, &afetadas));
        QCOMPARE(afetadas, 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM M"), 0);
        QVERIFY(confirma ? m_c.Commit() : m_c.Rollback());
        QVERIFY(!m_c.InTransaction() && !m_c.TransacaoNoCliente());
        const QList<QVariantList> esperado =
            confirma ? QList<QVariantList>{{QString("MUDADO"), 7}} : QList<QVariantList>{};
        QCOMPARE(linhas(m_outra, "SELECT TEXTO, I FROM M"), esperado);
        // The generator is outside any transaction.
        QCOMPARE(m_outra.GeneratorValue("GM"), id + 1);
    }

    // A read of a BLOB column is refused there, never run outside the
    // transaction; the transaction goes on.
    void blobRecusado()
    {
        QVERIFY(m_c.StartTransaction(ModoTransacao::Cliente));
        QVERIFY(m_c.Execute("INSERT INTO M (ID, B) VALUES (?, ?)", {1, QString("texto")}));
        Query q(&m_c);
        q.SQL().Add("SELECT ID, B FROM M");
        QVERIFY(!q.Open());
        QVERIFY2(q.LastError().contains("BLOB"), qPrintable(q.LastError()));
        QVERIFY(m_c.InTransaction());
        QCOMPARE(linhas(m_c, "SELECT ID FROM M").size(), 1);
        QVERIFY(m_c.Commit());
        QCOMPARE(conta("SELECT COUNT(*) FROM M"), 1);
    }

    // The same rows three ways: each statement with its values written into
    // its text, each statement alone with the values bound as those texts,
    // and all of them through EnviaEmLote. Runs of each length around the
    // slots a block rounds to, two statements (with and without a column)
    // taking turns, and enough rows for more than one block: every row
    // holds the same values to the last digit, in the order written.
    void loteComoOsComandosSozinhos()
    {
        struct Valores {
            QString texto, n2, n3, f, d, dia, i;
        };
        const QList<Valores> casos{
            {"AÇÚCAR D'ÁGUA", "2.345", "1.2345", "1.2345", "0.1", "03/14/2025", "7"},
            {"X  ", "-2.345", "0.0005", "7.770", "68.770", "02/29/2024", "-1"},
            {"", "0.005", "123456789.999", "1.235", "1e-3", "12/31/1999", "0"},
            {"CAFÉ", "99999999.995", "-0.0005", "16777217", "0.30000000000000004", "01/01/2000", "2147483647"},
        };
        const QString colunas = "ID, ORIGEM, TEXTO, N2, N3, F, D, DIA, I";
        const auto literal = [&](const Valores &v, bool opc) {
            QStringList t;
            for (const QString &x : {v.texto, v.n2, v.n3, v.f, v.d, v.dia, v.i})
                t << "'" + QString(x).replace("'", "''") + "'";
            return "INSERT INTO M (" + colunas + (opc ? ", OPC" : "") + ") VALUES (GEN_ID(GM, 1), 1, " + t.join(", ")
                   + (opc ? ", '5'" : "") + ")";
        };
        const auto marcada = [&](int origem, bool opc) {
            return "INSERT INTO M (" + colunas + (opc ? ", OPC" : "") + ") VALUES (GEN_ID(GM, 1), "
                   + QString::number(origem) + ", ?, ?, ?, ?, ?, ?, ?" + (opc ? ", ?" : "") + ")";
        };
        // Runs of 1 to 17 rows and one of 90, each statement in turn.
        QList<std::pair<bool, Valores>> escritas;
        int k = 0;
        for (int run : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 1, 90, 3}) {
            const bool opc = escritas.size() % 2 == 0;
            for (int r = 0; r < run; ++r)
                escritas << std::pair{opc, casos.at(k++ % casos.size())};
        }
        QString erro;
        // 1: literals, committed one by one.
        for (const auto &[opc, v] : escritas)
            QVERIFY2(m_c.ExecuteDirect(literal(v, opc)), qPrintable(m_c.LastError()));
        const auto valores = [](const Valores &v, bool opc) {
            QVariantList l{v.texto, v.n2, v.n3, v.f, v.d, v.dia, v.i};
            if (opc)
                l << QString("5");
            return l;
        };
        // 2: each alone, bound, in a transaction on the client library.
        QVERIFY(EmTransacao(m_c, [&](QString *e) {
            for (const auto &[opc, v] : escritas)
                if (!m_c.Execute(marcada(2, opc), valores(v, opc)))
                    return (*e = m_c.LastError(), false);
            return true;
        }, &erro, kSemLimite, nullptr, kPrazoTransacao, ModoTransacao::Cliente));
        // 3: together.
        QList<Escrita> lote;
        for (const auto &[opc, v] : escritas)
            lote << Escrita{marcada(3, opc), valores(v, opc)};
        const qint64 antes = m_c.Comandos();
        QVERIFY2(EmTransacao(m_c, [&](QString *e) { return EnviaEmLote(m_c, lote, e); }, &erro, kSemLimite, nullptr,
                             kPrazoTransacao, ModoTransacao::Cliente),
                 qPrintable(erro));
        const qint64 blocos = m_c.Comandos() - antes;
        QVERIFY2(blocos >= 2 && blocos <= 6, qPrintable(QString::number(blocos)));
        const QString sql = "SELECT TEXTO, N2, N3, F, D, DIA, I, OPC FROM M WHERE ORIGEM = %1 ORDER BY ID";
        const QList<QVariantList> esperado = linhas(m_outra, sql.arg(1));
        QCOMPARE(esperado.size(), escritas.size());
        QCOMPARE(esperado.at(0).at(0).toString(), QString("AÇÚCAR D'ÁGUA"));
        for (int origem : {2, 3}) {
            const QList<QVariantList> l = linhas(m_outra, sql.arg(origem));
            QCOMPARE(l.size(), esperado.size());
            for (int i = 0; i < l.size(); ++i)
                for (int c = 0; c < l[i].size(); ++c)
                    QVERIFY2(l[i][c] == esperado[i][c] && l[i][c].isNull() == esperado[i][c].isNull(),
                             qPrintable(QString("way %1, row %2, column %3: %4, not %5")
                                            .arg(origem)
                                            .arg(i)
                                            .arg(c)
                                            .arg(l[i][c].toString(), esperado[i][c].toString())));
        }
        // A short batch of three statements' runs is one statement.
        lote = {Escrita{marcada(4, true), valores(casos[0], true)}, Escrita{marcada(4, false), valores(casos[1], false)},
                Escrita{marcada(4, false), valores(casos[2], false)},
                Escrita{"UPDATE M SET I = ? WHERE ORIGEM = ?", {QString("3"), QString("4")}}};
        const qint64 antes4 = m_c.Comandos();
        QVERIFY2(EmTransacao(m_c, [&](QString *e) { return EnviaEmLote(m_c, lote, e); }, &erro, kSemLimite, nullptr,
                             kPrazoTransacao, ModoTransacao::Cliente),
                 qPrintable(erro));
        QCOMPARE(m_c.Comandos() - antes4, qint64(1));
        QCOMPARE(linhas(m_outra, "SELECT I FROM M WHERE ORIGEM = 4"),
                 (QList<QVariantList>{{3}, {3}, {3}}));
    }

    // One row refused in the middle of a block: the batch fails with the
    // database's text and the transaction keeps nothing of it.
    void loteRecusado()
    {
        QList<Escrita> lote;
        for (int i = 0; i < 12; ++i)
            lote << Escrita{"INSERT INTO M (ID, TEXTO) VALUES (GEN_ID(GM, 1), ?)", {i == 7 ? "RECUSA" : "OK"}};
        QString erro;
        QVERIFY(!EmTransacao(m_c, [&](QString *e) {
            return m_c.Execute("INSERT INTO M (ID, TEXTO) VALUES (-1, 'ANTES')", {}) && EnviaEmLote(m_c, lote, e);
        }, &erro, kSemLimite, nullptr, kPrazoTransacao, ModoTransacao::Cliente));
        QVERIFY2(erro.contains("recusado pelo teste"), qPrintable(erro));
        QVERIFY(!m_c.InTransaction());
        QCOMPARE(conta("SELECT COUNT(*) FROM M"), 0);
    }
};

MARVETTA_REGISTER_TEST(TestTransacaoCliente)
#include "tst_transacaocliente.moc"
