/*
 * Runs the listing of one cash session's sales for one payment type, first by calling
 * RelatorioTipoPagamento directly and then through the TFormFecDiaPag screen, and checks the text,
 * the messages and the bytes that come out. Before each test init puts a new CaixaFixture with the
 * sessions of two terminals in m_f, and a test that needs more sales adds its rows there before
 * asking for the report. cabecalho and fim supply the lines around the sales, so a test spells out
 * only the sales it expects. Where a click opens a dialog, its answer is queued beforehand,
 * because the click returns only once the dialog is closed.
 */
#include "core/nucleo/Sessao.h"
#include "core/impressao/UnitVisao.h"
#include "platform/files/Paths.h"
#include "platform/ui/Modal.h"
#include "sale/caixa/FechamentoPagamento.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/caixa/UnitFecDiaPag.h"
#include "sale/caixa/UnitVerCaixa.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "ui_UnitFecDiaPag.h"
#include "ui_UnitVerCaixa.h"
#include "ui_UnitVisao.h"

#include <QFile>

// The takings of one session of this terminal for one payment type.
class TestFecDiaPag : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaFixture> m_f;

    // tipo is given at the width the report prints, ten characters: DINHEIRO is padded with two
    // blanks and CARTÃO DE CRÉDITO is cut to "CARTÃO DE ". The report pads and cuts by itself, so
    // a caller here must pass the finished text, not the name of the type.
    static QStringList cabecalho(const QString &caixa, const QString &tipo)
    {
        return {"FATURAMENTO POR PERIODO",
                "MERCADINHO BOA VISTA LTDA",
                "RUA DAS PALMEIRAS, 245",
                "SÃO PAULO  -  SP",
                "Caixas de :" + caixa,
                "======================================",
                "Caixa  Data  " + tipo + "   Total ",
                "======================================"};
    }
    // The rule is followed by eight empty entries, the paper feed after the listing.
    // screenPreviewsOrPrintsToPort expects the same eight as bare line ends, so a change of the
    // count has to be made in both places.
    static QStringList fim()
    {
        return {"======================================", "", "", "", "", "", "", "", ""};
    }

private slots:
    // A QVERIFY that fails in init makes Qt Test skip the test function, so no test runs on
    // half-made sessions. Overrides are cleared here as well as in cleanup, so that each test
    // begins with none set.
    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        QVERIFY(m_f->sessoesDeDoisTerminais());
        files::clearPortOverrides();
    }
    // An override set by a test names a file under that test's root, so it is dropped before the
    // fixture that holds the root.
    void cleanup()
    {
        files::clearPortOverrides();
        m_f.reset();
    }

    void cashSalesOfTheSession()
    {
        // The payment types come as code, blank and name, and RelatorioTipoPagamento takes its
        // type in that same form.
        QCOMPARE(ItensFormaPagamento(Logon->Conecta),
                 QStringList({"01 DINHEIRO", "02 CHEQUE", "03 CARTÃO DE CRÉDITO", "06 A PRAZO"}));
        QStringList linhas;
        QString erro;
        // The blank in " 3" is deliberate: the session is read as a number, and the header below
        // shows it as plain 3.
        QVERIFY2(RelatorioTipoPagamento(Logon->Conecta, Logon->ConLocal, " 3", "01 DINHEIRO", 1, &linhas, &erro), qPrintable(erro));
        // Sales whose first payment was cash, each with all its payments:
        // 30046 also took a card, 30047 is the term sale with its down
        // payment first and an instalment terminal 2 settled later.
        // Terminal 2's sale 30048 of its own session 3 is not here.
        const QStringList esperado = cabecalho("3", "DINHEIRO  ") + QStringList{
            "30045    10/03/25    ",
            "--------------------------------------",
            "  ARROZ TIPO 1 5        2     10,00",
            "  FEIJAO CARIOCA        1      8,00",
            "                            ----------",
            "                              28,00",
            "",
            "",
            "30046    10/03/25    ",
            "--------------------------------------",
            "  ARROZ TIPO 1 5        1     10,00",
            "  ARROZ TIPO 1 5        1      9,50",
            "                        1     21,90",
            "  FEIJAO CARIOCA        0      8,50",
            "                        1      1,00",
            "                            ----------",
            "                              42,40",
            "",
            "",
            "30047    10/03/25    ",
            "--------------------------------------",
            "  FEIJAO CARIOCA       10     10,50",
            "                            ----------",
            "                             105,00",
            "",
            "",
        } + fim();
        // Each total is quantity times price over the sale's lines. For 30046 that is 10,00 + 9,50
        // + 21,90 + 0 x 8,50 + 1,00 = 42,40, so the line with quantity 0 is listed but adds
        // nothing.
        QCOMPARE(linhas, esperado);
        // No sale of the session started with a card.
        linhas.clear();
        // A known session with no sale for the type is a success with an empty body: header and
        // end, nothing between. Only a session without any movement is refused, as
        // sessionWithoutMovementIsSaid shows. The list is cleared first so that lines of the call
        // above cannot mix in.
        QVERIFY(RelatorioTipoPagamento(Logon->Conecta, Logon->ConLocal, "3", "03 CARTÃO DE CRÉDITO", 1, &linhas, &erro));
        QCOMPARE(linhas, cabecalho("3", "CARTÃO DE ") + fim());
    }

    void changeAndZeroSums()
    {
        // Session 5 of terminal 1: one sale whose rows come to less than
        // nothing, one whose rows cancel out.
        for (const char *sql : {
                 "insert into RECARQ (ID,DUPLICATA,VALOR,TERMINAL,CAIXA,NFISCAL) values (GEN_ID(RECARQ,1),'01.000000900',-2,1,5,50070)",
                 "insert into RECARQ (ID,DUPLICATA,VALOR,TERMINAL,CAIXA,NFISCAL) values (GEN_ID(RECARQ,1),'01.000000901',10,1,5,50071)",
                 "insert into RECARQ (ID,DUPLICATA,VALOR,TERMINAL,CAIXA,NFISCAL) values (GEN_ID(RECARQ,1),'01.000000902',-10,1,5,50071)"})
            QVERIFY(m_f->main(sql));
        QStringList linhas;
        QString erro;
        // The rows are summed per sale before anything is listed. 50070 comes to -2,00 and becomes
        // a TROCO line; 50071 comes to 10 - 10 = 0 and is left out altogether.
        QVERIFY(RelatorioTipoPagamento(Logon->Conecta, Logon->ConLocal, "5", "01 DINHEIRO", 1, &linhas, &erro));
        // This terminal's local database does not know session 5: no date.
        const QStringList troco = {"50070    TROCO                -2,00", "--------------------------------------",
                                   "                            ----------", "                               0,00", "",
                                   ""};
        // The -2,00 stands only in the TROCO line; the total below it is expected to stay 0,00.
        QCOMPARE(linhas, cabecalho("5", "DINHEIRO  ") + troco + fim());
    }

    // A sale's sum is what its receipt charged: each line to the cent
    // (0,455 kg x 39,90 twice: 18,15 + 18,15 = 36,30, not the unrounded
    // 36,309's 36,31).
    void weighedLinesAddUpInCents()
    {
        // The payment is 36,30, the sum of the rounded lines, so sale and payment agree to the
        // cent.
        QVERIFY(m_f->vendaAVista(1, 6, 1, 1, 1, "CONSUMIDOR", {{"000001", 0.455, 39.9}, {"000001", 0.455, 39.9}},
                                 {{"01", 36.30}}));
        QStringList linhas;
        QString erro;
        QVERIFY2(RelatorioTipoPagamento(Logon->Conecta, Logon->ConLocal, "6", "01 DINHEIRO", 1, &linhas, &erro), qPrintable(erro));
        // The quantity is printed with one decimal, 0,455 as 0,5, while the total still uses the
        // full 0,455. The date is blank for the same reason as in changeAndZeroSums, and its width
        // is kept.
        const QStringList venda = {"60001                ",
                                   "--------------------------------------",
                                   "  ARROZ TIPO 1 5      0,5     39,90",
                                   "  ARROZ TIPO 1 5      0,5     39,90",
                                   "                            ----------",
                                   "                              36,30",
                                   "",
                                   ""};
        QCOMPARE(linhas, cabecalho("6", "DINHEIRO  ") + venda + fim());
    }

    // A session without a payment and not opened here is said, not listed
    // as zeros.
    void sessionWithoutMovementIsSaid()
    {
        QStringList linhas;
        QString erro;
        // The text goes to erro and the result is false, which lets the screen show the same
        // message word for word below.
        QVERIFY(!RelatorioTipoPagamento(Logon->Conecta, Logon->ConLocal, "77", "01 DINHEIRO", 1, &linhas, &erro));
        QCOMPARE(erro, MsgCaixaSemMovimento(77, 1));
        TFormFecDiaPag f(SessaoDoPrograma());
        f.ui->Edit1->setText("77");
        f.ui->CheckBox1->setChecked(true);
        // One click is queued for the message box. One entry in the log and no handler left over
        // prove together that exactly this box came up; the preview asked for by CheckBox1 never
        // opened.
        ui::queueClick("BitBtn1");
        f.BitBtn1Click();
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().last().text, MsgCaixaSemMovimento(77, 1));
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    // "3,5" is here because a decimal comma makes a valid amount but not a valid session number.
    void sessionMustBeANumber_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("decimals") << "3,5";
    }
    void sessionMustBeANumber()
    {
        QFETCH(QString, caixa);
        TFormFecDiaPag f(SessaoDoPrograma());
        f.ui->Edit1->setText(caixa);
        ui::queueClick("BitBtn1");
        f.BitBtn1Click();
        QCOMPARE(ui::shownLog().size(), 1);
        // The message quotes the field as typed, so the empty row expects a pair of quotes with
        // nothing inside.
        QCOMPARE(ui::shownLog().last().text, QString("'%1' não é um valor inteiro válido").arg(caixa));
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    // Fifteen line ends put the value on the sixteenth line of setup.ini, the one that is read. 1
    // and 2 give LPT1 and LPT2; from 3 on the COM number is the value less 2, so 3 is COM1 and 9
    // is COM7. The value is not trimmed: " 1" counts as unknown and falls back to the preview, as
    // do a missing file and one too short to have that line.
    void destination_data()
    {
        QTest::addColumn<QByteArray>("setup"); // file contents; empty: no file
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("porta");
        const QByteArray quinze = QByteArray("\r\n").repeated(15);
        QTest::newRow("no file") << QByteArray() << "Visualizar" << "";
        QTest::newRow("0 preview") << quinze + "0\r\n" << "Visualizar" << "";
        QTest::newRow("1 LPT1") << quinze + "1\r\n" << "Informa porta" << "LPT1";
        QTest::newRow("2 LPT2") << quinze + "2\r\n" << "Informa porta" << "LPT2";
        QTest::newRow("3 COM1") << quinze + "3\r\n" << "Informa porta" << "COM1";
        QTest::newRow("9 COM7") << quinze + "9\r\n" << "Informa porta" << "COM7";
        QTest::newRow("10 default printer") << quinze + "10\r\n" << "" << "";
        QTest::newRow("12 default printer") << quinze + "12\r\n" << "" << "";
        QTest::newRow("13 preview") << quinze + "13\r\n" << "Visualizar" << "";
        QTest::newRow("blank around") << quinze + " 1\r\n" << "Visualizar" << "";
        QTest::newRow("short file") << QByteArray("1\r\n") << "Visualizar" << "";
    }
    void destination()
    {
        QFETCH(QByteArray, setup);
        QFETCH(QString, destino);
        QFETCH(QString, porta);
        if (!setup.isEmpty())
            m_f->root->write("c/kestrum/lumbo/setup.ini", setup);
        const DestinoTexto d = DestinoListagemPagamento();
        QCOMPARE(d.destino, destino);
        QCOMPARE(d.porta, porta);
        // The drawer stays shut for every row, since printing a listing is not a sale.
        QVERIFY(!d.gaveta);
    }

    // 7 is the size used when fonte.ini is absent and also when its content is not a whole number,
    // so "9,5" gives 7 and is not rounded to 9 or 10.
    void fontSize()
    {
        QCOMPARE(FonteListagemPagamento(), 7);
        m_f->root->write("c/kestrum/lumbo/fonte.ini", "9\r\n");
        QCOMPARE(FonteListagemPagamento(), 9);
        m_f->root->write("c/kestrum/lumbo/fonte.ini", "9,5\r\n");
        QCOMPARE(FonteListagemPagamento(), 7);
    }

    void screenPreviewsOrPrintsToPort()
    {
        TFormFecDiaPag f(SessaoDoPrograma());
        QCOMPARE(f.ui->ComboBox1->currentText(), QString("01 DINHEIRO"));
        // CheckBox1 starts checked, which means preview, so the first click below needs no
        // setup.ini.
        QVERIFY(f.ui->CheckBox1->isChecked());
        // The picker fills the session.
        ui::queueHandler([](QDialog *d) {
            auto *p = qobject_cast<TFormVerCaixa *>(d);
            QVERIFY(p);
            // Index 1 is the second row of the picker, which holds session 3. The double click
            // takes the current row, so the row has to be set first.
            p->ui->DBGrid1->setCurrentIndex(p->ui->DBGrid1->model()->index(1, 0));
            p->DBGrid1DblClick();
        });
        f.SpeedButton1Click();
        QCOMPARE(f.ui->Edit1->text(), QString("3"));
        QString visto;
        ui::queueHandler([&visto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY(v);
            visto = v->ui->imptarvo->toPlainText();
            v->reject();
        });
        f.BitBtn1Click();
        // The preview joins lines with a bare line feed, while the port further down gets carriage
        // return and line feed.
        QVERIFY(visto.startsWith("FATURAMENTO POR PERIODO\n"));
        QVERIFY(visto.contains("\n30047    10/03/25    \n"));
        QCOMPARE(f.ui->ProgressBar1->value(), 3);
        // Unchecked: where setup.INI says, here a port, without drawer kick.
        const QString arquivo = m_f->root->file("lpt1.out");
        // The temporary QFile creates an empty file and closes it at the end of the statement;
        // from the next line on that file stands in for LPT1.
        QFile(arquivo).open(QIODevice::WriteOnly);
        files::setPortOverride("LPT1", arquivo);
        m_f->root->write("c/kestrum/lumbo/setup.ini", QByteArray("\r\n").repeated(15) + "1\r\n");
        f.ui->CheckBox1->setChecked(false);
        f.BitBtn1Click();
        QFile saida(arquivo);
        QVERIFY(saida.open(QIODevice::ReadOnly));
        const QByteArray bytes = saida.readAll();
        // The port gets one byte per character, with Ã as C3. The hex escape ends at the O because
        // O is no hex digit; a letter from A to F after it would be swallowed. Heading first and
        // blank lines last also show that no control bytes are sent before or after the text.
        QVERIFY(bytes.startsWith("FATURAMENTO POR PERIODO\r\nMERCADINHO BOA VISTA LTDA\r\nRUA DAS PALMEIRAS, 245\r\nS\xc3O PAULO"));
        QVERIFY(bytes.endsWith("======================================\r\n" + QByteArray("\r\n").repeated(8)));
        QVERIFY(ui::shownLog().isEmpty());
        // A port that cannot be opened says so and shows the text instead.
        files::setPortOverride("LPT1", "/dev/nao-existe-lp9");
        // The order of the queue matters: the click answers the error message, which comes first,
        // and the handler then reads the preview that follows it.
        ui::queueClick("BitBtn1");
        visto.clear();
        ui::queueHandler([&visto](QDialog *d) {
            visto = qobject_cast<TFormVisao *>(d)->ui->imptarvo->toPlainText();
            d->reject();
        });
        f.BitBtn1Click();
        QCOMPARE(ui::shownLog().first().text, QString(" Impressora nao localizada  "));
        QVERIFY(visto.startsWith("FATURAMENTO POR PERIODO\n"));
    }
};

// The .moc include has to stay below the class, because Q_OBJECT is used in a .cpp file.
MARVETTA_REGISTER_TEST(TestFecDiaPag)
#include "tst_fecdiapag.moc"
