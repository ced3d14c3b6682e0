/*
 * Checks the closing report of one terminal's cash session, both from FechamentoCaixa and from the
 * TFormFecha screen. Gera collects the session's figures in the object and builds the lines, and
 * GravaAcumuladores afterwards writes the sums per payment type and per seller to columns that
 * terminals share. Tests of the report compare Linhas or single totals with values worked out by
 * hand; tests of the screen compare the preview text or the bytes sent to a port. The fixture in
 * m_f and the clock fixed in init make the printed text the same on every run, so esperadoCompleto
 * can serve several tests.
 */
#include "core/nucleo/Sessao.h"
#include "core/impressao/UnitVisao.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "sale/caixa/UnitFecha.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "ui_UnitFecha.h"
#include "ui_UnitVisao.h"

#include <QFile>

// The closing report on sales, payments, expenses, withdrawals and settled
// titles of two terminals and their sessions.
class TestFechamento : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaFixture> m_f;

    // Terminal 1, session 3, full version, computed by hand from the rows of
    // CaixaFixture::sessoesDeDoisTerminais.
    static QStringList esperadoCompleto()
    {
        // The figures hang together, so a change to one fixture row moves several lines. Products
        // come to 166,90, and with 10,00 for delivery to 176,90; less 13,90 of discounts that is
        // 163,00, the same as 58,00 + 25,00 + 80,00 by payment type. The cash to deposit is 58,00
        // in cash + 106,50 received from clients - 27,30 of expenses + 50,00 put in - 100,00
        // withdrawn = 87,20, and with the reserve of 150,00 it is 237,20.
        // summaryLeavesOutProductsAndSales cuts lines by index, so adding or removing a product
        // line here means changing its range too.
        return {
        "MOVIMENTO DO CAIXA - NAO FISCAL",
        "================================",
        "Emp: MERCADINHO BOA VISTA LTDA",
        "End: RUA DAS PALMEIRAS, 245",
        "Cid: SÃO PAULO Estado.:SP",
        "Cx.:0000003 Data..:10/03/25 Ter.:1",
        "Operador: CAIXA",
        "Emissão:10/03/25 22:00:00",
        "Observacoes",
        "SEM OCORRENCIAS",
        "",
        "--------------------------------------",
        "KIT CAFE DA MANHA         1,0   21,90",
        "ARROZ TIPO 1 5KG          3,0   30,00",
        "ARROZ TIPO 1 5KG          1,0    9,50",
        "FEIJAO CARIOCA 1KG        1,0    8,00",
        "FEIJAO CARIOCA 1KG       -1,0   -8,50",
        "FEIJAO CARIOCA 1KG       10,0  105,00",
        "999 - Nao Cadastro        1,0    1,00",
        "--------------------------------------",
        "Vendas                         166,90",
        "Taxa de Entrega                 10,00",
        "Total                          176,90",
        "",
        "DINHEIRO                        58,00",
        "CARTÃO DE CRÉDITO               25,00",
        // The two instalments as sold: the 2,00 of interest terminal 2 took
        // on one of them belongs to its session 8.
        "A PRAZO                         80,00",
        "                         ------------",
        "Total da Venda                 163,00",
        "",
        "",
        "Despesas Gerais",
        "--------------------------------------",
        "Historico              Valor",
        "--------------------------------------",
        "CAFE E ACUCAR                   12,30",
        "MOTOBOY ENTREGA                 15,00",
        "--------------------------------------",
        "Total das Despesas              27,30",
        "",
        "",
        "Descontos",
        "--------------------------------------",
        "030046                      3,90",
        "Cx:03 Num:0047             10,00",
        "--------------------------------------",
        "Total Descontos                 13,90",
        "",
        "Clientes      F.Pagto      Valor",
        "--------------------------------------",
        "JOSE DA SILVA  01/03/25         51,50",
        "                          ------------",
        "   Sub-Total                    51,50",
        "",
        "ANA PAULA COST CHEQUE           30,00",
        "               CHEQUE           25,00",
        "                          ------------",
        "   Sub-Total                    55,00",
        "--------------------------------------",
        "                               106,50",
        "",
        "S-DEPOSITO BANCO               100,00",
        "R-TROCO                         50,00",
        "--------------------------------------",
        "Sangria                        100,00",
        "Reforço                         50,00",
        "",
        "P/Dep(Av.+Cobr-Desp.-Carn",
        " Total                          87,20",
        "Reserva do Caixa               150,00",
        " Total c/reserva               237,20",
        "",
        "Devolucao Mercadoria (R$)",
        "Total Devolucao:      8,50",
        "",
        "Atendimentos                    Quant",
        "--------------------------------------",
        "LOJA                                1",
        "MARIA                               1",
        "",
        "",
        "",
        "",
        "",
        "",
        };
    }

    // Only queues the handler, so it must be called before the action that opens the preview. The
    // text is written later through the pointer, which means the caller's string has to outlive
    // the dialog. Rejecting the dialog lets the blocked click return.
    static void capturaPreview(QString *texto)
    {
        ui::queueHandler([texto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY(v);
            *texto = v->ui->imptarvo->toPlainText();
            v->reject();
        });
    }

private slots:
    // The report prints its time of issue, so the clock is stopped at 22:00 on 10/03/25, the value
    // in the "Emissão" line.
    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        QVERIFY(m_f->sessoesDeDoisTerminais());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(22, 0)));
        files::clearPortOverrides();
    }
    // Overrides name files under this test's root and are dropped before the fixture that holds
    // it.
    void cleanup()
    {
        files::clearPortOverrides();
        m_f.reset();
    }

    void fullReportOfOneTerminalSession()
    {
        // The 1 given to the constructor is the terminal the program runs on; the "1" given to
        // Gera is the terminal reported. They are the same here and differ in
        // otherTerminalOfTheSameSessionNumber.
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY2(r.Gera("3", "1", true), qPrintable(r.Erro()));
        const QStringList esperado = esperadoCompleto();
        const QStringList &linhas = r.Linhas();
        // Comparing line by line names the first line that differs, with both texts. qMin keeps
        // the index inside the shorter list, and the size check after the loop catches lines
        // missing or left over at the end.
        for (int i = 0; i < qMin(linhas.size(), esperado.size()); ++i)
            QVERIFY2(linhas.at(i) == esperado.at(i),
                     qPrintable(QString("line %1: [%2] expected [%3]").arg(i).arg(linhas.at(i), esperado.at(i))));
        QCOMPARE(linhas.size(), esperado.size());
    }

    void summaryLeavesOutProductsAndSales()
    {
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY(r.Gera("3", "1", false));
        QStringList esperado = esperadoCompleto();
        // Product lines, their rule, and "Vendas"/"Taxa de Entrega"/"Total".
        esperado.erase(esperado.begin() + 12, esperado.begin() + 23);
        // The range taken out is half open, 12 up to but not including 23: seven product lines,
        // one rule and three totals. The rule at 11 and the blank at 23 stay, so in the summary
        // they stand next to each other.
        QCOMPARE(r.Linhas(), esperado);
    }

    void otherTerminalOfTheSameSessionNumber()
    {
        // The object belongs to terminal 1 but is asked about terminal 2, as when one PC prints
        // the closing of another.
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY(r.Gera("3", "2", false));
        // Terminal 2's own rows only: its sale, its expense, its withdrawal,
        // the title it settled; not terminal 1's instalment that carries
        // terminal 2 since terminal 2 settled it in session 8.
        QCOMPARE(r.ValorPorForma, (QMap<int, double>{{1, 41.5}}));
        // The total of the sale is the sum over the payment types, here the single 41,50 in cash
        // under key 1.
        QCOMPARE(r.TotalVenda, 41.5);
        QCOMPARE(r.Despesas, 40.0);
        QCOMPARE(r.Descontos, 0.0);
        QCOMPARE(r.Sangrias, 200.0);
        QCOMPARE(r.Reforcos, 0.0);
        QCOMPARE(r.Recebimentos, 33.0);
        QCOMPARE(r.Devolucoes, 8.5);
        QCOMPARE(r.VendasPorVendedor, (QMap<int, int>{{1, 1}}));
        // This terminal's local row of session 3 is not terminal 2's.
        QVERIFY(r.Linhas().contains("Operador: "));
        // Operator and reserve come from this PC's local row, so for another terminal they are
        // expected blank and 0,00 rather than borrowed from terminal 1. The date is expected all
        // the same.
        QVERIFY(r.Linhas().contains("Reserva do Caixa                 0,00"));
        QVERIFY(r.Linhas().contains("Cx.:0000003 Data..:10/03/25 Ter.:2"));
        // Session 8 of terminal 2 holds the settlement of that instalment.
        QVERIFY(r.Gera("8", "2", false));
        // 42,00 is the instalment of 40,00 with its 2,00 of interest. It counts as received from a
        // client, not as a sale, so ValorPorForma is empty. The same object is used for both runs,
        // which also shows that Gera starts from nothing: the 33,00 and 41,50 of session 3 are
        // gone.
        QCOMPARE(r.Recebimentos, 42.0);
        QVERIFY(r.ValorPorForma.isEmpty());
    }

    // A return as the commits keep it: the sale line's negative price with the
    // quantity in ENTRADA. It takes its amount off the sales.
    void returnKeptWithItsNegativePrice()
    {
        // The price is already negative and ENTRADA holds a positive 1, so the amount is 1 x
        // -5,29. Multiplying by the printed quantity of -1,0 would turn the return into a sale of
        // 5,29.
        QVERIFY(m_f->main("insert into estfic (Data, historico, codigo, saida, entrada, valor, caixa, terminal, nfiscal) "
                          "values ('2025-03-10', 'DEV#Cli:1 Devolucao de Mercadorio ', '000002', 0, 1, -5.29, 9, 1, 90001)"));
        QVERIFY(m_f->main("insert into estfic (Data, historico, codigo, saida, valor, caixa, terminal, nfiscal) "
                          "values ('2025-03-10', 'Cli:1', '000002', 3, 8.00, 9, 1, 90001)"));
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY(r.Gera("9", "1", true));
        QVERIFY2(r.Linhas().contains("FEIJAO CARIOCA 1KG       -1,0   -5,29"), qPrintable(r.Linhas().join('\n')));
        // 3 x 8,00 = 24,00 less 5,29 leaves 18,71 of sales. Devolucoes holds the same return as a
        // positive amount.
        QCOMPARE(r.Vendas, 24.0 - 5.29);
        QCOMPARE(r.Devolucoes, 5.29);
    }

    // A session without rows is not an error: Gera succeeds and prints the fixed sections with
    // zeros, while the sections for products and returns drop out.
    void emptySession()
    {
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY(r.Gera("9", "1", true));
        const QStringList &l = r.Linhas();
        QVERIFY(l.contains("Cx.:0000009 Data..: Ter.:1"));
        QVERIFY(l.contains("Total da Venda                   0,00"));
        QVERIFY(l.contains("Total das Despesas               0,00"));
        QVERIFY(l.contains(" Total c/reserva                 0,00"));
        // The search is case-sensitive and for the plural, so "Total da Venda" does not match it
        // even though that line is present.
        QVERIFY(!l.join('\n').contains("Vendas"));
        QVERIFY(!l.join('\n').contains("Devolucao"));
        // No payment-type line between the blank and the total's rule.
        const int regua = l.indexOf("                         ------------");
        // Directly above the total's rule comes the blank line, and above that the rule that opens
        // the report's body. A payment type printed with a zero would stand between them.
        QCOMPARE(l.at(regua - 1), QString());
        QCOMPARE(l.at(regua - 2), QString("--------------------------------------"));
    }

    void sharedColumnsHoldTheLastRun()
    {
        // 999 is planted in every row so that leftovers show. A payment type or seller without
        // movement in the session, such as type 2 or seller 3, must be set to 0, not skipped.
        QVERIFY(m_f->main("update FORMAPAGA set VALOR = 999"));
        QVERIFY(m_f->main("update VENDEDOR set VALOR = 999"));
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        for (int vez = 0; vez < 2; ++vez) {
            // Gera comes first because GravaAcumuladores writes what the last Gera left in the
            // object. Two rounds would give 116,00 in cash if the columns were added to instead of
            // replaced.
            QVERIFY(r.Gera("3", "1", false));
            QVERIFY2(r.GravaAcumuladores(), qPrintable(r.Erro()));
        }
        // Counted once per run, not added up over runs.
        QCOMPARE(m_f->valorMain("select VALOR from VENDEDOR where CODIGO = 1").toInt(), 1);
        QCOMPARE(m_f->valorMain("select VALOR from VENDEDOR where CODIGO = 2").toInt(), 1);
        QCOMPARE(m_f->valorMain("select VALOR from VENDEDOR where CODIGO = 3").toInt(), 0);
        QCOMPARE(m_f->valorMain("select VALOR from FORMAPAGA where CD = 1").toDouble(), 58.0);
        QCOMPARE(m_f->valorMain("select VALOR from FORMAPAGA where CD = 6").toDouble(), 80.0);
        QCOMPARE(m_f->valorMain("select VALOR from FORMAPAGA where CD = 2").toDouble(), 0.0);
        // Another terminal zeroing the columns meanwhile (the term-sale
        // screen does) changes nothing of a report: it sums in memory.
        QVERIFY(m_f->main("update FORMAPAGA set VALOR = 0"));
        QVERIFY(r.Gera("3", "1", true));
        QCOMPARE(r.Linhas(), esperadoCompleto());
    }

    // One row per field left empty, and one with letters; the good field beside it shows that
    // either one alone is enough to stop the run.
    void badFieldsStopBeforeAnything_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("terminal");
        QTest::newRow("empty session") << "" << "1";
        QTest::newRow("empty terminal") << "3" << "";
        QTest::newRow("letters") << "abc" << "1";
    }
    void badFieldsStopBeforeAnything()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, terminal);
        // The three sellers get 5 each, so a sum still at 15 afterwards proves that no run reached
        // the shared columns.
        QVERIFY(m_f->main("update VENDEDOR set VALOR = 5"));
        TFormFecha f(SessaoDoPrograma());
        // setText can put in letters that the field refuses from the keyboard, so the check made
        // on the click is tested by itself.
        f.ui->Edit1->setText(caixa);
        f.ui->Edit2->setText(terminal);
        ui::queueClick("BitBtn1");
        f.BitBtn1Click();
        QVERIFY(ui::shownLog().last().text.contains("não é um valor inteiro válido"));
        QCOMPARE(m_f->valorMain("select sum(VALOR) from VENDEDOR").toInt(), 15);
        // The form is never shown, so isVisible would be false whatever happened. isVisibleTo asks
        // whether Panel2 would be seen if the form were.
        QVERIFY(!f.ui->Panel2->isVisibleTo(&f));
    }

    void screenDefaultsEnterAndPreview()
    {
        {
            TFormFecha f(SessaoDoPrograma());
            // This terminal's latest session, not another terminal's.
            QCOMPARE(f.ui->Edit1->text(), QString("4"));
            QCOMPARE(f.ui->Edit2->text(), QString("1"));
            QVERIFY(f.ui->RadioButton1->isChecked());
            // Digits only; Enter runs.
            f.ui->Edit1->clear();
            // The field is cleared first, since typed characters are added to the default session
            // 4. Of the three keys typed only the 3 is kept.
            QTest::keyClicks(f.ui->Edit1, "3x.");
            QCOMPARE(f.ui->Edit1->text(), QString("3"));
            // RadioButton2 selects the full version and CheckBox1 the preview, so Enter must give
            // the same lines as a direct Gera with true.
            f.ui->RadioButton2->setChecked(true);
            f.ui->CheckBox1->setChecked(true);
            QString visto;
            capturaPreview(&visto);
            QTest::keyClick(f.ui->Edit1, Qt::Key_Return);
            QCOMPARE(visto.split('\n'), esperadoCompleto());
        }
        // The defaults are set while the form is built, so the terminal is changed before a second
        // form is made. Terminal 2 gets 3, even though a settlement of its own carries session 8.
        Logon->Valores.terminal = 2;
        TFormFecha f(SessaoDoPrograma());
        QCOMPARE(f.ui->Edit1->text(), QString("3"));
    }

    void printedToPortWithoutDrawerKick()
    {
        const QString arquivo = m_f->root->file("lpt1.out");
        QFile(arquivo).open(QIODevice::WriteOnly);
        files::setPortOverride("LPT1", arquivo);
        // Unlike the payment listing, this screen takes its destination from cupom.ini: the tenth
        // line, index 9, says to print to a port, and the fifteenth, index 14, names it. The other
        // lines stay empty but must be there to keep these two in place.
        QStringList cupom(17);
        cupom[9] = "Informa porta";
        cupom[14] = "LPT1";
        m_f->root->write("c/kestrum/tamsa/cupom.ini", cupom.join("\r\n").toLatin1() + "\r\n");
        TFormFecha f(SessaoDoPrograma());
        f.ui->Edit1->setText("3");
        // CheckBox1 is left as it starts and no handler is queued, so the run has to reach the
        // port without opening a dialog.
        f.BitBtn1Click();
        QFile saida(arquivo);
        QVERIFY(saida.open(QIODevice::ReadOnly));
        const QByteArray bytes = saida.readAll();
        QVERIFY(bytes.startsWith("MOVIMENTO DO CAIXA - NAO FISCAL\r\n"));
        QVERIFY(bytes.contains("Emiss\xe3o:10/03/25 22:00:00\r\n"));
        // The last bytes are the six blank lines that end the report. A drawer command sent after
        // the text would make this fail.
        QVERIFY(bytes.endsWith("MARIA                               1\r\n" + QByteArray("\r\n").repeated(6)));
        QVERIFY(ui::shownLog().isEmpty());
    }
};

MARVETTA_REGISTER_TEST(TestFechamento)
#include "tst_fechamento.moc"
