// Two terminals settling the same payable titles at the same moment through a
// Firebird server: each title is settled once, with one "C" history row, and
// the terminal that came second is told the title was settled, with nothing
// of its own written. And a settlement (payable, receivable, several
// receivables) over a title another terminal changed after the screen read
// it, or holds in a write not yet committed: nothing written over the other
// terminal's change, and no wait longer than a few seconds. The same for a
// payable deleted, or its settlement cleared ("Limpar Baixa").
#include "finance/pagar/TitulosPagar.h"
#include "finance/receber/BaixaVarios.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <barrier>
#include <thread>

class TestPagarTerminais : public QObject {
    Q_OBJECT

    static constexpr int kRodadas = 12;

    struct Terminal {
        int numero = 0;
        QStringList erros;
        QList<int> baixas;  // rounds whose settlement landed
        int jaBaixados = 0; // rounds refused because the other terminal settled first
    };

    static QString banco(int porta)
    {
        return QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(porta);
    }

    // Each round both terminals show title P-<round> open, wait for each
    // other and press F7 in the settlement mode, each with its own date and
    // interest, so the rows tell which one landed.
    static void baixa(Terminal &t, const QString &banco, std::barrier<> &juntos)
    {
        db::Connection c;
        c.setDatabase(banco);
        const bool conectou = c.Connect();
        if (!conectou)
            t.erros << c.LastError();
        for (int r = 1; r <= kRodadas; ++r) {
            CamposPagar f;
            f.numero = QString("P-%1").arg(r);
            f.codigo = "1";
            f.nome = "SOL NASCENTE";
            f.emissao = "01/12/26";
            f.vencimento = "10/12/26";
            f.baixa = QString("%1/12/26").arg(10 + t.numero);
            f.valor = "100";
            f.juros = QString::number(t.numero);
            f.baixa_ = true;
            // The title as the screen read it.
            bool achou = false;
            if (conectou && (!LeTituloPagarPorId(c, r, &f.mostrado, &achou, nullptr) || !achou))
                t.erros << QString("rodada %1: não lido").arg(r);
            juntos.arrive_and_wait();
            if (!conectou)
                continue;
            const ResultadoPagar res = ConfirmaTituloPagar(c, f);
            if (res.resultado == ConfirmacaoPagar::Baixado)
                t.baixas << r;
            else if (res.resultado == ConfirmacaoPagar::JaBaixado && res.erro == kMsgTituloJaBaixado)
                ++t.jaBaixados;
            else
                t.erros << QString("rodada %1: %2 %3").arg(r).arg(int(res.resultado)).arg(res.erro);
        }
        c.Disconnect();
    }

private slots:
    void doisTerminaisBaixamOMesmoTitulo()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        db::Connection c;
        c.setDatabase(banco(servidor.port()));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        QVERIFY2(c.Execute("delete from PAGFIC", {}), qPrintable(c.LastError()));
        QVERIFY2(c.Execute("delete from PAGARQ", {}), qPrintable(c.LastError()));
        for (int id = 1; id <= kRodadas; ++id)
            QVERIFY2(c.Execute("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                               "values (?, ?, 1, 'SOL NASCENTE', '2026-12-01', '2026-12-10', 100)",
                               {id, QString("P-%1").arg(id)}),
                     qPrintable(c.LastError()));

        Terminal a, b;
        a.numero = 1;
        b.numero = 2;
        std::barrier<> juntos(2);
        std::thread ta([&] { baixa(a, banco(servidor.port()), juntos); });
        std::thread tb([&] { baixa(b, banco(servidor.port()), juntos); });
        ta.join();
        tb.join();
        QVERIFY2(a.erros.isEmpty(), qPrintable(a.erros.join('\n')));
        QVERIFY2(b.erros.isEmpty(), qPrintable(b.erros.join('\n')));
        // One settlement of each title landed; the other was refused.
        QCOMPARE(a.baixas.size() + b.baixas.size(), kRodadas);
        QCOMPARE(a.jaBaixados + b.jaBaixados, kRodadas);

        // Each title carries the winner's date and interest, and has exactly
        // one "C" row, the winner's.
        QStringList titulos, fichas, esperadosTitulos, esperadasFichas;
        db::Query q(&c);
        QVERIFY(q.Abre("select ID, BAIXA, JUROS from PAGARQ order by ID"));
        for (q.First(); !q.Eof(); q.Next())
            titulos << QString("%1|%2|%3")
                           .arg(q.FieldByName("ID").AsInteger())
                           .arg(q.FieldByName("BAIXA").AsDateTime().date().toString("dd/MM"),
                                q.FieldByName("JUROS").AsString());
        QVERIFY(q.Abre("select DUPLICATA, DATA, JUROS, DC from PAGFIC order by ID"));
        for (q.First(); !q.Eof(); q.Next())
            fichas << QString("%1|%2|%3|%4")
                          .arg(q.FieldByName("DUPLICATA").AsString(),
                               q.FieldByName("DATA").AsDateTime().date().toString("dd/MM"),
                               q.FieldByName("JUROS").AsString(), q.FieldByName("DC").AsString());
        for (int r = 1; r <= kRodadas; ++r) {
            const int vencedor = a.baixas.contains(r) ? 1 : 2;
            esperadosTitulos << QString("%1|%2/12|%3").arg(r).arg(10 + vencedor).arg(vencedor);
            esperadasFichas << QString("P-%1|%2/12|%3|C").arg(r).arg(10 + vencedor).arg(vencedor);
        }
        fichas.sort();
        esperadasFichas.sort();
        QCOMPARE(titulos, esperadosTitulos);
        QCOMPARE(fichas, esperadasFichas);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestPagarTerminais)

class TestBaixaSobreOutroTerminal : public QObject {
    Q_OBJECT

    std::unique_ptr<FirebirdServer> servidor;
    std::unique_ptr<testsupport::TempRoot> raiz;
    QString banco;
    db::Connection b; // the other terminal

    static constexpr int kTitulo = 7011;

    // What terminal A's screen does: reads title 7011 (the payable, the
    // receivable, or the customer's open receivables for the settlement of
    // several), waits while terminal B acts, then settles it for 100,00 on
    // 13/12/26. The answer: "baixado" or the message shown.
    struct TerminalA {
        QString tipo;
        QString resposta;
        qint64 esperou = -1;
        std::atomic<bool> respondeu{false};

        void roda(const QString &banco, std::barrier<> &juntos)
        {
            db::Connection c;
            c.setDatabase(banco);
            const bool ok = c.Connect();
            CamposPagar pagar;
            CamposTitulo receber;
            SelecaoTitulos selecao;
            QString erro;
            bool achou = false;
            if (!ok) {
                resposta = c.LastError();
            } else if (tipo == "exclui" || tipo == "limpa") {
                if (!LeTituloPagarPorId(c, kTitulo, &pagar.mostrado, &achou, &erro) || !achou)
                    resposta = "não lido: " + erro;
            } else if (tipo == "pagar") {
                if (!LeTituloPagarPorId(c, kTitulo, &pagar.mostrado, &achou, &erro) || !achou)
                    resposta = "não lido: " + erro;
                const TituloPagar &t = pagar.mostrado;
                pagar.numero = t.duplicata;
                pagar.codigo = QString::number(t.codigo);
                pagar.nome = t.nome;
                pagar.emissao = regional::dateToStr(t.emissao);
                pagar.vencimento = regional::dateToStr(t.vencimento);
                pagar.baixa = "13/12/26";
                pagar.valor = "100";
                pagar.juros = "0";
                pagar.baixa_ = true;
            } else if (tipo == "receber") {
                if (!LeTituloReceberPorId(c, kTitulo, &receber.mostrado, &achou, &erro) || !achou)
                    resposta = "não lido: " + erro;
                const TituloReceber &t = receber.mostrado;
                receber.numero = t.duplicata;
                receber.codigo = QString::number(t.codigo);
                receber.nome = t.nome;
                receber.emissao = regional::dateToStr(t.emissao);
                receber.vencimento = regional::dateToStr(t.vencimento);
                receber.baixa = "13/12/26";
                receber.valor = "100";
                receber.juros = "0";
                receber.vendedor = "0";
            } else {
                if (!selecao.Carrega(c, "2", &erro) || selecao.quantidade() != 1)
                    resposta = "não lido: " + erro;
                selecao.MarcaTodas(QDateTime(QDate(2026, 12, 13), QTime(9, 0)), 0);
            }
            juntos.arrive_and_wait(); // read
            juntos.arrive_and_wait(); // terminal B has acted
            if (!resposta.isEmpty()) {
                respondeu = true;
                return;
            }
            QElapsedTimer relogio;
            relogio.start();
            if (tipo == "pagar") {
                const ResultadoPagar r = ConfirmaTituloPagar(c, pagar);
                resposta = r.resultado == ConfirmacaoPagar::Baixado ? QString("baixado") : r.erro;
            } else if (tipo == "exclui") {
                const ResultadoPagar r = ExcluiTituloPagar(c, pagar.mostrado);
                resposta = r.resultado == ConfirmacaoPagar::Excluido ? QString("excluído") : r.erro;
            } else if (tipo == "limpa") {
                const ResultadoPagar r = CorrigeBaixa(c, pagar.mostrado, QDate());
                resposta = r.resultado == ConfirmacaoPagar::Alterado ? QString("limpo") : r.erro;
            } else if (tipo == "receber") {
                const ResultadoConfirmacao r = ConfirmaTitulo(c, receber, 1, [] { return 11; });
                resposta = r.resultado == Confirmacao::Baixado ? QString("baixado") : r.erro;
            } else {
                PedidoBaixa pedido;
                if (!ConfereBaixa(selecao.totalMarcado(), "100,00", "13/12/26", &pedido, &resposta)) {
                    respondeu = true;
                    return;
                }
                const BaixaVarios r = BaixaTitulosMarcados(c, selecao.marcados(), pedido, 1, [] { return 11; });
                resposta = r.resultado == ResultadoBaixaVarios::Feita ? QString("baixado") : r.erro;
            }
            esperou = relogio.elapsed();
            respondeu = true;
            c.Disconnect();
        }
    };

    static bool aPagar(const QString &tipo) { return tipo == "pagar" || tipo == "exclui" || tipo == "limpa"; }

    // VALOR|BAIXA of title 7011 ("excluído|" when gone) and the rows its
    // settlement would add or its deletion or clearing take (the payable's
    // "C" rows; a receivable's complement).
    QString titulo(const QString &tipo)
    {
        const QString tabela = aPagar(tipo) ? "PAGARQ" : "RECARQ";
        db::Query q(&b);
        const QString extra = aPagar(tipo) ? "select count(*) as N from PAGFIC where DC = 'C'"
                                           : "select count(*) as N from RECARQ where ID <> 7011";
        if (!q.Abre(extra, {}))
            return q.LastError();
        const QString linhas = q.FieldByName("N").AsString();
        if (!q.Abre(QString("select VALOR, BAIXA from %1 where ID = ?").arg(tabela), {kTitulo}))
            return q.LastError();
        if (q.IsEmpty())
            return "excluído||" + linhas;
        const QString baixa =
            q.FieldByName("BAIXA").IsNull() ? QString("null") : q.FieldByName("BAIXA").AsDateTime().date().toString("dd/MM");
        return QString("%1|%2|%3").arg(q.FieldByName("VALOR").AsString(), baixa, linhas);
    }

private slots:
    void initTestCase()
    {
        servidor = std::make_unique<FirebirdServer>();
        QVERIFY2(servidor->error().isEmpty(), qPrintable(servidor->error()));
        raiz = std::make_unique<testsupport::TempRoot>();
        qputenv("MARVETTA_SERVER_ROOT", raiz->path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz->file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz->file("terminal1/dovralocal22.fdb"), false),
                 QString());
        banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor->port());
        b.setDatabase(banco);
        QVERIFY2(b.Connect(), qPrintable(b.LastError()));
    }
    void cleanupTestCase()
    {
        b.Disconnect();
        servidor.reset();
        qunsetenv("MARVETTA_SERVER_ROOT");
    }

    // Terminal B changes the value to 90 while A shows the title at 100, and
    // commits before A confirms, or holds the row while A confirms: A writes
    // nothing over B's change, says so, and waits on a held row a few
    // seconds at most (a hold B undoes lets A's settlement, deletion or
    // clearing through).
    void baixaSobreOutroTerminal_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("outro"); // what B does
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("titulo"); // VALOR|BAIXA|rows added, afterwards
        QTest::addColumn<int>("minimo");     // A's wait, in ms
        QTest::addColumn<int>("maximo");
        const QString alterado = "Título alterado em outro terminal: confira e repita";
        const QString emUso = "Título em uso em outro terminal: confira e repita";
        for (const QString tipo : {"pagar", "receber", "varios"}) {
            const QString baixado = tipo == "pagar" ? "100|13/12|1" : "100|13/12|0";
            const QByteArray t = tipo.toLatin1();
            QTest::newRow((t + ": alterado antes").constData()) << tipo << "altera" << alterado << "90|null|0" << 0 << 2500;
            QTest::newRow((t + ": alterado segurando 1 s").constData())
                << tipo << "segura 1 s e confirma" << alterado << "90|null|0" << 900 << 2900;
            QTest::newRow((t + ": desfeito após 1 s").constData())
                << tipo << "segura 1 s e desfaz" << "baixado" << baixado << 900 << 2900;
            QTest::newRow((t + ": segurando 20 s").constData()) << tipo << "segura 20 s" << emUso << "100|null|0" << 2500 << 6000;
        }
        // A payable settled on 11/12 with its "C" row, deleted or cleared.
        for (const QString tipo : {"exclui", "limpa"}) {
            const QString feito = tipo == "exclui" ? "excluído" : "limpo";
            const QString depois = tipo == "exclui" ? "excluído||0" : "100|null|0";
            const QByteArray t = tipo.toLatin1();
            QTest::newRow((t + ": alterado antes").constData()) << tipo << "altera" << alterado << "90|11/12|1" << 0 << 2500;
            QTest::newRow((t + ": alterado segurando 1 s").constData())
                << tipo << "segura 1 s e confirma" << alterado << "90|11/12|1" << 900 << 2900;
            QTest::newRow((t + ": desfeito após 1 s").constData())
                << tipo << "segura 1 s e desfaz" << feito << depois << 900 << 2900;
            QTest::newRow((t + ": segurando 20 s").constData())
                << tipo << "segura 20 s" << emUso << "100|11/12|1" << 2500 << 6000;
        }
    }
    void baixaSobreOutroTerminal()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, outro);
        QFETCH(QString, resposta);
        QFETCH(QString, titulo);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        const QString tabela = aPagar(tipo) ? "PAGARQ" : "RECARQ";
        for (const char *t : {"PAGFIC", "PAGARQ", "RECARQ"})
            QVERIFY2(b.ExecuteDirect(QString("delete from %1").arg(t)), qPrintable(b.LastError()));
        QVERIFY2(b.Execute(QString("insert into %1 (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                                   "values (?, 'NF-7011', 2, 'ALVORADA', '2026-12-01', '2026-12-10', 100)")
                               .arg(tabela),
                           {kTitulo}),
                 qPrintable(b.LastError()));
        if (tipo == "exclui" || tipo == "limpa")
            for (const char *sql : {"update PAGARQ set BAIXA = '2026-12-11' where ID = 7011",
                                    "insert into PAGFIC (ID, DUPLICATA, CODIGO, DATA, VALOR, DC) "
                                    "values (1, 'NF-7011', 2, '2026-12-11', 100, 'C')"})
                QVERIFY2(b.ExecuteDirect(sql), qPrintable(b.LastError()));

        TerminalA a;
        a.tipo = tipo;
        std::barrier<> juntos(2);
        std::thread ta([&] { a.roda(banco, juntos); });
        juntos.arrive_and_wait(); // A has read the title
        const QString muda = QString("update %1 set VALOR = 90 where ID = %2").arg(tabela).arg(kTitulo);
        const QString segura = QString("update %1 set BANCO = 'B' where ID = %2").arg(tabela).arg(kTitulo);
        bool ok = true;
        if (outro == "altera") {
            ok = b.ExecuteDirect(muda);
        } else {
            ok = b.StartTransaction() && b.ExecuteDirect(outro.endsWith("confirma") ? muda : segura);
        }
        juntos.arrive_and_wait(); // A confirms now
        if (outro.startsWith("segura 1 s")) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            ok = ok && (outro.endsWith("confirma") ? b.Commit() : b.Rollback());
        } else if (outro == "segura 20 s") {
            QElapsedTimer relogio;
            relogio.start();
            while (!a.respondeu && relogio.elapsed() < 20000)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ok = b.Rollback() && ok;
        }
        ta.join();
        QVERIFY2(ok, qPrintable(b.LastError()));
        QCOMPARE(a.resposta, resposta);
        QCOMPARE(this->titulo(tipo), titulo);
        QVERIFY2(a.esperou >= minimo && a.esperou < maximo, qPrintable(QString::number(a.esperou)));
    }
};

MARVETTA_REGISTER_TEST(TestBaixaSobreOutroTerminal)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)

#include "tst_pagar_terminais.moc"
