// Employees' debits and credits and their statement on the real screens:
// the balance, the receipt in the preview, the statement as text and A4.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Sessao.h"
#include "finance/funcionarios/Funcionarios.h"
#include "finance/funcionarios/UnitDebCreFunc.h"
#include "finance/funcionarios/UnitValeFic.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/Leitores.h"
#include "ui_UnitVisao.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

// Drives the two employee forms widget by widget against a test database and checks what ends up
// on the labels, in the VALES table, in the message log and in exported PDFs. All slots share
// loja: initTestCase prepares its model once, and init reopens it for each test with two
// employees, no movements and a frozen clock. Form work runs inside naTela. Answers to dialogs are
// queued before the click that opens them and are used in that order, so a test must queue exactly
// what its click will show.
class TestFuncionarios : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    static void escolhe(QComboBox *lista, const QString &nome)
    {
        // findText gives -1 for an unknown name, which the check below catches. Its QVERIFY leaves
        // only this helper, so the calling test still runs on.
        lista->setCurrentIndex(lista->findText(nome));
        QVERIFY(lista->currentIndex() >= 0);
        // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
        // emitted by hand to let the form react to the selection.
        emit lista->activated(lista->currentIndex());
    }
    // Flattens the table to CODIGO:HISTORICO:DEBITO:CREDITO rows joined by ";" in ID order. The
    // coalesce is needed because joining a null into a string makes the whole string null; it also
    // lets a test tell an empty column from a zero. An empty table gives an empty string.
    QString vales()
    {
        return loja.valor("select list(CODIGO || ':' || HISTORICO || ':' || coalesce(DEBITO, 'null') || ':' || "
                          "coalesce(CREDITO, 'null'), ';') from (select * from VALES order by ID)")
            .toString();
    }
    // The next preview's text.
    static void guardaPrevia(QString *texto)
    {
        // Must be queued before the click that opens the preview. The pointer is used only when
        // that dialog appears, so the target string has to live until then.
        ui::queueHandler([texto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY(v);
            *texto = v->ui->imptarvo->toPlainText();
            // Closes the preview so that the click which opened it can return.
            d->accept();
        });
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Vazia);
        ui::clearShownLog();
        // Fixes every date derived from today: the movement's default date, the statement's start
        // 30 days back (01/03/2025) and the issue time on receipts.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 31), QTime(14, 30, 5)));
        NomeEmpresa = "MERCADINHO BOA VISTA LTDA";
        // ID and CODIGO differ for both employees, so a movement saved under the ID instead of the
        // code would show up in vales().
        for (const char *s : {"delete from VALES", "delete from VENDEDOR",
                              "insert into VENDEDOR (ID, CODIGO, NOME) values (1, 7, 'JOAO BATISTA')",
                              "insert into VENDEDOR (ID, CODIGO, NOME) values (2, 3, 'ANA')"})
            QVERIFY(loja.sql(s));
    }
    void cleanup()
    {
        // QtTest runs this after a failed test too, so the frozen time does not leak into later
        // tests.
        regional::Clock::reset();
        loja.fecha();
    }

    // A debit of 100 and a credit of 30 leave 70,00; the credit keeps DEBITO
    // empty; the receipt is the 38-column text in the preview.
    void debitoECredito()
    {
        loja.naTela<TFormDebCreFunc>("TFormDebCreFunc", [&](TFormDebCreFunc *f) {
            QCOMPARE(f->windowTitle(), QString(".: Controle de débito de funcionário :."));
            QCOMPARE(f->ComboBox1->currentIndex(), -1);
            QCOMPARE(f->CalendarPicker1->date(), QDate(2025, 3, 31));
            escolhe(f->ComboBox1, "JOAO BATISTA");
            // The balance is right-aligned to 12 characters, which is why the expected strings
            // carry leading spaces.
            QCOMPARE(f->Label6->text(), QString("        0,00"));
            LojaFinanceiro::digita(f->Edit1, "vale");
            LojaFinanceiro::digita(f->Edit2, "100");
            ui::queueClick("BitBtn2"); // no receipt
            f->BitBtn1->click();
            // The balance shown follows the movement at once.
            QCOMPARE(f->Label6->text(), QString("      100,00"));
            // Saving clears the description and puts the value back to 0, while the employee stays
            // selected for the next movement.
            QCOMPARE(f->Edit1->text() + "|" + f->Edit2->text(), QString("|0"));
            f->ComboBox2->setCurrentText(kMovimentoCredito);
            // A date other than the clock's 31/03 keeps the movement date and the issue date apart
            // on the receipt.
            f->CalendarPicker1->setDate(QDate(2025, 3, 20));
            LojaFinanceiro::digita(f->Edit1, "devolucao");
            LojaFinanceiro::digita(f->Edit2, "30");
            QString recibo;
            // Two dialogs follow one click: first the question, accepted here, then the preview
            // read by the handler queued next.
            ui::queueClick("BitBtn1");
            guardaPrevia(&recibo);
            f->BitBtn1->click();
            // The description was typed in lower case and is expected in capitals, both here and
            // in the table.
            ReciboVale r{NomeEmpresa, "JOAO BATISTA", regional::Clock::now(), 30, "DEVOLUCAO", QDate(2025, 3, 20)};
            QCOMPARE(recibo.split('\n'), TextoRecibo(r));
            QCOMPARE(f->Label6->text(), QString("       70,00"));
            // Choosing the employee again must give the same 100 - 30 = 70 as the label updated
            // after saving.
            escolhe(f->ComboBox1, "JOAO BATISTA");
            QCOMPARE(f->Label6->text(), QString("       70,00"));
        });
        QCOMPARE(vales(), QString("7:VALE:100.00:null;7:DEVOLUCAO:null:30.00"));
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({kPerguntaImprimeRecibo, kPerguntaImprimeRecibo}));
    }

    // No employee: nothing written, no box. A value that is no number:
    // nothing written, the message naming the field, the value as typed.
    void semFuncionarioOuValor()
    {
        loja.naTela<TFormDebCreFunc>("TFormDebCreFunc", [&](TFormDebCreFunc *f) {
            f->Edit2->setText("10");
            f->BitBtn1->click();
            QVERIFY(ui::shownLog().isEmpty());
            escolhe(f->ComboBox1, "ANA");
            // setText sends no key events, so the "*" gets into the field whatever the form does
            // with typed keys.
            f->Edit2->setText("1*2");
            // Closes the error message raised by the next click.
            ui::queueClick("BitBtn1");
            f->BitBtn1->click();
            QCOMPARE(f->Edit2->text(), QString("1*2"));
            // A "." stays: the thousands separator.
            f->Edit2->clear();
            // Typed key by key this time, to go through the field's own key handling.
            QTest::keyClicks(f->Edit2, "1.012,5");
            QCOMPARE(f->Edit2->text(), QString("1.012,5"));
        });
        QCOMPARE(vales(), QString());
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList{kMsgErroPreenchimentoVale + "\nValor: '1*2' não é um valor de ponto flutuante válido"});
    }

    // The A4 receipt, read back from its PDF.
    void reciboA4()
    {
        CidadeEmpresa = "CAMPINAS";
        EstadoEmpresa = "SP";
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'"));
        const QString arquivo = loja.root->file("recibo.pdf");
        loja.naTela<TFormDebCreFunc>("TFormDebCreFunc", [&](TFormDebCreFunc *f) {
            escolhe(f->ComboBox1, "JOAO BATISTA");
            f->ComboBox3->setCurrentText(kNoPapelA4);
            LojaFinanceiro::digita(f->Edit1, "vale");
            LojaFinanceiro::digita(f->Edit2, "1234,56");
            ui::queueClick("BitBtn1");
            // The cast proves that the A4 choice opens the report viewer and not the text preview.
            // The file name is queued before the export is triggered, because the export asks for
            // it.
            ui::queueHandler([&](QDialog *d) {
                QVERIFY(qobject_cast<report::Visualizador *>(d));
                ui::queueArquivo(arquivo);
                d->findChild<QAction *>("ExportaPdf")->trigger();
                d->accept();
            });
            f->BitBtn1->click();
        });
        QString erro;
        const QString texto = testsupport::paginasPdf(arquivo, &erro).join("\f");
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The patterns allow for PDF text extraction: optional spaces inside the spaced-out title,
        // and any white space, line breaks included, between a label and its value.
        for (const char *p : {"R ?E ?C ?I ?B ?O", "R\\$ 1234,56", "Recebemos da\\s+MERCADINHO BOA VISTA LTDA",
                              "Referente a\\s+VALE", "CAMPINAS-SP 31/03/25", "JOAO BATISTA"})
            QVERIFY2(QRegularExpression(p).match(texto).hasMatch(), qPrintable(QString(p) + "\n" + texto));
        QCOMPARE(vales(), QString("7:VALE:1234.56:null"));
    }

    // The statement: the Part's example as text and on A4, rows by date
    // then ID, a row on the start day listed, credits with two decimals.
    void ficha()
    {
        // Stored out of date order; one on the start day (30 days back).
        for (const char *v : {"10, 7, '2025-03-20', 'DEVOLUCAO DE VALE ANTIGO', null, 30",
                              "11, 7, '2025-02-10', 'VALE', 100, null",
                              "12, 7, '2025-03-01', 'NO PRIMEIRO DIA', 5, null",
                              "13, 3, '2025-03-05', 'OUTRO FUNCIONARIO', 50, null"})
            QVERIFY(loja.sql(QString("insert into VALES (ID, CODIGO, DATA, HISTORICO, DEBITO, CREDITO) values (%1)").arg(v)));
        QString texto;
        const QString arquivo = loja.root->file("ficha.pdf");
        loja.naTela<TFormValeFic>("TFormValeFic", [&](TFormValeFic *f) {
            QCOMPARE(f->CalendarPicker1->date(), QDate(2025, 3, 1));
            // No dialog handler is queued here, so this click must open nothing.
            f->BitBtn1->click(); // no employee: nothing
            escolhe(f->ComboBox1, "JOAO BATISTA");
            // The label covers all of this employee's movements: 100 + 5 - 30 = 75, without the 50
            // of employee 3.
            QCOMPARE(f->Label6->text(), QString("       75,00"));
            guardaPrevia(&texto);
            f->BitBtn1->click();
            f->ComboBox3->setCurrentText(kNoPapelA4);
            ui::queueHandler([&](QDialog *d) {
                ui::queueArquivo(arquivo);
                d->findChild<QAction *>("ExportaPdf")->trigger();
                d->accept();
            });
            f->BitBtn1->click();
        });
        const QStringList linhas = texto.split('\n');
        // Skips the title, rule, company and employee lines. The debit of 10/02 appears only as
        // the previous balance, and the descriptions are cut to 17 characters to keep the 38
        // columns.
        QCOMPARE(linhas.mid(4, 6), QStringList({"Periodo: 01/03/25 a 31/03/25",
                                                "--------------------------------------",
                                                "            Saldo anterior      100,00",
                                                "01/03/25 NO PRIMEIRO DIA   D      5,00",
                                                "20/03/25 DEVOLUCAO DE VALE C     30,00",
                                                "--------------------------------------"}));
        // The text total covers the period alone: credit 30 less debit 5 is a credit of 25. The
        // previous 100 is not in it.
        QCOMPARE(linhas.at(10), QString("        Saldo credor Total       25,00"));
        QString erro;
        const QString a4 = testsupport::paginasPdf(arquivo, &erro).join("\f");
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The A4 form differs from the text: descriptions keep 20 characters, and a running
        // balance starts from the previous one, 100 + 5 = 105, then 105 - 30 = 75, which is also
        // the total.
        for (const char *p : {"Funcionario\\s+07 - JOAO BATISTA", "01/03/25\\s+NO PRIMEIRO DIA\\s+5,00\\s+0,00\\s+105,00",
                              "20/03/25\\s+DEVOLUCAO DE VALE AN\\s+0,00\\s+30,00\\s+75,00", "Total\\s+75,00"})
            QVERIFY2(QRegularExpression(p).match(a4).hasMatch(), qPrintable(QString(p) + "\n" + a4));
        // That row's date lies inside the period, so only the filter by employee can keep it out.
        QVERIFY(!a4.contains("OUTRO FUNCIONARIO"));
    }
};

// The .moc include below is required because a Q_OBJECT class is declared in a .cpp file.
MARVETTA_REGISTER_TEST(TestFuncionarios)
#include "tst_funcionarios.moc"
