// The payment types typed into their registry and chosen in their picker,
// on a real database.
#include "core/nucleo/Sessao.h"
#include "finance/cadastros/NovosCodigos.h"
#include "finance/cadastros/UnitBuscaFpagto.h"
#include "finance/cadastros/UnitFPaga.h"
#include "platform/regional/ValorDigitado.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "ui_UnitBuscaFpagto.h"
#include "ui_UnitFPaga.h"

#include <QPushButton>

// The tests compare two views of the same data: campos() for what the form shows and formas() for
// what the table holds. Every test opens the demo database in init() and closes it in cleanup(),
// so the rows one test writes do not reach the next.
class TestFPaga : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    void naTela(const std::function<void(TFormFPaga *)> &passos) { loja.naTela<TFormFPaga>("TFormFPaga", passos); }
    // The four fields in one string, code|name|BX|DAV, so that one comparison covers them all. A
    // form with nothing but the code 4 reads "4|||".
    static QString campos(TFormFPaga *f)
    {
        return QStringList{f->ui->Edit1->text(), f->ui->Edit2->text(), f->ui->Edit3->text(), f->ui->Edit4->text()}.join(
            '|');
    }
    // The table as "1=DINHEIRO/S/N;2=CHEQUE/S/N", in code order and without the zero the form puts
    // before the code. A null joined with || makes the whole text null and list() skips nulls, so
    // without coalesce a row with an empty column would vanish from the result.
    QString formas()
    {
        return loja
            .valor("select list(CD || '=' || coalesce(NOME, '') || '/' || coalesce(BX, '') || '/' || coalesce(DAV, "
                   "''), ';') "
                   "from (select * from FORMAPAGA order by CD, ID)")
            .toString();
    }
    // Three plain types, so each case shows the whole table.
    void tresFormas()
    {
        // The demo types go first, so that expected texts can name every row.
        QVERIFY(loja.sql("delete from FORMAPAGA"));
        // Code 2 goes in before code 1 on purpose: the IDs then run in another order than the
        // codes, and a form that opened by ID would show CHEQUE first instead of DINHEIRO.
        QVERIFY(loja.sql(
            "insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), 2, 'CHEQUE', 'S', 'N')"));
        QVERIFY(loja.sql(
            "insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), 1, 'DINHEIRO', 'S', 'N')"));
        QVERIFY(loja.sql(
            "insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), 3, 'CARTAO', 'S', 'N')"));
    }
    // Qt gives the focus widget of the active window, or null when the application has none, so
    // this is meant for use inside naTela.
    static QWidget *foco() { return QApplication::focusWidget(); }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init() { loja.abre(lojateste::Dados::Demo); }
    void cleanup() { loja.fecha(); }

    void abre()
    {
        naTela([](TFormFPaga *f) {
            QCOMPARE(f->windowTitle(), QString(":: Formas de Pagamentos ::"));
            QCOMPARE(f->ui->Label5->text(), QString("Formas de Pagamento"));
            QCOMPARE(f->ui->BitBtn1->text(), QString("Novo"));
            QCOMPARE(f->ui->BitBtn2->text(), QString("Excluir"));
            QCOMPARE(f->ui->BitBtn3->text(), QString("Retornar"));
            QCOMPARE(f->ui->BitBtn4->text(), QString("Confirme"));
            QCOMPARE(f->ui->Label1->text(), QString("Codigo"));
            QCOMPARE(f->ui->Label2->text(), QString("Nome"));
            QCOMPARE(f->ui->Label3->text(), QString("Baixa automatica"));
            QCOMPARE(f->ui->Label4->text(), QString(" DAV (S/N)"));
            QVERIFY(f->ui->Memo1->isReadOnly());
            const QStringList notas = f->ui->Memo1->toPlainText().split('\n');
            QCOMPARE(notas.size(), 6);
            QCOMPARE(notas.first(), QString("Considerações:"));
            QCOMPARE(notas.last(), QString("- O codigo da forma de pagamento não pode ultrapassar 2 digitos"));
            QVERIFY(notas[3].startsWith("- BX - Marcar N para os casos como conta corrente"));
            QAbstractItemModel *m = f->ui->DBGrid1->model();
            QCOMPARE(m->columnCount(), 4);
            QStringList titulos;
            for (int c = 0; c < 4; ++c)
                titulos << m->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titulos, QStringList({"CD", "NOME", "BX", "DAV"}));
            QCOMPARE(m->rowCount(), 6);
            // The sixth demo type: the grid shows codes with two digits, as the field does.
            QCOMPARE(m->index(5, 0).data().toString(), QString("06"));
            QCOMPARE(m->index(5, 2).data().toString(), QString("N"));
            QCOMPARE(campos(f), QString("01|DINHEIRO|S|N"));
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            // A row chosen in the grid comes into the fields, by click or by keys.
            QTest::mouseClick(f->ui->DBGrid1->viewport(), Qt::LeftButton, {},
                              f->ui->DBGrid1->visualRect(m->index(2, 1)).center());
            QCOMPARE(campos(f), QString("03|CARTÃO DE CRÉDITO|S|N"));
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_Down);
            QCOMPARE(campos(f), QString("04|CARTÃO DE DÉBITO|S|N"));
            // Typed over, then a click on the same row shows it again.
            LojaFinanceiro::digita(f->ui->Edit2, "outro");
            // The row is already the current one, so this click changes no selection; the fields
            // must be filled by the click itself, not only by a change of row.
            QTest::mouseClick(f->ui->DBGrid1->viewport(), Qt::LeftButton, {},
                              f->ui->DBGrid1->visualRect(m->index(3, 1)).center());
            QCOMPARE(campos(f), QString("04|CARTÃO DE DÉBITO|S|N"));
        });
        // Opening and moving through the rows must not bring up a single box.
        QVERIFY(ui::shownLog().isEmpty());
    }

    void novo_data()
    {
        // The proposal is the highest code plus one: 1,2,7 gives 8, not the free 3, and an empty
        // table gives 1.
        QTest::addColumn<QString>("codigos"); // the types there are
        QTest::addColumn<QString>("proposto");
        QTest::newRow("empty table") << "" << "1";
        QTest::newRow("1 to 4") << "1,2,3,4" << "5";
        QTest::newRow("gaps are not filled") << "1,2,7" << "8";
    }
    void novo()
    {
        QFETCH(QString, codigos);
        QFETCH(QString, proposto);
        QVERIFY(loja.sql("delete from FORMAPAGA"));
        // Without SkipEmptyParts the empty list would still yield one empty piece, and the insert
        // would be built with no code in it.
        for (const QString &c : codigos.split(',', Qt::SkipEmptyParts))
            QVERIFY(loja.sql("insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), " + c
                             + ", 'TIPO " + c + "', 'S', 'N')"));
        naTela([&](TFormFPaga *f) {
            // The focus is put elsewhere first, since it starts on Edit1 and click() does not move
            // it; otherwise the check below would pass even if "Novo" left the focus alone.
            f->ui->Edit2->setFocus();
            f->ui->BitBtn1->click();
            // The proposed number stands without its leading zero, as "5" and not "05"; the zero
            // comes once the type is stored.
            QCOMPARE(campos(f), proposto + "|||");
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
        });
    }

    // "Confirme" for each code, name and flags typed, on a table of three
    // types: what is stored, what the fields show afterwards, what is said.
    void confirme_data()
    {
        // The two digits in "mostra" tell the outcomes apart: a stored code comes back as "07",
        // while a refused or ignored one stays as "9" or "0". Empty flags work the same way: they
        // become S and N on storing and stay empty on a refusal.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("bx");
        QTest::addColumn<QString>("dav");
        QTest::addColumn<QString>("depois"); // FORMAPAGA, "CD=NOME/BX/DAV;..."
        QTest::addColumn<QString>("mostra"); // the fields afterwards
        QTest::addColumn<QString>("mensagem"); // the box shown, "" for none
        // The three types of tresFormas(). A case that writes nothing expects exactly this text,
        // and a new code adds its row at the end because the list follows the codes.
        const QString antes = "1=DINHEIRO/S/N;2=CHEQUE/S/N;3=CARTAO/S/N";
        const QString dois = "O codigo da forma de pagamento não pode ultrapassar 2 digitos";
        QTest::newRow("new code") << "7" << "vale" << "N" << "S" << antes + ";7=VALE/N/S" << "07|VALE|N|S" << "";
        // The code decides between adding and changing: 3 exists, so its row is rewritten and no
        // second row with code 3 appears. Lower case typed in the name and flags is stored in
        // capitals.
        QTest::newRow("existing code changes its type") << "3" << "credito" << "n" << "s"
                                                        << "1=DINHEIRO/S/N;2=CHEQUE/S/N;3=CREDITO/N/S"
                                                        << "03|CREDITO|N|S" << "";
        // " 03 " is read as 3. The empty flags do not keep the old values by omission: they are
        // filled with the defaults, S for BX and N for DAV.
        QTest::newRow("leading zero and blanks") << " 03 " << "debito" << "" << ""
                                                 << "1=DINHEIRO/S/N;2=CHEQUE/S/N;3=DEBITO/S/N" << "03|DEBITO|S|N" << "";
        QTest::newRow("BX other than N is S") << "8" << "x" << "X" << "" << antes + ";8=X/S/N" << "08|X|S|N" << "";
        // The blanks are dropped before the comparison; otherwise " N " would count as something
        // other than N and be stored as S.
        QTest::newRow("BX with blanks around N") << "8" << "x" << " N " << "" << antes + ";8=X/N/N" << "08|X|N|N" << "";
        // The whole text has to be S: "SIM" begins with it and still gives N.
        QTest::newRow("DAV other than S is N") << "8" << "x" << "S" << "SIM" << antes + ";8=X/S/N" << "08|X|S|N" << "";
        // Whole or refused, never cut; what was typed stays.
        QTest::newRow("name past 20 refused")
            << "9" << "cartao presente da loja" << "" << "" << antes << "9|CARTAO PRESENTE DA LOJA||"
            << quantia::MsgTextoLongo("Nome", "CARTAO PRESENTE DA LOJA", 20);
        // An apostrophe also delimits text in SQL, so the name must reach the table as data and
        // come back whole.
        QTest::newRow("apostrophe in the name") << "9" << "d'ouro" << "" << "" << antes + ";9=D'OURO/S/N"
                                                << "09|D'OURO|S|N" << "";
        // The upper edge of the range: 99 is stored, and 100 further down is refused.
        QTest::newRow("99 is the last code") << "99" << "ultimo" << "" << "" << antes + ";99=ULTIMO/S/N"
                                             << "99|ULTIMO|S|N" << "";
        // Zero is neither stored nor refused with a message, and the flags typed stay as they
        // were. An empty code takes the same path and is then shown as "0".
        QTest::newRow("zero writes nothing") << "0" << "nada" << "S" << "S" << antes << "0|NADA|S|S" << "";
        QTest::newRow("empty code writes nothing") << "" << "nada" << "" << "" << antes << "0|NADA||" << "";
        // No code: refused naming the field, never taken as 0, kept as typed.
        QTest::newRow("letters refused") << "ab" << "nada" << "" << "" << antes << "AB|NADA||"
                                         << quantia::MsgNaoCodigo("Codigo", "AB");
        // Not cut to 1 or 15: a code has to be whole as typed. The message quotes the text as the
        // field holds it.
        QTest::newRow("decimal refused") << "1,5" << "nada" << "" << "" << antes << "1,5|NADA||"
                                         << quantia::MsgNaoCodigo("Codigo", "1,5");
        QTest::newRow("apostrophe in the code") << "7'" << "nada" << "" << "" << antes << "7'|NADA||"
                                                << quantia::MsgNaoCodigo("Codigo", "7'");
        QTest::newRow("100 refused") << "100" << "x" << "" << "" << antes << "100|X||" << dois;
        QTest::newRow("negative refused") << "-5" << "x" << "" << "" << antes << "-5|X||" << dois;
        // 12345678901 is above 2147483647, the largest 32-bit integer. It still gets the message
        // about two digits, so it is neither wrapped round into another code nor taken for text
        // that is no number.
        QTest::newRow("11 digits refused") << "12345678901" << "x" << "" << "" << antes << "12345678901|X||" << dois;
        QTest::newRow("32-bit limit refused") << "2147483647" << "x" << "" << "" << antes << "2147483647|X||" << dois;
    }
    void confirme()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, bx);
        QFETCH(QString, dav);
        QFETCH(QString, depois);
        QFETCH(QString, mostra);
        QFETCH(QString, mensagem);
        // Before the form opens, so that it loads these three types and not the demo ones.
        tresFormas();
        naTela([&](TFormFPaga *f) {
            // The form starts on the first type, so the fields are not empty: all four are typed
            // over below, and an empty value in a case means a field that was cleared.
            QCOMPARE(campos(f), QString("01|DINHEIRO|S|N"));
            LojaFinanceiro::digita(f->ui->Edit1, codigo);
            LojaFinanceiro::digita(f->ui->Edit2, nome);
            LojaFinanceiro::digita(f->ui->Edit3, bx);
            LojaFinanceiro::digita(f->ui->Edit4, dav);
            // Only the cases with a message queue an answer, and they do it before the click,
            // because the box opens while "Confirme" is being handled.
            if (!mensagem.isEmpty())
                ui::queueClick("BitBtn1");
            f->ui->BitBtn4->click();
            // Read while the form is still open; the table is compared after it has closed.
            QCOMPARE(campos(f), mostra);
        });
        QCOMPARE(formas(), depois);
        // The exact list: a case without a message also fails if some box did appear.
        QCOMPARE(LojaFinanceiro::mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    // Leaving the code looks it up; Enter walks code, name, BX, DAV and
    // "Confirme", and presses it.
    void digitacao()
    {
        tresFormas();
        naTela([](TFormFPaga *f) {
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit1));
            LojaFinanceiro::digita(f->ui->Edit1, "3");
            // Enter moves the focus to the name, and it is this leaving of the code that fills the
            // other fields and turns "3" into "03".
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit2));
            QCOMPARE(campos(f), QString("03|CARTAO|S|N"));
            // The lookup moves the grid too: code 3 is the third row, index 2.
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 2);
            // An unknown code empties the rest.
            f->ui->Edit1->setFocus();
            LojaFinanceiro::digita(f->ui->Edit1, "42");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            // No leading type is kept: CARTAO, S and N from the code before must go, or "Confirme"
            // would store them under 42.
            QCOMPARE(campos(f), QString("42|||"));
            QTest::keyClicks(f->ui->Edit2, "boleto");
            QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit3));
            QTest::keyClicks(f->ui->Edit3, "n");
            QTest::keyClick(f->ui->Edit3, Qt::Key_Return);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->Edit4));
            // DAV is left empty here, so the N expected for type 42 below is the default and not
            // something typed.
            QTest::keyClick(f->ui->Edit4, Qt::Key_Return);
            QCOMPARE(foco(), static_cast<QWidget *>(f->ui->BitBtn4));
            QTest::keyClick(f->ui->BitBtn4, Qt::Key_Return);
            QCOMPARE(campos(f), QString("42|BOLETO|N|N"));
            // A text that is no number empties the rest too, and stays.
            f->ui->Edit1->setFocus();
            LojaFinanceiro::digita(f->ui->Edit1, "xy");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(campos(f), QString("XY|||"));
        });
        QCOMPARE(formas(), QString("1=DINHEIRO/S/N;2=CHEQUE/S/N;3=CARTAO/S/N;42=BOLETO/N/N"));
        // A text that is no number is not complained about on leaving the field; in the cases of
        // confirme() the message comes only with "Confirme".
        QVERIFY(ui::shownLog().isEmpty());
    }

    void exclui()
    {
        tresFormas();
        // A sale paid by cheque: its title begins with the code.
        QVERIFY(loja.sql(
            "insert into RECARQ (ID, DUPLICATA, CODIGO, VALOR) values (gen_id(RECARQ, 1), '02.000000077', 1, 10)"));
        const QString pergunta = "Deseja Excluir Este Registro ?";
        naTela([&](TFormFPaga *f) {
            // "Não": nothing goes; the first type is shown.
            LojaFinanceiro::digita(f->ui->Edit1, "03");
            // In the question BitBtn1 is "Sim" and BitBtn2 is "Não". The form has a BitBtn2 of its
            // own, "Excluir", which is the one clicked on the next line.
            ui::queueClick("BitBtn2");
            f->ui->BitBtn2->click();
            QCOMPARE(campos(f), QString("01|DINHEIRO|S|N"));
            QCOMPARE(formas(), QString("1=DINHEIRO/S/N;2=CHEQUE/S/N;3=CARTAO/S/N"));
            // "Sim" on a type no title names.
            LojaFinanceiro::digita(f->ui->Edit1, "03");
            // What goes is the type whose code is typed, not the one on show: the fields were back
            // on 01 before "03" was typed, and it is CARTAO that disappears.
            ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            QCOMPARE(campos(f), QString("01|DINHEIRO|S|N"));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 2);
            QCOMPARE(formas(), QString("1=DINHEIRO/S/N;2=CHEQUE/S/N"));
            // A type in use is asked about once more.
            LojaFinanceiro::digita(f->ui->Edit1, "2");
            // Two answers, used in the order they are queued: "Sim" to the usual question, then
            // "Não" to the one about a type in use. Type 2 counts as in use because the title
            // starts with "02.", and the second answer alone is enough to keep it.
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn2");
            f->ui->BitBtn2->click();
            QCOMPARE(formas(), QString("1=DINHEIRO/S/N;2=CHEQUE/S/N"));
            LojaFinanceiro::digita(f->ui->Edit1, "2");
            // Only "Sim" to both questions deletes a type in use.
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            QCOMPARE(formas(), QString("1=DINHEIRO/S/N"));
            // Letters delete nothing: said, and kept as typed.
            LojaFinanceiro::digita(f->ui->Edit1, "zz");
            // The first click answers the question, the second closes the message about the code:
            // the question comes before the code is looked at.
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn2->click();
            // Only the code differs from the type on show. Nothing was deleted, so the form does
            // not go back to the first type as it did above.
            QCOMPARE(campos(f), QString("ZZ|DINHEIRO|S|N"));
        });
        QCOMPARE(formas(), QString("1=DINHEIRO/S/N"));
        // The title keeps the code of the type that went.
        QCOMPARE(loja.valor("select DUPLICATA from RECARQ").toString(), QString("02.000000077"));
        // Eight boxes in order: one for the "Não", one for type 3, two for each of the two tries
        // on type 2, and two for the letters.
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({pergunta, pergunta, pergunta, kPerguntaExcluiFormaEmUso, pergunta, kPerguntaExcluiFormaEmUso,
                              pergunta, quantia::MsgNaoCodigo("Codigo", "ZZ")}));
    }

    // A write the database refuses is told and keeps what was typed.
    void erroMostrado()
    {
        tresFormas();
        // Created after tresFormas(), whose own inserts the trigger would block.
        QVERIFY(loja.sql("create exception SEM_FORMA 'formas bloqueadas'"));
        // The trigger covers both ways of writing: code 5 below is an insert, code 2 an update.
        QVERIFY(loja.sql(
            "create trigger BLOQUEIA for FORMAPAGA before insert or update as begin exception SEM_FORMA; end"));
        naTela([](TFormFPaga *f) {
            LojaFinanceiro::digita(f->ui->Edit1, "5");
            LojaFinanceiro::digita(f->ui->Edit2, "pix");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn4->click();
            // The code stays "5", without the zero a stored one gets, so the fields do not look as
            // if the type had been saved. S and N are still those of the first type.
            QCOMPARE(campos(f), QString("5|PIX|S|N"));
            LojaFinanceiro::digita(f->ui->Edit1, "2");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn4->click();
            QCOMPARE(campos(f), QString("2|PIX|S|N"));
        });
        QCOMPARE(ui::shownLog().size(), 2);
        // Only the exception's own text is looked for, since the database may put more around it.
        QVERIFY(ui::shownLog().at(0).text.contains("formas bloqueadas"));
        QVERIFY(ui::shownLog().at(1).text.contains("formas bloqueadas"));
        QCOMPARE(formas(), QString("1=DINHEIRO/S/N;2=CHEQUE/S/N;3=CARTAO/S/N"));
    }

    // Another terminal stores a type between this one's "Novo" (or a code
    // typed by hand) and its "Confirme".
    void outroTerminal()
    {
        tresFormas();
        // A second connection to the same database, so what it writes comes from outside the open
        // form.
        db::Connection &outro = loja.outroTerminal();
        naTela([&](TFormFPaga *f) {
            f->ui->BitBtn1->click();
            // 4 is only a proposal: nothing is reserved in the table, which is what lets the other
            // terminal take it.
            QCOMPARE(campos(f), QString("4|||"));
            QVERIFY(
                outro.ExecuteDirect("insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), 4, "
                                    "'DO OUTRO', 'S', 'N')"));
            LojaFinanceiro::digita(f->ui->Edit2, "meu");
            f->ui->BitBtn4->click();
            // "Novo"'s number had gone: this type took the next one.
            QCOMPARE(campos(f), QString("05|MEU|S|N"));
            // Typed by hand: refused, then a second "Confirme" changes it knowingly.
            LojaFinanceiro::digita(f->ui->Edit1, "6");
            LojaFinanceiro::digita(f->ui->Edit2, "vale");
            QVERIFY(
                outro.ExecuteDirect("insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), 6, "
                                    "'VALE DO OUTRO', 'S', 'N')"));
            // Closes the message that code 6 is already registered. The earlier "Confirme" after
            // "Novo" needed no answer, since a proposed number is replaced by the next one in
            // silence.
            ui::queueClick("BitBtn1");
            f->ui->BitBtn4->click();
            // Still "6" and not "06": the refusal leaves the fields ready for another "Confirme".
            QCOMPARE(campos(f), QString("6|VALE|S|N"));
            QCOMPARE(formas(),
                     QString("1=DINHEIRO/S/N;2=CHEQUE/S/N;3=CARTAO/S/N;4=DO OUTRO/S/N;5=MEU/S/N;6=VALE DO OUTRO/S/N"));
            // Nothing is queued this time, because no box is expected: the same fields now change
            // the other terminal's row from VALE DO OUTRO to VALE.
            f->ui->BitBtn4->click();
            QCOMPARE(campos(f), QString("06|VALE|S|N"));
        });
        QCOMPARE(formas(), QString("1=DINHEIRO/S/N;2=CHEQUE/S/N;3=CARTAO/S/N;4=DO OUTRO/S/N;5=MEU/S/N;6=VALE/S/N"));
        // One message in the whole test, for the code typed by hand.
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{MensagemCodigoJaCadastrado(6)});
    }

    // "Novo" on a full table proposes 100, which "Confirme" refuses.
    void semCodigoLivre()
    {
        QVERIFY(loja.sql("delete from FORMAPAGA"));
        // One row is enough to fill the table in this sense: the proposal is the highest code plus
        // one, so with 99 taken the codes 1 to 98 are not offered even though they are free.
        QVERIFY(loja.sql(
            "insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), 99, 'ULTIMA', 'S', 'N')"));
        naTela([](TFormFPaga *f) {
            f->ui->BitBtn1->click();
            QCOMPARE(campos(f), QString("100|||"));
            LojaFinanceiro::digita(f->ui->Edit2, "nova");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn4->click();
        });
        QCOMPARE(formas(), QString("99=ULTIMA/S/N"));
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{kMsgCodigoDoisDigitos});
    }
};

// The picker is tested through EscolheCodigo, so each test sees both the open dialog and the code
// the caller receives. An empty code means that nothing was chosen.
class TestBuscaFpagto : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // Opens the picker as its callers do and runs the steps on it; what it
    // handed back: what the picker holds as its choice when it closed with
    // a choice, nothing when it closed without one.
    QString escolhe(const std::function<void(TFormBuscaFpagto *)> &passos)
    {
        // A value no picker returns here. If the handler does not run, or stops at a failed check,
        // "X" remains and the comparison at the end fails.
        QString escolha = "X";
        // Must be queued before EscolheCodigo, which returns only once the picker has closed.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormBuscaFpagto *>(d);
            QVERIFY(f);
            QApplication::setActiveWindow(f);
            passos(f);
            // The steps have to close the picker themselves, by a choice or without one; the
            // result read next means nothing before that.
            QVERIFY(!f->isVisible());
            escolha = f->result() == QDialog::Accepted ? f->Escolha() : QString();
        });
        const QString devolvido = EscolheCodigo("TFormBuscaFpagto");
        // QCOMPARE leaves the function with a plain return, which does not compile in one that
        // returns a QString, hence the lambda. A difference is recorded as a failure and the code
        // is still returned.
        [&] { QCOMPARE(devolvido, escolha); }();
        return devolvido;
    }
    // The names in the order the grid shows them, so that tests can check the sorting as well as
    // the content.
    static QStringList nomes(TFormBuscaFpagto *f)
    {
        QStringList l;
        QAbstractItemModel *m = f->ui->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 0).data().toString();
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        // 35 types; every third a card, named so their name order differs
        // from their code order.
        QVERIFY(loja.sql("delete from FORMAPAGA"));
        for (int cd = 1; cd <= 35; ++cd) {
            // Code 3 becomes CARTAO 33 and code 33 becomes CARTAO 03, so the cards run backwards
            // by name. That makes 11 cards and 24 vales, 35 in all, five more than the picker
            // lists at once.
            const QString nome = cd % 3 == 0 ? QString("CARTAO %1").arg(36 - cd, 2, 10, QChar('0'))
                                             : QString("VALE %1").arg(cd, 2, 10, QChar('0'));
            QVERIFY(loja.sql(
                QString("insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), %1, '%2', "
                        "'S', 'N')")
                    .arg(cd)
                    .arg(nome)));
        }
    }
    void cleanup() { loja.fecha(); }

    void primeirosTrintaPorCodigo()
    {
        const QString codigo = escolhe([](TFormBuscaFpagto *f) {
            QCOMPARE(f->ui->Label1->text(), QString("Formas de Pagamento"));
            QCOMPARE(f->ui->Label2->text(), QString("Digite"));
            QCOMPARE(f->ui->DBGrid1->model()->columnCount(), 1);
            QCOMPARE(f->ui->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString("NOME"));
            const QStringList n = nomes(f);
            // Codes 1 to 30 with no text typed. The third row is code 3, CARTAO 33, and the last
            // is code 30, CARTAO 06, which shows that the order is by code and not by name.
            QCOMPARE(n.size(), 30);
            QCOMPARE(n.first(), QString("VALE 01"));
            QCOMPARE(n[2], QString("CARTAO 33"));
            QCOMPARE(n.last(), QString("CARTAO 06"));
            QVERIFY(f->ui->Edit1->hasFocus());
            // From the first row to the second, so the choice is code 2; Enter in the grid then
            // accepts the current row.
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_Down);
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_Return);
        });
        // The code comes back without a leading zero, unlike in the registry's form.
        QCOMPARE(codigo, QString("2"));
    }

    void procuraPeloNome()
    {
        const QString codigo = escolhe([](TFormBuscaFpagto *f) {
            QTest::keyClicks(f->ui->Edit1, "car");
            QCOMPARE(f->ui->Edit1->text(), QString("CAR"));
            const QStringList n = nomes(f);
            // All 11 cards, including code 33, which was not among the first thirty: the search
            // goes to the table and does not just filter the rows on show.
            QCOMPARE(n.size(), 11);
            QCOMPARE(n.first(), QString("CARTAO 03")); // code 33
            QCOMPARE(n.last(), QString("CARTAO 33")); // code 3
            QStringList ordenados = n;
            ordenados.sort();
            QCOMPARE(n, ordenados);
            // Enter in the search field takes the first row found, with no need to go to the grid.
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
        });
        QCOMPARE(codigo, QString("33"));
    }

    // The name typed with or without its accents.
    void procuraSemAcento()
    {
        QVERIFY(loja.sql("insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (gen_id(FORMAPAGA, 1), 40, "
                         "'CRÉDITO LOJA', 'S', 'N')"));
        const QString codigo = escolhe([](TFormBuscaFpagto *f) {
            // Typed without the accent, found with it. The "VALÉ 0" below is the other way round:
            // an accent typed that the stored names do not have.
            QTest::keyClicks(f->ui->Edit1, "credito");
            QCOMPARE(nomes(f), QStringList{"CRÉDITO LOJA"});
            f->ui->Edit1->clear();
            QTest::keyClicks(f->ui->Edit1, "VALÉ 0");
            // The codes below 10 that are not multiples of three; 3, 6 and 9 are cards.
            QCOMPARE(nomes(f), (QStringList{"VALE 01", "VALE 02", "VALE 04", "VALE 05", "VALE 07", "VALE 08"}));
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
        });
        QCOMPARE(codigo, QString("1"));
    }

    void maisDeTrintaAchados()
    {
        escolhe([](TFormBuscaFpagto *f) {
            QTest::keyClicks(f->ui->Edit1, "a");
            // An A occurs in all 35 names though none begins with it, so the text is matched
            // inside the name and the limit of thirty holds for a search too. Sorting by name puts
            // the cards first.
            QCOMPARE(nomes(f).size(), 30);
            QCOMPARE(nomes(f).first(), QString("CARTAO 03"));
            f->ui->SpeedButton1->click();
        });
    }

    // A double click hands back the current row; Esc and the close button
    // hand back nothing, whatever row was current.
    void fechar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("como"); // 0 Esc, 1 double click, 2 the close button
        QTest::addColumn<QString>("codigo");
        QTest::newRow("Esc") << "" << 0 << "";
        // "vale 1" finds VALE 10, 11, 13, 14, 16, 17 and 19; the first row is code 10.
        QTest::newRow("double click") << "vale 1" << 1 << "10";
        // Finds CARTAO 21, 24 and 27, so there is a current row to hand back and the close button
        // must still return nothing.
        QTest::newRow("close button") << "cartao 2" << 2 << "";
        QTest::newRow("nothing found") << "zzz" << 0 << "";
        // The apostrophe must go through the search as ordinary text; an error from the database
        // would leave a box in the log checked at the end.
        QTest::newRow("apostrophe") << "d'a" << 2 << "";
    }
    void fechar()
    {
        QFETCH(QString, texto);
        QFETCH(int, como);
        QFETCH(QString, codigo);
        const QString devolvido = escolhe([&](TFormBuscaFpagto *f) {
            QTest::keyClicks(f->ui->Edit1, texto);
            if (como == 0) {
                QTest::keyClick(f->ui->Edit1, Qt::Key_Escape);
            } else if (como == 1) {
                QTableView *g = f->ui->DBGrid1;
                // The rectangle is in viewport coordinates, which is why the clicks go to the
                // viewport and not to the grid.
                const QRect r = g->visualRect(g->model()->index(0, 0));
                // A real double click starts with a single one, which makes the first row current
                // before the second event accepts it.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
            } else {
                f->ui->SpeedButton1->click();
            }
        });
        QCOMPARE(devolvido, codigo);
        QVERIFY(ui::shownLog().isEmpty());
    }
};

MARVETTA_REGISTER_TEST(TestFPaga)
MARVETTA_REGISTER_TEST(TestBuscaFpagto)

#include "tst_fpaga.moc"
