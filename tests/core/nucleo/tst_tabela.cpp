/*
 * Exercises the table datasets against a temporary shop database, then the guard that keeps a
 * second copy of the program from running. The datasets all work through the data module's
 * connection, so m_tabela is made after m_logon and deleted before it. Several tests check a write
 * from outside the dataset that made it, by another connection or a query of its own, because the
 * dataset's own buffer would show the value even if nothing had been stored. The last two tests
 * start real processes, since the guard is about what one process sees of another.
 */
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitTabela.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"

#include <QProcess>

#include <csignal>

// The table datasets and the program's start as a whole.
class TestTabela : public QObject {
    Q_OBJECT

    testsupport::TempRoot *m_root = nullptr;
    TLogon *m_logon = nullptr;
    TTabela *m_tabela = nullptr;

private slots:
    void initTestCase()
    {
        m_root = new testsupport::TempRoot;
        QCOMPARE(testsupport::createShopDatabases(*m_root),
                 QString());
        m_logon = new TLogon;
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
        m_tabela = new TTabela(&m_logon->Conecta);
    }

    void cleanupTestCase()
    {
        // The reverse of creation: the datasets use the data module's connection, and that
        // connection uses files under the root.
        delete m_tabela;
        delete m_logon;
        delete m_root;
    }

    void insertDrawsIdAndCancelLeavesGap()
    {
        db::Table &t = m_tabela->TabCliente;
        QVERIFY(t.Open());
        // A step of 0 reads the generator without advancing it, so the next insert must draw
        // exactly one more.
        const int antes = m_logon->Conecta.GeneratorValue("CLIENTES", 0);
        QVERIFY(t.Append());
        QCOMPARE(t.FieldByName("ID").AsInteger(), antes + 1);
        t.Cancel();
        QVERIFY(t.Append());
        // Generators stand outside transactions, so the number drawn by the cancelled insert is
        // not given back: with 10 before, the cancelled row had 11 and this one gets 12.
        QCOMPARE(t.FieldByName("ID").AsInteger(), antes + 2);
        t.FieldByName("CODIGO").setAsInteger(900);
        t.FieldByName("NOME").setAsString(QString::fromUtf8("JOÃO D'ÁVILA"));
        QVERIFY2(t.Post(), qPrintable(t.LastError()));

        // Committed at post: a second connection sees it.
        db::Connection outra;
        outra.setDatabase(kBancoPrincipal);
        QVERIFY(outra.Connect());
        db::Query q(&outra);
        q.SQL().Add("select ID, NOME from CLIENTES where CODIGO = 900");
        QVERIFY(q.Open());
        QCOMPARE(q.FieldByName("ID").AsInteger(), antes + 2);
        QCOMPARE(q.FieldByName("NOME").AsString(), QString::fromUtf8("JOÃO D'ÁVILA"));
        QVERIFY(t.Delete());
        // The query holds the rows of its last run, so it has to run again to notice the deletion.
        QVERIFY(q.Refresh());
        QVERIFY(q.IsEmpty());
    }

    void tabProdPostReachesDatabase()
    {
        db::Query &p = m_tabela->TabProd;
        QVERIFY(p.Open());
        // Locating the current row by its own code checks that the search finds a value in the
        // very form the field returns it.
        QVERIFY(p.Locate("CODIGO", p.FieldByName("CODIGO").Value()));
        const int id = p.FieldByName("ID").AsInteger();
        QVERIFY(p.Edit());
        p.FieldByName("NOME").setAsString("NOME ALTERADO");
        QVERIFY2(p.Post(), qPrintable(p.LastError()));
        // Read back through the shared search query of the data module, a different dataset from
        // the one that posted.
        QVERIFY(ExecutaSQL("pesquisa", QString("select NOME from PRODUTOS where ID = %1").arg(id), "open"));
        QCOMPARE(m_logon->Pesquisa.FieldByName("NOME").AsString(), QString("NOME ALTERADO"));
    }

    void receivableChangedElsewhereIsNotOverwritten()
    {
        db::Table &r = m_tabela->TabRecArq;
        QVERIFY(r.Open());
        QVERIFY(r.Append());
        r.FieldByName("DUPLICATA").setAsString("01.000000999");
        r.FieldByName("VALOR").setAsFloat(50);
        r.FieldByName("NOME").setAsString("CLIENTE");
        QVERIFY2(r.Post(), qPrintable(r.LastError()));
        // This plays another terminal: the row changes in the database while "r" still holds the
        // values it read.
        QVERIFY(m_logon->Conecta.ExecuteDirect("update RECARQ set NOME = 'OUTRO TERMINAL' where DUPLICATA = '01.000000999'"));
        QVERIFY(r.Edit());
        r.FieldByName("NOME").setAsString("ESTE TERMINAL");
        // The post is refused because the row no longer matches what was read; otherwise the other
        // terminal's name would be lost without a word. The dataset is still editing after the
        // refusal, hence the Cancel.
        QVERIFY(!r.Post());
        QVERIFY(r.LastError().contains("outro terminal"));
        r.Cancel();
    }

    void notaSemCaixa_data()
    {
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QVariant>("esperado");
        // The session number is taken off the front and the rest is read as a number: "120045"
        // without "12" is "0045", which gives 45.
        QTest::newRow("session 12") << "120045" << "12" << QVariant(45);
        // Nothing remains after the session number, and the answer is null rather than 0. Letters
        // in the remainder give null as well.
        QTest::newRow("nothing left") << "7" << "7" << QVariant();
        QTest::newRow("session 1") << "1000123" << "1" << QVariant(123);
        QTest::newRow("letters") << "12AB" << "12" << QVariant();
    }
    void notaSemCaixa()
    {
        QFETCH(QString, nota);
        QFETCH(QString, caixa);
        QFETCH(QVariant, esperado);
        QCOMPARE(TTabela::NotaSemCaixa(nota, caixa), esperado);
    }

    void faturaAndLookups()
    {
        // Inserted before the table is opened, so that the row is among those it reads.
        QVERIFY(m_logon->Conecta.ExecuteDirect(
            "insert into FATURA (ID, NOTA, CAIXA, TERMINAL) values (GEN_ID(FATURA,1), '120045', 12, 1)"));
        db::Table &f = m_tabela->TabFatura;
        QVERIFY(f.Open());
        QVERIFY(f.Locate("NOTA", "120045"));
        QCOMPARE(f.FieldByName("NOTANUA").AsInteger(), 45);

        // Kit lines name their product through TabProd; an unknown product gives nothing.
        QVERIFY(m_tabela->TabProd.Refresh());
        // The kit line points at a product code that does not exist, so its looked-up name and
        // price must be null, not those of some other product.
        QVERIFY(m_logon->Conecta.ExecuteDirect(
            "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (GEN_ID(KITPROD,1), '/TESTE', 'NAOEXISTE', 1)"));
        db::Table &k = m_tabela->TabKitProd;
        QVERIFY(k.Open());
        QVERIFY(k.Locate("CODPROD", "NAOEXISTE"));
        QVERIFY(k.FieldByName("NOME").IsNull());
        QVERIFY(k.FieldByName("VALOR").IsNull());
        // One named line among the others is enough. Without this check, a lookup that never found
        // anything would pass the null checks above.
        bool nomeado = false;
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("CODPROD").AsString() != "NAOEXISTE")
                nomeado = nomeado || !k.FieldByName("NOME").AsString().isEmpty();
        QVERIFY(nomeado);
    }

    void proximoIdAndFailure()
    {
        const int a = m_tabela->ProximoId("TIPOS");
        QCOMPARE(m_tabela->ProximoId("TIPOS"), a + 1);
        QCOMPARE(m_tabela->QGeraId.SQL().Text(), QString("SELECT GEN_ID(TIPOS,1) AS teste FROM GeraID"));
        // A failure is told by -1, with the reason left in the query, so callers must test for it
        // before using the number as an ID.
        QCOMPARE(m_tabela->ProximoId("NAOEXISTE"), -1);
        QVERIFY(!m_tabela->QGeraId.LastError().isEmpty());
    }

    // A generator that cannot be drawn leaves no row half made: the insert is
    // undone with the reason, and a later post writes nothing.
    void insertWithoutIdIsUndone()
    {
        db::Connection &c = m_logon->Conecta;
        // The trigger goes first because it depends on the generator, which could not be dropped
        // while in use. Both are created again at the end, generator first, for the tests that
        // share this database.
        QVERIFY(c.ExecuteDirect("drop trigger VALES_BI0"));
        QVERIFY(c.ExecuteDirect("drop generator VALES"));
        db::Table &vales = m_tabela->TabVales;
        QVERIFY(vales.Open());
        const int antes = vales.RecordCount();
        QVERIFY(!vales.Append());
        QVERIFY(!vales.LastError().isEmpty());
        QCOMPARE(vales.State(), db::DataSetState::Browse);
        // Back in browse state there is nothing pending, so the post succeeds without writing; the
        // count after reopening confirms it.
        QVERIFY(vales.Post());
        vales.Close();
        QVERIFY(vales.Open());
        QCOMPARE(vales.RecordCount(), antes);
        vales.Close();
        QVERIFY(c.ExecuteDirect("create generator VALES"));
        QVERIFY(c.ExecuteDirect("create trigger VALES_BI0 for VALES active before insert position 0 as "
                                "begin NEW.ID = Gen_ID(VALES, 1); end"));
    }

    // The program itself: a second copy shows one box and ends; a copy that
    // dies does not leave the guard held.
    void secondCopy()
    {
        // The name must be the one the program itself uses, or the second process would meet no
        // guard and go on to the login.
        sys::SingleInstance primeira("InstanciaIniciadadovra25");
        QVERIFY(primeira.acquire()); // this process plays the first copy

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets the temporary shop as its home, so it cannot touch a real installation,
        // and Qt's offscreen platform, so it needs no display.
        env.insert("MARVETTA_HOME", m_root->path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess segunda;
        segunda.setProcessEnvironment(env);
        segunda.setProcessChannelMode(QProcess::MergedChannels);
        segunda.start(QStringLiteral(MARVETTA_BINARY), {});
        QVERIFY(segunda.waitForFinished(30000));
        const QString out = QString::fromUtf8(segunda.readAll());
        // Each dialog leaves one "[TForm" mark in the output, so a count of 1 means that the
        // warning was the only window.
        QCOMPARE(out.count("[TForm"), 1); // no login, nothing else
        QVERIFY2(out.contains(QString::fromUtf8("Você não pode executar outra cópia do aplicativo.")), qPrintable(out));
        QCOMPARE(segunda.exitCode(), 0);
    }

    void crashedCopyReleasesGuard()
    {
        const QString arquivo = sys::SingleInstance("InstanciaIniciadadovra25").lockPath();
        QProcess dono;
        // With --no-fork, flock turns into the sleep itself and keeps the lock, so the process
        // killed below is the one that holds it. Otherwise a child would survive the kill and
        // still hold the lock.
        dono.start("flock", {"--no-fork", arquivo, "sleep", "60"});
        QVERIFY(dono.waitForStarted());
        // A started process has not necessarily taken the lock yet, so the attempt is repeated.
        // Each try uses a temporary, which does not outlive its expression.
        QTRY_VERIFY_WITH_TIMEOUT(!sys::SingleInstance("InstanciaIniciadadovra25").acquire(), 10000);
        ::kill(pid_t(dono.processId()), SIGKILL);
        QVERIFY(dono.waitForFinished(10000));
        // The kernel drops the lock when the last descriptor on it closes, even after SIGKILL, so
        // the guard becomes free without any cleanup by the dead process.
        QTRY_VERIFY_WITH_TIMEOUT(sys::SingleInstance("InstanciaIniciadadovra25").acquire(), 10000);
    }
};

MARVETTA_REGISTER_TEST(TestTabela)

#include "tst_tabela.moc"
