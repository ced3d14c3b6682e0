// The settlement types typed into their screen on a real database, and the
// ribbon item that opens it.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "finance/cadastros/NovosCodigos.h"
#include "finance/cadastros/UnitTipBaixa.h"
#include "platform/ui/Ribbon.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "ui_UnitTipBaixa.h"

#include <QPushButton>
#include <QToolButton>

// Drives the settlement-type form through real widgets and then reads the database behind it, so
// each change is checked both on screen and in the stored rows. Steps passed to naTela work on the
// form, while tipos, linhas and gerador are read after it returns to see what was kept. Dialogs
// are answered by handlers queued before the click that raises them, and mensagens afterwards
// gives the texts in order. The expected values rest on three demo types, codes 1 to 3, and a
// TIPBAIXA generator standing at 3.
class TestTipBaixa : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;
    const QString kInvalido = "|          Codigo não Valido         |";

    // A QCOMPARE or QVERIFY that fails inside the steps returns from the lambda only: the test is
    // marked failed, but the checks after naTela still run.
    void naTela(const std::function<void(TFormTipBaixa *)> &passos)
    {
        loja.naTela<TFormTipBaixa>("TFormTipBaixa", passos);
    }
    // Code and name joined by a bar, so "4|" is a proposed code with no name yet and "|" is a row
    // with neither.
    static QString campos(TFormTipBaixa *f) { return f->ui->Edit1->text() + "|" + f->ui->Edit2->text(); }
    // The whole table as one string, such as "1=CARTEIRA;2=BANCO". The coalesce calls matter: in
    // SQL a null joined to text gives null, and LIST skips nulls, so a row without a code would
    // vanish from the comparison. The inner select sorts, as LIST has no order of its own.
    QString tipos()
    {
        return loja
            .valor("select list(coalesce(CODIGO, '') || '=' || coalesce(NOME, ''), ';') "
                   "from (select * from TIPBAIXA order by CODIGO, ID)")
            .toString();
    }
    static QWidget *foco() { return QApplication::focusWidget(); }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    // Qt Test runs init and cleanup around each test function and each data row, so every row of
    // confirmar starts again from the demo types and can expect the generator at 3 or 4 whatever
    // ran before.
    void init() { loja.abre(lojateste::Dados::Demo); }
    void cleanup() { loja.fecha(); }

    void abre()
    {
        naTela([](TFormTipBaixa *f) {
            QCOMPARE(f->windowTitle(), QString("Cadastro de Tipos"));
            QStringList botoes;
            for (QPushButton *b : {f->ui->BitBtn1, f->ui->BitBtn2, f->ui->BitBtn3, f->ui->BitBtn4})
                botoes << b->text();
            QCOMPARE(botoes, QStringList({"&Novo", "&Confirmar", "&Excluir", "&Retornar"}));
            QTableView *g = f->ui->DBGrid1;
            QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(g->model()->columnCount(), 2);
            QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QString("CODIGO"));
            QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QString("NOME"));
            QCOMPARE(g->model()->rowCount(), 3);
            QCOMPARE(campos(f), QString("1|CARTEIRA"));
            // Ctrl+End moves the list to its last row, and the two fields must follow the current
            // row without any button.
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(campos(f), QString("3|DEPÓSITO EM CONTA"));
            // Leaving the code finds its type.
            f->ui->Edit1->setFocus();
            LojaFinanceiro::digita(f->ui->Edit1, "2");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(campos(f), QString("2|COBRANÇA BANCÁRIA"));
            // Rows count from zero, so code 2 stands on row 1: the search by code moves the list
            // as well as the fields.
            QCOMPARE(g->currentIndex().row(), 1);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit2));
            QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->BitBtn2));
        });
        QVERIFY(ui::shownLog().isEmpty());
    }

    // "&Novo" then "&Confirmar": a type with a fresh ID from the sale
    // counter, which moves on by exactly one.
    void novoTipo()
    {
        QCOMPARE(loja.gerador("TIPBAIXA"), qint64(3));
        naTela([](TFormTipBaixa *f) {
            f->ui->BitBtn1->click();
            QCOMPARE(campos(f), QString("4|"));
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QTest::keyClicks(f->ui->Edit2, "cartao de credito da loja");
            QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
            QTest::keyClick(f->ui->BitBtn2, Qt::Key_Return);
            // The name typed has 25 characters and 20 are kept, which cuts "loja" and the space
            // before it. The letters stay in lower case.
            QCOMPARE(campos(f), QString("4|cartao de credito da"));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 4);
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 3);
        });
        // Had "&Novo" drawn a value besides the one taken on confirming, this would be 5.
        QCOMPARE(loja.gerador("TIPBAIXA"), qint64(4));
        const QList<QVariantMap> r = loja.linhas("select ID, CODIGO, NOME from TIPBAIXA where CODIGO = 4");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0]["ID"].toInt(), 4);
        QCOMPARE(r[0]["NOME"].toString(), QString("cartao de credito da"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    // Each row starts from the same three types. The generator column tells an insert (4) from a
    // rename or a refusal (3).
    void confirmar_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("gerador"); // TIPBAIXA afterwards
        QTest::addColumn<QString>("mensagem");
        const QString antes = "1=CARTEIRA;2=COBRANÇA BANCÁRIA;3=DEPÓSITO EM CONTA";
        const QString invalido = "|          Codigo não Valido         |";
        // The code stored is the one typed, 7, while the generator goes only from 3 to 4: the code
        // and the ID are independent.
        QTest::newRow("new code") << "7" << "BOLETO" << antes + ";7=BOLETO" << 4 << "";
        QTest::newRow("existing code renamed")
            << "2" << "BANCO" << "1=CARTEIRA;2=BANCO;3=DEPÓSITO EM CONTA" << 3 << "";
        // An apostrophe ends a string literal in SQL, so this name is stored whole only if it
        // reaches the database as data.
        QTest::newRow("apostrophe") << "8" << "D'AGUA" << antes + ";8=D'AGUA" << 4 << "";
        QTest::newRow("empty code") << "" << "X" << antes << 3 << invalido;
        QTest::newRow("blanks") << "   " << "X" << antes << 3 << invalido;
        QTest::newRow("letters") << "ab" << "X" << antes << 3 << invalido;
        // 12345678901 is above 2147483647, the largest 32-bit integer, so being all digits is not
        // enough.
        QTest::newRow("11 digits") << "12345678901" << "X" << antes << 3 << invalido;
        QTest::newRow("decimal") << "1,5" << "X" << antes << 3 << invalido;
        QTest::newRow("zero") << "0" << "X" << antes << 3 << invalido;
        QTest::newRow("negative") << "-2" << "X" << antes << 3 << invalido;
    }
    void confirmar()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, depois);
        QFETCH(int, gerador);
        QFETCH(QString, mensagem);
        naTela([&](TFormTipBaixa *f) {
            LojaFinanceiro::digita(f->ui->Edit1, codigo);
            LojaFinanceiro::digita(f->ui->Edit2, nome);
            // The answer has to be queued before the click, since the message waits for it. It is
            // queued only for rows that expect a message, so none is left over.
            if (!mensagem.isEmpty())
                ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            // An accepted code is shown trimmed; a refused one stays exactly as typed, so three
            // blanks still read "   |X" after the message.
            if (mensagem.isEmpty())
                QCOMPARE(campos(f), codigo.trimmed() + "|" + nome);
            else
                QCOMPARE(campos(f), codigo + "|" + nome);
        });
        QCOMPARE(tipos(), depois);
        QCOMPARE(loja.gerador("TIPBAIXA"), qint64(gerador));
        QCOMPARE(LojaFinanceiro::mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    // The question comes first; only the row shown goes, though the sale
    // counter's reset has given another row the same ID.
    void exclui()
    {
        // Shares ID 2 with COBRANÇA BANCÁRIA. A delete by ID alone would take both rows; code 9
        // must still be there at the end.
        QVERIFY(loja.sql("insert into TIPBAIXA (ID, CODIGO, NOME) values (2, 9, 'MESMO ID')"));
        QVERIFY(loja.sql("insert into TIPBAIXA (ID, CODIGO, NOME) values (5, null, null)"));
        naTela([](TFormTipBaixa *f) {
            QTableView *g = f->ui->DBGrid1;
            QCOMPARE(g->model()->rowCount(), 5);
            // The row left without a code by an older version comes first.
            QCOMPARE(campos(f), QString("|"));
            ui::queueClick("BitBtn1");
            f->ui->BitBtn3->click();
            QCOMPARE(g->model()->rowCount(), 4);
            QTest::keyClick(g, Qt::Key_Down); // 2 COBRANÇA BANCÁRIA
            // Typed over: the row the list stands on is shown again and asked about.
            LojaFinanceiro::digita(f->ui->Edit1, "3");
            // The fields are compared while the question is open, which shows that the typed 3 was
            // replaced by the row's own 2 before asking. Answering no leaves the four rows.
            ui::queueHandler([f](QDialog *d) {
                QCOMPARE(campos(f), QString("2|COBRANÇA BANCÁRIA"));
                d->findChild<QPushButton *>("BitBtn2")->click(); // Não
            });
            f->ui->BitBtn3->click();
            QCOMPARE(g->model()->rowCount(), 4);
            ui::queueClick("BitBtn1");
            f->ui->BitBtn3->click();
            QCOMPARE(g->model()->rowCount(), 3);
        });
        QCOMPARE(tipos(), QString("1=CARTEIRA;3=DEPÓSITO EM CONTA;9=MESMO ID"));
        // One question for each press of "&Excluir": the row without a code, the refusal, and code
        // 2.
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList(3, "Deseja Excluir Este Registro ?"));
    }

    // A trigger makes the database itself refuse inserts and deletes. The server's text must reach
    // the user, the typed values must stay in the fields and the list must keep its three rows.
    void erroMostrado()
    {
        QVERIFY(loja.sql("create exception SEM_TIPO 'tipos bloqueados'"));
        QVERIFY(
            loja.sql("create trigger BLOQUEIA for TIPBAIXA before insert or delete as begin exception SEM_TIPO; end"));
        naTela([](TFormTipBaixa *f) {
            LojaFinanceiro::digita(f->ui->Edit1, "5");
            LojaFinanceiro::digita(f->ui->Edit2, "PIX");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            QCOMPARE(campos(f), QString("5|PIX"));
            // Two answers for one press: the first accepts the question, the second closes the
            // error that follows. With the failed insert that makes three messages, so m[0] and
            // m[2] carry the trigger's text and m[1] is the question.
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn3->click();
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 3);
        });
        const QStringList m = LojaFinanceiro::mensagens();
        QCOMPARE(m.size(), 3);
        QVERIFY2(m[0].contains("tipos bloqueados"), qPrintable(m[0]));
        QVERIFY2(m[2].contains("tipos bloqueados"), qPrintable(m[2]));
        QCOMPARE(tipos(), QString("1=CARTEIRA;2=COBRANÇA BANCÁRIA;3=DEPÓSITO EM CONTA"));
    }

    // A code proposed by "&Novo" and one typed by hand are treated differently when another
    // terminal stores it first. The proposed 4 silently moves on to 5; the typed 8 is refused with
    // a message, and the other terminal's row keeps its name.
    void outroTerminal()
    {
        db::Connection &outro = loja.outroTerminal();
        naTela([&](TFormTipBaixa *f) {
            f->ui->BitBtn1->click();
            QVERIFY(outro.ExecuteDirect(
                "insert into TIPBAIXA (ID, CODIGO, NOME) values (gen_id(TIPBAIXA, 1), 4, 'DO OUTRO')"));
            LojaFinanceiro::digita(f->ui->Edit2, "MEU");
            f->ui->BitBtn2->click();
            QCOMPARE(campos(f), QString("5|MEU"));
            LojaFinanceiro::digita(f->ui->Edit1, "8");
            LojaFinanceiro::digita(f->ui->Edit2, "OITO");
            QVERIFY(outro.ExecuteDirect(
                "insert into TIPBAIXA (ID, CODIGO, NOME) values (gen_id(TIPBAIXA, 1), 8, 'OITO DO OUTRO')"));
            ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            QCOMPARE(campos(f), QString("8|OITO"));
        });
        QCOMPARE(tipos(),
                 QString("1=CARTEIRA;2=COBRANÇA BANCÁRIA;3=DEPÓSITO EM CONTA;4=DO OUTRO;5=MEU;8=OITO DO OUTRO"));
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{MensagemCodigoJaCadastrado(8)});
    }

    // The main window offers it as "Cadastro de Tipos" in "Cadastros".
    void itemDoMenu()
    {
        TFormPrincipal w(SessaoDoPrograma());
        QStringList legendas;
        ui::RibbonTab *aba = nullptr;
        for (int t = 0; t < w.dxRibbon->count(); ++t)
            if (w.dxRibbon->tabTitle(t) == "Cadastros")
                aba = w.dxRibbon->tab(t);
        // Stops the test here when no tab has that title, before the null pointer is used below.
        QVERIFY(aba);
        for (ui::RibbonGroup *g : aba->groups())
            for (QToolButton *b : g->buttons())
                legendas << b->accessibleName();
        QVERIFY2(legendas.contains("Cadastro de Tipos"), qPrintable(legendas.join(", ")));
        QVERIFY(legendas.contains("Forma de Pagamento"));
        bool aberta = false;
        // The handler notes whether the dialog is the settlement-type form and closes it, so that
        // ClicaItem can return.
        ui::queueHandler([&](QDialog *d) {
            aberta = qobject_cast<TFormTipBaixa *>(d) != nullptr;
            d->reject();
        });
        QVERIFY(w.ClicaItem("Cadastro de Tipos"));
        QVERIFY(aberta);
    }
};

MARVETTA_REGISTER_TEST(TestTipBaixa)

#include "tst_tipbaixa.moc"
