/*
 * Opens the launch forms on the fixture's data, presses their buttons and checks the resulting
 * report. previaEmPdf carries the common path: it queues a handler for the modal preview, clicks,
 * lets the handler export a PDF and returns the pages as text. The tests then match whole lines
 * with tem and compare their positions with onde. A refused input gives no pages and leaves a
 * message in the shown log. Where text cannot tell which column an amount is in, the withdrawal
 * test examines the prepared report's cells instead.
 */
#include "core/nucleo/Sessao.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "sale/vendidas/UnitFecMes.h"
#include "sale/vendidas/UnitFecMesQui2.h"
#include "sale/vendidas/UnitListAber.h"
#include "sale/vendidas/UnitListSang.h"
#include "sale/vendidas/UnitListSangQui.h"
#include "sale/vendidas/UnitVenDia.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "tests/support/Leitores.h"
#include "ui_UnitFecMes.h"
#include "ui_UnitListAber.h"
#include "ui_UnitListSang.h"
#include "ui_UnitVenDia.h"

#include <QAction>
#include <QRegularExpression>

// The day and period sales and the session listings, from the launch
// screen to the PDF the preview exports, read back with pdftotext and held
// against totals worked out by hand from the fixture's rows.
class TestRelatoriosVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaFixture> m_f;

    // Presses the button; the pages of the previewed report as PDF text
    // (empty when no preview came up).
    QStringList previaEmPdf(QAbstractButton *botao)
    {
        // The same file name serves every preview in a test, so the old file is removed first;
        // otherwise a failed export could be hidden by the pages of the previous one.
        const QString pdf = m_f->root->file("previa.pdf");
        QFile::remove(pdf);
        bool visto = false;
        // Must be queued before the click, which does not return while the preview is open.
        // Inside, the file name is queued before the export action is triggered, because the
        // export asks for it at once. The captured locals are still alive, since the handler runs
        // during the click or is cleared below.
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            ui::queueArquivo(pdf);
            if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                a->trigger();
            d->accept();
        });
        botao->click();
        // When the input was refused, the preview handler is still waiting. It is cleared so that
        // it cannot catch a later dialog after its captured locals are gone.
        if (!visto) {
            ui::clearHandlers();
            return {};
        }
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        // A reading error is only logged here; the caller notices it through the page count or the
        // missing text.
        if (!erro.isEmpty())
            qWarning() << erro;
        return paginas;
    }
    // Multiline mode lets ^ and $ match at every line of the page, so a pattern can demand a whole
    // report line.
    static bool tem(const QString &texto, const QString &padrao)
    {
        return QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).hasMatch();
    }
    // Gives the offset of the first match, or -1 when there is none. Callers compare offsets to
    // check the order of lines, so a missing line must not pass as an early one.
    static int onde(const QString &texto, const QString &padrao)
    {
        return int(QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).capturedStart());
    }

private slots:
    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        QVERIFY(m_f->sessoesDeDoisTerminais());
        QVERIFY(m_f->main("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'"));
    }
    void cleanup() { m_f.reset(); }
    // The period's calendar pickers show the four-digit year, as the other
    // screens' pickers; the printed period keeps its own short dates.
    void periodoComAnoInteiro()
    {
        TFormFecMes f(SessaoDoPrograma());
        f.show();
        // The period opens on the thirty days up to the fixture's current day: 10 March less 30
        // days is 8 February.
        QCOMPARE(f.ui->DateTimePicker1->text(), QString("08/02/2025"));
        QCOMPARE(f.ui->DateTimePicker2->text(), QString("10/03/2025"));
    }
    // Session 3 of both terminals: each sale at its value less discounts,
    // the date and time it was written (or its date), and the total:
    // 28,00 + (33,90 - 3,90) + 100,00 + (50,00 - 8,50) = 199,50.
    void daySales()
    {
        // With a blank HORA the report has no time to print, so this sale is expected with its
        // date alone while the others show 14:30:00.
        QVERIFY(m_f->main("update FATURA set HORA = '  ' where NOTA = 30045"));
        TFormVenDia f(SessaoDoPrograma());
        // The typed letter is dropped and the digit ends up as 03, which is also how the session
        // number appears in the report heading.
        QTest::keyClicks(f.ui->Edit1, "x3");
        QCOMPARE(f.ui->Edit1->text(), QString("03"));
        const QStringList paginas = previaEmPdf(f.ui->BitBtn1);
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas[0];
        QVERIFY2(t.contains("RELATÓRIO DE VENDA") && t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t));
        QVERIFY(t.contains("Relatório emitido em : 10/03/25 14:30"));
        QVERIFY(tem(t, "Caixa de Numero.:03"));
        QVERIFY(tem(t, "NOTA\\s+DATA\\s+CLIENTE\\s+VALOR\\s+VENDEDOR"));
        const QStringList linhas = {"^\\s*30045\\s+10/03/25\\s+CONSUMIDOR\\s+28,00\\s+1\\s*$",
                                    "^\\s*30046\\s+10/03/25 14:30:00\\s+JOSE DA SILVA\\s+30,00\\s+2\\s*$",
                                    "^\\s*30047\\s+10/03/25 14:30:00\\s+JOSE DA SILVA\\s+100,00\\s+9\\s*$",
                                    "^\\s*30048\\s+10/03/25 14:30:00\\s+CONSUMIDOR\\s+41,50\\s+1\\s*$",
                                    "^\\s*Total\\s+199,50\\s*$"};
        // Starting at -1 makes a missing first line fail as well, since its offset is -1 too. Each
        // later line has to begin after the one before it, so this checks presence and order
        // together.
        int antes = -1;
        for (const QString &l : linhas) {
            const int aqui = onde(t, l);
            QVERIFY2(aqui > antes, qPrintable(l + "\n" + t));
            antes = aqui;
        }
        // 40060 belongs to session 4 and must stay out of session 3's report.
        QVERIFY(!t.contains("40060"));
        // Another session: only its own sale; the total starts again.
        f.ui->Edit1->setText("4");
        // The same form is used again; a total carried over from the first run would read 209,50
        // instead of 10,00.
        const QString t4 = previaEmPdf(f.ui->BitBtn1).value(0);
        QVERIFY2(tem(t4, "^\\s*40060\\s+10/03/25 14:30:00\\s+CONSUMIDOR\\s+10,00\\s+1\\s*$"), qPrintable(t4));
        QVERIFY(tem(t4, "^\\s*Total\\s+10,00\\s*$"));
        // An empty session number is refused naming the field, no preview.
        f.ui->Edit1->clear();
        // Queued ahead of the handler that previaEmPdf adds, so this click answers the message box
        // and the preview handler is left unused.
        ui::queueClick("BitBtn1");
        QVERIFY(previaEmPdf(f.ui->BitBtn1).isEmpty());
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().text.trimmed(), QString("Caixa Numero: '' não é um código válido"));
    }

    // Payment rows issued in the period with a due date, per date: codes 1
    // to 7 in their columns, 8 and up or letters in "Outros", "00" in none.
    // Rows in session order; the operator only for this terminal's sessions.
    void periodSales()
    {
        // Dates are month first. The 5 March rows test the codes: 9 under "00" goes nowhere, 7 has
        // its own column, 3 + 2 make 5,00 in "Outros", and the 1 without a due date is skipped,
        // leaving 12,00. The 6 March row is terminal 2's, in a session number terminal 1 also
        // uses. The 500 is issued on 11 March, one day after the period ends.
        const char *linhas[] = {
            "'00.000000900', '03/05/2025', '04/04/2025', 9, 5, 1",
            "'07.000000901', '03/05/2025', '04/04/2025', 7, 5, 1",
            "'AB.000000902', '03/05/2025', '04/04/2025', 3, 5, 1",
            "'08.000000903', '03/05/2025', '04/04/2025', 2, 5, 1",
            "'01.000000904', '03/05/2025', null, 1, 5, 1",
            "'01.000000905', '03/06/2025', '04/06/2025', 6, 3, 2",
            "'01.000000906', '03/11/2025', '04/11/2025', 500, 4, 1",
        };
        for (const char *l : linhas)
            QVERIFY(m_f->main(QString("insert into RECARQ (ID, DUPLICATA, EMISSAO, VENCIMENTO, VALOR, CAIXA, TERMINAL) "
                                      "values (GEN_ID(RECARQ,1), %1)")
                                  .arg(QString::fromLatin1(l))));
        // Operators come from the local database, so session 5 needs a row there for MARIA to be
        // printed.
        QVERIFY(m_f->local("insert into ContData (id,caixa,data,abertura,operador) values (Gen_ID(CONTDATA,1),'5',"
                           "'03/05/2025',null,'MARIA')"));
        TFormFecMes f(SessaoDoPrograma());
        QCOMPARE(f.ui->DateTimePicker1->date(), QDate(2025, 2, 8));
        QCOMPARE(f.ui->DateTimePicker2->date(), QDate(2025, 3, 10));
        // Moved back from 8 February to take in the payment of 1 February. Both ends count: rows
        // dated on the first and on the last day are expected.
        f.ui->DateTimePicker1->setDate(QDate(2025, 2, 1));
        const QStringList paginas = previaEmPdf(f.ui->BitBtn1);
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas[0];
        QVERIFY2(t.contains("Relatório de vendas por Período") && t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t));
        QVERIFY(t.contains("Periodo de: 01/02/25 a 10/03/25"));
        QVERIFY2(tem(t, "CAIXA\\s+DATA\\s+Operador\\s+01DINHEIRO\\s+02CHEQUE\\s+03CARTÃO DE\\s+04\\s+05\\s+06A PRAZO\\s+07\\s+"
                        "Outros\\s+Total da Venda"),
                 qPrintable(t));
        // Stands for the five zero columns 02 to 06.
        const QString n8 = "\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+0,00";
        const int fev = onde(t, "^\\s*2\\s+01/02/25\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+50,00\\s+0,00\\s+0,00\\s+50,00\\s*$");
        const int mar6 = onde(t, "^\\s*3\\s+06/03/25\\s+6,00" + n8 + "\\s+0,00\\s+0,00\\s+6,00\\s*$");
        // The operator is optional in this pattern, because the line brings together payments of
        // session 3 from both terminals. Its columns add up to 99,50 + 25,00 + 80,00 = 204,50.
        const int mar10 = onde(t, "^\\s*3\\s+10/03/25\\s+(CAIXA\\s+)?99,50\\s+0,00\\s+25,00\\s+0,00\\s+0,00\\s+80,00\\s+0,00\\s+0,00\\s+204,50\\s*$");
        const int mar5 = onde(t, "^\\s*5\\s+05/03/25\\s+MARIA\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+0,00\\s+7,00\\s+5,00\\s+12,00\\s*$");
        // Session 5 comes last although 5 March is the earlier date, since sessions decide the
        // order. The two lines of session 3 are not compared with each other.
        QVERIFY2(fev >= 0 && mar6 > fev && mar10 > fev && mar5 > qMax(mar6, mar10), qPrintable(t));
        // Column sums: 99,50 + 6,00 = 105,50 in cash and 50,00 + 80,00 = 130,00 on term. The line
        // totals agree: 50,00 + 6,00 + 204,50 + 12,00 = 272,50.
        QVERIFY2(tem(t, "^\\s*Total\\s+105,50\\s+0,00\\s+25,00\\s+0,00\\s+0,00\\s+130,00\\s+7,00\\s+5,00\\s+272,50\\s*$"), qPrintable(t));
        QVERIFY(!t.contains("500,00"));
        // An empty period: headers and zero totals.
        f.ui->DateTimePicker1->setDate(QDate(2024, 1, 1));
        f.ui->DateTimePicker2->setDate(QDate(2024, 1, 31));
        const QString vazio = previaEmPdf(f.ui->BitBtn1).value(0);
        // Nine amounts: codes 01 to 07, "Outros" and the total.
        QVERIFY2(tem(vazio, "^\\s*Total(\\s+0,00){9}\\s*$"), qPrintable(vazio));
    }

    void paymentCodes_data()
    {
        QTest::addColumn<QString>("duplicata");
        QTest::addColumn<int>("codigo");
        QTest::newRow("cash") << "01.000000123" << 1;
        QTest::newRow("seven") << "07.000000123" << 7;
        QTest::newRow("twelve") << "12.000000123" << 12;
        QTest::newRow("leading blanks") << "  03.000000123" << 3;
        QTest::newRow("zero") << "00.000000123" << 0;
        // 10 is the result for a code that cannot be read, and being above 7 it falls under
        // "Outros" in the report.
        QTest::newRow("letters") << "cc.000000123" << 10;
        // The code is two characters wide, so "4." is taken as it stands and is not a number; the
        // result is 10, not 4.
        QTest::newRow("one digit then a point") << "4.000000123" << 10;
        QTest::newRow("empty") << "" << 10;
    }
    void paymentCodes()
    {
        QFETCH(QString, duplicata);
        QFETCH(int, codigo);
        QCOMPARE(TFormFecMes::CodigoPagamento(duplicata), codigo);
    }

    // Withdrawals and top-ups of sessions 3 to 4 of both terminals: each in
    // its column, the date only for this terminal's sessions, and the sums
    // 100 + 20 + 200 = 320,00 and 50,00.
    void withdrawalListing()
    {
        TFormListSang f(SessaoDoPrograma());
        f.ui->Edit1->setText("3");
        f.ui->Edit2->setText("4");
        const QStringList paginas = previaEmPdf(f.ui->BitBtn1);
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas[0];
        QVERIFY2(t.contains("Listagem de Sangrias e Reforço de Caixa") && t.contains("Caixas de numeros 3 a 4"), qPrintable(t));
        QVERIFY(tem(t, "CAIXA\\s+DATA\\s+TERMINAL\\s+HISTORICO\\s+SANGRIA\\s+REFORÇO"));
        QVERIFY2(tem(t, "^\\s*3\\s+10/03/25\\s+1\\s+DEPOSITO BANCO\\s+100,00\\s*$"), qPrintable(t));
        QVERIFY(tem(t, "^\\s*3\\s+10/03/25\\s+1\\s+TROCO\\s+50,00\\s*$"));
        // No date stands between session and terminal here, because this is terminal 2's session.
        // The pattern would fail if terminal 1's date for session 3 were printed in its place.
        QVERIFY(tem(t, "^\\s*3\\s+2\\s+RETIRADA GERENTE\\s+200,00\\s*$"));
        QVERIFY(tem(t, "^\\s*4\\s+11/03/25\\s+1\\s+COFRE\\s+20,00\\s*$"));
        QVERIFY(tem(t, "^\\s*320,00\\s+50,00\\s*$"));
        QVERIFY(onde(t, "COFRE") > onde(t, "RETIRADA GERENTE"));

        // The column each amount went to.
        QString erro;
        // The report gets a pointer to this query, so the query is opened first and declared
        // before the report, which makes it outlive it.
        db::Query sangrias(&Logon->Conecta);
        QVERIFY(TFormListSang::AbreSangrias(sangrias, "3", "4", &erro));
        TFormListSangQui rel(SessaoDoPrograma(), &sangrias);
        const report::Documento d = rel.QuickRep1.prepara();
        QVERIFY2(d.valido(), qPrintable(rel.QuickRep1.erro()));
        // -1 marks a heading that was not found, and the check after the loop rejects it.
        double xSangria = -1, xReforco = -1;
        // Maps an amount's text to its horizontal position. This works because the amounts in this
        // listing all differ; two equal ones would overwrite each other.
        QMap<QString, double> colunas;
        for (const report::LinhaBanda &l : d.linhas())
            for (const report::Celula &c : l.celulas) {
                if (c.texto == "SANGRIA")
                    xSangria = c.x;
                else if (c.texto == QString::fromUtf8("REFORÇO"))
                    xReforco = c.x;
                else if (c.texto.endsWith(",00"))
                    colunas[c.texto] = c.x;
            }
        // Both headings were found, and the top-up column lies to the right of the withdrawal
        // column.
        QVERIFY(xSangria >= 0 && xReforco > xSangria);
        for (const char *v : {"100,00", "200,00", "20,00", "320,00"})
            QCOMPARE(colunas.value(QString::fromLatin1(v)), xSangria);
        for (const char *v : {"50,00"})
            QCOMPARE(colunas.value(QString::fromLatin1(v)), xReforco);

        // A range without movements: headers and two sums of 0,00.
        f.ui->Edit1->setText("90");
        f.ui->Edit2->setText("99");
        const QString vazio = previaEmPdf(f.ui->BitBtn1).value(0);
        QVERIFY2(tem(vazio, "^\\s*0,00\\s+0,00\\s*$"), qPrintable(vazio));
        // Bounds that are not numbers: refused naming the field, never read
        // as session 0; no preview.
        f.ui->Edit1->setText("a");
        // Answers the refusal message, so it has to be queued before the button is pressed.
        ui::queueClick("BitBtn1");
        QVERIFY(previaEmPdf(f.ui->BitBtn1).isEmpty());
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().text.trimmed(), QString("Caixa inicial: 'a' não é um código válido"));
    }

    // This terminal's sessions 1 to 9: 150,00 + 80,00, and one whose amount
    // cannot be read counts as 0,00.
    void openingAmounts()
    {
        // A null opening amount: the session must still be listed, with 0,00.
        QVERIFY(m_f->local("insert into ContData (id,caixa,data,abertura,operador) values (Gen_ID(CONTDATA,1),'5',"
                           "'03/12/2025',null,'MARIA')"));
        // Session 12 lies outside 1 to 9 as a number but between "1" and "9" as text. Its 999
        // would appear in the report if the bounds were compared as strings.
        QVERIFY(m_f->local("insert into ContData (id,caixa,data,abertura,operador) values (Gen_ID(CONTDATA,1),'12',"
                           "'03/13/2025','999','MARIA')"));
        TFormListAber f(SessaoDoPrograma());
        f.ui->Edit1->setText("1");
        f.ui->Edit2->setText("9");
        const QStringList paginas = previaEmPdf(f.ui->BitBtn1);
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas[0];
        QVERIFY2(t.contains("Listagem de Valores Abertura do Caixa") && t.contains("Caixas de numeros 1 a 9"), qPrintable(t));
        QVERIFY(tem(t, "DATA\\s+CAIXA\\s+VALOR"));
        const int c3 = onde(t, "^\\s*10/03/25\\s+3\\s+150,00\\s*$");
        const int c4 = onde(t, "^\\s*11/03/25\\s+4\\s+80,00\\s*$");
        const int c5 = onde(t, "^\\s*12/03/25\\s+5\\s+0,00\\s*$");
        // Lines follow the session number, and a missing one gives -1 and fails the chain.
        QVERIFY2(c3 >= 0 && c4 > c3 && c5 > c4, qPrintable(t));
        // 150,00 + 80,00 + 0,00 = 230,00.
        QVERIFY(tem(t, "^\\s*230,00\\s*$"));
        QVERIFY(!t.contains("999"));
    }
};

MARVETTA_REGISTER_TEST(TestRelatoriosVenda)
#include "tst_relatoriosvenda.moc"
