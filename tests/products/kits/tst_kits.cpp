// The kit screen, its component editor, picker, help text and both reports,
// typed into offscreen over the demo shop: what each action stores, the
// refusals that store nothing, the errors Firebird gives shown, a deletion
// that lands whole or not at all.
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/regional/ValorDigitado.h"
#include "products/kits/Kits.h"
#include "products/kits/UnitAjuCom.h"
#include "products/kits/UnitKit.h"
#include "products/kits/UnitKitItens.h"
#include "products/kits/UnitVerKits.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/kits/ApoioKits.h"
#include "tests/support/Leitores.h"
#include "ui_UnitAjuCom.h"
#include "ui_UnitKit.h"
#include "ui_UnitKitItens.h"
#include "ui_UnitVerKits.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace apoiokits;

namespace {

// The components of a kit as "product xquantity" in the order stored.
QString componentes(LojaProdutos &loja, const QString &kit)
{
    // A kit without components gives an empty string, which compares equal to QString() in the
    // tests.
    QStringList l;
    for (const QVariantMap &r : loja.linhas("select CODPROD, QUANT from KITPROD where CODIGO = '" + kit + "' order by ID"))
        l << r["CODPROD"].toString() + " x" + regional::floatToStr(r["QUANT"].toDouble());
    return l.join(", ");
}

// Puts the whole KITMASTER table in one string, "code|name|price" in code order, so a single
// comparison catches a missing, extra or altered kit. Prices get two decimals: 89.9 reads as
// 89,90.
QString kits(LojaProdutos &loja)
{
    QStringList l;
    for (const QVariantMap &r : loja.linhas("select CODIGO, NOME, VALOT from KITMASTER order by CODIGO"))
        l << r["CODIGO"].toString() + "|" + r["NOME"].toString() + "|" + regional::formatFloat(u"0.00", r["VALOT"].toDouble());
    return l.join(", ");
}

} // namespace

// Drives the kit screen as a user would and then checks the tables, so each test covers both what
// is shown and what is stored. naTela() opens the screen from the main window, naComposicao()
// opens the component editor from inside it, and relatorio() turns a report preview into text. All
// three queue a handler before the click that opens the dialog, and tests queue the answers to
// message boxes the same way, in the order the boxes will appear. init() opens the demo shop
// before each test with its generators at a known value, and the clock stays fixed for the whole
// class.
class TestKit : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormKit *)>;
    // The kit screen from the ribbon, given to `passos`, then "Retorno".
    void naTela(const Passo &passos)
    {
        // Stays false if the menu item opens nothing; without it the steps would be skipped and
        // the test would still pass.
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormKit *>(d);
            QVERIFY(f);
            visto = true;
            // A check that fails inside the steps returns from the steps only, so the handler
            // still goes on to close the screen and the test doesn't hang on it.
            passos(f);
            // Some tests close the screen themselves, through its menu or with a blank code, so
            // "Retorno" is clicked only if it is still open.
            if (f->isVisible())
                f->ui->BitBtn3->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Kits Composição"));
        QVERIFY(visto);
    }
    using PassoItens = std::function<void(TFormKitItens *)>;
    // Called from inside the steps of naTela(), while the kit screen is open. The steps leave the
    // editor open, because BitBtn2 is clicked here to close it.
    void naComposicao(TFormKit *f, const PassoItens &passos)
    {
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *k = qobject_cast<TFormKitItens *>(d);
            QVERIFY(k);
            visto = true;
            passos(k);
            k->ui->BitBtn2->click();
        });
        f->ui->BitBtn5->click();
        QVERIFY(visto);
    }

    // A PDF of the report its menu item previews, as its pages' text.
    QStringList relatorio(TFormKit *f, QAction *item)
    {
        const QString pdf = loja.root->file("kits.pdf");
        // The file name is the same for each report, so an earlier PDF is removed lest it be read
        // as the new one.
        QFile::remove(pdf);
        bool previa = false;
        ui::queueHandler([&](QDialog *v) {
            auto *vis = qobject_cast<report::Visualizador *>(v);
            QVERIFY(vis);
            previa = true;
            const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
            QVERIFY2(r.ok, qPrintable(r.erro));
            v->accept();
        });
        item->trigger();
        // An empty list tells the caller that no preview opened; its check for one page then
        // fails.
        if (!previa)
            return {};
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        // QVERIFY expands to a plain return, which a function with a result can't contain, so a
        // reading error is logged and the caller's checks on the text fail instead.
        if (!erro.isEmpty())
            qWarning() << erro;
        return paginas;
    }

private slots:
    void initTestCase()
    {
        // The demo model is prepared once for the class; an empty string means that it worked,
        // other text is the error.
        QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString());
        // The technical sheet prints this date, and fichaTecnica() looks for it as 14/03/25.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        // Tests insert, alter and delete rows freely, so each one starts by opening the demo data
        // again.
        loja.abre(lojateste::Dados::Demo);
        // The first kit stored by the screen gets ID 101. Rows the tests insert by hand use low
        // IDs such as 2, 3 or 50 and can't collide with it.
        QVERIFY(loja.sql("set generator KITMASTER to 100"));
        QVERIFY(loja.sql("set generator KITPROD to 100"));
    }
    void cleanup() { loja.fecha(); }

    // The screen as it opens: its captions, menus and the demo's one kit.
    void abertura()
    {
        naTela([&](TFormKit *f) {
            QCOMPARE(f->windowTitle(), QString(".: Composição de Custo :."));
            QCOMPARE(f->ui->Label4->text(), QString("Composição de Produtos"));
            QCOMPARE(f->ui->BitBtn5->text(), QString("Visualizar\nAlterar\nComposição"));
            // Each menu is flattened to "title: item, item", with "-" for a separator, so order
            // and grouping are compared together.
            QStringList menus;
            for (QAction *a : f->MainMenu1->actions()) {
                QStringList itens;
                for (QAction *i : a->menu()->actions())
                    itens << (i->isSeparator() ? QString("-") : i->text());
                menus << a->text() + ": " + itens.join(", ");
            }
            QCOMPARE(menus, (QStringList{"&1-Manutenção: &A-Visualizar Arquivos, -, &Z-Sair do Kits",
                                         "&2-Relatórios: &A-Relatorios dos Kits, &B-Imprimir Composição",
                                         "&3-Ajuda: &A-Como utilizar os Kits", "&4-Sair: &Z-Sair do Kits"}));
            const QAbstractItemModel *m = f->ui->DBGrid1->model();
            QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("VALOR         ."));
            QCOMPARE(m->rowCount(), 1);
            QCOMPARE(f->ui->DBEdit1->text(), QString("CAFE01"));
            QCOMPARE(f->ui->DBEdit2->text(), QString("KIT CAFÉ DA MANHÃ"));
            QCOMPARE(f->ui->DBEdit3->text(), QString("21,90"));
            // The box for a new code appears only while a new kit is being started.
            QVERIFY(!f->ui->Edit1->isVisible());
            // "&Z-Sair do Kits" closes.
            f->SairdoKits2->trigger();
            QVERIFY(!f->isVisible());
        });
    }

    // A new kit typed in: stored in capitals with its ID from the generator,
    // shown and current.
    void novo()
    {
        naTela([&](TFormKit *f) {
            // Typed in small letters and with one decimal, so the checks below see both the
            // capitals and the price redisplayed as 89,90.
            novoKit(f, "cesta01", "cesta de natal", "89,9");
            QCOMPARE(f->ui->DBEdit1->text(), QString("CESTA01"));
            QCOMPARE(f->ui->DBEdit3->text(), QString("89,90"));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 2);
            // CESTA01 sorts after CAFE01, so the new kit is on row 1, and it is the selected one.
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 1);
            // An empty CodigoNovo() means that no unsaved kit is pending any longer.
            QCOMPARE(f->CodigoNovo(), QString());
        });
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(kits(loja), QString("CAFE01|KIT CAFÉ DA MANHÃ|21,90, CESTA01|CESTA DE NATAL|89,90"));
        // The generator was set to 100 in init(), so the next value is 101.
        QCOMPARE(loja.valor("select ID from KITMASTER where CODIGO = 'CESTA01'").toInt(), 101);
    }

    // Codes refused on leaving the field, with the message, storing nothing;
    // the field takes the focus back.
    void codigosRecusados_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        // The stored code is CAFE01: small letters, and in the next row blanks too, must be
        // normalised before the comparison or the duplicate would get through.
        QTest::newRow("in use") << "cafe01" << MsgCodigoKit(kMsgCodigoKitExiste);
        QTest::newRow("in use, blanks around") << " CAFE01 " << MsgCodigoKit(kMsgCodigoKitExiste);
    }
    void codigosRecusados()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        naTela([&](TFormKit *f) {
            // Queued ahead of the typing because the message opens in the middle of novoKit(),
            // when the code is left.
            ui::queueClick("BitBtn1");
            novoKit(f, codigo, "outro", "1");
            // The focus may come back only after the event loop has run, so the check retries
            // instead of looking once.
            QTRY_COMPARE(foco(), f->ui->Edit1);
            QVERIFY(f->ui->Edit1->isVisible());
            // The refused code wasn't taken as a pending kit, so "Confirma" has nothing to store.
            QCOMPARE(f->CodigoNovo(), QString());
        });
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(loja.valor("select count(*) from KITMASTER").toInt(), 1);
    }

    // A code never passes the column's 10 characters: the field takes no
    // more, and a longer one reaching the registry is refused whole.
    void codigoLongo()
    {
        naTela([&](TFormKit *f) {
            // Twelve characters are typed and the field keeps the first ten.
            novoKit(f, "ABCDEFGHIJKL", "longo", "1");
            QCOMPARE(f->ui->DBEdit1->text(), QString("ABCDEFGHIJ"));
        });
        // IDs above 100 come from the generator, so the demo's kit is left out; a second stored
        // kit would show up in the list after a comma.
        QCOMPARE(loja.valor("select list(CODIGO) from KITMASTER where ID > 100").toString(), QString("ABCDEFGHIJ"));
        // Salva() is called directly to get past the field's own limit with 11 characters. The
        // code must be refused, not cut to ten, since a cut code would be stored as a different
        // kit.
        CadastroKits c(loja.c());
        QString erro;
        QVERIFY(c.Recarrega(&erro));
        QCOMPARE(c.Salva("ABCDEFGHIJK", "X", "1", &erro), CadastroKits::Resultado::CodigoLongo);
        QCOMPARE(erro, MsgCodigoKit(kMsgCodigoKitLongo));
        // The demo's kit and ABCDEFGHIJ; the refused one added no row.
        QCOMPARE(loja.valor("select count(*) from KITMASTER").toInt(), 2);
    }

    // A blank code closes the screen; nothing is stored.
    void codigoEmBranco()
    {
        naTela([&](TFormKit *f) {
            f->ui->BitBtn1->click();
            // Blanks are typed so that the box isn't literally empty: the code counts as blank
            // after trimming.
            QTest::keyClicks(f->ui->Edit1, "   ");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(loja.valor("select count(*) from KITMASTER").toInt(), 1);
    }

    // Another terminal stores the code between the check on leaving the
    // field and "Confirma": the code is refused then, stored once.
    void codigoTomadoAntesDeConfirmar()
    {
        CadastroKits c(loja.c());
        QString erro, codigo;
        QVERIFY(c.Recarrega(&erro));
        // ConfereNovo() finds the code free and hands it back in `codigo`, which is what Salva()
        // receives below.
        QCOMPARE(c.ConfereNovo("festa", &codigo, &erro), CadastroKits::Resultado::Feito);
        // The insert goes through a second connection, after Recarrega() and ConfereNovo().
        // Salva() can't rely on what either of them saw and has to detect the duplicate by itself.
        QVERIFY(lojateste::Executa(loja.outroTerminal(), "insert into KITMASTER (ID, CODIGO, NOME) values (50, 'FESTA', 'OUTRO')"));
        QCOMPARE(c.Salva(codigo, "minha festa", "10", &erro), CadastroKits::Resultado::CodigoExiste);
        QCOMPARE(erro, MsgCodigoKit(kMsgCodigoKitExiste));
        QCOMPARE(loja.valor("select count(*) from KITMASTER where CODIGO = 'FESTA'").toInt(), 1);
    }

    // A value with "R$" or letters stores nothing, says so and keeps what was
    // typed; corrected, it goes through. The same for a kit being edited.
    void valorInvalido_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("R$") << "R$ 45,50";
        QTest::newRow("letters") << "quarenta";
    }
    void valorInvalido()
    {
        QFETCH(QString, valor);
        naTela([&](TFormKit *f) {
            // Answers the single message this attempt raises; the edit further down queues its
            // own.
            ui::queueClick("BitBtn1");
            novoKit(f, "festa", "kit festa", valor);
            // The kit is still pending after the refusal, so the user corrects the value without
            // typing the code and name again.
            QCOMPARE(f->CodigoNovo(), QString("FESTA"));
            QCOMPARE(f->ui->DBEdit2->text(), QString("KIT FESTA"));
            // The refused text is shown exactly as typed, not reformatted or cleared.
            QCOMPARE(f->ui->DBEdit3->text(), valor);
            QTRY_COMPARE(foco(), f->ui->DBEdit3);
            QCOMPARE(loja.valor("select count(*) from KITMASTER").toInt(), 1);
            digita(f->ui->DBEdit3, "45,5");
            // Still "45,5" here: the two decimals come only once the kit is stored.
            QCOMPARE(f->ui->DBEdit3->text(), QString("45,5"));
            f->ui->BitBtn4->click();
            // The demo's kit, edited with a bad value: left as it was.
            f->ui->SpeedButton1->click();
            QCOMPARE(f->ui->DBEdit1->text(), QString("CAFE01"));
            digita(f->ui->DBEdit2, "cafe completo");
            // Queued before the value is typed, so the answer is ready whether the message comes
            // on leaving the field or on "Confirma".
            ui::queueClick("BitBtn1");
            digita(f->ui->DBEdit3, valor);
            f->ui->BitBtn4->click();
        });
        // The list holds the same message twice, once for the new kit and once for the edited one.
        QCOMPARE(mensagens(), QStringList(2, quantia::MsgNaoNumero(kCampoValorKit, valor)));
        // The edited name isn't stored either: a bad value holds back the whole record, not just
        // the price.
        QCOMPARE(kits(loja), QString("CAFE01|KIT CAFÉ DA MANHÃ|21,90, FESTA|KIT FESTA|45,50"));
    }

    // An existing kit: name and value changed, its code never.
    void altera()
    {
        // The screen opens on CAFE01, the demo's only kit, so no selection is needed before
        // editing.
        naTela([&](TFormKit *f) {
            digita(f->ui->DBEdit2, "cafe completo");
            digita(f->ui->DBEdit3, "23,5");
            f->ui->BitBtn4->click();
            QCOMPARE(f->ui->DBEdit2->text(), QString("CAFE COMPLETO"));
            QCOMPARE(f->ui->DBEdit3->text(), QString("23,50"));
        });
        QCOMPARE(kits(loja), QString("CAFE01|CAFE COMPLETO|23,50"));
    }

    // Firebird refusing the kit: its text shown, nothing stored, the typed
    // kit still on the screen.
    void erroAoGravar()
    {
        // The refusal is made in the database itself, so the screen's own checks pass and the
        // error comes from the write. The trigger covers both insert and update because the test
        // tries a new kit and then an existing one.
        QVERIFY(loja.sql("create exception KIT_RECUSADO 'kit recusado pela loja'"));
        QVERIFY(loja.sql("create trigger KIT_RECUSA for KITMASTER before insert or update as begin "
                         "if (new.NOME starting with 'PROIBIDO') then exception KIT_RECUSADO; end"));
        naTela([&](TFormKit *f) {
            ui::queueClick("BitBtn1");
            // Typed in small letters, yet the trigger's test for PROIBIDO matches, because the
            // name reaches the table in capitals.
            novoKit(f, "festa", "proibido", "10");
            QCOMPARE(f->CodigoNovo(), QString("FESTA"));
            QCOMPARE(f->ui->DBEdit2->text(), QString("PROIBIDO"));
            ui::queueClick("BitBtn1");
            // Leaves the pending kit for the first stored one. Only two messages are expected in
            // all, so this move must raise none.
            f->ui->SpeedButton1->click();
            digita(f->ui->DBEdit2, "proibido tambem");
            f->ui->BitBtn4->click();
        });
        const QStringList m = mensagens();
        QCOMPARE(m.size(), 2);
        // Firebird surrounds an exception's text with lines of its own, so the message is searched
        // for the text, not compared whole.
        for (const QString &t : m)
            QVERIFY2(t.contains("kit recusado pela loja"), qPrintable(t));
        QCOMPARE(kits(loja), QString("CAFE01|KIT CAFÉ DA MANHÃ|21,90"));
    }

    // "Excluir": the kit and its components go together; "Não" keeps both;
    // a refusal half-way keeps both too, with Firebird's text shown.
    void exclui_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("falha");
        // BitBtn1 is the "Sim" button of the question and BitBtn2 the "Não"; the second column
        // makes the database refuse to delete components.
        QTest::newRow("Sim") << "BitBtn1" << false;
        QTest::newRow("Não") << "BitBtn2" << false;
        QTest::newRow("Sim, components refused") << "BitBtn1" << true;
    }
    void exclui()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, falha);
        // ZZ01 sorts after CAFE01, so there is a kit to move up once CAFE01 is gone.
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'ZZ01', 'ULTIMO', 5)"));
        if (falha) {
            QVERIFY(loja.sql("create exception KIT_PRESO 'componente preso'"));
            // The trigger sits on the components table, so it stops the deletion between the two
            // tables. If the kit's row were committed separately, it would be missing below while
            // its components remained.
            QVERIFY(loja.sql("create trigger KITPROD_PRESO for KITPROD before delete as begin "
                             "exception KIT_PRESO; end"));
        }
        naTela([&](TFormKit *f) {
            QCOMPARE(f->ui->DBEdit1->text(), QString("CAFE01"));
            // With the refusal two boxes appear: the question first, then Firebird's error, which
            // gets the second click.
            ui::queueClick(resposta);
            if (falha)
                ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            // The kit that took its place.
            QCOMPARE(f->ui->DBEdit1->text(), QString(resposta == "BitBtn1" && !falha ? "ZZ01" : "CAFE01"));
        });
        const QStringList m = mensagens();
        // value(0) gives an empty string on an empty list, so a missing message fails the
        // comparison instead of stopping the program as m[0] could.
        QCOMPARE(m.value(0), kMsgExcluiRegistroKit);
        QCOMPARE(m.size(), falha ? 2 : 1);
        if (falha)
            QVERIFY2(m[1].contains("componente preso"), qPrintable(m[1]));
        // The deletion takes effect only with "Sim" and no trigger; in the other two cases both
        // tables must be as before.
        const bool foi = resposta == "BitBtn1" && !falha;
        QCOMPARE(loja.valor("select count(*) from KITMASTER where CODIGO = 'CAFE01'").toInt(), foi ? 0 : 1);
        QCOMPARE(componentes(loja, "CAFE01"), QString(foi ? "" : "000004 x1, 000001 x1"));
    }

    // "Excluir" while a new kit is on the screen (its code still in its box,
    // or taken with Enter and its name typed): "Sim" gives the new kit up and
    // the stored kit behind it comes back with its components; "Não" keeps the
    // new kit as typed, and "Confirma" then stores it.
    void excluiKitNovo_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("depois");
        // The last column is the whole KITMASTER expected afterwards: with "Sim" just the demo's
        // kit, with "Não" the new one as well.
        QTest::newRow("code taken, Sim") << true << "BitBtn1" << "CAFE01|KIT CAFÉ DA MANHÃ|21,90";
        QTest::newRow("code in its box, Sim") << false << "BitBtn1" << "CAFE01|KIT CAFÉ DA MANHÃ|21,90";
        QTest::newRow("code taken, Não")
            << true << "BitBtn2" << "CAFE01|KIT CAFÉ DA MANHÃ|21,90, NOVO1|KIT NOVO|12,00";
    }
    void excluiKitNovo()
    {
        QFETCH(bool, enter);
        QFETCH(QString, resposta);
        QFETCH(QString, depois);
        naTela([&](TFormKit *f) {
            QCOMPARE(f->ui->DBEdit1->text(), QString("CAFE01"));
            f->ui->BitBtn1->click();
            QTest::keyClicks(f->ui->Edit1, "novo1");
            // Without Enter the code is still plain text in Edit1 and hasn't been taken as a new
            // kit, which is a separate state for "Excluir" to undo.
            if (enter) {
                QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
                QCOMPARE(f->CodigoNovo(), QString("NOVO1"));
                QTest::keyClicks(f->ui->DBEdit2, "kit novo");
                QTest::keyClicks(f->ui->DBEdit3, "12");
            }
            ui::queueClick(resposta);
            f->ui->BitBtn2->click();
            // "Sim" has to clear both traces of the new kit, the pending code and the code box,
            // and show CAFE01 again. The list still has one row because nothing stored was
            // deleted.
            if (resposta == "BitBtn1") {
                QCOMPARE(f->CodigoNovo(), QString());
                QVERIFY(!f->ui->Edit1->isVisible());
                QCOMPARE(f->ui->DBEdit1->text(), QString("CAFE01"));
                QCOMPARE(f->ui->DBEdit2->text(), QString("KIT CAFÉ DA MANHÃ"));
                QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 1);
            } else {
                QCOMPARE(f->CodigoNovo(), QString("NOVO1"));
                QCOMPARE(f->ui->DBEdit1->text(), QString("NOVO1"));
                QCOMPARE(f->ui->DBEdit2->text(), QString("KIT NOVO"));
                // Name and price weren't typed again, so storing 12,00 proves that the refused
                // deletion kept them.
                f->ui->BitBtn4->click();
            }
        });
        QCOMPARE(mensagens(), QStringList{kMsgExcluiRegistroKit});
        QCOMPARE(kits(loja), depois);
        // The danger here is a deletion that falls on the stored kit behind the new one; its
        // components show that it didn't.
        QCOMPARE(componentes(loja, "CAFE01"), QString("000004 x1, 000001 x1"));
    }

    // The four buttons walk the kits in code order; there is nothing before
    // the first nor after the last. A click in the list makes a kit current.
    void navegacao()
    {
        // Together with the demo's kit the code order becomes AAA, CAFE01, ZZZ.
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'AAA', 'PRIMEIRO', 1)"));
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (3, 'ZZZ', 'ULTIMO', 3)"));
        naTela([&](TFormKit *f) {
            QStringList vistos;
            // Clicks a button and notes the code then shown, so the whole walk is compared as one
            // list.
            auto passo = [&](QAbstractButton *b) {
                b->click();
                vistos << f->ui->DBEdit1->text();
            };
            // The screen starts on AAA. Previous stays on AAA, three nexts give CAFE01, ZZZ and
            // ZZZ again, then first gives AAA, last ZZZ and previous CAFE01.
            passo(f->ui->SpeedButton2);
            passo(f->ui->SpeedButton3);
            passo(f->ui->SpeedButton3);
            passo(f->ui->SpeedButton3);
            passo(f->ui->SpeedButton1);
            passo(f->ui->SpeedButton4);
            passo(f->ui->SpeedButton2);
            QCOMPARE(vistos, (QStringList{"AAA", "CAFE01", "ZZZ", "ZZZ", "AAA", "ZZZ", "CAFE01"}));
            const QModelIndex primeira = f->ui->DBGrid1->model()->index(0, 1);
            // visualRect() is in the coordinates of the viewport, so the click is sent there and
            // not to the table itself.
            QTest::mouseClick(f->ui->DBGrid1->viewport(), Qt::LeftButton, {},
                              f->ui->DBGrid1->visualRect(primeira).center());
            QCOMPARE(f->ui->DBEdit2->text(), QString("PRIMEIRO"));
        });
    }

    // "&A-Visualizar Arquivos": the kit chosen in the picker is the one the
    // screen shows; a key typed in the list closes it.
    void picker()
    {
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'AAA', 'PRIMEIRO', 1)"));
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (3, 'ZZZ', 'ULTIMO', 3)"));
        naTela([&](TFormKit *f) {
            QCOMPARE(f->ui->DBEdit1->text(), QString("AAA"));
            ui::queueHandler([&](QDialog *d) {
                auto *v = qobject_cast<TFormVerKits *>(d);
                QVERIFY(v);
                QCOMPARE(v->windowTitle(), QString(".: Ver Kits / Composições:."));
                const QAbstractItemModel *m = v->ui->DBGrid1->model();
                QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Valor"));
                // Row 2 is ZZZ, whose stored 3 is shown as 3,00.
                QCOMPARE(m->index(2, 2).data().toString(), QString("3,00"));
                // The arrows only move the selection; two steps down reach ZZZ, and the picker
                // must still be open.
                QTest::keyClick(v->ui->DBGrid1, Qt::Key_Down);
                QTest::keyClick(v->ui->DBGrid1, Qt::Key_Down);
                QVERIFY(v->isVisible());
                // The letter A is typed on purpose: it closes the picker but must not jump to AAA,
                // so ZZZ stays the choice.
                QTest::keyClick(v->ui->DBGrid1, Qt::Key_A);
                QVERIFY(!v->isVisible());
            });
            f->VisualizarArquivos1->trigger();
            QCOMPARE(f->ui->DBEdit1->text(), QString("ZZZ"));
            QCOMPARE(f->ui->DBEdit2->text(), QString("ULTIMO"));
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 2);
        });
    }

    // The texts looked for are fragments of the help, including a sale example with the slash
    // before the code, so rewording elsewhere in it doesn't break the test.
    void ajuda()
    {
        naTela([&](TFormKit *f) {
            bool visto = false;
            ui::queueHandler([&](QDialog *d) {
                auto *a = qobject_cast<TFormAjuCom *>(d);
                QVERIFY(a);
                visto = true;
                QCOMPARE(a->windowTitle(), QString(".: Ajuda - Como utilizar a composição :."));
                const QString t = a->ui->Memo1->toPlainText();
                QVERIFY(t.contains("CADEIRA01"));
                QVERIFY(t.contains("\"NOVO PROD\""));
                QVERIFY(t.contains("COMO UTILIZAR UMA COMPOSIÇÃO DO MODULO VENDA"));
                QVERIFY(t.contains("/CADEIRA01"));
                a->ui->BitBtn1->click();
                QVERIFY(!a->isVisible());
            });
            f->ComoutilizarosKits1->trigger();
            QVERIFY(visto);
        });
    }

    // The component editor: a code typed as 7 is product 000007; quantities
    // with the decimal comma (the point typed turns into it); the same
    // product twice counts twice; the kit's cost follows each change.
    void composicao()
    {
        // A code with letters, to show that only numeric codes are filled up with zeros; its cost
        // is 2.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO) values (200, 'ABC-1', 'PRODUTO COM LETRAS', 2)"));
        naTela([&](TFormKit *f) {
            novoKit(f, "festa", "kit festa", "45,50");
            naComposicao(f, [&](TFormKitItens *k) {
                QCOMPARE(k->windowTitle(), QString("Itens da Composição"));
                QCOMPARE(k->ui->Label4->text(), QString("FESTA"));
                QCOMPARE(k->ui->Label5->text(), QString("KIT FESTA"));
                QCOMPARE(k->ui->Label6->text(), QString("45,50"));
                QCOMPARE(k->ui->Label11->text(), QString("0,00"));
                QVERIFY(!k->ui->Edit1->isVisible());
                // "Confirma" without "Novo Prod" stores nothing.
                k->ui->BitBtn4->click();
                // The code box is hidden, so there is no line to store.
                QCOMPARE(componentes(loja, "FESTA"), QString());

                // The first line is typed key by key instead of through novoComponente(), to check
                // where the focus goes and what each Enter fills in.
                k->ui->BitBtn1->click();
                QTest::keyClicks(k->ui->Edit1, "7");
                QTest::keyClick(k->ui->Edit1, Qt::Key_Return);
                QCOMPARE(k->ui->Edit1->text(), QString("000007"));
                QCOMPARE(k->ui->Edit2->text(), QString("LEITE INTEGRAL 1L"));
                QCOMPARE(foco(), k->ui->Edit3);
                QTest::keyClicks(k->ui->Edit3, "2");
                QTest::keyClick(k->ui->Edit3, Qt::Key_Return);
                QTest::keyClick(k->ui->BitBtn4, Qt::Key_Return);
                // 2 x 3,95 = 7,90.
                QCOMPARE(k->ui->Label11->text(), QString("7,90"));
                // A stored line hides and empties the code box, which tells it apart from a
                // refused line, where the box stays visible.
                QVERIFY(!k->ui->Edit1->isVisible());
                QCOMPARE(k->ui->Edit1->text(), QString());

                novoComponente(k, "4", "0,5");
                // 0,5 x 13,20 adds 6,60 to the 7,90.
                QCOMPARE(k->ui->Label11->text(), QString("14,50"));
                // The blanks are dropped and the letters raised, so this finds ABC-1 and adds
                // 2,00, giving 16,50. The second line of 000007 below adds 3,95, giving 20,45.
                novoComponente(k, " abc-1 ", "1");
                novoComponente(k, "000007", "1");
                QCOMPARE(k->ui->Label11->text(), QString("20,45"));
                const QAbstractItemModel *m = k->ui->DBGrid1->model();
                QStringList titulos, linha;
                for (int c = 0; c < 4; ++c) {
                    titulos << m->headerData(c, Qt::Horizontal).toString();
                    // Row 1 is the coffee. VALOR shows the cost of one unit, 13,20, not the 6,60
                    // that half a unit adds.
                    linha << m->index(1, c).data().toString();
                }
                QCOMPARE(titulos, (QStringList{"Cod Produto", "NOME", "QUANT", "VALOR"}));
                QCOMPARE(linha, (QStringList{"000004", "CAFÉ TORRADO E MOÍDO 500G", "0,5", "13,20"}));
                // "Excluir" on the selected line.
                k->ui->DBGrid1->selectRow(2);
                ui::queueClick("BitBtn1");
                k->ui->BitBtn3->click();
                // Row 2 was ABC-1, so 20,45 - 2,00 = 18,45.
                QCOMPARE(k->ui->Label11->text(), QString("18,45"));
            });
        });
        QCOMPARE(mensagens(), QStringList{kMsgExcluiRegistroKit});
        // The two lines of 000007 stay apart with their own quantities instead of being merged
        // into x3.
        QCOMPARE(componentes(loja, "FESTA"), QString("000007 x2, 000004 x0,5, 000007 x1"));
        double custo = 0;
        QVERIFY(CustoKit(loja.c(), "FESTA", &custo));
        // CustoKit() reads the stored rows, so it must agree with the 18,45 on the screen; it is
        // compared in cents to avoid binary fractions.
        QCOMPARE(qRound(custo * 100), 1845);
    }

    // Lines refused with their message, storing nothing: the line stays as
    // typed. A product that is gone adds nothing to the cost.
    void composicaoRecusada_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("mensagem");
        // The expected texts are built with the same functions and field names as the program's,
        // so a change of wording doesn't break the rows.
        QTest::newRow("letters in the quantity") << "7" << "dois" << quantia::MsgNaoNumero(kCampoQuantidadeKit, "dois");
        QTest::newRow("R$ in the quantity") << "7" << "R$1" << quantia::MsgNaoNumero(kCampoQuantidadeKit, "R$1");
        QTest::newRow("a negative quantity") << "7" << "-2" << quantia::MsgNegativo(kCampoQuantidadeKit, "-2");
        QTest::newRow("product not found") << "999999" << "1" << kMsgProdutoKitNaoLocalizado;
    }
    void composicaoRecusada()
    {
        QFETCH(QString, produto);
        QFETCH(QString, quantidade);
        QFETCH(QString, mensagem);
        naTela([&](TFormKit *f) {
            naComposicao(f, [&](TFormKitItens *k) {
                // The demo's kit costs 13,20 + 3,90, one unit each of 000004 and 000001.
                QCOMPARE(k->ui->Label11->text(), QString("17,10"));
                ui::queueClick("BitBtn1");
                novoComponente(k, produto, quantidade);
                QVERIFY(k->ui->Edit1->isVisible());
                // The code is shown normalised, 7 as 000007, even though the line was refused.
                QCOMPARE(k->ui->Edit1->text(), NormalizaCodigo(produto));
                // Messages about the quantity start with that field's name, which tells the two
                // kinds of refusal apart. A quantity error sends the focus to the quantity, an
                // unknown product to the code.
                if (mensagem.startsWith(kCampoQuantidadeKit)) {
                    // Left with the quantity: "Confirma" says why.
                    QCOMPARE(k->ui->Edit3->text(), quantidade);
                    ui::queueClick("BitBtn1");
                    k->ui->BitBtn4->click();
                    QTRY_COMPARE(foco(), k->ui->Edit3);
                } else {
                    QTRY_COMPARE(foco(), k->ui->Edit1);
                }
                QCOMPARE(k->ui->Label11->text(), QString("17,10"));
            });
        });
        // The quantity's message again for the second "Confirma".
        const QStringList esperadas =
            mensagem.startsWith(kCampoQuantidadeKit) ? QStringList{mensagem, mensagem} : QStringList{mensagem};
        QCOMPARE(mensagens(), esperadas);
        QCOMPARE(componentes(loja, "CAFE01"), QString("000004 x1, 000001 x1"));
        // Not a product any more: no cost.
        QVERIFY(loja.sql("delete from PRODUTOS where CODIGO = '000001'"));
        double custo = 0;
        // The component's row is still in the kit but its product is gone. The call succeeds all
        // the same and counts only the 13,20 of 000004.
        QVERIFY(CustoKit(loja.c(), "CAFE01", &custo));
        QCOMPARE(qRound(custo * 100), 1320);
    }

    // The picker beside the product code: the product chosen fills code and
    // name; a code no product has leaves both as they were.
    void pickerDeProduto()
    {
        naTela([&](TFormKit *f) {
            naComposicao(f, [&](TFormKitItens *k) {
                k->ui->BitBtn1->click();
                const auto escolhe = [&](const QString &codigo) {
                    bool aberto = false;
                    // The picker, closed on that row.
                    RegistraTela("TFormLcPro", AbreTelaEmFn([&aberto, codigo](const QString &) {
                        aberto = true;
                        return codigo;
                    }));
                    k->ui->SpeedButton1->click();
                    QVERIFY(aberto);
                };
                escolhe("000009");
                QCOMPARE(k->ui->Edit1->text(), QString("000009"));
                QCOMPARE(k->ui->Edit2->text(), QString("REFRIGERANTE GUARANÁ 2L"));
                // No product has this code, so the earlier choice must remain instead of being
                // blanked.
                escolhe("777777");
                QCOMPARE(k->ui->Edit1->text(), QString("000009"));
                k->ui->Edit3->setText("1");
                // Stores the line with 000009, the code left by the first choice.
                k->ui->BitBtn4->click();
            });
        });
        QCOMPARE(componentes(loja, "CAFE01"), QString("000004 x1, 000001 x1, 000009 x1"));
    }

    // A kit another terminal deleted while its components were open.
    void kitExcluidoNaComposicao()
    {
        naTela([&](TFormKit *f) {
            naComposicao(f, [&](TFormKitItens *k) {
                // Removes the kit's row through a second connection; its component rows are left
                // in KITPROD.
                QVERIFY(lojateste::Executa(loja.outroTerminal(), "delete from KITMASTER"));
                ui::queueClick("BitBtn1");
                // The editor doesn't notice yet: the message comes when a product code is entered.
                k->ui->BitBtn1->click();
                QTest::keyClicks(k->ui->Edit1, "7");
                QTest::keyClick(k->ui->Edit1, Qt::Key_Return);
                QTRY_COMPARE(foco(), k->ui->Edit1);
            });
        });
        QCOMPARE(mensagens(), QStringList{kMsgSelecioneComposicao});
        // Just the demo's two component rows: no line was added to a kit that no longer exists.
        QCOMPARE(loja.valor("select count(*) from KITPROD").toInt(), 2);
    }

    // The listing: every kit in code order under the shop's header.
    void listagem()
    {
        // A price above a thousand, to fix the listing's format: it prints 1234,50 without a
        // thousands point.
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'AAA', 'PRIMEIRO', 1234.5)"));
        naTela([&](TFormKit *f) {
            const QStringList p = relatorio(f, f->RelatoriosdosKits1);
            QCOMPARE(p.size(), 1);
            const QString t = p.value(0);
            // The source literals hold accented letters in UTF-8, so they are converted explicitly
            // before the search.
            for (const char *s : {"RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS", "MERCADINHO BOA VISTA LTDA",
                                  "RUA DAS PALMEIRAS, 245", "SÃO PAULO - SP", "12.345.678/0001-95", "DESCRIÇÃO"})
                QVERIFY2(t.contains(QString::fromUtf8(s)), s);
            const QRegularExpression aaa("AAA\\s+PRIMEIRO\\s+1234,50"), cafe("CAFE01\\s+KIT CAFÉ DA MANHÃ\\s+21,90");
            QVERIFY2(aaa.match(t).hasMatch(), qPrintable(t));
            QVERIFY(cafe.match(t).hasMatch());
            // AAA was inserted after CAFE01 yet prints first, so the order comes from the code and
            // not from the insertion.
            QVERIFY(t.indexOf("AAA") < t.indexOf("CAFE01"));
        });
    }

    // The technical sheet: each line's quantity, cost and total; the total
    // is the sum the database gives; a kit without components prints its
    // headers and zero totals.
    void fichaTecnica_data()
    {
        QTest::addColumn<bool>("comComponentes");
        QTest::newRow("with components") << true;
        QTest::newRow("without components") << false;
    }
    void fichaTecnica()
    {
        QFETCH(bool, comComponentes);
        if (comComponentes) {
            // Half a unit at 3,95 costs 1,975, which makes the rounding visible in the line and in
            // the total.
            QVERIFY(loja.sql("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (3, 'CAFE01', '000007', 0.5)"));
            // No product has this code: the line must still print, but with no cost.
            QVERIFY(loja.sql("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (4, 'CAFE01', '999999', 3)"));
        } else {
            QVERIFY(loja.sql("delete from KITPROD"));
        }
        // The join leaves out the line without a product, and coalesce turns the null that sum()
        // gives for no rows into 0.
        const double soma = loja.valor("select coalesce(sum(k.QUANT * p.CUSTO), 0) from KITPROD k "
                                       "join PRODUTOS p on p.CODIGO = k.CODPROD where k.CODIGO = 'CAFE01'")
                                 .toDouble();
        const QString total = regional::formatFloat(u"#,##0.00", soma);
        // 13,20 + 3,90 + 1,975 = 19,075, printed as 19,08. The literal guards against a query that
        // is wrong in the same way as the report.
        QCOMPARE(total, QString(comComponentes ? "19,08" : "0,00"));
        naTela([&](TFormKit *f) {
            const QStringList p = relatorio(f, f->ImprimirComposicao1);
            QCOMPARE(p.size(), 1);
            const QString t = p.value(0);
            for (const char *s : {"FICHA TÉCNICA", "MERCADINHO BOA VISTA LTDA", "ESTADO", "CNPJ", "DATA",
                                  "14/03/25", "CAFE01 / KIT CAFÉ DA MANHÃ", "QUANT.", "Preço para Venda"})
                QVERIFY2(t.contains(QString::fromUtf8(s)), s);
            QVERIFY2(QRegularExpression("TOTAL GERAL\\s+" + QRegularExpression::escape(total)).match(t).hasMatch(),
                     qPrintable(t));
            // Without a selling margin in the figure, the cost line must repeat the grand total.
            QVERIFY(QRegularExpression("Custo\\s+" + QRegularExpression::escape(total)).match(t).hasMatch());
            QVERIFY(QRegularExpression("Preço para Venda\\s+21,90").match(t).hasMatch());
            if (comComponentes) {
                // Quantities print with eight decimals, while the line's 1,975 is rounded to 1,98.
                QVERIFY2(QRegularExpression("000007\\s+LEITE INTEGRAL 1L\\s+0,50000000\\s+3,95\\s+1,98").match(t).hasMatch(),
                         qPrintable(t));
                // The code is followed directly by the quantity, since there is no product to give
                // a name, and both cost columns are zero.
                QVERIFY(QRegularExpression("999999\\s+3,00000000\\s+0,00\\s+0,00").match(t).hasMatch());
            }
        });
    }
};

MARVETTA_REGISTER_TEST(TestKit)
#include "tst_kits.moc"
