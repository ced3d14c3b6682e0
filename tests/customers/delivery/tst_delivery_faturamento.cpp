// Billing a delivery order through the payment screen over the real sale
// screen (the header with courier and fee, the stock rows with the fee
// line, the receivables, the order gone in the sale's transaction; "SEM
// VENDAS" keeping it; a failure at the deletion or an order gone leaving no
// sale), a sale in progress replaced only when confirmed, the slips on a
// pseudo-terminal and on a raw CUPS queue, and both reports as text and PDF
// against SQL sums of this terminal's sessions.
#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "customers/delivery/UnitRelDelivery.h"
#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"
#include "platform/print/Impressoras.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/customers/delivery/CaixaDelivery.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/ApoioTelas.h"
#include "tests/support/CupsLocal.h"
#include "tests/support/Leitores.h"
#include "ui_UnitVendaRapida.h"
#include "ui_UnitVisao.h"
#include "core/impressao/UnitVisao.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>
#include <unistd.h>

namespace {

// Each line becomes Windows-1252 bytes ended by CR LF, the last one included, so an empty string
// in the list stands for a bare CR LF.
QByteArray bytes(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += files::toCp1252(l) + "\r\n";
    return b;
}

// Gives the padding in an expected line as a number of columns, which can be checked against the
// slip's width without counting blanks.
QString b(int n) { return QString(n, u' '); }

} // namespace

// QObject has to stay the first base, as moc requires. The fixture is a private base, so its
// helpers and keys (m_a, m_pedro, pedido(), conta()) are used here unqualified.
class TestFaturamentoDelivery : public QObject, CaixaDelivery {
    Q_OBJECT
    // The payment screen: its figures checked, then `acao` on it.
    void pagamento(const QString &valor, const QString &cliente, const std::function<void(TFormVenRapida *)> &acao)
    {
        // Has to be called before the key that opens the dialog: the handler waits in the queue
        // and runs while the key press is still being processed. It captures by copy because it
        // runs after pagamento() has returned, when references to the caller's temporary strings
        // would dangle.
        ui::queueHandler([=](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            // A failed check inside the handler returns from the lambda only: `acao` is then
            // skipped, and the test function itself goes on.
            QVERIFY2(v, d->metaObject()->className());
            QCOMPARE(v->ui->Label4->text(), valor);
            QCOMPARE(v->ui->Edit24->text(), cliente);
            QCOMPARE(v->ui->Label3->text(), QString("0"));
            acao(v);
        });
    }
    // Completes the sale from the keyboard. When the sale goes through, the payment screen closes
    // without further help, so fatura() does nothing after this call. When it is refused the
    // screen stays open and the caller has to leave it, as semVenda() does.
    static void confirmaPagamento(TFormVenRapida *v)
    {
        v->ui->ComboBox1->setCurrentIndex(0);
        v->ui->Edit13->setFocus(Qt::TabFocusReason);
        QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
    }
    // Leaves the payment screen without a sale. It also serves after a refused confirmation, when
    // the screen is still waiting.
    static void saiSemVenda(TFormVenRapida *v) { v->ui->SpeedButton4->click(); }

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each data row, so
    // the three rows of semVenda() each work on a fixture opened anew.
    void init() { abreCaixaDelivery(); }
    void cleanup() { fechaCaixaDelivery(); }

    // F7: the item list becomes the order's lines (one product's two lines
    // joined at one price) and the fee line with the courier's key; the
    // sale's header carries courier and fee, its stock rows every line, its
    // receivable the amount; the order and its lines are gone.
    void fatura()
    {
        // Joined, the order is 3 x 27,90 = 83,70 and 2 x 8,99 = 17,98, which with the district's
        // fee of 5,50 makes 107,18. The two lines of 000002 are deliberately not adjacent.
        const int id = pedido(33334444, "MARIA DA SILVA", {{"000002", "2"}, {"000003", "2"}, {"000002", "1"}}, m_pedro,
                              m_centro);
        TFormPedDelivery *t = abreTela(id);
        QCOMPARE(t->LbTotal->text(), "107,18");
        // Starts at -1 so that a handler that never ran cannot pass for a count. The lines are
        // counted inside the handler because the list is empty again once the sale is done.
        int linhasNaTela = -1;
        pagamento("107,18", "33334444", [&](TFormVenRapida *v) {
            linhasNaTela = LinhasNaVenda();
            confirmaPagamento(v);
        });
        QTest::keyClick(t->GridPedidos, Qt::Key_F7);
        // Two product lines and the fee line; the order itself had three product lines before the
        // joining.
        QCOMPARE(linhasNaTela, 3);
        // The filter on DELYENTREGA picks the delivery's header whatever other sales the database
        // holds.
        const QList<QVariantMap> fatura = m_a->linhas("select NOTA, CAIXA, TERMINAL, CLIENTE, VALOR, DELYENTREGA, DELYTAXA "
                                                      "from FATURA where DELYENTREGA is not null");
        QCOMPARE(fatura.size(), 1);
        // The sale's number is not known beforehand, so it is taken from the row itself. In the
        // comparison below it therefore proves nothing, but it ties the stock and receivable rows
        // to this sale.
        const QVariant nota = fatura.first().value("NOTA");
        QCOMPARE(fatura.first(), (QVariantMap{{"NOTA", nota}, {"CAIXA", 3}, {"TERMINAL", 1}, {"CLIENTE", "MARIA DA SILVA"},
                                              {"VALOR", 107.18}, {"DELYENTREGA", m_pedro}, {"DELYTAXA", 5.5}}));
        QStringList estoque;
        // Ordering by ID gives the rows as they were inserted, so the comparison also checks that
        // the fee line comes last. Each row is reduced to code, quantity and price, as in "000002
        // 3 27,90".
        for (const QVariantMap &r : m_a->linhas(QString("select CODIGO, SAIDA, VALOR from ESTFIC where NFISCAL = %1 and "
                                                        "CAIXA = 3 order by ID").arg(nota.toString())))
            estoque << r.value("CODIGO").toString() + " " + regional::formatFloat(u"0.###", r.value("SAIDA").toDouble())
                           + " " + regional::formatFloat(u"0.00", r.value("VALOR").toDouble());
        QCOMPARE(estoque, (QStringList{"000002 3 27,90", "000003 2 8,99", QString::number(m_pedro) + " 1 5,50"}));
        // Summed, so the check does not depend on how many receivable rows the amount is spread
        // over.
        QCOMPARE(m_a->valor(QString("select sum(VALOR) from RECARQ where NFISCAL = %1 and CAIXA = 3").arg(nota.toString()))
                     .toDouble(),
                 107.18);
        QCOMPARE(conta("select count(*) from DELIVERE"), 0);
        QCOMPARE(conta("select count(*) from DELIITEM"), 0);
        // After the sale both screens are back to nothing: no lines on the sale screen, and a
        // current order of 0 with an empty label on the delivery screen.
        QCOMPARE(LinhasNaVenda(), 0);
        QCOMPARE(t->PedidoAtual(), 0);
        QCOMPARE(t->LbPedido->text(), QString());
        // Other sales leave both columns empty.
        QCOMPARE(conta("select count(*) from FATURA where DELYTAXA is not null and DELYENTREGA is null"), 0);
    }

    // Without a sale the order stays and the item list is emptied again; a
    // failure at the deletion, or the order gone meanwhile, leaves no sale.
    void semVenda_data()
    {
        // The label names the case in the test's output, while "caso" steers semVenda(): the
        // operator leaves, the database refuses the deletion, or the order's row vanishes while
        // the payment screen is open.
        QTest::addColumn<QString>("caso");
        QTest::newRow("SEM VENDAS") << "sem vendas";
        QTest::newRow("deletion refused") << "falha";
        QTest::newRow("order gone") << "faturado";
    }
    void semVenda()
    {
        QFETCH(QString, caso);
        // The courier is 0, that is none, and the fee is charged all the same: 27,90 + 5,50 =
        // 33,40.
        const int id = pedido(33334444, "MARIA DA SILVA", {{"000002", "1"}}, 0, m_centro);
        if (caso == "falha") {
            // The trigger raises its exception when the sale deletes the order's lines. That
            // deletion belongs to the sale's transaction, so the rows already written for the sale
            // have to disappear with it.
            QVERIFY(m_a->principal("create exception ERRO_TESTE 'exclusao recusada'"));
            QVERIFY(m_a->principal("create trigger T_FALHA for DELIITEM before delete as begin exception ERRO_TESTE; end"));
        }
        TFormPedDelivery *t = abreTela(id);
        QCOMPARE(t->LbTotal->text(), "33,40");
        // Counted before the attempt, so the checks below need no assumption about rows the tables
        // already hold.
        const int faturas = conta("select count(*) from FATURA");
        const int estfic = conta("select count(*) from ESTFIC");
        pagamento("33,40", "33334444", [&](TFormVenRapida *v) {
            if (caso != "sem vendas") {
                // Done from inside the handler, after the order was loaded and before the payment
                // is confirmed, which is the moment another terminal could have billed it.
                if (caso == "faturado")
                    QVERIFY(lojateste::Executa(m_a->logon->Conecta, QString("delete from DELIVERE where ID = %1").arg(id)));
                confirmaPagamento(v);
                // A refused sale must not close the payment screen; the operator still has to
                // leave it, which the next call does.
                QVERIFY(v->isVisible());
            }
            saiSemVenda(v);
        });
        QTest::keyClick(t->GridPedidos, Qt::Key_F7);
        QCOMPARE(conta("select count(*) from FATURA"), faturas);
        QCOMPARE(conta("select count(*) from ESTFIC"), estfic);
        QCOMPARE(LinhasNaVenda(), 0);
        // Holds in all three cases: the first two leave the order whole, and in the third only the
        // row in DELIVERE was deleted, so its line is still there.
        QCOMPARE(conta("select count(*) from DELIITEM"), 1);
        // The order's own row was deleted by the test here, so the checks below, which expect it
        // to be there and still selected, do not apply.
        if (caso == "faturado") {
            QCOMPARE(mensagensCaixa(), QStringList{kMsgPedidoEntregaFaturado});
            return;
        }
        QCOMPARE(conta("select count(*) from DELIVERE"), 1);
        QCOMPARE(t->PedidoAtual(), id);
        if (caso == "falha") {
            // Exactly one message, and it has to carry the text of the database's exception so
            // that the operator sees the cause.
            QCOMPARE(mensagensCaixa().size(), 1);
            QVERIFY2(mensagensCaixa().first().contains("exclusao recusada"), qPrintable(mensagensCaixa().first()));
        } else {
            QCOMPARE(mensagensCaixa(), QStringList());
        }
    }

    // A sale being entered on the sale screen is replaced only when the
    // question is answered "Sim".
    void vendaEmAndamento()
    {
        const int id = pedido(33334444, "MARIA DA SILVA", {{"000002", "1"}}, m_joao, m_centro);
        // This line stands for the sale being typed in. Its product is not in the order, and it is
        // the only line until the question is answered with "Sim".
        AmbienteVenda::linha(VendaAberta(), {1, "000009", "REFRIGERANTE GUARANÁ 2L", 2, 8.49, 8.49});
        TFormPedDelivery *t = abreTela(id);
        // The answer is queued before F7 because the question is modal. BitBtn2 refuses, so the
        // line already on the sale screen stays and the payment screen does not open.
        ui::queueClick("BitBtn2");
        QTest::keyClick(t->GridPedidos, Qt::Key_F7);
        QCOMPARE(mensagensCaixa(), QStringList{kMsgVendaEmAndamento});
        QCOMPARE(LinhasNaVenda(), 1);
        // Queued in the order the dialogs appear: first the answer to the question, then the
        // payment screen.
        ui::queueClick("BitBtn1");
        pagamento("33,40", "33334444", [&](TFormVenRapida *v) {
            // The order's product and its fee line. Had the order been added to the sale in
            // progress instead of replacing it, there would be three.
            QCOMPARE(LinhasNaVenda(), 2);
            saiSemVenda(v);
        });
        QTest::keyClick(t->GridPedidos, Qt::Key_F7);
        QCOMPARE(conta("select count(*) from DELIVERE"), 1);
    }

    // The production slip to "Informa porta": its lines, the drawer kick,
    // the status; the delivery slip to a raw queue of a CUPS scheduler of
    // the test's own: the pitch code, the lines, no kick.
    void slips()
    {
        const int id = pedido(33334444, "MARIA DA SILVA", {{"000002", "2"}}, m_joao, m_centro);
        PortaPty porta;
        QVERIFY(porta.aberta());
        // The name LPT1 is pointed at the pseudo-terminal, so the program writes to its usual port
        // name and the test reads the bytes at the other end.
        files::setPortOverride("LPT1", porta.nome());
        // The settings go by position. The tenth is the printer: "Informa porta" here, with LPT1
        // further on as the port, and the name of the CUPS queue in the second call below.
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "8", "", "", "", "LPT1", "1"});
        TFormPedDelivery *t = abreTela(id);
        QTest::keyClick(t->GridPedidos, Qt::Key_F5);
        const QString n = QString::number(id);
        // The quantity ends at column 30, under rules of 37 characters: "Codigo: 000002" takes 14,
        // then 9 blanks, then 7 for " Qtd: 2".
        const QStringList producao{
            "*******  Controle Producao  ********", NomeEmpresa, QString(37, '-'), "PEDIDO   N.:" + n,
            "Cliente :MARIA DA SILVA", "Telefone:33334444", "RUA DAS FLORES, 100", "CENTRO", "SAO PAULO  SP",
            "14/03/25  -  10:30:15", b(20) + "D E L I V E R Y", QString(37, '='), "PRODUTO", QString(37, '='),
            "ARROZ TIPO 1 5KG", "Codigo: 000002" + b(9) + " Qtd: 2", "-", QString(37, '='),
            "Qtd Total          " + b(10) + "2", "."};
        // The drawer command follows the slip's last line, so the expected bytes are the whole
        // slip and then the command, with nothing between or after.
        QCOMPARE(porta.le(ComandoGaveta()), bytes(producao) + ComandoGaveta());
        QCOMPARE(m_a->valor("select STATUS from DELIVERE").toString(), kStatusProducao);
        QCOMPARE(mensagensCaixa(), QStringList());

        CupsLocal cups;
        if (!cups.inicia()) {
            // Root is expected to be able to start a scheduler, so a failure there fails the test.
            // Other users skip what remains, the production slip having been checked by then.
            if (::geteuid() == 0)
                QFAIL(qPrintable(cups.erro()));
            QSKIP("no CUPS scheduler here");
        }
        // Both settings are needed: libcups keeps the server given to cupsSetServer() for each
        // thread separately, while the environment variable also reaches other threads and child
        // processes.
        qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
        cupsSetServer(cups.socket().toLocal8Bit().constData());
        Receptor recibo;
        // The queue sends its jobs to the test's own listening socket. "raw" makes CUPS pass the
        // bytes through unfiltered, so they can be compared exactly, and -E after -p enables the
        // queue and lets it accept jobs.
        const QString erro =
            cups.admin("lpadmin", {"-p", "recibo", "-v", QString("socket://127.0.0.1:%1").arg(recibo.porta()), "-m", "raw", "-E"});
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        print::setEsperaTrabalho(15000);
        // The settings change while the delivery screen is already open, so the printer has to be
        // read at the time of printing and not when the screen is created.
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "recibo"});
        QTest::keyClick(t->GridPedidos, Qt::Key_F6);
        const QByteArray trabalho = recibo.proximo();
        // The waiting time and the variable are put right before the checks, since a failing
        // QVERIFY2 returns at once and would leave them in place for the tests that follow.
        print::setEsperaTrabalho(5000);
        qunsetenv("CUPS_SERVER");
        QVERIFY2(!trabalho.isEmpty(), qPrintable(cups.log()));
        // The lone ":" is the line for the second phone, which this customer lacks. The first
        // total is the goods, 2 x 27,90 = 55,80, and the second adds the fee of 5,50.
        const QStringList entrega{
            "          NOTA DE ENTREGA ", NomeEmpresa, EnderecoEmpresa, CidadeEmpresa + " " + EstadoEmpresa,
            QString(37, '-'), "Pedido..:" + n, "Data/Hora :14/03/25 10:30:15", "Cliente.:MARIA DA SILVA",
            "Telefone:33334444", ":RUA DAS FLORES, 100", ":CENTRO", ":SAO PAULO - SP", ":", "Referenc:PERTO DA PADARIA",
            QString(37, '='), "PRODUTO", "CODIGO            QTD  VALOR  TOTAL", QString(37, '='), "ARROZ TIPO 1 5KG",
            "000002" + b(12) + "  2  27,90   55,80", QString(37, '='), "Total" + b(26) + "55,80",
            "Taxa Entrega" + b(20) + "5,50", "Total" + b(26) + "61,30", "Entrega:JOAO MOTOBOY", "Obs:", "",
            QString(37, '-'), "", QString(37, '-'), ""};
        // The pitch code goes out on a line of its own before the text. Comparing the whole job
        // also proves that no drawer command follows the slip.
        QCOMPARE(trabalho, "\x0f\r\n" + bytes(entrega));
        QCOMPARE(m_a->valor("select STATUS from DELIVERE").toString(), kStatusSaiu);
        QCOMPARE(mensagensCaixa(), QStringList());
    }

    // Both reports against SQL sums over this terminal's sessions: another
    // terminal's session 3 and a sale that is no delivery stay out; a range
    // given backwards lists nothing.
    void relatorios()
    {
        // The reports' boxes are set by session number below, so sessions 3 and 4 need their rows.
        // The literals are month first; the reports print the same day as 14/03/25.
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect("insert into CONTDATA (ID, CAIXA, DATA) values (Gen_ID(CONTDATA,1), 3, '03/14/2025')"));
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect("insert into CONTDATA (ID, CAIXA, DATA) values (Gen_ID(CONTDATA,1), 4, '03/15/2025')"));
        // Writes a delivery sale directly, bypassing the screens. VALOR includes the fee. The
        // values are pasted into the SQL by successive arg() calls, so a customer name must hold
        // neither a quote nor a % followed by a digit.
        const auto fatura = [&](int nota, int caixa, int terminal, const QString &cliente, double valor, int entregador,
                                double taxa) {
            QVERIFY(m_a->principal(QString("insert into FATURA (ID, NOTA, DATA, CAIXA, TERMINAL, CLIENTE, VALOR, DELYENTREGA, "
                                           "DELYTAXA) values (GEN_ID(FATURA,1), %1, '03/14/2025', %2, %3, '%4', %5, %6, %7)")
                                       .arg(nota).arg(caixa).arg(terminal).arg(cliente).arg(valor).arg(entregador).arg(taxa)));
        };
        fatura(30001, 3, 1, "MARIA DA SILVA", 61.30, m_pedro, 5.50);
        fatura(30002, 3, 1, "JOSE", 20.00, m_joao, 4.00);
        fatura(30003, 3, 2, "OUTRO TERMINAL", 99.00, m_pedro, 9.00);
        // Dated the 14th although session 4 is of the 15th: the commission listing below must show
        // the sale's own date.
        fatura(40001, 4, 1, "ANA", 33.40, m_pedro, 5.50);
        // A sale over the counter leaves DELYENTREGA and DELYTAXA null, which is how the reports
        // and the sums below tell it from a delivery.
        QVERIFY(m_a->principal("insert into FATURA (ID, NOTA, DATA, CAIXA, TERMINAL, CLIENTE, VALOR) "
                               "values (GEN_ID(FATURA,1), 30004, '03/14/2025', 3, 1, 'BALCAO', 10)"));
        // Formats the sum as the reports print it, two decimals after a comma, so that it can be
        // sought directly in their text.
        const auto soma = [&](const QString &sql) {
            return regional::formatFloat(u"0.00", m_a->valor(sql).toDouble());
        };
        const QString vendido = soma("select sum(VALOR) from FATURA where CAIXA = 3 and TERMINAL = 1 and DELYENTREGA > 0");
        const QString taxas = soma("select sum(DELYTAXA) from FATURA where CAIXA = 3 and TERMINAL = 1 and DELYENTREGA > 0");
        const QString bens = soma("select sum(VALOR - DELYTAXA) from FATURA where CAIXA = 3 and TERMINAL = 1 and DELYENTREGA > 0");
        // 61,30 + 20,00. The fixed figure guards against sums that come out empty and would agree
        // with an equally empty report.
        QCOMPARE(vendido, "81,30");

        QString previa;
        const auto capturaPrevia = [&] {
            // Serves one preview only, so capturaPrevia() has to be called before each print that
            // opens one. Rejecting the dialog lets the click that opened it return.
            ui::queueHandler([&](QDialog *d) {
                auto *v = qobject_cast<TFormVisao *>(d);
                QVERIFY2(v, d->metaObject()->className());
                previa = v->ui->imptarvo->toPlainText();
                d->reject();
            });
        };
        {
            TFormVenDiaDely tela(sessao());
            tela.CbCaixa->setCurrentIndex(tela.CbCaixa->findData(3));
            capturaPrevia();
            tela.ImprimirClick();
            const QStringList l = previa.split('\n');
            // The last column shows the goods without the fee: 61,30 - 5,50 = 55,80.
            QVERIFY2(l.contains(" 30001 MARIA DA SILVA" + b(6) + "    55,80"), qPrintable(previa));
            QVERIFY(l.contains("Caixa n.3  14/03/25"));
            // Label in 27 columns, a blank, then the amount aligned right in 8. The goods are
            // 71,80, which gets three blanks in front; the fees are 9,50 and the total 81,30.
            QVERIFY(l.contains(AjustaTextoTeste("SUB-TOTAL", 27) + " " + AjustaTextoTeste(b(8 - bens.size()) + bens, 8)));
            QVERIFY(l.contains(AjustaTextoTeste("VALOR ENTREGAS", 27) + " " + AjustaTextoTeste(b(8 - taxas.size()) + taxas, 8)));
            QVERIFY(l.contains(AjustaTextoTeste("TOTAL", 27) + " " + AjustaTextoTeste(b(8 - vendido.size()) + vendido, 8)));
            QVERIFY(!previa.contains("OUTRO TERMINAL") && !previa.contains("BALCAO"));

            TFormVenDiaQuiDely a4;
            QList<VendaEntrega> vendas;
            QString erro;
            // The A4 report takes its sales from this list, so the choice of session and terminal
            // is made here and not in prepara().
            QVERIFY(VendasDelivery(c(), 3, Logon->Valores.terminal, &vendas, &erro));
            QVERIFY2(a4.prepara(c(), vendas, 3, &erro), qPrintable(erro));
            QTemporaryDir dir;
            const QString pdf = dir.filePath("vendas.pdf");
            const report::Resultado r = a4.QuickRep1.exporta(report::Formato::Pdf, pdf);
            QVERIFY2(r.ok, qPrintable(r.erro));
            // The PDF is checked through its extracted text. The patterns allow any number of
            // blanks between columns, since the text's spacing need not match the layout.
            const QString texto = testsupport::paginasPdf(pdf, &erro).join("\f");
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            QVERIFY2(texto.contains("Caixa de Numero.:3"), qPrintable(texto));
            QVERIFY2(texto.contains(QRegularExpression("30001 +14/03/25 +MARIA DA SILVA +PEDRO MOTOBOY +55,80 +5,50")),
                     qPrintable(texto));
            QVERIFY2(texto.contains(QRegularExpression("Total +" + bens + " +" + taxas)), qPrintable(texto));
            QVERIFY(!texto.contains("OUTRO TERMINAL"));
        }
        {
            TFormEntCom tela(sessao());
            tela.CbEntregador->setCurrentIndex(tela.CbEntregador->findData(m_pedro));
            tela.CbCaixaInicial->setCurrentIndex(tela.CbCaixaInicial->findData(3));
            tela.CbCaixaFinal->setCurrentIndex(tela.CbCaixaFinal->findData(4));
            capturaPrevia();
            tela.ConfirmarClick();
            // Courier, session range and terminal all count: 30001 and 40001 give 5,50 each, while
            // 30002 belongs to the other courier and 30003 to terminal 2.
            const QString comissao =
                soma(QString("select sum(DELYTAXA) from FATURA where DELYENTREGA = %1 and CAIXA between 3 and 4 and TERMINAL = 1")
                         .arg(m_pedro));
            QCOMPARE(comissao, "11,00");
            QStringList l = previa.split('\n');
            QVERIFY2(l.contains("Entregador:PEDRO MOTOBOY"), qPrintable(previa));
            QVERIFY(l.contains("14/03/25   30001      3         5,50    "));
            QVERIFY(l.contains("14/03/25   40001      4         5,50    "));
            // The total ends at column 36, so the blanks are whatever "Total" and the amount leave
            // free: 26 for "11,00".
            QVERIFY(l.contains("Total" + b(36 - 5 - comissao.size()) + comissao));
            QVERIFY(!previa.contains("30003"));
            // Backwards: nothing, a total of 0,00.
            tela.CbCaixaInicial->setCurrentIndex(tela.CbCaixaInicial->findData(4));
            tela.CbCaixaFinal->setCurrentIndex(tela.CbCaixaFinal->findData(3));
            capturaPrevia();
            tela.ConfirmarClick();
            l = previa.split('\n');
            QVERIFY(!previa.contains("30001"));
            QVERIFY(l.contains("Total" + b(27) + "0,00"));

            // A4 over the range.
            TFormEntComQ a4;
            QList<VendaEntrega> vendas;
            QString erro;
            QVERIFY(VendasDoEntregador(c(), m_pedro, 3, 4, Logon->Valores.terminal, &vendas, &erro));
            // The texts for the range and the courier are only passed in for the heading; the
            // sales were already chosen by the query above.
            QVERIFY2(a4.prepara(c(), vendas, "3 A 4", "Codigo/Nome 2 PEDRO MOTOBOY", &erro), qPrintable(erro));
            QTemporaryDir dir;
            const QString pdf = dir.filePath("comissao.pdf");
            const report::Resultado r = a4.QuickRep1.exporta(report::Formato::Pdf, pdf);
            QVERIFY2(r.ok, qPrintable(r.erro));
            const QString texto = testsupport::paginasPdf(pdf, &erro).join("\f");
            QVERIFY2(texto.contains(QRegularExpression("Total +" + comissao)), qPrintable(texto));
            QVERIFY2(texto.contains(QRegularExpression("40001 +14/03/25 +4 +5,50")), qPrintable(texto));
        }
        // The roll text to the sibling program's port: no drawer kick.
        PortaPty porta;
        QVERIFY(porta.aberta());
        files::setPortOverride("LPT2", porta.nome());
        // The file has no keys: the printer stands on the thirteenth line, after twelve empty
        // ones, and portas.ini gives the port on its first line. Moving a line changes the
        // meaning.
        m_a->root.write("c/kestrum/lumbo/setup.ini", QByteArray("\r\n").repeated(12) + "Informa porta\r\n");
        m_a->root.write("c/kestrum/lumbo/portas.ini", "LPT2\r\n");
        TFormVenDiaDely tela(sessao());
        tela.CbCaixa->setCurrentIndex(tela.CbCaixa->findData(4));
        // With this option the text goes to the port instead of the preview, so no dialog handler
        // is queued.
        tela.RbImprimir->setChecked(true);
        tela.ImprimirClick();
        const QByteArray saida = porta.le(QByteArray("\r\n").repeated(8));
        QVERIFY2(saida.startsWith(files::toCp1252("  RELATÓRIO DE VENDA  - DELIVERY\r\n")), saida.constData());
        // Nine line ends: the one that closes the TOTAL line and those of the eight empty lines
        // that feed the paper.
        QVERIFY(saida.endsWith(QByteArray("\r\n").repeated(9)));
        QVERIFY(!saida.contains(ComandoGaveta()));
    }

private:
    // The last argument of leftJustified() makes it cut as well as pad, so the result has exactly
    // n characters even for a longer text.
    static QString AjustaTextoTeste(const QString &t, int n) { return t.leftJustified(n, ' ', true); }
};

MARVETTA_REGISTER_TEST(TestFaturamentoDelivery)
#include "tst_delivery_faturamento.moc"
