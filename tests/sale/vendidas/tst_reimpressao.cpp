/*
 * Drives the reprint screens against a shop database and compares what they produce with receipts
 * written out in full. A receipt is obtained in two ways: through the list screen, where a queued
 * handler reads the preview's text, or by calling RecompoeCupom directly with a header filled in
 * by hand. The A4 form is exported to PDF and read back as text. init builds a new fixture before
 * each test and cleanup drops it. A sale is identified by terminal, session and number together,
 * because numbers repeat between terminals.
 */
#include "core/nucleo/Sessao.h"
#include "core/impressao/UnitVisao.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "sale/vendidas/RecompoeCupom.h"
#include "sale/vendidas/UnitRECUPOM.h"
#include "sale/vendidas/UnitReImpCupom.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "tests/support/Leitores.h"
#include "ui_UnitRECUPOM.h"
#include "ui_UnitVisao.h"

#include <QRegularExpression>

// The receipt of a finished sale rebuilt from its rows, on the reprint
// screen and in the text preview, and the A4 reprint of its items.
class TestReimpressao : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaFixture> m_f;

    // The list starts as 17 empty entries and its indexes count from zero, so l[7] becomes the
    // eighth line of the file and l[9] the tenth; an entry inserted earlier would shift both. With
    // "S" the expected receipt ends in a "Cliente:" line, with "N" it has none.
    void cupomIni(const QString &imprimeCliente)
    {
        QStringList l(17);
        l[7] = imprimeCliente;
        l[9] = "Visualizar";
        m_f->root->write("c/kestrum/tamsa/cupom.ini", l.join("\r\n").toLatin1() + "\r\n");
    }
    // Shows two rules at once: the outer blanks of "  VOLTE SEMPRE  " are kept on the receipt,
    // while the line holding only blanks is dropped. The term sale test does not write this file
    // and expects no footer text.
    void rodape() { m_f->root->write("c/kestrum/tamsa/comanda.ini", "  VOLTE SEMPRE  \r\n   \r\nOBRIGADO PELA PREFERENCIA\r\n"); }

    // Chooses the sale on the screen and rebuilds it; the preview's text.
    QString reimprimeNaTela(int nota, int terminal, int caixa)
    {
        TFormReCupom f(Logon->Conecta);
        // Switches from the latest fifty to all sales, so an older sale can be found too.
        f.ui->RadioButton2->click();
        int linha = -1;
        // Records count from 1 and grid rows from 0, so record i + 1 is row i. All three fields
        // are compared because terminal 2 also has a sale 30046 in its session 3, and the number
        // alone could pick that one.
        for (int i = 0; i < f.Fatura.RecordCount(); ++i) {
            f.Fatura.setRecNo(i + 1);
            if (f.Fatura.FieldByName("NOTA").AsInteger() == nota && f.Fatura.FieldByName("TERMINAL").AsInteger() == terminal &&
                f.Fatura.FieldByName("CAIXA").AsInteger() == caixa)
                linha = i;
        }
        // Returned in place of a receipt, so the caller's comparison fails and shows the reason.
        if (linha < 0)
            return "sale not listed";
        // The search leaves the dataset on its last record, so the wanted row has to be selected
        // before the rebuild.
        f.ui->DBGrid1->setCurrentIndex(f.ui->DBGrid1->model()->index(linha, 0));
        QString texto;
        // Queued before the click, because the preview is modal and the click returns only once it
        // is closed. The handler fills texto by reference during that click and then rejects the
        // preview.
        ui::queueHandler([&texto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY(v);
            texto = v->ui->imptarvo->toPlainText();
            v->reject();
        });
        f.ui->BitBtn1->click();
        return texto;
    }

private slots:
    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        // A global that outlives the fixture, which is why cleanup empties it.
        CnpjEmpresa = "12.345.678/0001-90";
        // The update below has no where clause, so a single company row is confirmed first.
        QCOMPARE(m_f->valorMain("select count(*) from EMPRESA").toInt(), 1);
        QVERIFY(m_f->main("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA', ENDERECO = 'RUA DAS PALMEIRAS, 245', "
                          "CIDADE = 'SÃO PAULO', ESTADO = 'SP', CNPJ = '12.345.678/0001-90'"));
        QVERIFY(m_f->sessoesDeDoisTerminais());
        // Terminal 2's sale with the same number in its session 3: none of
        // its items or payments belong to terminal 1's receipt.
        QVERIFY(m_f->vendaAVista(2, 3, 46, 1, 1, "CONSUMIDOR", {{"000002", 3, 8.5}}, {{"02", 25.5}}));
    }
    void cleanup()
    {
        CnpjEmpresa.clear();
        m_f.reset();
    }

    void cashSaleRebuiltLineByLine()
    {
        cupomIni("S");
        rodape();
        // The total is the sum of the five items: 10,00 + 9,50 + 21,90 + 0,00 + 1,00 = 42,40.
        // Freight and discount follow on lines of their own and do not change it. The items
        // without a description (/CAFE and 999 in the A4 test) keep a blank line in its place, so
        // an item takes two lines in either case. A quantity of zero is still listed, with a total
        // of 0,00.
        const QStringList esperado = {
            "MERCADINHO BOA VISTA LTDA",
            "RUA DAS PALMEIRAS, 245",
            "SÃO PAULO  -  SP",
            "CNPJ 12.345.678/0001-90",
            "JOSE DA SILVA",
            "Term:1 30046",
            "10/03/25",
            "=======================================",
            "Descricao",
            "       Qtdes      Valor      Total",
            "=======================================",
            "ARROZ TIPO 1 5KG",
            "         1,000x    10,00=        10,00",
            "ARROZ TIPO 1 5KG",
            "         1,000x     9,50=         9,50",
            "",
            "         1,000x    21,90=        21,90",
            "FEIJAO CARIOCA 1KG",
            "         0,000x     8,50=         0,00",
            "",
            "         1,000x     1,00=         1,00",
            "---------------------------------------",
            "Total                            42,40",
            "Frete/Outros                      5,00",
            "Descontos                         3,90",
            "DINHEIRO                         10,00",
            "CARTÃO DE CRÉDITO                25,00",
            "---------------------------------------",
            "",
            "  VOLTE SEMPRE  ",
            "OBRIGADO PELA PREFERENCIA",
            "",
            "---------------------------------------",
            "",
            "",
            "---------------------------------------",
            "Cliente:JOSE DA SILVA",
            "", "", "", "", "", "", "", ""};
        // split keeps empty parts, so the blank lines at the end of the receipt are compared as
        // well.
        QCOMPARE(reimprimeNaTela(30046, 1, 3).split('\n'), esperado);
        // Nothing was printed or written by the screen itself.
        QCOMPARE(ui::shownLog().size(), 0);
        // Still six sales: rebuilding a receipt adds no row.
        QCOMPARE(m_f->valorMain("select count(*) from FATURA").toInt(), 6);
    }

    // The term sale: no discount or freight columns in its header, its
    // down payment and both instalments (one of them settled on terminal 2
    // since) as payment lines.
    void termSaleRebuiltLineByLine()
    {
        cupomIni("N");
        // The total follows the item line, 10 x 10,50 = 105,00, although the payments add up to
        // 20,00 + 40,00 + 40,00 = 100,00. The freight and discount lines are left out here, not
        // printed as zero.
        const QStringList esperado = {
            "MERCADINHO BOA VISTA LTDA",
            "RUA DAS PALMEIRAS, 245",
            "SÃO PAULO  -  SP",
            "CNPJ 12.345.678/0001-90",
            "JOSE DA SILVA",
            "Term:1 30047",
            "10/03/25",
            "=======================================",
            "Descricao",
            "       Qtdes      Valor      Total",
            "=======================================",
            "FEIJAO CARIOCA 1KG",
            "        10,000x    10,50=       105,00",
            "---------------------------------------",
            "Total                           105,00",
            "DINHEIRO                         20,00",
            "A PRAZO                          40,00",
            "A PRAZO                          40,00",
            "---------------------------------------",
            "",
            "",
            "---------------------------------------",
            "", "", "", "", "", "", "", ""};
        QCOMPARE(reimprimeNaTela(30047, 1, 3).split('\n'), esperado);
    }

    // A payment code no type has, or that is not a number: "Outros".
    // Another session's sale with the same number (session 12, counter 35
    // and session 1, counter 20035 both store 120035) keeps its payments.
    void paymentsOfThisSaleOnly()
    {
        cupomIni("N");
        // The stored number is the session followed by the counter padded to four digits: 12 and
        // 0035 give 120035, and 1 and 20035 give it too.
        QVERIFY(m_f->vendaAVista(1, 12, 35, 1, 1, "CONSUMIDOR", {{"000001", 1, 10}}, {{"09", 4}, {"01", 6}}));
        // The payment code is the part of DUPLICATA before the point. Replacing 01 with AB gives
        // the code that is not a number, while the 09 row stays as the number no type has.
        QVERIFY(m_f->main("update RECARQ set DUPLICATA = 'AB.000000999' where NFISCAL = 120035 and DUPLICATA starting '01'"));
        // Its payment of 8,50 would turn up as a further line if payments were picked by terminal
        // and number alone.
        QVERIFY(m_f->vendaAVista(1, 1, 20035, 1, 1, "CONSUMIDOR", {{"000002", 1, 8.5}}, {{"03", 8.5}}));
        QStringList linhas;
        QString erro;
        CabecalhoVenda v;
        // No customer is set in this header, so the fifth line of the receipt is expected to be
        // empty.
        v.terminal = 1;
        v.caixa = 12;
        v.nota = 120035;
        v.data = QDate(2025, 3, 10);
        QVERIFY2(RecompoeCupom(Logon->Conecta, v, &linhas, &erro), qPrintable(erro));
        const int total = linhas.indexOf("Total                            10,00");
        QVERIFY2(total > 0, qPrintable(linhas.join('\n')));
        // The slice runs from the last item line to the rule under the payments. With that rule
        // directly after the second "Outros", there is no room for the other session's payment.
        QCOMPARE(linhas.mid(total - 2, 6), QStringList({"         1,000x    10,00=        10,00",
                                                        "---------------------------------------",
                                                        "Total                            10,00",
                                                        "Outros                            4,00",
                                                        "Outros                            6,00",
                                                        "---------------------------------------"}));
        QCOMPARE(linhas.at(4), QString(""));
        QCOMPARE(linhas.at(5), QString("Term:1 120035"));
    }

    // Weighed lines, each amount printed to the cent: the "Total" is the sum
    // of the lines (0,455 kg x 39,90 twice: 18,15 + 18,15 = 36,30, not the
    // unrounded 36,309's 36,31), on the rebuilt receipt and the A4 reprint.
    void totalDasLinhasImpressas()
    {
        cupomIni("N");
        QVERIFY(m_f->vendaAVista(1, 5, 7, 1, 1, "CONSUMIDOR", {{"000001", 0.455, 39.9}, {"000001", 0.455, 39.9}},
                                 {{"01", 36.30}}));
        QStringList linhas;
        QString erro;
        CabecalhoVenda v;
        v.terminal = 1;
        v.caixa = 5;
        v.nota = 50007;
        v.data = QDate(2025, 3, 10);
        QVERIFY2(RecompoeCupom(Logon->Conecta, v, &linhas, &erro), qPrintable(erro));
        // The heading is ruled with equals signs, so the first line of dashes is the one closing
        // the items. Two items of two lines each put the first description four lines above it.
        const int total = linhas.indexOf("---------------------------------------");
        QVERIFY2(total > 0, qPrintable(linhas.join('\n')));
        QCOMPARE(linhas.mid(total - 4, 6), QStringList({"ARROZ TIPO 1 5KG",
                                                        "         0,455x    39,90=        18,15",
                                                        "ARROZ TIPO 1 5KG",
                                                        "         0,455x    39,90=        18,15",
                                                        "---------------------------------------",
                                                        "Total                            36,30"}));

        TFormReImpCupom form(Logon->Conecta);
        // The same sale goes through the A4 form, so both outputs are held to the same sum. The
        // sale has to be opened before the report is exported.
        QVERIFY2(form.Abre("10/03/25", "CONSUMIDOR", 1, 5, 50007, &erro), qPrintable(erro));
        const QString pdf = m_f->root->file("a4-pesados.pdf");
        const report::Resultado r = form.QuickRep1.exporta(report::Formato::Pdf, pdf);
        QVERIFY2(r.ok, qPrintable(r.erro));
        const QString t = testsupport::paginasPdf(pdf, &erro).join('\n');
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The unit price keeps only the decimals it needs, 39,9, while the line total has two. The
        // pattern allows any gap between columns, since spacing in the PDF text is not fixed.
        QCOMPARE(t.count(QRegularExpression("0,455\\s+39,9\\s+18,15")), 2);
        QVERIFY2(t.count(QRegularExpression("Total\\s+36,30")) == 2, qPrintable(t));
    }

    void listFilters_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("notaNaUltima");
        // Dates are typed day first, so this is 11 March 2025, the day of sale 40060.
        QTest::newRow("by date") << "SpeedButton1" << "11/03/25" << 1 << 40060;
        QTest::newRow("by date, none") << "SpeedButton1" << "12/03/25" << 0 << 0;
        // February has no day 31. The expected outcome is the same as for a day without sales: an
        // empty list and no message.
        QTest::newRow("date that does not convert") << "SpeedButton1" << "31/02/25" << 0 << 0;
        QTest::newRow("by value") << "SpeedButton2" << "28" << 1 << 30045;
        // The amount is typed with a decimal comma and matches the sale before its discount: 30046
        // is found by 33,90, not by the 30,00 left after taking off 3,90.
        QTest::newRow("by value with decimals") << "SpeedButton2" << "33,9" << 1 << 30046;
        QTest::newRow("value that does not convert") << "SpeedButton2" << "1.000,00" << 0 << 0;
    }
    void listFilters()
    {
        QFETCH(QString, botao);
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        QFETCH(int, notaNaUltima);
        TFormReCupom f(Logon->Conecta);
        // The 50 latest, newest first, the cursor on the last row listed.
        QCOMPARE(f.Fatura.RecordCount(), 6);
        // With the newest first, the last row holds the oldest sale; row 5 is the sixth, counted
        // from zero.
        QCOMPARE(f.Fatura.FieldByName("NOTA").AsInteger(), 30045);
        QCOMPARE(f.ui->DBGrid1->currentIndex().row(), 5);
        if (botao == "SpeedButton1")
            f.ui->MaskEdit1->setText(texto);
        else
            f.ui->Edit1->setText(texto);
        f.findChild<QPushButton *>(botao)->click();
        QCOMPARE(f.Fatura.RecordCount(), linhas);
        // An empty list has no record to compare, so the 0 in those data rows is only a filler.
        if (linhas)
            QCOMPARE(f.Fatura.FieldByName("NOTA").AsInteger(), notaNaUltima);
        QCOMPARE(ui::shownLog().size(), 0);
        // Nothing to rebuild on an empty list.
        if (!linhas) {
            f.ui->BitBtn1->click();
            QCOMPARE(ui::shownLog().size(), 0);
        }
    }

    void latestFiftyOrAll()
    {
        // The date literal is month first, 12 March 2025, which is later than the fixture's sales.
        // These fifty fill the short list and push the fixture's six out of it, and 50000, the
        // first one inserted, ends up on its last row.
        for (int i = 0; i < 50; ++i)
            QVERIFY(m_f->main(QString("insert into FATURA (ID, NOTA, DATA, VALOR, TERMINAL, CAIXA) values "
                                      "(GEN_ID(FATURA,1), %1, '03/12/2025', 1, 1, 5)")
                                  .arg(50000 + i)));
        TFormReCupom f(Logon->Conecta);
        QCOMPARE(f.Fatura.RecordCount(), 50);
        QCOMPARE(f.Fatura.FieldByName("NOTA").AsInteger(), 50000);
        // All sales are now listed, 50 + 6 = 56, so the cursor's last row has index 55 and the
        // oldest fixture sale is on it.
        f.ui->RadioButton2->click();
        QCOMPARE(f.Fatura.RecordCount(), 56);
        QCOMPARE(f.Fatura.FieldByName("NOTA").AsInteger(), 30045);
        QCOMPARE(f.ui->DBGrid1->currentIndex().row(), 55);
        f.ui->RadioButton1->click();
        QCOMPARE(f.Fatura.RecordCount(), 50);
    }

    // The A4 reprint: the sale's own items with their totals, "Total" twice
    // and "Descontos/Outros" at 0.00 whatever the sale's discount.
    void a4Reprint()
    {
        TFormReImpCupom form(Logon->Conecta);
        QString erro;
        QVERIFY2(form.Abre("10/03/25", "JOSE DA SILVA", 1, 3, 30046, &erro), qPrintable(erro));
        const QString pdf = m_f->root->file("a4.pdf");
        const report::Resultado r = form.QuickRep1.exporta(report::Formato::Pdf, pdf);
        QVERIFY2(r.ok, qPrintable(r.erro));
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas[0];
        for (const char *texto : {"Reimpressão do Cupom de Venda", "EMPRESA\\s+MERCADINHO BOA VISTA LTDA",
                                  "ENDEREÇO\\s+RUA DAS PALMEIRAS, 245", "CIDADE\\s+SÃO PAULO\\s+ESTADO\\s+SP",
                                  "CNPJ\\s+12.345.678/0001-90"})
            QVERIFY2(QRegularExpression(QString::fromUtf8(texto)).match(t).hasMatch(), qPrintable(t));
        QVERIFY2(QRegularExpression("DATA\\s+10/03/25\\s+Terminal\\s+1\\s+Caixa\\s+3\\s+Cupom\\s+30046").match(t).hasMatch(), qPrintable(t));
        QVERIFY(QRegularExpression("CLIENTE\\s+JOSE DA SILVA").match(t).hasMatch());
        QStringList itens;
        // Captures code, description, whole quantity, unit price and total. The description is
        // matched lazily and may be empty, so it grows until three numeric fields end the line: in
        // "ARROZ TIPO 1 5KG" the lone 1 is not taken as the quantity, because 5KG after it is not
        // a number.
        const QRegularExpression item("^\\s*(\\S+)\\s+(.*?)\\s+(\\d+)\\s+([\\d,]+)\\s+([\\d,]+)\\s*$", QRegularExpression::MultilineOption);
        for (auto it = item.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            itens << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5)}.join('|');
        }
        // Compared as one ordered list, so a missing, extra or misplaced item fails. The item with
        // quantity 0 stays listed here as it does on the receipt.
        QCOMPARE(itens, QStringList({"000001|ARROZ TIPO 1 5KG|1|10|10,00", "000001|ARROZ TIPO 1 5KG|1|9,5|9,50",
                                     "/CAFE||1|21,9|21,90", "000002|FEIJAO CARIOCA 1KG|0|8,5|0,00", "999||1|1|1,00"}));
        QCOMPARE(t.count(QRegularExpression("Total\\s+42,40")), 2);
        // This amount is printed with a point, unlike the commas in the item lines, and the
        // escaped point makes the pattern insist on it.
        QVERIFY(QRegularExpression("Descontos/Outros\\s+0\\.00").match(t).hasMatch());
    }
};

MARVETTA_REGISTER_TEST(TestReimpressao)
#include "tst_reimpressao.moc"
