#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "tests/support/FirebirdServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cmath>
#include <thread>

// Two terminals print the closing report of their own session at the same
// moment, on the shop's database behind one Firebird server: the first still
// has its run's shared columns (FORMAPAGA.VALOR, VENDEDOR.VALOR) written and
// uncommitted when the second writes them, so the second waits on those rows
// and Firebird answers it with an update conflict once the first commits.
class TestFechamentoTerminais : public QObject {
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_servidor;
    std::unique_ptr<CaixaFixture> m_f;

    QString principal() const
    {
        return QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(m_servidor->port());
    }
    static QString localDe(int terminal)
    {
        return terminal == 1 ? QString("C:\\Kestrum\\Tamsa\\DOVRALOCAL22.FDB")
                             : QString("C:\\Terminal%1\\DOVRALOCAL22.FDB").arg(terminal);
    }

    // One terminal's run, made in a thread of its own with its own
    // connections, as another PC would.
    struct Terminal {
        int numero = 0;
        QString caixa;
        bool gerou = false, gravou = false;
        int vezes = 0;
        QString erro;
        QMap<int, double> valorPorForma;
        QMap<int, int> vendasPorVendedor;
        double totalVenda = 0, dinheiro = 0;
    };

    // The first terminal (segura) holds its run's transaction open once its
    // columns are written, raises `segurando`, and commits only when the
    // other terminal's write is seen waiting on those rows; the other one
    // starts its run once `segurando` is up.
    void roda(Terminal &t, bool segura, std::atomic<bool> &segurando)
    {
        db::Connection principal, local;
        principal.setDatabase(this->principal());
        local.setDatabase(localDe(t.numero));
        if (!principal.Connect() || !local.Connect()) {
            t.erro = principal.LastError() + local.LastError();
            segurando = true;
            return;
        }
        FechamentoCaixa r(principal, local, t.numero);
        if (!segura) {
            while (!segurando)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        t.gerou = r.Gera(t.caixa, QString::number(t.numero), true);
        if (!t.gerou) {
            t.erro = r.Erro();
            segurando = true;
            return;
        }
        if (segura && !principal.StartTransaction()) {
            t.erro = principal.LastError();
            segurando = true;
            return;
        }
        t.gravou = r.GravaAcumuladores(&t.vezes);
        if (!t.gravou)
            t.erro = r.Erro();
        if (segura) {
            segurando = true;
            if (!esperaOutroNasColunas())
                t.erro += "the other terminal's run never waited on the shared columns";
            if (!principal.Commit())
                t.erro += principal.LastError();
        }
        t.valorPorForma = r.ValorPorForma;
        t.vendasPorVendedor = r.VendasPorVendedor;
        t.totalVenda = r.TotalVenda;
        t.dinheiro = r.Dinheiro;
    }

    // True once another attachment has a statement on the shared columns
    // running (Firebird keeps it waiting for this transaction's rows).
    bool esperaOutroNasColunas()
    {
        db::Connection monitor;
        monitor.setDatabase(principal());
        if (!monitor.Connect())
            return false;
        const QDeadlineTimer prazo(60000);
        while (!prazo.hasExpired()) {
            db::Query q(&monitor);
            q.SQL().Add("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                        "MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SQL_TEXT containing 'set valor'");
            if (q.Open() && q.Fields(0).AsInteger() > 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The session's takings per payment type in cents, summed by SQL: the
    // payment rows of the terminal's sale headers of that session, at the
    // amounts they were written with (the interest a later settlement added
    // is the receiving session's).
    QMap<int, qint64> recebidoPorSql(db::Connection &c, const Terminal &t)
    {
        QMap<int, qint64> m;
        db::Query q(&c);
        q.SQL().Add(QString("select p.CD, sum(r.VALOR) from RECARQ r "
                            "join FATURA f on f.NOTA = r.NFISCAL and f.CAIXA = r.CAIXA "
                            "join FORMAPAGA p on p.CD = cast(substring(r.DUPLICATA from 1 for 2) as integer) "
                            "where r.NFISCAL > '0' and f.CAIXA = %1 and f.TERMINAL = %2 group by p.CD")
                        .arg(t.caixa)
                        .arg(t.numero));
        if (!q.Open())
            qWarning().noquote() << q.LastError();
        for (q.First(); !q.Eof(); q.Next())
            m[q.Fields(0).AsInteger()] = std::llround(q.Fields(1).AsFloat() * 100);
        return m;
    }
    QMap<int, int> vendasPorSql(db::Connection &c, const Terminal &t)
    {
        QMap<int, int> m;
        db::Query q(&c);
        q.SQL().Add(QString("select f.VENDEDOR, count(*) from FATURA f join VENDEDOR v on v.CODIGO = f.VENDEDOR "
                            "where f.CAIXA = %1 and f.TERMINAL = %2 group by f.VENDEDOR")
                        .arg(t.caixa)
                        .arg(t.numero));
        if (!q.Open())
            qWarning().noquote() << q.LastError();
        for (q.First(); !q.Eof(); q.Next())
            m[q.Fields(0).AsInteger()] = q.Fields(1).AsInteger();
        return m;
    }
    static QMap<int, qint64> centavos(const QMap<int, double> &valores)
    {
        QMap<int, qint64> m;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            m[it.key()] = std::llround(it.value() * 100);
        return m;
    }
    static QMap<int, qint64> colunaPorChave(db::Connection &c, const QString &sql, double escala)
    {
        QMap<int, qint64> m;
        db::Query q(&c);
        q.SQL().Add(sql);
        if (!q.Open())
            qWarning().noquote() << q.LastError();
        for (q.First(); !q.Eof(); q.Next())
            if (q.Fields(1).AsFloat() != 0)
                m[q.Fields(0).AsInteger()] = std::llround(q.Fields(1).AsFloat() * escala);
        return m;
    }

private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<FirebirdServer>();
        QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
    }
    void cleanupTestCase() { m_servidor.reset(); }

    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        QVERIFY(m_f->sessoesDeDoisTerminais());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(22, 0)));
        // The shop's database goes behind the server: this process lets go
        // of it. Terminal 2 gets a local database of its own, without
        // terminal 1's session rows.
        m_f->logon->Conecta.Disconnect();
        m_f->logon->ConLocal.Disconnect();
        const QString copia = m_f->root->file("c/terminal2/dovralocal22.fdb");
        QDir().mkpath(m_f->root->file("c/terminal2"));
        QVERIFY(QFile::copy(m_f->root->file("c/kestrum/tamsa/dovralocal22.fdb"), copia));
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        db::Connection local2;
        local2.setDatabase(localDe(2));
        QVERIFY2(local2.Connect(), qPrintable(local2.LastError()));
        QVERIFY(local2.ExecuteDirect("delete from CONTDATA"));
        qputenv("MARVETTA_SERVER_ROOT", m_f->root->path().toUtf8());
    }
    void cleanup()
    {
        m_f.reset();
        qunsetenv("MARVETTA_SERVER_ROOT");
    }

    void bothReportsRightNoConflictShown_data()
    {
        QTest::addColumn<int>("primeiro"); // holds its run open
        QTest::addColumn<int>("segundo");  // writes while the first holds
        QTest::newRow("terminal 2 first") << 2 << 1;
        QTest::newRow("terminal 1 first") << 1 << 2;
    }
    void bothReportsRightNoConflictShown()
    {
        QFETCH(int, primeiro);
        QFETCH(int, segundo);
        Terminal a, b;
        a.numero = primeiro;
        b.numero = segundo;
        a.caixa = b.caixa = "3";
        std::atomic<bool> segurando{false};
        std::thread ta([&] { roda(a, true, segurando); });
        std::thread tb([&] { roda(b, false, segurando); });
        ta.join();
        tb.join();

        for (const Terminal *t : {&a, &b}) {
            QVERIFY2(t->gerou && t->gravou, qPrintable(QString("terminal %1: %2").arg(t->numero).arg(t->erro)));
            QVERIFY2(t->erro.isEmpty(), qPrintable(t->erro));
        }
        // The second one really met the first on those rows, and was run
        // again rather than told so.
        QCOMPARE(a.vezes, 1);
        QCOMPARE(b.vezes, 2);

        db::Connection loja;
        loja.setDatabase(principal());
        QVERIFY2(loja.Connect(), qPrintable(loja.LastError()));
        // Each report is its own session's, whatever the other did meanwhile.
        for (const Terminal *t : {&a, &b}) {
            const QMap<int, qint64> recebido = recebidoPorSql(loja, *t);
            QVERIFY(!recebido.isEmpty());
            QCOMPARE(centavos(t->valorPorForma), recebido);
            qint64 total = 0;
            for (qint64 v : recebido)
                total += v;
            QCOMPARE(std::llround(t->totalVenda * 100), total);
            QCOMPARE(std::llround(t->dinheiro * 100), recebido.value(1));
            const QMap<int, int> vendas = vendasPorSql(loja, *t);
            QVERIFY(!vendas.isEmpty());
            QCOMPARE(t->vendasPorVendedor, vendas);
        }
        // The shared columns hold one whole run, the last committed: the
        // second terminal's, nothing of the first's.
        QCOMPARE(colunaPorChave(loja, "select CD, VALOR from FORMAPAGA", 100), centavos(b.valorPorForma));
        QMap<int, qint64> vendasB;
        for (auto it = b.vendasPorVendedor.cbegin(); it != b.vendasPorVendedor.cend(); ++it)
            vendasB[it.key()] = it.value();
        QCOMPARE(colunaPorChave(loja, "select CODIGO, VALOR from VENDEDOR", 1), vendasB);
    }
};

MARVETTA_REGISTER_TEST(TestFechamentoTerminais)
#include "tst_fechamentoterminais.moc"
