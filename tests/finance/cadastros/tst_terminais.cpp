// Two terminals on one shop's database, through a Firebird server, each
// storing new sellers, settlement types and payment types with the codes
// "&Novo" proposes, at the same time: every row under a code of its own.
// The same round without the turn-taking in the inserting transaction
// stores duplicate codes.
#include "core/nucleo/Interacao.h"
#include "finance/cadastros/FormasPagamento.h"
#include "finance/cadastros/TiposBaixa.h"
#include "finance/cadastros/Vendedores.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QSet>

#include <barrier>
#include <thread>

class TestCodigosEntreTerminais : public QObject {
    Q_OBJECT

    // Answers "Sim" to the registry's question.
    struct Sim : Interacao {
        QStringList avisos;
        void Avisa(const QString &texto, bool) override { avisos << texto; }
        bool Confirma(const QString &) override { return true; }
        bool AssinaturaSupervisor() override { return false; }
    };

    struct Terminal {
        QStringList erros;
        int vendedores = 0, tipos = 0, formas = 0;
        int outroLevou = 0; // proposals another terminal took first
    };

    struct Registros {
        Sim sim;
        CadastroVendedores vendedores;
        CadastroTiposBaixa tipos;
        CadastroFormasPagamento pagamentos;
        explicit Registros(db::Connection &c) : vendedores(c), tipos(c), pagamentos(c) { }
    };
    struct Propostos {
        QString vendedor;
        CadastroTiposBaixa::Campos tipo;
        CadastroFormasPagamento::Campos forma;
    };

    // Each round both terminals read their proposals, wait for each other,
    // store, and wait again: both propose the same codes and one of them must
    // move on.
    static void cadastra(Terminal &t, const QString &banco, int vezes, int formas, std::barrier<> &juntos)
    {
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        Registros r(c);
        for (int i = 0; i < vezes; ++i) {
            Propostos p;
            QString erro = QStringLiteral("sem conexão");
            const bool propostos = conectou && r.vendedores.Abre(&erro)
                                   && r.vendedores.ProximoCodigo(&p.vendedor, &erro) && r.tipos.Recarrega(&erro)
                                   && r.tipos.ProximoCodigo(&p.tipo.codigo, &erro) && r.pagamentos.Recarrega(&erro)
                                   && r.pagamentos.ProximoCodigo(&p.forma.codigo, &erro);
            juntos.arrive_and_wait();
            if (propostos)
                guarda(t, r, p, i < formas);
            else
                t.erros << erro;
            juntos.arrive_and_wait();
        }
    }

    static void guarda(Terminal &t, Registros &r, Propostos p, bool comForma)
    {
        QString erro;
        const QString proposto = p.vendedor;
        if (r.vendedores.SaiDoCodigo(&p.vendedor, r.sim, &erro) != CadastroVendedores::Saida::Criado)
            t.erros << "vendedor: " + erro + r.sim.avisos.join(' ');
        else
            ++t.vendedores;
        t.outroLevou += p.vendedor != proposto;

        p.tipo.nome = "TIPO " + p.tipo.codigo;
        if (r.tipos.Confirma(&p.tipo, &erro) != CadastroTiposBaixa::Resultado::Inserido)
            t.erros << "tipo: " + erro;
        else
            ++t.tipos;

        if (!comForma)
            return;
        p.forma.nome = "FORMA " + p.forma.codigo;
        if (r.pagamentos.Confirma(&p.forma, &erro) != CadastroFormasPagamento::Resultado::Inserido)
            t.erros << "forma: " + erro;
        else
            ++t.formas;
    }

    static QList<int> codigos(db::Connection &c, const QString &select)
    {
        QList<int> l;
        db::Query q(&c);
        q.SQL().Add(select);
        if (!q.Open())
            qWarning("%s", qPrintable(q.LastError()));
        for (q.First(); !q.Eof(); q.Next())
            l << q.Fields(0).AsInteger();
        return l;
    }

private slots:
    void cinquentaDeCadaLado()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());

        // 45 payment types each: 90 fit in two digits.
        Terminal a, b;
        std::barrier<> juntos(2);
        std::thread ta([&] { cadastra(a, banco, 50, 45, juntos); });
        std::thread tb([&] { cadastra(b, banco, 50, 45, juntos); });
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        // Every round one of the two found its proposal taken.
        QCOMPARE(a.outroLevou + b.outroLevou, 50);

        db::Connection c;
        c.setDatabase(banco);
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        const auto confere = [&](const QString &tabela, const QString &coluna, int total) {
            const QList<int> l = codigos(c, QString("select %1 from %2 order by %1").arg(coluna, tabela));
            QCOMPARE(l.size(), total);
            QCOMPARE(QSet<int>(l.begin(), l.end()).size(), total);
            QCOMPARE(l.first(), 1);
            QCOMPARE(l.last(), total);
        };
        confere("VENDEDOR", "CODIGO", 100);
        confere("TIPBAIXA", "CODIGO", 100);
        confere("FORMAPAGA", "CD", 90);
        QCOMPARE(a.vendedores + b.vendedores, 100);
        QCOMPARE(a.tipos + b.tipos, 100);
        QCOMPARE(a.formas + b.formas, 90);
        // Each settlement type took one value of the sale counter.
        QCOMPARE(codigos(c, "select gen_id(TIPBAIXA, 0) from rdb$database").value(0), 100);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestCodigosEntreTerminais)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_terminais.moc"
