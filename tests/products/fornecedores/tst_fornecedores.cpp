// The supplier registry: its rules on a real database (next codes, codes
// checked again when stored, also against another terminal at the same
// moment) and the screen typed into offscreen.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Transacao.h"
#include "products/fornecedores/Fornecedores.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "products/fornecedores/Unitforne.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_UnitBuscaFor.h"
#include "ui_Unitforne.h"

#include <QAbstractItemModel>
#include <QPushButton>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Rows "id:code" in ID order, a null code as "-".
QString codigosPorId(LojaProdutos &loja)
{
    return loja.valor("select list(ID || ':' || coalesce(CODIGO, '-'), ' ') from (select * from FORNECEDOR order by ID)")
        .toString();
}

bool insere(LojaProdutos &loja, int id, const QString &codigo, const QString &nome)
{
    return loja.sql(QString("insert into FORNECEDOR (ID, CODIGO, NOME) values (%1, %2, %3)")
                        .arg(id)
                        .arg(codigo.isEmpty() ? QString("null") : codigo,
                             nome.isEmpty() ? QString("null") : "'" + nome + "'"));
}

// The generator past the rows a test wrote by hand, as a shop's would be.
bool acertaGerador(LojaProdutos &loja)
{
    return loja.sql("set generator FORNECEDOR to 100");
}

} // namespace

class TestCadastroFornecedor : public QObject {
    Q_OBJECT
    LojaProdutos loja;

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    // "Novo Fornecedor" on the codes stored (in ID order): one above the
    // greatest, whatever the order they were stored in.
    void proximoCodigo_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("novo");
        QTest::newRow("empty table") << QStringList{} << 1;
        QTest::newRow("1, 2 and 5") << QStringList{"1", "2", "5"} << 6;
        QTest::newRow("greatest not last") << QStringList{"5", "1", "2"} << 6;
        QTest::newRow("a row without code") << QStringList{"7", ""} << 8;
        QTest::newRow("only rows without code") << QStringList{"", ""} << 1;
        QTest::newRow("zero") << QStringList{"0"} << 1;
        QTest::newRow("repeated code") << QStringList{"3", "3"} << 4;
    }
    void proximoCodigo()
    {
        QFETCH(QStringList, codigos);
        QFETCH(int, novo);
        for (int i = 0; i < codigos.size(); ++i)
            QVERIFY(insere(loja, i + 1, codigos[i], QString("F%1").arg(i + 1)));
        QVERIFY(acertaGerador(loja));
        CadastroFornecedor c(loja.c());
        QString erro;
        QVERIFY2(c.Abre(&erro), qPrintable(erro));
        QCOMPARE(c.Novo(&erro), CadastroFornecedor::Resultado::Feito);
        // The new row holds its ID from the generator and the code, nothing else.
        const auto linhas = loja.linhas("select * from FORNECEDOR where ID = 101");
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0]["CODIGO"].toInt(), novo);
        QVERIFY(linhas[0]["NOME"].isNull());
        QCOMPARE(c.IdAtual(), 101);
        QCOMPARE(c.CodigoAtual(), std::optional<int>(novo));
        QCOMPARE(c.Lista().RecordCount(), codigos.size() + 1);
        QCOMPARE(c.Lista().FieldByName("ID").AsInteger(), 101);
    }

    // Two terminals pressing "Novo Fornecedor" at the same time, 15 times
    // each: every supplier gets a code of its own, 1 to 30.
    void novoEmDoisTerminais()
    {
        const QString banco = loja.c().database();
        QStringList erros;
        std::mutex trava;
        auto terminal = [&] {
            db::Connection c;
            c.setDatabase(banco);
            if (!c.Connect()) {
                std::lock_guard<std::mutex> l(trava);
                erros << c.LastError();
                return;
            }
            CadastroFornecedor cadastro(c);
            for (int i = 0; i < 15; ++i) {
                QString erro;
                if (cadastro.Novo(&erro) != CadastroFornecedor::Resultado::Feito) {
                    std::lock_guard<std::mutex> l(trava);
                    erros << erro;
                }
            }
        };
        std::thread a(terminal), b(terminal);
        a.join();
        b.join();
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        QCOMPARE(loja.valor("select count(*) from FORNECEDOR").toInt(), 30);
        QCOMPARE(loja.valor("select count(distinct CODIGO) from FORNECEDOR").toInt(), 30);
        QCOMPARE(loja.valor("select max(CODIGO) from FORNECEDOR").toInt(), 30);
    }

    // A code typed by hand is looked up again when it is stored: another
    // terminal took it meanwhile, so the save is refused with the message and
    // nothing is written; the typed changes stay pending.
    void codigoTomadoAntesDeSalvar()
    {
        QVERIFY(insere(loja, 1, "1", "SOL"));
        QVERIFY(acertaGerador(loja));
        CadastroFornecedor c(loja.c());
        QString erro;
        QVERIFY(c.Abre(&erro));
        c.Altera("NOME", "sol nascente");
        QCOMPARE(c.SaiDoCodigo(7, &erro), CadastroFornecedor::SaidaCodigo::NovoCodigo);
        // Leaving the code box dropped the name typed before it.
        QCOMPARE(c.Atual().FieldByName("NOME").AsString(), QString("SOL"));
        c.Altera("NOME", "sol nascente");
        QVERIFY(insere(loja, 50, "7", "OUTRO"));
        QCOMPARE(c.Salva(&erro), CadastroFornecedor::Resultado::CodigoEmUso);
        QCOMPARE(erro, kMsgCodigoFornecedorEmUso);
        QCOMPARE(codigosPorId(loja), QString("1:1 50:7"));
        QCOMPARE(loja.valor("select NOME from FORNECEDOR where ID = 1").toString(), QString("SOL"));
        QVERIFY(c.Alterado());
        QCOMPARE(c.CodigoAtual(), std::optional<int>(7));
        // Another code goes through.
        QCOMPARE(c.SaiDoCodigo(8, &erro), CadastroFornecedor::SaidaCodigo::NovoCodigo);
        c.Altera("NOME", "sol nascente");
        QCOMPARE(c.Salva(&erro), CadastroFornecedor::Resultado::Feito);
        QCOMPARE(codigosPorId(loja), QString("1:8 50:7"));
        QCOMPARE(loja.valor("select NOME from FORNECEDOR where ID = 1").toString(), QString("SOL NASCENTE"));
        QVERIFY(!c.Alterado());
    }

    // The other terminal is still storing the code (its transaction holds
    // the code lock and commits 400 ms later): the save waits for it, meets
    // its commit and refuses the code instead of storing it twice. The same
    // for "Cadastra" and for a new supplier, which takes the next code.
    void codigoDeOutroTerminalAoMesmoTempo_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("depois");
        QTest::newRow("renumbered by hand") << "renumera" << "1:1 60:7";
        QTest::newRow("first supplier by hand") << "cadastra" << "1:1 60:7";
        QTest::newRow("new supplier") << "novo" << "1:1 60:7 101:8";
    }
    void codigoDeOutroTerminalAoMesmoTempo()
    {
        QFETCH(QString, acao);
        QFETCH(QString, depois);
        QVERIFY(insere(loja, 1, "1", "SOL"));
        QVERIFY(acertaGerador(loja));
        CadastroFornecedor c(loja.c());
        QString erro;
        QVERIFY(c.Abre(&erro));
        if (acao == "renumera")
            QCOMPARE(c.SaiDoCodigo(7, &erro), CadastroFornecedor::SaidaCodigo::NovoCodigo);
        std::atomic<bool> segurando{false};
        QString erroOutro;
        const QString banco = loja.c().database();
        std::thread outroTerminal([&] {
            db::Connection o;
            o.setDatabase(banco);
            if (!o.Connect() || !o.StartTransaction() || !o.ExecuteDirect("update GERAID set ID = ID")
                || !o.ExecuteDirect("insert into FORNECEDOR (ID, CODIGO, NOME) values (60, 7, 'OUTRO')")) {
                erroOutro = o.LastError();
                segurando = true;
                return;
            }
            segurando = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (!o.Commit())
                erroOutro = o.LastError();
        });
        while (!segurando)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        CadastroFornecedor::Resultado r;
        if (acao == "renumera")
            r = c.Salva(&erro);
        else if (acao == "cadastra")
            r = c.Cadastra(7, &erro);
        else
            r = c.Novo(&erro);
        outroTerminal.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        if (acao == "novo") {
            QCOMPARE(r, CadastroFornecedor::Resultado::Feito);
        } else {
            QCOMPARE(r, CadastroFornecedor::Resultado::CodigoEmUso);
            QCOMPARE(erro, kMsgCodigoFornecedorEmUso);
        }
        QCOMPARE(codigosPorId(loja), depois);
    }

    // Only the columns changed are written: what another terminal changed
    // in the others meanwhile stays.
    void gravaSoOQueMudou()
    {
        QVERIFY(insere(loja, 1, "1", "SOL"));
        CadastroFornecedor c(loja.c());
        QString erro;
        QVERIFY(c.Abre(&erro));
        c.Altera("FONE", "(11) 2444-1000");
        QVERIFY(loja.sql("update FORNECEDOR set CONTATO = 'CLAUDIO', OPERADOR = 'ANA' where ID = 1"));
        QCOMPARE(c.Salva(&erro), CadastroFornecedor::Resultado::Feito);
        const auto l = loja.linhas("select * from FORNECEDOR");
        QCOMPARE(l[0]["FONE"].toString(), QString("(11) 2444-1000"));
        QCOMPARE(l[0]["CONTATO"].toString(), QString("CLAUDIO"));
        QCOMPARE(l[0]["OPERADOR"].toString(), QString("ANA"));
        QCOMPARE(l[0]["NOME"].toString(), QString("SOL"));
        // Nothing changed: nothing to write.
        c.Altera("NOME", "sol");
        QVERIFY(c.Alterado());
        const qint64 antes = loja.c().Comandos();
        QCOMPARE(c.Salva(&erro), CadastroFornecedor::Resultado::Feito);
        QCOMPARE(loja.c().Comandos(), antes);
        QVERIFY(!c.Alterado());
    }

    // Another terminal deleted the supplier being edited: the save says so.
    void excluidoEmOutroTerminal()
    {
        QVERIFY(insere(loja, 1, "1", "SOL"));
        CadastroFornecedor c(loja.c());
        QString erro;
        QVERIFY(c.Abre(&erro));
        c.Altera("NOME", "lua");
        QVERIFY(loja.sql("delete from FORNECEDOR"));
        QCOMPARE(c.Salva(&erro), CadastroFornecedor::Resultado::Falhou);
        QCOMPARE(erro, kMsgFornecedorExcluido);
        QCOMPARE(loja.valor("select count(*) from FORNECEDOR").toInt(), 0);
    }
};

// ---------------------------------------------------------------------------

class TestForne : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormForne *)>;
    void naTela(const Passo &passos)
    {
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormForne *>(d);
            QVERIFY(f);
            visto = true;
            passos(f);
            f->ui->BitBtn4->click(); // Retornar
        });
        QVERIFY(AbreTela("TFormForne"));
        QVERIFY(visto);
    }
    static QWidget *foco() { return QApplication::focusWidget(); }
    static void digita(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    // Types a code in the code box and leaves it with Enter.
    static void codigo(TFormForne *f, const QString &texto)
    {
        digita(f->ui->DBEdit13, texto);
        QTest::keyClick(f->ui->DBEdit13, Qt::Key_Return);
    }
    static QString nome(TFormForne *f) { return f->ui->DBEdit1->text(); }
    static QString mensagens()
    {
        QStringList t;
        for (const ui::Shown &s : ui::shownLog())
            t << s.text;
        return t.join(" | ");
    }
    void tresFornecedores()
    {
        QVERIFY(insere(loja, 1, "1", "SOL NASCENTE"));
        QVERIFY(insere(loja, 2, "2", "CONFECCOES ALVORADA"));
        QVERIFY(insere(loja, 3, "5", "PADARIA ESTRELA"));
        QVERIFY(acertaGerador(loja));
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    // The ribbon offers both items once the screens are registered; the
    // first opens the registry.
    void itensDaFita()
    {
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.Itens().contains("Cadastro Fornecedor"));
        QVERIFY(w.Itens().contains("Listagem de Fornecedores"));
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<TFormForne *>(d) != nullptr;
            QCOMPARE(d->windowTitle(), QString(".:  Cadastro de Fornecedor  :."));
            d->reject();
        });
        QVERIFY(w.ClicaItem("Cadastro Fornecedor"));
        QVERIFY(visto);
        QVERIFY(TelaExiste("TFormBuscaFor"));
    }

    // An empty table: the fields take nothing until there is a supplier; a
    // code typed asks "Cadastra?"; Sim stores that supplier with an ID from
    // the generator, Não stores nothing.
    void tabelaVazia_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void tabelaVazia()
    {
        QFETCH(bool, sim);
        QVERIFY(acertaGerador(loja));
        naTela([&](TFormForne *f) {
            QCOMPARE(foco(), f->ui->DBEdit13);
            QVERIFY(f->ui->DBEdit1->isReadOnly());
            QCOMPARE(f->ui->cxGrid1DBTableView1->model()->rowCount(), 0);
            ui::queueClick(sim ? "BitBtn1" : "BitBtn2");
            codigo(f, "12");
            if (!sim) {
                QCOMPARE(f->ui->DBEdit13->text(), QString());
                QVERIFY(f->ui->DBEdit1->isReadOnly());
                return;
            }
            QCOMPARE(f->ui->DBEdit13->text(), QString("000012"));
            // The window takes the keys back once the box has gone.
            QTRY_COMPARE(foco(), f->ui->DBEdit1);
            QVERIFY(!f->ui->DBEdit1->isReadOnly());
            QCOMPARE(f->ui->cxGrid1DBTableView1->model()->rowCount(), 1);
            // Enter goes through the fields in order; on "Contato" it saves.
            const QStringList textos{"sol nascente", "rua do comercio, 900", "guarulhos", "sp", "07010-000",
                                     "13.579.246/0001-01", "336.112.457.118", "(11) 2444-1000", "(11) 2444-1001",
                                     "Compras@Sol.com", "WWW.SOL.COM", "claudio"};
            QLineEdit *const campos[] = {f->ui->DBEdit1, f->ui->DBEdit2, f->ui->DBEdit3,  f->ui->DBEdit4,
                                         f->ui->DBEdit5, f->ui->DBEdit6, f->ui->DBEdit7,  f->ui->DBEdit8,
                                         f->ui->DBEdit9, f->ui->DBEdit10, f->ui->DBEdit11, f->ui->DBEdit12};
            for (int i = 0; i < textos.size(); ++i) {
                QCOMPARE(foco(), campos[i]);
                QTest::keyClicks(campos[i], textos[i]);
                QTest::keyClick(campos[i], Qt::Key_Return);
            }
            QVERIFY(!f->Cadastro().Alterado());
            QCOMPARE(f->ui->DBEdit10->text(), QString("compras@sol.com"));
            QCOMPARE(f->ui->DBEdit3->text(), QString("GUARULHOS"));
        });
        QCOMPARE(mensagens(), QString("Fornecedor nao Localizado, Cadastra?"));
        if (!sim) {
            QCOMPARE(loja.valor("select count(*) from FORNECEDOR").toInt(), 0);
            return;
        }
        const auto l = loja.linhas("select * from FORNECEDOR");
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0]["ID"].toInt(), 101);
        QCOMPARE(l[0]["CODIGO"].toInt(), 12);
        QStringList gravado;
        for (const char *c : {"NOME", "ENDERECO", "CIDADE", "ESTADO", "CEP", "CNPJ", "ESTADUAL", "FONE", "FAX", "EMAIL",
                              "PAGINA", "CONTATO"})
            gravado << l[0][c].toString();
        QCOMPARE(gravado.join('|'), QString("SOL NASCENTE|RUA DO COMERCIO, 900|GUARULHOS|SP|07010-000|13.579.246/0001-01|"
                                            "336.112.457.118|(11) 2444-1000|(11) 2444-1001|compras@sol.com|www.sol.com|"
                                            "CLAUDIO"));
        QVERIFY(l[0]["OPERADOR"].isNull());
    }

    // "Novo Fornecedor" shows the new code in the box, which has the focus;
    // the row is stored at once.
    void novoFornecedor()
    {
        QVERIFY(insere(loja, 1, "5", "SOL NASCENTE"));
        QVERIFY(insere(loja, 2, "2", "CONFECCOES ALVORADA"));
        QVERIFY(acertaGerador(loja));
        naTela([&](TFormForne *f) {
            QCOMPARE(nome(f), QString("SOL NASCENTE"));
            f->ui->BitBtn1->click();
            QCOMPARE(f->ui->DBEdit13->text(), QString("000006"));
            QCOMPARE(nome(f), QString());
            QCOMPARE(foco(), f->ui->DBEdit13);
            QCOMPARE(f->ui->cxGrid1DBTableView1->currentIndex().row(), 2);
            // Enter leaves the box on the new supplier's own code.
            QTest::keyClick(f->ui->DBEdit13, Qt::Key_Return);
            QCOMPARE(foco(), f->ui->DBEdit1);
            QTest::keyClicks(f->ui->DBEdit1, "padaria d'oeste");
            f->ui->BitBtn5->click();
        });
        QCOMPARE(codigosPorId(loja), QString("1:5 2:2 101:6"));
        QCOMPARE(loja.valor("select NOME from FORNECEDOR where ID = 101").toString(), QString("PADARIA D'OESTE"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    // Leaving the code box with a code: another supplier's shows it and drops
    // what was typed; an unused one renumbers the supplier shown once saved;
    // its own changes nothing and keeps what was typed.
    void saidaDoCodigo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("caixa");  // the code box afterwards
        QTest::addColumn<QString>("mostra"); // the name shown afterwards
        QTest::addColumn<QString>("depois"); // FORNECEDOR after saving, "id:code"
        QTest::addColumn<QString>("nome1");  // supplier 1's name after saving
        QTest::newRow("another supplier's code") << "5" << "000005" << "PADARIA ESTRELA" << "1:1 2:2 3:5"
                                                 << "SOL NASCENTE";
        QTest::newRow("with its zeros") << "000002" << "000002" << "CONFECCOES ALVORADA" << "1:1 2:2 3:5"
                                        << "SOL NASCENTE";
        QTest::newRow("unused code renumbers") << "9" << "000009" << "SOL NASCENTE" << "1:9 2:2 3:5" << "SOL NASCENTE";
        QTest::newRow("its own code") << "1" << "000001" << "LUA CHEIA" << "1:1 2:2 3:5" << "LUA CHEIA";
        QTest::newRow("blank box") << "" << "" << "LUA CHEIA" << "1:1 2:2 3:5" << "LUA CHEIA";
        QTest::newRow("letters are not typed") << "a9b" << "000009" << "SOL NASCENTE" << "1:9 2:2 3:5"
                                               << "SOL NASCENTE";
    }
    void saidaDoCodigo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, caixa);
        QFETCH(QString, mostra);
        QFETCH(QString, depois);
        QFETCH(QString, nome1);
        tresFornecedores();
        naTela([&](TFormForne *f) {
            QCOMPARE(f->ui->DBEdit13->text(), QString("000001"));
            digita(f->ui->DBEdit1, "lua cheia");
            QVERIFY(f->Cadastro().Alterado());
            codigo(f, digitado);
            QCOMPARE(f->ui->DBEdit13->text(), caixa);
            QCOMPARE(nome(f), mostra);
            f->ui->BitBtn5->click();
        });
        QCOMPARE(codigosPorId(loja), depois);
        QCOMPARE(loja.valor("select NOME from FORNECEDOR where ID = 1").toString(), nome1);
        QVERIFY(ui::shownLog().isEmpty());
    }

    // A code typed and not left yet is taken before a button acts: the
    // save stores the new code, "Novo Fornecedor" first moves to the
    // supplier typed.
    void codigoAindaNaCaixa()
    {
        tresFornecedores();
        naTela([&](TFormForne *f) {
            digita(f->ui->DBEdit13, "7");
            QCOMPARE(foco(), f->ui->DBEdit13);
            f->ui->BitBtn5->click();
            QCOMPARE(f->ui->DBEdit13->text(), QString("000007"));
            QVERIFY(!f->Cadastro().Alterado());
            digita(f->ui->DBEdit13, "2");
            f->ui->Proximo->click();
            QCOMPARE(nome(f), QString("PADARIA ESTRELA"));
        });
        QCOMPARE(codigosPorId(loja), QString("1:7 2:2 3:5"));
    }

    // The navigator and the grid move in ID order and save what was typed
    // before moving.
    void navegacao()
    {
        tresFornecedores();
        naTela([&](TFormForne *f) {
            QCOMPARE(nome(f), QString("SOL NASCENTE"));
            f->ui->Ultimo->click();
            QCOMPARE(nome(f), QString("PADARIA ESTRELA"));
            QCOMPARE(f->ui->DBEdit13->text(), QString("000005"));
            f->ui->Proximo->click();
            QCOMPARE(nome(f), QString("PADARIA ESTRELA"));
            f->ui->Anterior->click();
            QCOMPARE(nome(f), QString("CONFECCOES ALVORADA"));
            digita(f->ui->DBEdit12, "lucia");
            f->ui->Primeiro->click();
            QCOMPARE(nome(f), QString("SOL NASCENTE"));
            QCOMPARE(f->ui->DBEdit12->text(), QString());
            QCOMPARE(loja.valor("select CONTATO from FORNECEDOR where ID = 2").toString(), QString("LUCIA"));
            // The grid shows the change and moves too.
            QAbstractItemModel *m = f->ui->cxGrid1DBTableView1->model();
            QCOMPARE(m->index(1, 3).data().toString(), QString("LUCIA"));
            digita(f->ui->DBEdit8, "3333-4444");
            f->ui->cxGrid1DBTableView1->setCurrentIndex(m->index(2, 1));
            QCOMPARE(nome(f), QString("PADARIA ESTRELA"));
            QCOMPARE(m->index(0, 2).data().toString(), QString("3333-4444"));
        });
        QCOMPARE(loja.valor("select FONE from FORNECEDOR where ID = 1").toString(), QString("3333-4444"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    // A save the database refuses is shown; the screen keeps what was typed
    // and does not move off the supplier.
    void gravacaoRecusada()
    {
        tresFornecedores();
        QVERIFY(loja.sql("create exception SEM_FORNECEDOR 'fornecedores bloqueados'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA for FORNECEDOR before update as begin exception SEM_FORNECEDOR; end"));
        naTela([&](TFormForne *f) {
            digita(f->ui->DBEdit1, "lua cheia");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn5->click();
            QCOMPARE(nome(f), QString("LUA CHEIA"));
            QVERIFY(f->Cadastro().Alterado());
            ui::queueClick("BitBtn1");
            f->ui->Proximo->click();
            QCOMPARE(nome(f), QString("LUA CHEIA"));
            QCOMPARE(f->ui->DBEdit13->text(), QString("000001"));
            QCOMPARE(f->ui->cxGrid1DBTableView1->currentIndex().row(), 0);
            ui::queueClick("BitBtn1");
            f->ui->cxGrid1DBTableView1->setCurrentIndex(f->ui->cxGrid1DBTableView1->model()->index(2, 0));
            QCOMPARE(nome(f), QString("LUA CHEIA"));
            QCOMPARE(f->ui->cxGrid1DBTableView1->currentIndex().row(), 0);
        });
        QCOMPARE(ui::shownLog().size(), 3);
        for (const ui::Shown &s : ui::shownLog()) {
            QCOMPARE(s.title, QString("ATENÇÃO"));
            QVERIFY2(s.text.contains("fornecedores bloqueados"), qPrintable(s.text));
        }
        QCOMPARE(loja.valor("select NOME from FORNECEDOR where ID = 1").toString(), QString("SOL NASCENTE"));
    }

    // A code another supplier took while this one was being renumbered.
    void codigoEmUsoNaTela()
    {
        tresFornecedores();
        naTela([&](TFormForne *f) {
            codigo(f, "8");
            QVERIFY(insere(loja, 40, "8", "OUTRO TERMINAL"));
            ui::queueClick("BitBtn1");
            f->ui->BitBtn5->click();
            QCOMPARE(f->ui->DBEdit13->text(), QString("000008"));
            QVERIFY(f->Cadastro().Alterado());
        });
        QCOMPARE(mensagens(), kMsgCodigoFornecedorEmUso);
        QCOMPARE(codigosPorId(loja), QString("1:1 2:2 3:5 40:8"));
    }

    // "Exluir" asks first; products keep the code of the supplier gone.
    void exclui()
    {
        tresFornecedores();
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, FORNECEDOR) values (1, '000001', 'SABAO', 2)"));
        naTela([&](TFormForne *f) {
            f->ui->Proximo->click();
            ui::queueClick("BitBtn2"); // Não
            f->ui->BitBtn3->click();
            QCOMPARE(nome(f), QString("CONFECCOES ALVORADA"));
            ui::queueClick("BitBtn1"); // Sim
            f->ui->BitBtn3->click();
            QCOMPARE(nome(f), QString("PADARIA ESTRELA"));
            QCOMPARE(f->ui->cxGrid1DBTableView1->model()->rowCount(), 2);
            QCOMPARE(f->ui->cxGrid1DBTableView1->currentIndex().row(), 1);
            ui::queueClick("BitBtn1");
            f->ui->BitBtn3->click();
            QCOMPARE(nome(f), QString("SOL NASCENTE"));
            ui::queueClick("BitBtn1");
            f->ui->BitBtn3->click();
            QCOMPARE(nome(f), QString());
            QCOMPARE(f->ui->DBEdit13->text(), QString());
            // Nothing left to delete: no question.
            f->ui->BitBtn3->click();
        });
        QCOMPARE(ui::shownLog().size(), 4);
        QCOMPARE(ui::shownLog().at(0).text, QString("Deseja Excluir Este Registro ?"));
        QCOMPARE(loja.valor("select count(*) from FORNECEDOR").toInt(), 0);
        QCOMPARE(loja.valor("select FORNECEDOR from PRODUTOS").toInt(), 2);
    }

    // A delete the database refuses is shown and the supplier stays, on the
    // screen and in the table.
    void exclusaoRecusada()
    {
        tresFornecedores();
        QVERIFY(loja.sql("create exception SEM_EXCLUSAO 'fornecedor em uso'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA for FORNECEDOR before delete as begin exception SEM_EXCLUSAO; end"));
        naTela([&](TFormForne *f) {
            ui::queueClick("BitBtn1"); // Sim
            ui::queueClick("BitBtn1"); // the refusal's Ok
            f->ui->BitBtn3->click();
            QCOMPARE(nome(f), QString("SOL NASCENTE"));
            QCOMPARE(f->ui->cxGrid1DBTableView1->model()->rowCount(), 3);
        });
        QCOMPARE(ui::shownLog().size(), 2);
        QVERIFY2(ui::shownLog().at(1).text.contains("fornecedor em uso"), qPrintable(ui::shownLog().at(1).text));
        QCOMPARE(codigosPorId(loja), QString("1:1 2:2 3:5"));
    }

    // "Pesquisa" opens the picker and shows the supplier chosen there,
    // saving what was typed first; a picker closed on an empty list leaves
    // the screen as it was.
    void pesquisa()
    {
        tresFornecedores();
        naTela([&](TFormForne *f) {
            digita(f->ui->DBEdit12, "ana");
            ui::queueHandler([](QDialog *d) {
                auto *b = qobject_cast<TFormBuscaFor *>(d);
                QVERIFY(b);
                QTest::keyClicks(b->ui->Edit1, "estrela");
                QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
            });
            f->ui->BitBtn2->click();
            QCOMPARE(nome(f), QString("PADARIA ESTRELA"));
            QCOMPARE(f->ui->DBEdit13->text(), QString("000005"));
            QString escolha = "LIXO";
            ui::queueHandler([&escolha](QDialog *d) {
                auto *b = qobject_cast<TFormBuscaFor *>(d);
                QTest::keyClicks(b->ui->Edit1, "nada assim");
                QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
                escolha = b->Escolha();
            });
            f->ui->BitBtn2->click();
            QCOMPARE(escolha, QString());
            QCOMPARE(nome(f), QString("PADARIA ESTRELA"));
        });
        QCOMPARE(loja.valor("select CONTATO from FORNECEDOR where ID = 1").toString(), QString("ANA"));
    }

    // "Retornar" drops what was not saved.
    void retornarDescarta()
    {
        tresFornecedores();
        naTela([&](TFormForne *f) { digita(f->ui->DBEdit1, "lua cheia"); });
        QCOMPARE(loja.valor("select NOME from FORNECEDOR where ID = 1").toString(), QString("SOL NASCENTE"));
    }
};

MARVETTA_REGISTER_TEST(TestCadastroFornecedor)
MARVETTA_REGISTER_TEST(TestForne)
#include "tst_fornecedores.moc"
