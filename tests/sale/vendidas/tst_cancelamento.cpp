#include "platform/db/Transacao.h"
#include "core/nucleo/Sessao.h"
#include "finance/receber/TitulosReceber.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/TelasVenda.h"
#include "sale/vendidas/UnitCancel.h"
#include "sale/vendidas/UnitExcMovCai.h"
#include "sale/modelo/VendaGravada.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/sale/apoio/CaixaFixture.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitCancel.h"
#include "ui_UnitExcMovCai.h"

#include <QApplication>
#include <QSemaphore>
#include <QThread>

// Cancelling a sale and deleting a session: which rows go, which stay, the
// log row, and the answers to what cannot be done.
class TestCancelamento : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaFixture> m_f;

    QString ultimaMensagem() const { return ui::shownLog().isEmpty() ? QString() : ui::shownLog().last().text; }
    int conta(const QString &sql) { return m_f->valorMain("select count(*) from " + sql).toInt(); }

    // The rows of one sale of one terminal: header, ledger, payments,
    // discount expense (under the cash sale's or the term sale's history).
    QVector<int> linhasDaVenda(int caixa, int contador, int terminal)
    {
        const QString texto = QString("%1%2").arg(caixa, 2, 10, QChar('0')).arg(contador, 4, 10, QChar('0'));
        const QString s = QString(" where terminal = %1 and caixa = %2").arg(terminal).arg(caixa);
        const QString nf = QString(" and nfiscal = %1").arg(texto.toInt());
        return {conta("FATURA" + s + QString(" and nota = %1").arg(texto.toInt())), conta("ESTFIC" + s + nf),
                conta("RECARQ" + s + nf),
                conta("DESPLOJA" + s +
                      QString(" and historico in ('Desconto Cupom%1', 'Desconto CupomCx:%2 Num:%3')")
                          .arg(texto, texto.left(2), texto.mid(2)))};
    }

    // Every row a cancellation or a session deletion could touch, and the
    // receipts each session counts (amount and interest by CAIXABAIXA).
    QStringList estado()
    {
        QStringList t;
        for (const char *tabela : {"ESTFIC", "FATURA", "DESPLOJA", "SANGRIA", "EXCLUIDOS", "ORCAPED"})
            t << QString("%1 %2").arg(tabela).arg(conta(tabela));
        t << "RECARQ " + m_f->valorMain("select list(ID || ':' || coalesce(VALOR, 0) || ':' || coalesce(CAIXABAIXA, 0), "
                                        "' ') from (select * from RECARQ order by ID)")
                             .toString();
        t << "RECEBIDO " + m_f->valorMain("select list(CAIXABAIXA || '=' || s, ' ') from (select CAIXABAIXA, "
                                          "sum(coalesce(VALOR3, 0) + coalesce(JUROS, 0)) s from RECARQ where "
                                          "CAIXABAIXA is not null group by CAIXABAIXA)")
                               .toString();
        t << "PONTOS " + m_f->valorMain("select list(CODIGO || '=' || PONTOS, ' ') from CLIENTES where PONTOS is not null")
                             .toString();
        t << "CONTDATA " + m_f->valorLocal("select count(*) from CONTDATA").toString();
        return t;
    }

    // The title of `nota` due on `vencimento` received through the title
    // file's own rule: `pago` of it and `juros` on `terminal`, in session
    // `caixaBaixa`. A payment below the title leaves its balance in a
    // complementary title of the same sale.
    void recebe(int nota, const QDate &vencimento, const QString &pago, const QString &juros, int terminal,
                int caixaBaixa)
    {
        const int id = m_f->valorMain(QString("select ID from RECARQ where NFISCAL = %1 and VENCIMENTO = '%2'")
                                          .arg(nota)
                                          .arg(vencimento.toString("MM/dd/yyyy")))
                           .toInt();
        CamposTitulo f;
        bool achou = false;
        QVERIFY(LeTituloReceberPorId(Logon->Conecta, id, &f.mostrado, &achou, nullptr) && achou);
        f.numero = f.mostrado.duplicata;
        f.codigo = QString::number(f.mostrado.codigo);
        f.nome = f.mostrado.nome;
        f.emissao = regional::dateToStr(f.mostrado.emissao);
        f.vencimento = regional::dateToStr(f.mostrado.vencimento);
        f.baixa = "20/03/25";
        f.valor = pago;
        f.juros = juros;
        const ResultadoConfirmacao r = ConfirmaTitulo(Logon->Conecta, f, terminal, [caixaBaixa] { return caixaBaixa; });
        QVERIFY2(r.resultado == Confirmacao::Baixado, qPrintable(r.erro));
    }

    // The receipt reversed by hand: the title open again with its first
    // amount, the balance's complement gone.
    void estorna(int nota)
    {
        QVERIFY(m_f->main(QString("delete from RECARQ where NFISCAL = %1 and DUPLICATA like '__-%'").arg(nota)));
        QVERIFY(m_f->main(QString("update RECARQ set BAIXA = null, CAIXABAIXA = null, VALOR3 = null, JUROS = null, "
                                  "VALOR = VALOR1, VALOR1 = null, TERMINAL = 1 where NFISCAL = %1 and CAIXABAIXA is "
                                  "not null")
                              .arg(nota)));
    }

    // Fills the screen's fields as typed and confirms (or not).
    void cancelaNaTela(const QString &caixa, const QString &cupom, const QString &terminal, const QString &data,
                       const QString &resposta = "BitBtn1")
    {
        TFormCancel f(SessaoDoPrograma());
        f.ui->Edit1->setText(caixa);
        f.ui->Edit2->setText(cupom);
        f.ui->Edit3->setText(terminal);
        f.ui->MaskEdit1->setText(data);
        if (resposta == "Enter") // the question, answered as it opens
            ui::queueHandler([](QDialog *d) {
                QApplication::setActiveWindow(d);
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
            });
        else
            ui::queueClick(resposta); // the question
        if (resposta == "BitBtn1") // and the answer's box
            ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(f.ui->Edit1->text(), QString());
    }

private slots:
    void init()
    {
        m_f = std::make_unique<CaixaFixture>();
        QVERIFY(m_f->sessoesDeDoisTerminais());
        UsuarioAutorizador = "GERENTE";
    }
    void cleanup()
    {
        UsuarioAutorizador.clear();
        m_f.reset();
    }

    // Two sessions hold the same sale number: terminal 2's session 3, or
    // this terminal's session 1 (counter 20035 and session 12's counter 35
    // both make 120035). Cancelling one leaves the other whole.
    void sameNumberInTwoSessions_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("contador");
        QTest::addColumn<int>("outroCaixa");
        QTest::addColumn<int>("outroContador");
        QTest::addColumn<int>("outroTerminal");
        QTest::newRow("other terminal") << 3 << 77 << 3 << 77 << 2;
        QTest::newRow("other session of this terminal") << 12 << 35 << 1 << 20035 << 1;
    }
    void sameNumberInTwoSessions()
    {
        QFETCH(int, caixa);
        QFETCH(int, contador);
        QFETCH(int, outroCaixa);
        QFETCH(int, outroContador);
        QFETCH(int, outroTerminal);
        QVERIFY(m_f->vendaAVista(1, caixa, contador, 2, 5, "JOSE DA SILVA", {{"000001", 2, 10}, {"000002", 1, 8.5}},
                                 {{"01", 20}, {"06", 5, false}}, 3.5));
        QVERIFY(m_f->vendaAVista(outroTerminal, outroCaixa, outroContador, 1, 1, "CONSUMIDOR", {{"000002", 4, 8.5}},
                                 {{"01", 30}}, 4));
        const int nota = QString("%1%2").arg(caixa, 2, 10, QChar('0')).arg(contador, 4, 10, QChar('0')).toInt();
        QCOMPARE(QString("%1%2").arg(outroCaixa, 2, 10, QChar('0')).arg(outroContador, 4, 10, QChar('0')).toInt(), nota);
        QCOMPARE(linhasDaVenda(caixa, contador, 1), QVector<int>({1, 2, 2, 1}));
        QCOMPARE(linhasDaVenda(outroCaixa, outroContador, outroTerminal), QVector<int>({1, 1, 1, 1}));
        const int antes = conta("ESTFIC") + conta("RECARQ") + conta("FATURA") + conta("DESPLOJA");

        cancelaNaTela(QString::number(caixa), QString::number(nota), "1", "10/03/25");
        QCOMPARE(ultimaMensagem(), MsgCancelamento::Extornada);
        QCOMPARE(linhasDaVenda(caixa, contador, 1), QVector<int>({0, 0, 0, 0}));
        QCOMPARE(linhasDaVenda(outroCaixa, outroContador, outroTerminal), QVector<int>({1, 1, 1, 1}));
        QCOMPARE(conta("ESTFIC") + conta("RECARQ") + conta("FATURA") + conta("DESPLOJA"), antes - 6);
        // The log row, its value from the sale's header (before discount).
        QCOMPARE(conta("EXCLUIDOS"), 1);
        QCOMPARE(m_f->valorMain("select CUPOM from EXCLUIDOS").toString(),
                 QString("CP:%1 CX:%2 Term:1").arg(nota).arg(caixa));
        QCOMPARE(m_f->valorMain("select USUARIO from EXCLUIDOS").toString(), QString("GERENTE"));
        QCOMPARE(m_f->valorMain("select VALOR from EXCLUIDOS").toDouble(), 28.5);
        QCOMPARE(m_f->valorMain("select DATA from EXCLUIDOS").toDate(), QDate(2025, 3, 10));
        QCOMPARE(m_f->valorMain("select ID from EXCLUIDOS").toInt(), m_f->valorMain("select gen_id(EXCLUIDOS, 0) from GERAID").toInt());

        // Again: nothing left to cancel, and it says so.
        cancelaNaTela(QString::number(caixa), QString::number(nota), "1", "10/03/25");
        QCOMPARE(ultimaMensagem(), MsgCancelamento::NaoLocalizada);
        QCOMPARE(conta("EXCLUIDOS"), 1);
        QCOMPARE(linhasDaVenda(outroCaixa, outroContador, outroTerminal), QVector<int>({1, 1, 1, 1}));
    }

    // The term sale, with no payment received since: its discount booked
    // under the receipt reference, its rows all go; the goods come back
    // into stock.
    void termSaleWithItsOpenInstalments()
    {
        QVERIFY(m_f->vendaAPrazo(1, 3, 90, 2, 5, "JOSE DA SILVA", {{"000001", 3, 10}}, "01", 5,
                                 {{"06", QDate(2025, 4, 10), 11}, {"06", QDate(2025, 5, 10), 11}}, 3, 0));
        const QString estoque = "select sum(coalesce(ENTRADA,0) - coalesce(SAIDA,0)) from ESTFIC where CODIGO = '000001'";
        const double antes = m_f->valorMain(estoque).toDouble();
        QCOMPARE(linhasDaVenda(3, 90, 1), QVector<int>({1, 1, 3, 1}));
        cancelaNaTela("3", "30090", "1", "10/03/25");
        QCOMPARE(ultimaMensagem(), MsgCancelamento::Extornada);
        QCOMPARE(linhasDaVenda(3, 90, 1), QVector<int>({0, 0, 0, 0}));
        QCOMPARE(conta("RECARQ where NFISCAL = 30090"), 0);
        QCOMPARE(m_f->valorMain(estoque).toDouble(), antes + 3);
        QCOMPARE(m_f->valorMain("select VALOR from EXCLUIDOS").toDouble(), 27.0);
        // The other sales of the session are untouched.
        QCOMPARE(linhasDaVenda(3, 47, 1), QVector<int>({1, 1, 2, 1}));
        QCOMPARE(linhasDaVenda(3, 46, 1), QVector<int>({1, 5, 2, 1}));
    }

    // A payment of the sale received after it, in whatever session: the
    // sale stays, with every row, the receiving session's receipts and the
    // customer's payment; the screen says which session took it and keeps
    // what was typed. Once the receipt is reversed the sale can go.
    void receivedPaymentKeepsTheSale_data()
    {
        QTest::addColumn<int>("terminal");
        QTest::addColumn<int>("caixaBaixa");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("juros");
        QTest::newRow("in another terminal's session, with interest") << 2 << 8 << "11,00" << "1,81";
        QTest::newRow("in a later session of this terminal") << 1 << 6 << "11,00" << "0";
        QTest::newRow("in the sale's own session") << 1 << 3 << "11,00" << "0";
        QTest::newRow("paid in part: the 6 and the complement of 5") << 1 << 6 << "6,00" << "0";
    }
    void receivedPaymentKeepsTheSale()
    {
        QFETCH(int, terminal);
        QFETCH(int, caixaBaixa);
        QFETCH(QString, pago);
        QFETCH(QString, juros);
        QVERIFY(m_f->vendaAPrazo(1, 3, 90, 2, 5, "JOSE DA SILVA", {{"000001", 3, 10}}, "01", 5,
                                 {{"06", QDate(2025, 4, 10), 11}, {"06", QDate(2025, 5, 10), 11}}, 3, 0));
        recebe(30090, QDate(2025, 4, 10), pago, juros, terminal, caixaBaixa);
        const QStringList antes = estado();

        TFormCancel f(SessaoDoPrograma());
        f.ui->Edit1->setText("3");
        f.ui->Edit2->setText("30090");
        f.ui->Edit3->setText("1");
        f.ui->MaskEdit1->setText("10/03/25");
        ui::queueClick("BitBtn1");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(ultimaMensagem(), QString("Venda com parcela já recebida no caixa %1: estorne o recebimento antes "
                                           "de cancelar")
                                       .arg(caixaBaixa));
        QCOMPARE(estado(), antes);
        QCOMPARE(f.ui->Edit1->text(), QString("3"));
        QCOMPARE(f.ui->Edit2->text(), QString("30090"));

        estorna(30090);
        QCOMPARE(CancelaVenda(Logon->Conecta, {"3", "30090", "1", "10/03/25", "GERENTE"}).resultado,
                 ResultadoCancelamento::Cancelada);
        QCOMPARE(linhasDaVenda(3, 90, 1), QVector<int>({0, 0, 0, 0}));
        QCOMPARE(conta("RECARQ where NFISCAL = 30090"), 0);
    }

    // What a sale set in motion leaves with it. The shop gives a point per
    // 10,00 (EMPRESA.PONTOS), so a sale of 12 x 10,00 credits 12: the
    // cancellation takes them back, but only from what the customer still
    // holds (points redeemed since stay redeemed; the balance never goes
    // below 0). The quote the sale billed is open again; another quote
    // billed elsewhere stays billed. The cash and the term commit alike.
    void whatTheSaleSetInMotion_data()
    {
        QTest::addColumn<bool>("prazo");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<double>("antes");      // the customer's points before the sale
        QTest::addColumn<double>("resgate");    // redeemed between the sale and its cancellation
        QTest::addColumn<int>("orcamento");     // the quote the sale billed; 0 none
        QTest::addColumn<bool>("semRegistro");  // a sale stored before its points were kept with it
        QTest::addColumn<double>("depois");
        QTest::newRow("cash sale: its 12 points and its quote") << false << "5" << 0.0 << 0.0 << 7 << false << 0.0;
        QTest::newRow("points held before the sale stay") << false << "5" << 5.0 << 0.0 << 0 << false << 5.0;
        QTest::newRow("redeemed since, enough left") << false << "5" << 20.0 << 15.0 << 7 << false << 5.0;
        QTest::newRow("redeemed since, not enough left: 0, not -3") << false << "5" << 5.0 << 14.0 << 0 << false
                                                                       << 0.0;
        QTest::newRow("all redeemed since") << false << "5" << 0.0 << 12.0 << 0 << false << 0.0;
        QTest::newRow("the consumer earns and loses none") << false << "1" << 3.0 << 0.0 << 7 << false << 3.0;
        QTest::newRow("term sale: its 12 points and its quote") << true << "5" << 4.0 << 0.0 << 7 << false << 4.0;
        QTest::newRow("an older sale: its points worked out again") << false << "5" << 5.0 << 0.0 << 0 << true
                                                                       << 5.0;
    }
    void whatTheSaleSetInMotion()
    {
        QFETCH(bool, prazo);
        QFETCH(QString, cliente);
        QFETCH(double, antes);
        QFETCH(double, resgate);
        QFETCH(int, orcamento);
        QFETCH(bool, semRegistro);
        QFETCH(double, depois);
        QVERIFY(m_f->main("update EMPRESA set PONTOS = 10"));
        QVERIFY(m_f->main(QString("update CLIENTES set PONTOS = %1 where CODIGO = %2").arg(antes).arg(cliente)));
        // Quote 7 flagged when the sale screen took it; quote 8 by another sale.
        for (int q : {7, 8})
            QVERIFY(m_f->main(QString("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, FATURADO) "
                                      "values (%1, %1, 5, 1, 'X')").arg(q)));
        Venda v;
        v.cliente = cliente;
        v.nomeCliente = cliente == "1" ? "CONSUMIDOR" : "JOSE DA SILVA";
        v.vendedor = "1";
        v.prevenda = orcamento;
        ItemVenda item;
        item.linha = 1;
        item.codigo = "000001";
        item.quantidade = 12;
        item.valor = 10;
        v.itens = {item};
        const NumeroVenda n = MontaNumeroVenda(4, 77);
        QString erro;
        if (prazo) {
            FechamentoPrazo f;
            f.caixa = 4;
            f.terminal = 1;
            f.momento = regional::Clock::now();
            f.total = f.subtotal = 120;
            f.parcelas = {{"06000040077", QDate(2025, 4, 10), 120}};
            QVERIFY2(GravaVendaPrazo(Logon->Conecta, v, f, n, nullptr, &erro), qPrintable(erro));
        } else {
            FechamentoVista f;
            f.caixa = 4;
            f.terminal = 1;
            f.momento = regional::Clock::now();
            f.valor = 120;
            f.pagamentos = {{"01S - DINHEIRO", 120}};
            QVERIFY2(GravaVendaVista(Logon->Conecta, v, f, n, &erro), qPrintable(erro));
        }
        const QString pontos = QString("select PONTOS from CLIENTES where CODIGO = %1").arg(cliente);
        QCOMPARE(m_f->valorMain(pontos).toDouble(), cliente == "1" ? antes : antes + 12);
        if (semRegistro)
            QVERIFY(m_f->main("update FATURA set PONTOS = null where NOTA = 40077"));
        if (resgate > 0)
            QVERIFY(m_f->main(QString("update CLIENTES set PONTOS = PONTOS - %1 where CODIGO = %2").arg(resgate).arg(cliente)));

        QCOMPARE(CancelaVenda(Logon->Conecta, {"4", "40077", "1", "10/03/25", "GERENTE"}).resultado,
                 ResultadoCancelamento::Cancelada);
        QCOMPARE(m_f->valorMain(pontos).toDouble(), depois);
        const QString faturado = "select coalesce(FATURADO, 'null') from ORCAPED where ID = %1";
        QCOMPARE(m_f->valorMain(faturado.arg(7)).toString(), orcamento == 7 ? QString("null") : QString("X"));
        QCOMPARE(m_f->valorMain(faturado.arg(8)).toString(), QString("X"));
        // The other customers' points are as they were.
        QCOMPARE(m_f->valorMain("select count(*) from CLIENTES where PONTOS is not null and CODIGO <> " + cliente).toInt(), 0);
    }

    // What cannot be cancelled changes nothing; each answer as the screen
    // gives it.
    void nothingDeletedByMistake_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("cupom");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("number that does not exist") << "3" << "39999" << "1" << "10/03/25" << "BitBtn1"
                                                    << MsgCancelamento::NaoLocalizada;
        QTest::newRow("sale of another terminal") << "3" << "30046" << "2" << "10/03/25" << "BitBtn1"
                                                  << MsgCancelamento::NaoLocalizada;
        QTest::newRow("sale of another session") << "4" << "30046" << "1" << "10/03/25" << "BitBtn1"
                                                 << MsgCancelamento::NaoLocalizada;
        QTest::newRow("session left empty") << "" << "30046" << "1" << "10/03/25" << "BitBtn1"
                                            << MsgCancelamento::NaoLocalizada;
        QTest::newRow("date that does not convert") << "3" << "30046" << "1" << "31/02/25" << "BitBtn1"
                                                    << MsgCancelamento::Erro;
        QTest::newRow("answer no") << "3" << "30046" << "1" << "10/03/25" << "BitBtn2" << "";
        // The question opens on "Não": Enter cancels nothing.
        QTest::newRow("Enter on the question") << "3" << "30046" << "1" << "10/03/25" << "Enter" << "";
    }
    void nothingDeletedByMistake()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, cupom);
        QFETCH(QString, terminal);
        QFETCH(QString, data);
        QFETCH(QString, resposta);
        QFETCH(QString, mensagem);
        const int antes = conta("ESTFIC") + conta("RECARQ") + conta("FATURA") + conta("DESPLOJA");
        cancelaNaTela(caixa, cupom, terminal, data, resposta);
        if (mensagem.isEmpty())
            QCOMPARE(ultimaMensagem(), MsgCancelamento::Confirma);
        else
            QVERIFY2(ultimaMensagem().startsWith(mensagem), qPrintable(ultimaMensagem()));
        QCOMPARE(conta("ESTFIC") + conta("RECARQ") + conta("FATURA") + conta("DESPLOJA"), antes);
        QCOMPARE(conta("EXCLUIDOS"), 0);
    }

    // A number that is not a number is 0: after the question nothing
    // happens and nothing is said.
    void numberThatIsNotANumber()
    {
        TFormCancel f(SessaoDoPrograma());
        f.ui->Edit1->setText("3");
        f.ui->Edit2->setText("abc");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(conta("EXCLUIDOS"), 0);
        QCOMPARE(conta("FATURA"), 5);
    }

    // The screen: this terminal's sales listed by number, a row copied into
    // the fields, its items shown, and after a cancellation the 50 latest
    // of every terminal by date.
    void screenFieldsAndItems()
    {
        TFormCancel f(SessaoDoPrograma());
        QCOMPARE(f.ui->Edit1->text(), QString());
        QCOMPARE(f.ui->Edit3->text(), QString("1"));
        QCOMPARE(f.ui->MaskEdit1->text(), QString("10/03/25"));
        QCOMPARE(f.Fatura.RecordCount(), 4);
        QCOMPARE(f.Fatura.FieldByName("NOTA").AsInteger(), 40060);
        f.ui->DBGrid1->setCurrentIndex(f.ui->DBGrid1->model()->index(2, 0));
        f.DBGrid1CellClick();
        QCOMPARE(f.ui->Edit1->text(), QString("3"));
        QCOMPARE(f.ui->Edit2->text(), QString("30046"));
        QCOMPARE(f.ui->Edit3->text(), QString("1"));
        f.ui->BitBtn3->click();
        QCOMPARE(f.ui->Memo1->toPlainText().split('\n'),
                 QStringList({"Data        Codigo         Quant        Produto                  ",
                              "10/03/25    000001                  1   ARROZ TIPO 1 5KG         ",
                              "10/03/25    000001                  1   ARROZ TIPO 1 5KG         ",
                              "10/03/25    /CAFE                   1                            ",
                              "10/03/25    000002                      FEIJAO CARIOCA 1KG       ",
                              "10/03/25    999                     1                            "}));
        QCOMPARE(ui::shownLog().size(), 0);
        // Another terminal's number: not found.
        f.ui->Edit3->setText("2");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn3->click();
        QCOMPARE(ultimaMensagem(), MsgCancelamento::NaoLocalizada);
        QCOMPARE(f.ui->Memo1->toPlainText().count('\n'), 0);
        // The terminal button lists that terminal's sales.
        f.ui->SpeedButton3->click();
        QCOMPARE(f.Fatura.RecordCount(), 1);
        f.ui->Edit3->setText("1");
        ui::queueClick("BitBtn1");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ultimaMensagem(), MsgCancelamento::Extornada);
        QCOMPARE(f.Fatura.RecordCount(), 4);
        QCOMPARE(f.Fatura.FieldByName("NOTA").AsInteger(), 40060);
        QVERIFY(f.Fatura.Locate("NOTA;TERMINAL", QVariantList{30048, 2}));
        QVERIFY(!f.Fatura.Locate("NOTA;TERMINAL", QVariantList{30046, 1}));
    }

    // After a cancellation the list shows the newest sales first, by date
    // and then as they were written, and the number cancelled leaves its
    // field with the session's.
    void listAfterACancellation()
    {
        for (const char *v : {"9003, 120003", "9001, 120001", "9002, 120002"})
            QVERIFY(m_f->main(QString("insert into FATURA (ID, NOTA, DATA, CLIENTE, VALOR, TERMINAL, CAIXA) "
                                      "values (%1, '2025-03-12', 'CONSUMIDOR', 1, 2, 12)")
                                  .arg(v)));
        TFormCancel f(SessaoDoPrograma());
        QVERIFY(f.Fatura.Locate("NOTA;TERMINAL", QVariantList{30046, 1}));
        f.ui->DBGrid1->setCurrentIndex(f.ui->DBGrid1->model()->index(f.Fatura.RecNo() - 1, 0));
        f.DBGrid1CellClick();
        QCOMPARE(f.ui->Edit2->text(), QString("30046"));
        ui::queueClick("BitBtn1");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ultimaMensagem(), MsgCancelamento::Extornada);
        QCOMPARE(f.ui->Edit1->text(), QString());
        QCOMPARE(f.ui->Edit2->text(), QString());
        QStringList lista;
        QDate dataAntes;
        int idAntes = 0;
        for (f.Fatura.First(); !f.Fatura.Eof(); f.Fatura.Next()) {
            const QDate data = f.Fatura.FieldByName("DATA").AsDate();
            const int id = f.Fatura.FieldByName("ID").AsInteger();
            QVERIFY2(lista.isEmpty() || data < dataAntes || (data == dataAntes && id < idAntes),
                     qPrintable(QString("%1 after %2").arg(id).arg(idAntes)));
            lista << QString::number(id);
            dataAntes = data;
            idAntes = id;
        }
        QCOMPARE(lista.mid(0, 3), (QStringList{"9003", "9002", "9001"}));
    }

    // The ribbon opens the screen only for a supervisor's signature, and
    // the log row names that supervisor.
    void ribbonAsksForASupervisor()
    {
        QVERIFY(m_f->main("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (1, 'GERENTE', '1234', 'S', 3839)"));
        QVERIFY(m_f->main("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (2, 'CAIXA', '1111', 'N', 6147)"));
        UsuarioAutorizador.clear();
        LimpaTelas();
        RegistraTelasVenda();
        TFormPrincipal w(SessaoDoPrograma());
        for (const char *item : {"Cancelar Vendas", "Excluir Mov Caixa", "Venda do dia", "Faturamento por período",
                                 "Listagem de sangrias/reforços", "Listagem abertura dos caixas"})
            QVERIFY2(w.Itens().contains(QString::fromUtf8(item)), item);
        auto assina = [](const QString &nome, const QString &senha) {
            ui::queueHandler([nome, senha](QDialog *d) {
                auto *a = qobject_cast<TFormAcessos *>(d);
                QVERIFY(a);
                a->ui->Edit1->setText(nome);
                a->ui->Edit2->setText(senha);
                a->ui->BitBtn1->click();
            });
        };
        // Cancelled, and signed by a user who is no supervisor: refused.
        ui::queueClick("BitBtn2");
        ui::queueClick("BitBtn1");
        QVERIFY(w.ClicaItem("Cancelar Vendas"));
        QCOMPARE(ultimaMensagem(), QString("Usuario não autorizado"));
        assina("CAIXA", "1111");
        ui::queueClick("BitBtn1");
        QVERIFY(w.ClicaItem("Cancelar Vendas"));
        QCOMPARE(ultimaMensagem(), QString("Usuario não autorizado"));
        QCOMPARE(conta("FATURA"), 5);
        // The supervisor: the screen, one cancellation logged in their name.
        assina("GERENTE", "1234");
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormCancel *>(d);
            QVERIFY(f);
            f->ui->Edit1->setText("3");
            f->ui->Edit2->setText("30045");
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn1->click();
            f->reject();
        });
        QVERIFY(w.ClicaItem("Cancelar Vendas"));
        QCOMPARE(ultimaMensagem(), MsgCancelamento::Extornada);
        QCOMPARE(m_f->valorMain("select USUARIO from EXCLUIDOS").toString(), QString("GERENTE"));
        QCOMPARE(conta("FATURA"), 4);
        QCOMPARE(MascaraAcesso, 0);
        // Deleting a session: a cancelled signature opens nothing.
        ui::queueClick("BitBtn2");
        ui::queueClick("BitBtn1");
        QVERIFY(w.ClicaItem("Excluir Mov Caixa"));
        QCOMPARE(ultimaMensagem(), QString("Usuario não autorizado"));
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(conta("FATURA"), 4);
    }

    // Another terminal changes the sale while the cancellation runs: the
    // cancellation meets the concurrent update, starts again and lands.
    void concurrentUpdateIsRetried()
    {
        const QString banco = m_f->logon->Conecta.database();
        QSemaphore travado, pronto;
        bool travou = false, gravou = false;
        QThread *outro = QThread::create([&] {
            db::Connection c;
            c.setDatabase(banco);
            travou = c.Connect() && c.StartTransaction() &&
                     c.ExecuteDirect("update FATURA set VALOR = VALOR where NOTA = 30046 and TERMINAL = 1");
            travado.release();
            if (travou) {
                QThread::msleep(400);
                gravou = c.Commit();
            }
            pronto.release();
        });
        outro->start();
        travado.acquire();
        if (!travou) {
            pronto.acquire();
            outro->wait();
            delete outro;
            QFAIL("the other terminal could not hold the row");
        }
        int vezes = 0;
        QString erro;
        db::Connection &c = m_f->logon->Conecta;
        const bool ok = db::EmTransacao(
            c,
            [&](QString *e) {
                ++vezes;
                if (c.ExecuteDirect("delete from FATURA where NOTA = 30046 and TERMINAL = 1 and CAIXA = 3"))
                    return true;
                *e = c.LastError();
                return false;
            },
            &erro);
        pronto.acquire();
        outro->wait();
        delete outro;
        QVERIFY(gravou);
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(vezes, 2);
        QCOMPARE(conta("FATURA where NOTA = 30046"), 0);
        // A failure that is no conflict is not repeated.
        vezes = 0;
        QVERIFY(!db::EmTransacao(
            c,
            [&](QString *e) {
                ++vezes;
                if (c.ExecuteDirect("delete from TABELA_QUE_NAO_EXISTE"))
                    return true;
                *e = c.LastError();
                return false;
            },
            &erro));
        QCOMPARE(vezes, 1);
        QVERIFY(!erro.isEmpty());
    }

    // A statement refused half-way (here by a trigger, as a constraint or
    // a lost connection would): the log row and the deletions before it
    // are undone, and the database's text is shown.
    void refusedHalfWayLeavesEverything()
    {
        QVERIFY(m_f->main("CREATE EXCEPTION BLOQUEADO 'exclusao bloqueada'"));
        QVERIFY(m_f->main("CREATE TRIGGER DESP_BLOQUEIA FOR DESPLOJA BEFORE DELETE AS BEGIN EXCEPTION BLOQUEADO; END"));
        const auto tudo = [this] {
            return QVector<int>{conta("ESTFIC"), conta("RECARQ"), conta("FATURA"), conta("DESPLOJA"), conta("SANGRIA"),
                                conta("EXCLUIDOS"), m_f->valorLocal("select count(*) from CONTDATA").toInt()};
        };
        const QVector<int> antes = tudo();
        cancelaNaTela("3", "30046", "1", "10/03/25");
        QVERIFY2(ultimaMensagem().startsWith(MsgCancelamento::Erro), qPrintable(ultimaMensagem()));
        QVERIFY(ultimaMensagem().contains("exclusao bloqueada"));
        QCOMPARE(tudo(), antes);

        QVERIFY(m_f->local("update CONTCAIXA set CAIXA = 4"));
        TFormExcMovCai f(SessaoDoPrograma());
        f.ui->Edit1->setText("3");
        f.ui->Edit2->setText("1");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QVERIFY2(ultimaMensagem().contains("exclusao bloqueada"), qPrintable(ultimaMensagem()));
        QCOMPARE(tudo(), antes);
        QVERIFY(!m_f->logon->Conecta.InTransaction());
    }

    // An older database without the log table gets it when the screen
    // opens, and the cancellation logs into it.
    void createsTheLogTableWhenMissing()
    {
        QVERIFY(m_f->main("DROP TABLE EXCLUIDOS"));
        QVERIFY(m_f->main("DROP GENERATOR EXCLUIDOS"));
        cancelaNaTela("3", "30045", "1", "10/03/25");
        QCOMPARE(ultimaMensagem(), MsgCancelamento::Extornada);
        QCOMPARE(conta("EXCLUIDOS"), 1);
        QCOMPARE(m_f->valorMain("select CUPOM from EXCLUIDOS").toString(), QString("CP:30045 CX:3 Term:1"));
    }

    void discountHistories_data()
    {
        QTest::addColumn<int>("nota");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QStringList>("historicos");
        QTest::newRow("session 3, counter 45")
            << 30045 << 3 << QStringList({"Desconto Cupom030045", "Desconto CupomCx:03 Num:0045"});
        QTest::newRow("session 12, counter 7")
            << 120007 << 12 << QStringList({"Desconto Cupom120007", "Desconto CupomCx:12 Num:0007"});
        QTest::newRow("counter past 9999")
            << 320035 << 3
            << QStringList({"Desconto Cupom320035", "Desconto Cupom0320035", "Desconto CupomCx:03 Num:20035"});
        QTest::newRow("number of another session") << 40060 << 3 << QStringList({"Desconto Cupom040060"});
    }
    void discountHistories()
    {
        QFETCH(int, nota);
        QFETCH(int, caixa);
        QFETCH(QStringList, historicos);
        QCOMPARE(HistoricosDesconto(nota, caixa), historicos);
    }

    // ---- Deleting a session ------------------------------------------------

    // Terminal 2's session 3, deleted from terminal 1: its own rows go;
    // terminal 1's session 3 keeps everything, the instalment settled on
    // terminal 2 and this terminal's own record of its session 3 too.
    void sessionOfAnotherTerminal()
    {
        QVERIFY(m_f->local("update CONTCAIXA set CAIXA = 4"));
        TFormExcMovCai f(SessaoDoPrograma());
        f.ui->Edit1->setText("03");
        f.ui->Edit2->setText("2");
        f.ui->BitBtn1->click();
        QCOMPARE(f.ui->Edit1->text(), QString("3"));
        QCOMPARE(ui::shownLog().size(), 0);
        const QString t2 = " where TERMINAL = 2 and CAIXA = 3";
        for (const char *tabela : {"FATURA", "ESTFIC", "SANGRIA", "DESPLOJA"})
            QCOMPARE(conta(QString::fromLatin1(tabela) + t2), 0);
        QCOMPARE(conta("RECARQ where NFISCAL = 30048"), 0);
        QCOMPARE(linhasDaVenda(3, 47, 1), QVector<int>({1, 1, 2, 1}));
        QCOMPARE(conta("RECARQ where DUPLICATA = '06.000000203' and TERMINAL = 2"), 1);
        QCOMPARE(conta("FATURA where TERMINAL = 1"), 4);
        QCOMPARE(conta("SANGRIA where TERMINAL = 1"), 3);
        QCOMPARE(conta("DESPLOJA where TERMINAL = 1"), 5);
        // Titles settled in terminal 2's session 3 are no sale of it.
        QCOMPARE(conta("RECARQ where DUPLICATA = '02.000000070'"), 1);
        QCOMPARE(m_f->valorLocal("select count(*) from CONTDATA where CAIXA = 3").toInt(), 1);
        QCOMPARE(conta("EXCLUIDOS"), 0);
    }

    // This terminal's closed session 3, whose term sale has an instalment
    // received since in terminal 2's session 8: nothing goes, and the
    // message names the sale and that session. With the receipt reversed:
    // its sales, payments, withdrawals, expenses and its local row; session
    // 4 stays.
    void closedSessionOfThisTerminal()
    {
        QVERIFY(m_f->local("update CONTCAIXA set CAIXA = 4"));
        const QStringList antes = estado();
        TFormExcMovCai f(SessaoDoPrograma());
        f.ui->Edit1->setText("3");
        f.ui->Edit2->setText("1");
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ultimaMensagem(), MensagemParcelaRecebida(8, 30047));
        QCOMPARE(ultimaMensagem(), QString("Venda 30047 com parcela já recebida no caixa 8: estorne o recebimento "
                                           "antes de cancelar"));
        QCOMPARE(estado(), antes);

        estorna(30047);
        QVERIFY(ExcluiMovimentoCaixa(Logon->Conecta, Logon->ConLocal, 1, 3, 1).resultado == ResultadoExclusaoCaixa::Excluido);
        const QString t1 = " where TERMINAL = 1 and CAIXA = 3";
        for (const char *tabela : {"FATURA", "ESTFIC", "SANGRIA", "DESPLOJA"})
            QCOMPARE(conta(QString::fromLatin1(tabela) + t1), 0);
        QCOMPARE(conta("RECARQ where CAIXA = 3 and NFISCAL in (30045, 30046, 30047)"), 0);
        QCOMPARE(linhasDaVenda(3, 48, 2), QVector<int>({1, 2, 1, 0}));
        QCOMPARE(linhasDaVenda(4, 60, 1), QVector<int>({1, 1, 1, 0}));
        // Titles of older sales received in it are no sale of it.
        QCOMPARE(conta("RECARQ where DUPLICATA = '06.000000050' and CAIXABAIXA = 3"), 1);
        QCOMPARE(m_f->valorLocal("select count(*) from CONTDATA where CAIXA = 3").toInt(), 0);
        QCOMPARE(m_f->valorLocal("select count(*) from CONTDATA where CAIXA = 4").toInt(), 1);
        QCOMPARE(conta("EXCLUIDOS"), 0);
    }

    // Deleting a session undoes each of its sales as the cancellation
    // does: the points they credited, the quote one billed and the service
    // order another billed are free again; a sale of another session keeps
    // its own.
    void sessionDeletionUndoesEachSale()
    {
        QVERIFY(m_f->main("update EMPRESA set PONTOS = 10"));
        QVERIFY(m_f->main("update CLIENTES set PONTOS = 4 where CODIGO = 5"));
        QVERIFY(m_f->main("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, FATURADO) values (7, 7, 5, 1, 'X')"));
        const auto vende = [](int caixa, int contador, int prevenda, const QList<ItemVenda> &itens, double valor) {
            Venda v;
            v.cliente = "5";
            v.nomeCliente = "JOSE DA SILVA";
            v.vendedor = "1";
            v.prevenda = prevenda;
            v.itens = itens;
            FechamentoVista f;
            f.caixa = caixa;
            f.terminal = 1;
            f.momento = regional::Clock::now();
            f.valor = valor;
            f.pagamentos = {{"01S - DINHEIRO", valor}};
            QString erro;
            const bool ok = GravaVendaVista(Logon->Conecta, v, f, MontaNumeroVenda(caixa, contador), &erro);
            if (!ok)
                qWarning() << erro;
            return ok;
        };
        const auto linha = [](int n, const QString &codigo, double quantidade, double valor) {
            ItemVenda i;
            i.linha = n;
            i.codigo = codigo;
            i.quantidade = quantidade;
            i.valor = valor;
            return i;
        };
        // Session 5: 12 points and quote 7; then 5 points and order 12.
        QVERIFY(vende(5, 1, 7, {linha(1, "000001", 12, 10)}, 120));
        QVERIFY(vende(5, 2, 0, {linha(1, "000001", 5, 10), linha(2, "\\12", 1, 0)}, 50));
        // Session 6: 3 points, which stay.
        QVERIFY(vende(6, 1, 0, {linha(1, "000001", 3, 10)}, 30));
        const QString pontos = "select PONTOS from CLIENTES where CODIGO = 5";
        QCOMPARE(m_f->valorMain(pontos).toDouble(), 4.0 + 12 + 5 + 3);
        qint64 ordem = 0;
        QString erro;
        QVERIFY(VendaDaOrdem(Logon->Conecta, 12, &ordem, &erro));
        QCOMPARE(ordem, qint64(50002));

        QVERIFY(ExcluiMovimentoCaixa(Logon->Conecta, Logon->ConLocal, 1, 5, 1).resultado == ResultadoExclusaoCaixa::Excluido);
        QCOMPARE(m_f->valorMain(pontos).toDouble(), 4.0 + 3);
        QCOMPARE(m_f->valorMain("select coalesce(FATURADO, 'null') from ORCAPED where ID = 7").toString(), QString("null"));
        QVERIFY(VendaDaOrdem(Logon->Conecta, 12, &ordem, &erro));
        QCOMPARE(ordem, qint64(0));
        QCOMPARE(conta("FATURA where CAIXA = 5"), 0);
        QCOMPARE(conta("FATURA where CAIXA = 6"), 1);
        QCOMPARE(conta("EXCLUIDOS"), 0);
    }

    void sessionThatCannotBeDeleted_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("open on this terminal") << "4" << "1" << MsgExclusaoCaixa::CaixaAberto;
        QTest::newRow("not a number") << "quatro" << "1" << MsgExclusaoCaixa::SemCaixa;
        QTest::newRow("session 0") << "0" << "2" << MsgExclusaoCaixa::SemCaixa;
    }
    void sessionThatCannotBeDeleted()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, terminal);
        QFETCH(QString, mensagem);
        QVERIFY(m_f->local("update CONTCAIXA set CAIXA = 4"));
        const int antes = conta("ESTFIC") + conta("RECARQ") + conta("FATURA") + conta("DESPLOJA") + conta("SANGRIA");
        TFormExcMovCai f(SessaoDoPrograma());
        f.ui->Edit1->setText(caixa);
        f.ui->Edit2->setText(terminal);
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ultimaMensagem(), mensagem);
        QCOMPARE(conta("ESTFIC") + conta("RECARQ") + conta("FATURA") + conta("DESPLOJA") + conta("SANGRIA"), antes);
        QCOMPARE(m_f->valorLocal("select count(*) from CONTDATA").toInt(), 2);
        // Once closed, the session can go.
        QVERIFY(m_f->local("update CONTCAIXA set CAIXA = 0"));
        if (caixa == "4")
            QVERIFY(ExcluiMovimentoCaixa(Logon->Conecta, Logon->ConLocal, 1, 4, 1).resultado == ResultadoExclusaoCaixa::Excluido);
    }
};

MARVETTA_REGISTER_TEST(TestCancelamento)
#include "tst_cancelamento.moc"
