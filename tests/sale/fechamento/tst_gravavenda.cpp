/*
 * Sells on a shop set up anew for each test and reads the tables back to check what closing the
 * sale left in them. Some tests go through the sale and payment screens, where a handler queued
 * beforehand answers each modal dialog as it opens; others build the sale and its closing data in
 * memory and hand them straight to the writers. Refusals by the database are provoked with
 * triggers, and a competing terminal is played by a second connection on its own thread. The clock
 * stands still at one moment, so dates, due dates and receipt times can be compared exactly.
 */
#include "platform/db/Transacao.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/impressao/UnitVisao.h"
#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitFatura.h"
#include "ui_UnitVisao.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>

#include <atomic>
#include <cmath>
#include <thread>

// Writing a cash sale: the rows of a whole sale driven through the sale and
// payment screens, its receipt on a port, a commit that fails half-way, the
// kinds of stock rows, what a commit runs, the sale number, and another
// terminal holding the same customer row.
class TestGravaVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;


    // Queues the answer to the supervisor's signature dialog. It has to be called before the key
    // that opens the dialog, because that key press does not return until the dialog has closed.
    static void assina(const QString &usuario, const QString &senha)
    {
        // The two strings are captured by value: the handler runs when the dialog opens, after
        // this function has returned and its arguments may be gone.
        ui::queueHandler([usuario, senha](QDialog *d) {
            auto *f = qobject_cast<TFormAcessos *>(d);
            QVERIFY(f);
            f->ui->Edit1->setText(usuario);
            f->ui->Edit2->setText(senha);
            f->BitBtn1Click();
        });
    }

    // A sale for the widget-free writers, with what its payment screen adds.
    struct VendaTeste {
        // The sale as the sale screen would leave it, lines, customer, seller and price table,
        // beside the closing data that the payment screen would add. The writers take the two as
        // separate arguments.
        Venda venda;
        FechamentoVista f;
    };
    // Builds a sale that can go to the writers without any screen. The payments are taken as given
    // and not checked against the amount, so each caller works them out: for an amount of 135,31
    // with discount 5 and fee 2, the payments must reach 132,31.
    VendaTeste venda(const QString &cliente, const QList<AmbienteVenda::Item> &itens,
                     const QList<PagamentoVenda> &pagamentos, double desconto = 0, double taxa = 0)
    {
        VendaTeste v;
        for (const AmbienteVenda::Item &i : itens)
            AmbienteVenda::linha(v.venda, i);
        v.venda.cliente = cliente;
        // The code is pasted into the query as it stands, so callers pass a plain number. A test
        // that wants an odd customer code changes the sale after this call.
        v.venda.nomeCliente = m_a->valor("select nome from clientes where codigo = " + cliente).toString();
        v.venda.vendedor = "1";
        v.venda.tabela = 0;
        v.f.caixa = 3;
        v.f.terminal = 1;
        // The time comes from the clock that init() fixed, which is why the tests can expect
        // 14/03/2025 in the rows they read back.
        v.f.momento = regional::Clock::now();
        // The amount is the net of the lines, promotions applied, before the closing discount and
        // fee. The connection is passed along because a service order's line carries price 0 and
        // its worth comes from the order's own rows.
        v.f.valor = CalculaTotais(v.venda.itens, &m_a->logon->Conecta).liquido;
        v.f.desconto = desconto;
        v.f.taxa = taxa;
        v.f.pagamentos = pagamentos;
        return v;
    }

private slots:
    // Each test gets its own environment, so rows, generators and triggers made by one do not
    // reach the next. The cash session is not opened here: the tests that go through the screens
    // open it themselves, after setting up the receipt.
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        // 14/03/2025 at 10:30:15. A title falls due 30 days later, 17 days to the end of March and
        // 13 more, hence the 13/04/2025 expected below.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
    }

    // A handler still waiting means that a dialog the test expected never opened, and it would
    // answer a dialog of the next test instead. The check therefore comes before the environment
    // is dropped.
    void cleanup()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
    }

    // --- A whole sale through the screens -----------------------------------------

    void vendaCompleta()
    {
        // Follows one sale from its lines to the rows, the receipt and the emptied sale screen,
        // with a hand-made price, a promotion, a signed discount, two payments and change, so that
        // each of these shows in the figures checked.
        AmbienteVenda &a = *m_a;
        PortaPty porta;
        QVERIFY(porta.aberta());
        // What is written to LPT1 goes to the pseudo-terminal that the test reads from. The name
        // has to be the one given as port in the receipt's settings on the next line.
        files::setPortOverride("LPT1", porta.nome());
        a.cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "8", "", "", "", "LPT1", "3", "1"});
        // The closing words of the receipt, stored in the code page that the program reads. The
        // blank line between the two does not reach the paper: the expected receipt has them one
        // under the other.
        a.root.write("c/kestrum/tamsa/comanda.ini", files::toCp1252("OBRIGADO PELA PREFERÊNCIA\r\n\r\nVOLTE SEMPRE\r\n"));
        // One point for each 10,00 of the sale, so 68,77 gives 6.
        QVERIFY(a.principal("update EMPRESA set PONTOS = 10"));
        QVERIFY(a.abreCaixa(3));
        // The generators are read before the sale, and the expected IDs are counted from these
        // values. Fixed numbers would break as soon as the demo data gained a row.
        const qint64 recarq = m_a->gerador("RECARQ"), estfic = m_a->gerador("ESTFIC"), fatura = m_a->gerador("FATURA"),
                     despesas = m_a->gerador("DESPESAS");
        QCOMPARE(m_a->gerador("TIPBAIXA"), 3); // the demo shop's next sale is number 4

        TFormFatura *f = a.abreFatura();
        Venda &itens = VendaAberta();
        AmbienteVenda::linha(itens, {1, "000004", "CAFÉ TORRADO E MOÍDO 500G", 2, 17.90, 17.90});
        AmbienteVenda::linha(itens, {2, "000015", "DETERGENTE LÍQUIDO 500ML", 3, 2.49, 2.49, "S", 1.99, 3});
        // Sold at 27,00 against a table price of 30,00. The last two values are the grid cell,
        // which must come back as GCOL 2 and GROW 1 in the stock row.
        AmbienteVenda::linha(itens, {3, "000019", "CAMISETA BÁSICA ALGODÃO", 1, 27.00, 30.00, "N", 0, 0, 2, 1});
        f->setCliente("2");
        f->AtualizaTotais();
        // 2 x 17,90 = 35,80, then 3 x 1,99 = 5,97 since the quantity reaches the promotion's limit
        // of 3, then 27,00: together 68,77.
        QCOMPARE(f->TotalLiquido(), QString("68,77"));
        // The lines at their table prices; off them the T-shirt's 3,00 and
        // the promotion's 1,50, as the receipt's "Desc. Produtos".
        QCOMPARE(f->TotalBruto(), QString("73,27"));
        QCOMPARE(f->Descontos(), QString("4,50"));

        // Queued before F3 is pressed below, since the payment screen runs inside that key press.
        // The locals captured by reference are still alive then for the same reason.
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            // Focus is what drives this screen: leaving a field applies it. The window must be the
            // active one for focus changes and hasFocus() to work, so it is made active here and
            // again after the signature dialog.
            QApplication::setActiveWindow(v);
            QCOMPARE(v->ui->Label4->text(), QString("68,77"));
            QCOMPARE(v->ui->Edit24->text(), QString("2"));
            QCOMPARE(v->ui->Label3->text(), QString("500,00"));
            // The first payment line opens with the whole amount due, in cash.
            QCOMPARE(v->ui->Edit2->text(), QString("68,77"));
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("01S - DINHEIRO"));
            // A discount, signed by a supervisor.
            assina("MASTER", "1234");
            // F4 asks for the signature queued just above, and once it is accepted the discount
            // field is enabled and takes the focus.
            QTest::keyClick(v->ui->Edit2, Qt::Key_F4);
            QApplication::setActiveWindow(v); // back from the signature
            QVERIFY(v->ui->Edit12->isEnabled());
            QVERIFY(v->ui->Edit12->hasFocus());
            v->ui->Edit12->setText("0,77");
            // Leaving the discount field is what applies it: the cash line drops from 68,77 to
            // 68,00 and the field closes again, so another discount would need F4 once more.
            v->ui->Edit2->setFocus(Qt::TabFocusReason);
            QVERIFY(!v->ui->Edit12->isEnabled());
            QCOMPARE(v->ui->Edit2->text(), QString("68,00"));
            // 50,00 in cash, 20,00 by card: 2,00 change.
            v->ui->Edit2->setText("50");
            // Third entry of the list, credit card: its code 03 comes back as the start of the
            // title's DUPLICATA.
            v->ui->ComboBox2->setCurrentIndex(2);
            v->ui->Edit3->setFocus(Qt::TabFocusReason);
            v->ui->Edit3->setText("20");
            // Leaving the second amount works the change out again: 50,00 + 20,00 - 68,00 = 2,00.
            v->ui->Edit13->setFocus(Qt::TabFocusReason);
            QCOMPARE(v->ui->Panel4->text(), QString("   TROCO"));
            QCOMPARE(v->ui->Label5->text(), QString("2,00"));
            // Typed in lower case, the note turns to capitals in the field, and that is how the
            // receipt prints it.
            QTest::keyClicks(v->ui->Edit13, "entregar na portaria");
            QCOMPARE(v->ui->Edit13->text(), QString("ENTREGAR NA PORTARIA"));
            // The answer is queued before F3, which writes the sale and asks about the receipt
            // before it returns.
            ui::queueClick("BitBtn1"); // "Deseja Imprimir cupom?" - Sim
            QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(f, Qt::Key_F3);
        // The receipt's question is the one message of a sale that goes well.
        QCOMPARE(mensagensMostradas(), QStringList{"Deseja Imprimir cupom?"});

        // The rows, every column, as worked out by hand. Session 3, counter 4:
        // sale 030004. The receivables draw a number for DUPLICATA and another
        // for ID; the ledger's trigger gives each row a new ID whatever the
        // insert says, so each row takes two values of its generator too.
        const QDate hoje(2025, 3, 14);
        // HORA is stored as text with a two-digit year, in the same form that the receipt splits
        // into date and time.
        const QString hora = "14/03/25 10:30:15";
        const QList<QVariantMap> faturas = a.linhas("select * from FATURA");
        QCOMPARE(faturas.size(), 1);
        // An empty answer from difere counts as a match, and QVariant() stands for a column left
        // null. VALOR is the amount before the 0,77 discount, which has its own column.
        QCOMPARE(AmbienteVenda::difere(faturas[0], {{"ID", fatura + 1}, {"NOTA", 30004}, {"DATA", hoje},
                                     {"CLIENTE", "MARIA APARECIDA DOS SANTOS"}, {"CODCLIENTE", QVariant()},
                                     {"VALOR", 68.77}, {"VENDEDOR", 1}, {"TERMINAL", 1}, {"CAIXA", 3}, {"HORA", hora},
                                     {"TABELA", 0}, {"FRETE", 0.0}, {"DELYENTREGA", QVariant()},
                                     {"DELYTAXA", QVariant()}, {"DESCONTOS", 0.77}, {"ACRESCIMO", 0.0},
                                     {"PONTOS", 6.0}}),
                 QString());

        const QList<QVariantMap> titulos = a.linhas("select * from RECARQ order by ID");
        QCOMPARE(titulos.size(), 2);
        // The expected title for one payment. DUPLICATA is the type's prefix and the number padded
        // to nine digits; ID is the value drawn right after it. With the generator at R, the cash
        // title takes R+1 and R+2, and the card's takes R+3 and R+4. BAIXA is the day of the sale
        // because both payments are settled at once.
        const auto titulo = [&](qint64 duplicata, const QString &tipo, double valor) {
            return QVariantMap{{"ID", duplicata + 1}, {"DUPLICATA", tipo + QString("%1").arg(duplicata, 9, 10, QChar('0'))},
                               {"CODIGO", 2}, {"NOME", "MARIA APARECIDA DOS SANTOS"}, {"EMISSAO", hoje},
                               {"VENCIMENTO", QDate(2025, 4, 13)}, {"BAIXA", hoje}, {"VALOR", valor},
                               {"JUROS", QVariant()}, {"TIPO", QVariant()}, {"IMPRESSO", QVariant()},
                               {"NFISCAL", 30004}, {"TOTAL", QVariant()}, {"BANCO", QVariant()}, {"VENDEDOR", 1},
                               {"CAIXA", 3}, {"CAIXABAIXA", QVariant()}, {"VALOR1", QVariant()},
                               {"VALOR2", QVariant()}, {"VALOR3", QVariant()}, {"TERMINAL", 1}, {"HORA", hora},
                               {"TABELA", QVariant()}, {"FPAGTO", QVariant()}};
        };
        // The change comes off the cash line; the discount is no payment.
        QCOMPARE(AmbienteVenda::difere(titulos[0], titulo(recarq + 1, "01.", 48.00)), QString());
        // The card line keeps its full 20,00; the 2,00 of change came off the cash line, 50,00
        // down to 48,00, so the two titles add up to the 68,00 paid.
        QCOMPARE(AmbienteVenda::difere(titulos[1], titulo(recarq + 3, "03.", 20.00)), QString());

        // The sale number tells the sale's rows from those the demo shop already has in the
        // ledger, which carry none.
        const QList<QVariantMap> estoque = a.linhas("select * from ESTFIC where NFISCAL is not null order by ID");
        QCOMPARE(estoque.size(), 3);
        // The expected stock row of line n. Two generator values go for each row, and the second
        // one stays, so row n ends with the starting value plus 2n: +2, +4 and +6 here.
        const auto saida = [&](int n, const QString &codigo, double q, double valor, double custo, int gcol, int grow) {
            return QVariantMap{{"ID", estfic + 2 * n}, {"CODIGO", codigo}, {"DATA", hoje}, {"HISTORICO", "Cli:2"},
                               {"ENTRADA", QVariant()}, {"SAIDA", q}, {"NFISCAL", 30004}, {"PEDIDO", QVariant()},
                               {"VENDEDOR", 1}, {"VALOR", valor}, {"CLIENTE", 2}, {"CCUSTO", QVariant()},
                               {"CAIXA", 3}, {"TERMINAL", 1}, {"PET", QVariant()}, {"HORA", QVariant()},
                               {"GCOL", gcol}, {"GROW", grow}, {"CUSTO", custo}, {"TABELA", 0}};
        };
        QCOMPARE(AmbienteVenda::difere(estoque[0], saida(1, "000004", 2, 17.90, 13.20, 0, 0)), QString());
        // The detergent at the promotion's 1,99 it was charged.
        QCOMPARE(AmbienteVenda::difere(estoque[1], saida(2, "000015", 3, 1.99, 1.35, 0, 0)), QString());
        // The price is the 27,00 charged and not the table's 30,00, while the cost of 14,00 comes
        // from the product.
        QCOMPARE(AmbienteVenda::difere(estoque[2], saida(3, "000019", 1, 27.00, 14.00, 2, 1)), QString());

        const QList<QVariantMap> despesas_ = a.linhas("select * from DESPLOJA");
        QCOMPARE(despesas_.size(), 1);
        // The discount is also entered as an expense of the session. Its text has the sale number
        // with the leading zero, 030004, where the numeric columns hold 30004.
        QCOMPARE(AmbienteVenda::difere(despesas_[0], {{"ID", despesas + 1}, {"DATA", hoje}, {"CAIXA", 3},
                                       {"HISTORICO", "Desconto Cupom030004"}, {"TERMINAL", 1}, {"VALOR", 0.77},
                                       {"CCUSTO", QVariant()}}),
                 QString());
        // Points follow the amount before discount: 68,77 / 10.
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 6.0);
        QCOMPARE(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 2").toDate(), hoje);
        // The other customer's date stays empty: the update touches just the buyer's row.
        QVERIFY(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 1").isNull());

        // The receipt on the port, then the drawer kick in a write of its own.
        const QStringList cupom{
            "       MERCADINHO BOA VISTA LTDA",
            " RUA DAS PALMEIRAS, 245 - VILA MARIANA",
            "             SÃO PAULO  SP",
            "CNPJ 12.345.678/0001-95 Fone:(11) 5555-0123",
            "Codigo :0002",
            "Cliente:MARIA APARECIDA DOS SANTOS",
            "Term:  1 Cx:03 Num:00004",
            "14/03/25 - 10:30:15",
            "Observacao:",
            "ENTREGAR NA PORTARIA",
            "Vend:JOÃO BATISTA DA SILVA",
            "=======================================",
            "Descricao",
            " Qtdes         Valor           Total",
            "=======================================",
            "000004 CAFÉ TORRADO E MOÍDO 500G      ",
            "        2,0x       17,90=        35,80",
            "000015 DETERGENTE LÍQUIDO 500ML       ",
            "        3,0x        2,49=         7,47",
            "       Desconto sobre item        1,50",
            "000019 CAMISETA BÁSICA ALGODÃO        ",
            "        1,0x       27,00=        27,00",
            "---------------------------------------",
            "Sub-total                        68,77",
            "  DESCONTO                        0,77",
            "Total                            68,00",
            "Itens.:6",
            "01S - DINHEIRO                   50,00",
            "03S - CARTÃO DE CRÉDITO          20,00",
            "TROCO                             2,00",
            "Desc. Produtos em Promoção        1,50",
            "Desc. Produtos R$ 4,50",
            "Op.: MASTER",
            "---------------------------------------",
            "OBRIGADO PELA PREFERÊNCIA",
            "VOLTE SEMPRE",
            "---------------------------------------",
            ".",
            ".",
            ".",
        };
        // These bytes close what the port receives, so they serve both as the mark to read up to
        // and as the tail to cut off before the rest is decoded as text.
        const QByteArray gaveta("\x1b\x76\x8c\r\n", 5);
        const QByteArray recebido = porta.le(gaveta);
        QVERIFY(recebido.endsWith(gaveta));
        const QStringList linhas = files::fromCp1252(recebido.chopped(gaveta.size())).split("\r\n");
        QCOMPARE(linhas.last(), QString()); // every line ends with CR LF
        // The figures on paper agree with the rows: 35,80 + 7,47 - 1,50 + 27,00 = 68,77, and
        // "Itens." adds the quantities, 2 + 3 + 1 = 6. The cash line shows the 50,00 handed over,
        // with the change on a line of its own, whereas the title in RECARQ holds 48,00.
        QCOMPARE(linhas.mid(0, linhas.size() - 1), cupom);

        // The sale screen is ready for the next sale.
        QCOMPARE(itens.itens.size(), 0);
        QCOMPARE(VendaAberta().seqItem, 0);
        QCOMPARE(f->TotalLiquido(), QString("0,00"));
        QCOMPARE(f->Cliente(), QString("1"));
        QVERIFY(f->TeclasAtivas());
    }

    // --- A commit that fails half-way ------------------------------------------------

    void falhaNoMeioNaoDeixaNada()
    {
        // Goes through the screens because the cashier's side matters too: after the refusal the
        // payment screen must stay open with what was typed, and a second F3 must be enough to
        // finish the sale.
        AmbienteVenda &a = *m_a;
        a.cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        QVERIFY(a.principal("update EMPRESA set PONTOS = 10"));
        QVERIFY(a.abreCaixa(3));
        // The commit's header is refused by the database, after the two
        // receivables and before the stock rows and the customer's row.
        QVERIFY(a.principal("CREATE TABLE FALHA (N INTEGER)"));
        // The text is looked for in the message shown, which proves that the write failed for this
        // reason and not for another.
        QVERIFY(a.principal("CREATE EXCEPTION E_FALHA 'cabecalho recusado pelo teste'"));
        // The trigger refuses a header just while the table FALHA has a row. The table works as a
        // switch, so the failure can be ended from inside the dialog without dropping the trigger.
        QVERIFY(a.principal("CREATE TRIGGER T_FALHA FOR FATURA ACTIVE BEFORE INSERT POSITION 10 AS "
                            "BEGIN IF (EXISTS(SELECT 1 FROM FALHA)) THEN EXCEPTION E_FALHA; END"));
        QVERIFY(a.principal("INSERT INTO FALHA VALUES (1)"));

        TFormFatura *f = a.abreFatura();
        AmbienteVenda::linha(VendaAberta(), {1, "000001", "AÇÚCAR CRISTAL 1KG", 2, 5.49, 5.49});
        AmbienteVenda::linha(VendaAberta(), {2, "000003", "FEIJÃO CARIOCA 1KG", 1, 8.99, 8.99});
        AmbienteVenda::linha(VendaAberta(), {3, "000007", "LEITE INTEGRAL 1L", 4, 5.29, 5.29});
        f->setCliente("2");
        f->AtualizaTotais();
        QCOMPARE(f->TotalLiquido(), QString("41,13"));

        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            QApplication::setActiveWindow(v);
            // 30,00 in cash and 11,13 by debit card make exactly 41,13, so there is no change to
            // take off and the titles must add up to the sale.
            v->ui->Edit2->setText("30");
            v->ui->ComboBox2->setCurrentIndex(3); // 04S - CARTÃO DE DÉBITO
            v->ui->Edit3->setFocus(Qt::TabFocusReason);
            v->ui->Edit3->setText("11,13");
            // One answer is enough for this attempt: the write comes first, and the receipt's
            // question is not asked when it fails.
            ui::queueClick("BitBtn1"); // the database's refusal
            QTest::keyClick(v->ui->Edit3, Qt::Key_F3);
            // Nothing of the sale anywhere, the sale still on the screen.
            QVERIFY(mensagensMostradas().last().contains("cabecalho recusado pelo teste"));
            for (const char *t : {"FATURA", "RECARQ", "DESPLOJA"})
                QCOMPARE(a.valor(QString("select count(*) from %1").arg(t)).toInt(), 0);
            QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL is not null").toInt(), 0);
            QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 0.0);
            QVERIFY(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 2").isNull());
            // The screen keeps the payments and the sale keeps its lines. Had either been cleared
            // before the commit was known to hold, the cashier would have to enter the sale again.
            QVERIFY(v->isVisible());
            QVERIFY(v->ui->BitBtn1->isEnabled());
            QCOMPARE(LinhasNaVenda(), 3);
            QCOMPARE(v->ui->Edit3->text(), QString("11,13"));
            // The cause goes away; the cashier tries again.
            QVERIFY(a.principal("DELETE FROM FALHA"));
            // The message box took the activation, so the payment screen gets it back before the
            // next key.
            QApplication::setActiveWindow(v);
            ui::queueClick("BitBtn2"); // "Deseja Imprimir cupom?" - Não
            QTest::keyClick(v->ui->Edit3, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        // Starts the close from the button this time; the handler above runs before this call
        // returns.
        f->SpeedButton10Click();

        // Written once: the retry drew the next number.
        const QList<QVariantMap> faturas = a.linhas("select NOTA, VALOR from FATURA");
        QCOMPARE(faturas.size(), 1);
        // A generator does not go back when a transaction is rolled back. The failed attempt used
        // counter 4, so the retry gets 5, and number 030004 is simply skipped.
        QCOMPARE(faturas[0]["NOTA"].toInt(), 30005);
        QCOMPARE(faturas[0]["VALOR"].toDouble(), 41.13);
        QCOMPARE(a.valor("select count(*) from RECARQ where NFISCAL = 30005").toInt(), 2);
        QCOMPARE(a.valor("select sum(VALOR) from RECARQ").toDouble(), 41.13);
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30005").toInt(), 3);
        // 41,13 / 10, the whole part. The failed attempt added nothing, or there would be 8.
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 4.0);
        QCOMPARE(LinhasNaVenda(), 0);
    }

    // A printer that fails loses neither the sale nor its receipt.
    void impressoraQueFalha()
    {
        // The sale is committed before anything is printed, so a printer that cannot be opened
        // must not undo it. The receipt is then shown on the screen instead of being lost.
        AmbienteVenda &a = *m_a;
        // A device path that does not exist makes opening the port fail at once.
        files::setPortOverride("LPT3", "/dev/nao-existe-lp9");
        a.cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "8", "", "", "", "LPT3", "0", "1"});
        QVERIFY(a.abreCaixa(3));
        TFormFatura *f = a.abreFatura();
        AmbienteVenda::linha(VendaAberta(), {1, "000009", "REFRIGERANTE GUARANÁ 2L", 2, 8.49, 8.49});
        f->AtualizaTotais();
        QString previa;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            // The queue is served in order: yes to the receipt, the printer's message
            // acknowledged, and then the preview, whose text is kept in a variable that outlives
            // all the dialogs.
            ui::queueClick("BitBtn1"); // "Deseja Imprimir cupom?" - Sim
            ui::queueClick("BitBtn1"); // " Impressora nao localizada  "
            ui::queueHandler([&](QDialog *p) {
                auto *visao = qobject_cast<TFormVisao *>(p);
                QVERIFY(visao);
                previa = visao->ui->imptarvo->toPlainText();
            });
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
        });
        f->SpeedButton10Click();
        QCOMPARE(mensagensMostradas(), (QStringList{"Deseja Imprimir cupom?", " Impressora nao localizada  "}));
        // 2 x 8,49. The preview holds the same text as the paper would, down to the column of the
        // total.
        QVERIFY2(previa.contains("Total                            16,98"), qPrintable(previa));
        QCOMPARE(a.valor("select count(*) from FATURA").toInt(), 1);
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30004").toInt(), 1);
        QCOMPARE(LinhasNaVenda(), 0);
    }

    // Whatever statement fails, nothing of the sale stays.
    void tudoOuNada_data()
    {
        // One row for each table that the write touches, with the event that touches it. The
        // customer's row exists already, so it is met by an update; the others get new rows.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("quando");
        QTest::newRow("customer row") << "CLIENTES" << "UPDATE";
        QTest::newRow("receivables") << "RECARQ" << "INSERT";
        QTest::newRow("discount expense") << "DESPLOJA" << "INSERT";
        QTest::newRow("header") << "FATURA" << "INSERT";
        QTest::newRow("stock ledger") << "ESTFIC" << "INSERT";
    }
    void tudoOuNada()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, quando);
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update EMPRESA set PONTOS = 10"));
        QVERIFY(a.principal("CREATE EXCEPTION E_FALHA 'recusado pelo teste'"));
        // Unlike the switch used in the test above, this trigger refuses each time, so whatever
        // had been written before the refusal must disappear with it.
        QVERIFY(a.principal(QString("CREATE TRIGGER T_FALHA FOR %1 ACTIVE BEFORE %2 POSITION 10 AS "
                                    "BEGIN EXCEPTION E_FALHA; END")
                                .arg(tabela, quando)));
        // The demo shop has ledger rows of its own, so the check is that the count did not move,
        // not that it is 0.
        const int ledger = a.valor("select count(*) from ESTFIC").toInt();
        // The sale is made so that each of the five tables has something to write: a discount for
        // the expense, two payments, two products, and a customer who earns points.
        const VendaTeste v = venda("2",
                                   {{1, "000001", "AÇÚCAR CRISTAL 1KG", 2, 5.49, 5.49},
                                    {2, "000002", "ARROZ TIPO 1 5KG", 1, 27.90, 27.90}},
                                   {{"01S - DINHEIRO", 30.88}, {"03S - CARTÃO DE CRÉDITO", 8}}, 0.5);
        NumeroVenda n;
        QString erro;
        // The number is drawn apart from the sale's own transaction, so a rollback of the sale
        // does not touch it.
        QVERIFY(SorteiaNumeroVenda(a.logon->Conecta, 3, n, &erro));
        int vezes = 0;
        QVERIFY(!GravaVendaVista(a.logon->Conecta, v.venda, v.f, n, &erro, &vezes));
        QVERIFY2(erro.contains("recusado pelo teste"), qPrintable(erro));
        QCOMPARE(vezes, 1); // not a conflict: no retry
        // A transaction left open here would keep its locks and be inherited by the next statement
        // on this connection.
        QVERIFY(!a.logon->Conecta.InTransaction());
        for (const char *t : {"FATURA", "RECARQ", "DESPLOJA"})
            QCOMPARE(a.valor(QString("select count(*) from %1").arg(t)).toInt(), 0);
        QCOMPARE(a.valor("select count(*) from ESTFIC").toInt(), ledger);
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 0.0);
        QVERIFY(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 2").isNull());
    }

    // --- What each kind of line writes ------------------------------------------

    void linhasDeCadaTipo()
    {
        // The start of the code tells what a line is: "DEV#" a return, a backslash a service
        // order, a slash a kit, and a bare code a product. Each kind leaves its own mark in the
        // ledger, which the rows below spell out.
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update EMPRESA set PONTOS = 10"));
        QVERIFY(a.principal("update CLIENTES set PONTOS = 2 where CODIGO = 2"));
        // A return, the demo's service order 1 (two parts; a service title
        // without quantity and two services), a kit, a product.
        VendaTeste v = venda("2",
                             {{1, "DEV#000001", "AÇÚCAR CRISTAL 1KG", 1, -5.49},
                              {2, "\\1", "Ordem de Serviço N.\\1", 1, 0},
                              {3, "/CAFE01", "KIT CAFÉ DA MANHÃ", 1, 21.90},
                              {4, "000002", "ARROZ TIPO 1 5KG", 1, 27.90, 27.90}},
                             {{"06N - A PRAZO", 100}, {"01S - DINHEIRO", 32.31}}, 5, 2);
        // -5,49 for the return, 21,90 for the kit, 27,90 for the rice and 91,00 for the order:
        // 18,00 + 2 x 1,50 + 45,00 + 25,00. Less 5 and plus 2, that makes the 132,31 of the two
        // payments.
        QCOMPARE(v.f.valor, 135.31);
        const NumeroVenda n = MontaNumeroVenda(3, 45);
        QString erro;
        QVERIFY2(GravaVendaVista(a.logon->Conecta, v.venda, v.f, n, &erro), qPrintable(erro));

        // Ordered by ID, which is the order of writing, so a row out of place fails as well as a
        // wrong one.
        const QList<QVariantMap> e = a.linhas("select HISTORICO, CODIGO, SAIDA, ENTRADA, VALOR, CUSTO, GCOL, GROW, "
                                              "TABELA, CLIENTE from ESTFIC where NFISCAL = 30045 order by ID");
        // Four lines give eight rows. The return goes in as ENTRADA 1 with SAIDA 0, and its code
        // loses the "DEV#". The service order writes its two parts and two services first and then
        // a row for the line itself at value 0, so its amount is not counted twice. The title
        // without quantity leaves no row.
        const QList<QVariantMap> esperado{
            {{"HISTORICO", "DEV#Cli:2 Devolucao de Mercado"}, {"CODIGO", "000001"}, {"SAIDA", 0.0}, {"ENTRADA", 1.0},
             {"VALOR", -5.49}, {"CUSTO", 3.90}, {"GCOL", 0}, {"GROW", 0}, {"TABELA", 0}, {"CLIENTE", 2}},
            {{"HISTORICO", "OS: \\1"}, {"CODIGO", "000021"}, {"SAIDA", 1.0}, {"ENTRADA", QVariant()}, {"VALOR", 18.0},
             {"CUSTO", QVariant()}, {"GCOL", QVariant()}, {"GROW", QVariant()}, {"TABELA", 0}, {"CLIENTE", 2}},
            {{"HISTORICO", "OS: \\1"}, {"CODIGO", "000022"}, {"SAIDA", 2.0}, {"ENTRADA", QVariant()}, {"VALOR", 1.5},
             {"CUSTO", QVariant()}, {"GCOL", QVariant()}, {"GROW", QVariant()}, {"TABELA", 0}, {"CLIENTE", 2}},
            {{"HISTORICO", "OS:\\1 COM TROCA DAS ESCOVAS"}, {"CODIGO", "SERVICO"}, {"SAIDA", 1.0},
             {"ENTRADA", QVariant()}, {"VALOR", 45.0}, {"CUSTO", 0.0}, {"GCOL", QVariant()}, {"GROW", QVariant()},
             {"TABELA", 0}, {"CLIENTE", 2}},
            {{"HISTORICO", "OS:\\1 LIMPEZA E LUBRIFICAÇÃO"}, {"CODIGO", "SERVICO"}, {"SAIDA", 1.0},
             {"ENTRADA", QVariant()}, {"VALOR", 25.0}, {"CUSTO", 0.0}, {"GCOL", QVariant()}, {"GROW", QVariant()},
             {"TABELA", 0}, {"CLIENTE", 2}},
            {{"HISTORICO", "Cli:2"}, {"CODIGO", "\\1"}, {"SAIDA", 1.0}, {"ENTRADA", QVariant()}, {"VALOR", 0.0},
             {"CUSTO", 0.0}, {"GCOL", 0}, {"GROW", 0}, {"TABELA", 0}, {"CLIENTE", 2}},
            {{"HISTORICO", "Cli:2"}, {"CODIGO", "/CAFE01"}, {"SAIDA", 1.0}, {"ENTRADA", QVariant()}, {"VALOR", 21.90},
             {"CUSTO", 0.0}, {"GCOL", 0}, {"GROW", 0}, {"TABELA", 0}, {"CLIENTE", 2}},
            {{"HISTORICO", "Cli:2"}, {"CODIGO", "000002"}, {"SAIDA", 1.0}, {"ENTRADA", QVariant()}, {"VALOR", 27.90},
             {"CUSTO", 21.40}, {"GCOL", 0}, {"GROW", 0}, {"TABELA", 0}, {"CLIENTE", 2}},
        };
        QCOMPARE(e.size(), esperado.size());
        for (int i = 0; i < e.size(); ++i)
            QCOMPARE(AmbienteVenda::difere(e[i], esperado[i]), QString());

        // The title left on the account is open and due in 30 days; the cash is settled.
        const QList<QVariantMap> r = a.linhas("select DUPLICATA, BAIXA, VENCIMENTO, VALOR from RECARQ order by ID");
        // One title for each payment, in the order in which the payments were given.
        QCOMPARE(r.size(), 2);
        QVERIFY(r[0]["DUPLICATA"].toString().startsWith("06."));
        QVERIFY(r[0]["BAIXA"].isNull());
        QCOMPARE(r[0]["VENCIMENTO"].toDate(), QDate(2025, 4, 13));
        QCOMPARE(r[0]["VALOR"].toDouble(), 100.0);
        QVERIFY(r[1]["DUPLICATA"].toString().startsWith("01."));
        QCOMPARE(r[1]["BAIXA"].toDate(), QDate(2025, 3, 14));
        // The three characters of the type and nine digits.
        QCOMPARE(r[1]["DUPLICATA"].toString().size(), 12);

        const QList<QVariantMap> fat = a.linhas("select VALOR, FRETE, ACRESCIMO, DESCONTOS from FATURA");
        // The fee is written to both FRETE and ACRESCIMO, and VALOR stays as it was before the fee
        // and the discount.
        QCOMPARE(AmbienteVenda::difere(fat.value(0), {{"VALOR", 135.31}, {"FRETE", 2.0}, {"ACRESCIMO", 2.0}, {"DESCONTOS", 5.0}}),
                 QString());
        QCOMPARE(a.valor("select VALOR from DESPLOJA where HISTORICO = 'Desconto Cupom030045'").toDouble(), 5.0);
        // 135,31 / 10 + 2 points, the whole part.
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 15.0);
    }

    // Amounts up to the largest a sale takes (those single precision lost
    // among them): the header with its discount and fee, the discount's
    // expense, the line's row with its product's cost and the customer's
    // points are stored as the sale worked them out, to the cent.
    void valoresAltosComoGravados()
    {
        // Single precision keeps 24 bits. At 131072 its steps are 1/64, so 131072,01 would come
        // back as 131072,016, and at 1048576 they are 1/8, so 1048576,01 would lose its cent
        // altogether. Any column or conversion on the way that went through it would show here.
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update EMPRESA set PONTOS = 0.05"));
        QVERIFY(a.principal("update CLIENTES set PONTOS = 0 where CODIGO = 2"));
        QVERIFY(a.principal("update PRODUTOS set CUSTO = 131072.01 where CODIGO = '000002'"));
        // The payment balances the sale: 1.234.567,89 - 131.072,01 + 1.048.576,01 = 2.152.071,89.
        const VendaTeste v = venda("2", {{1, "000002", "ARROZ TIPO 1 5KG", 1, 1234567.89, 1234567.89}},
                                   {{"01S - DINHEIRO", 2152071.89}}, 131072.01, 1048576.01);
        QString erro;
        QVERIFY2(GravaVendaVista(a.logon->Conecta, v.venda, v.f, MontaNumeroVenda(3, 47), &erro), qPrintable(erro));
        const QVariantMap fat = a.linhas("select VALOR, DESCONTOS, ACRESCIMO, FRETE from FATURA").value(0);
        const QVariantMap e = a.linhas("select VALOR, CUSTO from ESTFIC where NFISCAL = 30047").value(0);
        // Compared as text with three decimals: a tolerance might let through the very drift that
        // this test is after.
        QStringList gravado;
        // The order here is that of the expected list below; the two must be changed together.
        for (const QVariant &v : {fat["VALOR"], fat["DESCONTOS"], fat["ACRESCIMO"], fat["FRETE"],
                                  a.valor("select VALOR from DESPLOJA"), e["VALOR"], e["CUSTO"],
                                  a.valor("select PONTOS from CLIENTES where CODIGO = 2")})
            gravado << QString::number(v.toDouble(), 'f', 3);
        // 1.234.567,89 / 0,05 points, the whole part.
        QCOMPARE(gravado, (QStringList{"1234567.890", "131072.010", "1048576.010", "1048576.010", "131072.010",
                                       "1234567.890", "131072.010", "24691357.000"}));
    }

    // A promoted line's row holds the price the line charged, the
    // promotion's once the quantity reaches its limit, so the rows add up
    // to the sale's amount.
    void linhaEmPromocao_data()
    {
        // The limit itself counts: 3 units with a limit of 3 already pay 1,99, and 2 units pay
        // 2,49. With the flag at "N" the quantity makes no difference.
        QTest::addColumn<QString>("ativa");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("preco");
        QTest::newRow("no limite") << "S" << 3.0 << 1.99;
        QTest::newRow("acima do limite") << "S" << 5.0 << 1.99;
        QTest::newRow("abaixo do limite") << "S" << 2.0 << 2.49;
        QTest::newRow("desativada") << "N" << 3.0 << 2.49;
    }
    void linhaEmPromocao()
    {
        QFETCH(QString, ativa);
        QFETCH(double, quantidade);
        QFETCH(double, preco);
        AmbienteVenda &a = *m_a;
        // Built without payments, because the amount is known only once the lines have been added
        // up; the single cash payment is then set to just that amount.
        VendaTeste v = venda("1", {{1, "000015", "DETERGENTE LÍQUIDO 500ML", quantidade, 2.49, 2.49, ativa, 1.99, 3}}, {});
        v.f.pagamentos = {{"01S - DINHEIRO", v.f.valor}};
        QString erro;
        QVERIFY2(GravaVendaVista(a.logon->Conecta, v.venda, v.f, MontaNumeroVenda(3, 46), &erro), qPrintable(erro));
        const QList<QVariantMap> e = a.linhas("select SAIDA, VALOR from ESTFIC where NFISCAL = 30046");
        QCOMPARE(e.size(), 1);
        QCOMPARE(AmbienteVenda::difere(e[0], {{"SAIDA", quantidade}, {"VALOR", preco}}), QString());
        // Quantity times the stored price, rounded as a line is, must give the header's amount: 3
        // x 1,99 = 5,97, or 2 x 2,49 = 4,98.
        QCOMPARE(Centavos::DaLinha(quantidade, e[0]["VALOR"].toDouble()).Reais(),
                 a.valor("select VALOR from FATURA where NOTA = '030046'").toDouble());
    }

    // The term sale writes its stock rows with the same piece in its own style:
    // its discount note first, "KIT: " + the line's name, no grid cell or table.
    void estoqueNoEstiloDoPrazo()
    {
        AmbienteVenda &a = *m_a;
        // The rice line has a grid cell, 2 and 1, on purpose: this style must leave it out, and a
        // line without a cell could not show that.
        const VendaTeste v = venda("2",
                                   {{1, "000002", "ARROZ TIPO 1 5KG", 1, 27.90, 27.90, "N", 0, 0, 2, 1},
                                    {2, "DEV#1", "AÇÚCAR CRISTAL 1KG", 1, -5.49},
                                    {3, "\\1", "Ordem de Serviço N.\\1", 1, 0}},
                                   {});
        ContextoEstoque ctx;
        ctx.data = QDate(2025, 3, 14);
        ctx.vendedor = "1";
        ctx.cliente = "2";
        ctx.caixa = 3;
        ctx.terminal = 1;
        ctx.nf = 30005;
        // The note goes ahead of the text of each row, and the flags turn on the "KIT: " wording
        // and turn off the grid cell and the price table.
        ctx.estilo = {"DSC:0.100  ", true, false};
        GravadorVenda g(a.logon->Conecta);
        // Here the caller holds the transaction: it is opened before GravaEstoque and committed
        // after it. GravaVendaVista, by contrast, is called in these tests with none open.
        QVERIFY(a.logon->Conecta.StartTransaction());
        QVERIFY2(g.GravaEstoque(v.venda.itens, ctx), qPrintable(g.Erro()));
        QVERIFY(a.logon->Conecta.Commit());
        const QList<QVariantMap> e =
            a.linhas("select HISTORICO, CODIGO, ENTRADA, GCOL, TABELA from ESTFIC where NFISCAL = 30005 order by ID");
        // Seven rows from three lines, as the order again gives four and one for itself. On a
        // return "DEV#" stays in front, even of the note, and the longer text ends at "Merca"
        // where the cash sale's gets as far as "Mercado".
        const QStringList historicos{"DSC:0.100  KIT: ARROZ TIPO 1 5KG       ", "DEV#DSC:0.100  Cli:2 Devolucao de Merca",
                                     "DSC:0.100  OS: \\1", "DSC:0.100  OS: \\1",
                                     "DSC:0.100  OS:\\1 COM TROCA DAS ESCOVAS", "DSC:0.100  OS:\\1 LIMPEZA E LUBRIFICAÇÃO",
                                     "DSC:0.100  KIT: Ordem de Serviço N.\\1"};
        QCOMPARE(e.size(), historicos.size());
        for (int i = 0; i < e.size(); ++i) {
            QCOMPARE(e[i]["HISTORICO"].toString(), historicos[i]);
            QVERIFY(e[i]["GCOL"].isNull());
            QVERIFY(e[i]["TABELA"].isNull());
        }
        // The short code "DEV#1" is filled up with zeros to the product's six digits.
        QCOMPARE(e[1]["CODIGO"].toString(), QString("000001"));
        QCOMPARE(e[1]["ENTRADA"].toDouble(), 1.0);
    }

    // Customer 1 is the anonymous consumer. An amount per point of 0 turns points off, so the
    // writer must not divide by it.
    void consumidorNaoGanhaPontos_data()
    {
        QTest::addColumn<double>("porPonto");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<double>("pontos");
        QTest::newRow("consumer") << 10.0 << "1" << 0.0;
        QTest::newRow("points off") << 0.0 << "2" << 0.0;
        QTest::newRow("customer") << 10.0 << "2" << 9.0;
    }
    // Sells 95,00 and looks at the points afterwards: at 10,00 a point customer 2 gets 9, the half
    // being dropped.
    void consumidorNaoGanhaPontos()
    {
        QFETCH(double, porPonto);
        QFETCH(QString, cliente);
        QFETCH(double, pontos);
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update EMPRESA set PONTOS = " + NumeroSQL(porPonto)));
        const VendaTeste v = venda(cliente, {{1, "000009", "REFRIGERANTE GUARANÁ 2L", 1, 95}}, {{"01S - DINHEIRO", 95}});
        QString erro;
        QVERIFY2(GravaVendaVista(a.logon->Conecta, v.venda, v.f, MontaNumeroVenda(1, 1), &erro), qPrintable(erro));
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = " + cliente).toDouble(), pontos);
        // Every customer's last purchase is the day of the sale, the consumer's too.
        QCOMPARE(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = " + cliente).toDate(), QDate(2025, 3, 14));
    }

    // Both writers name the customer and the seller as DadosDaVenda reads
    // the sale: the codes with blanks around them, a seller that is no whole
    // number, a table below 0.
    void registrosDaVendaComoLida_data()
    {
        // The same untidy sale goes through both writers, so that the two cannot come to read it
        // differently.
        QTest::addColumn<bool>("prazo");
        QTest::newRow("cash sale") << false;
        QTest::newRow("term sale") << true;
    }
    void registrosDaVendaComoLida()
    {
        QFETCH(bool, prazo);
        AmbienteVenda &a = *m_a;
        VendaTeste v = venda("2", {{1, "000002", "ARROZ TIPO 1 5KG", 1, 27.90, 27.90}}, {{"01S - DINHEIRO", 27.90}});
        // Spoiled after venda() has looked the name up with the plain code. The rows must still
        // say customer 2, seller 1 in place of "X", and table 0 in place of -1.
        v.venda.cliente = " 2 ";
        v.venda.nomeCliente = "MARIA APARECIDA DOS SANTOS";
        v.venda.vendedor = "X";
        v.venda.tabela = -1;
        QString erro;
        if (prazo) {
            FechamentoPrazo f;
            // Copies the part that both kinds of closing share, session, terminal, time and the
            // like; the term sale's own totals and instalments are filled in after it.
            static_cast<FechamentoVenda &>(f) = v.f;
            f.total = f.subtotal = 27.90;
            // A single instalment for the whole amount, so the total, the subtotal and the titles
            // agree.
            f.parcelas = {{"060045001", QDate(2025, 4, 13), 27.90}};
            bool aberta = false;
            QVERIFY2(GravaVendaPrazo(a.logon->Conecta, v.venda, f, MontaNumeroVenda(3, 45), &aberta, &erro),
                     qPrintable(erro));
        } else {
            QVERIFY2(GravaVendaVista(a.logon->Conecta, v.venda, v.f, MontaNumeroVenda(3, 45), &erro), qPrintable(erro));
        }
        // The term sale leaves the price table null in the header and the stock rows, while the
        // cash sale writes the 0 that the negative table was read as.
        const QVariant tabela = prazo ? QVariant() : QVariant(0);
        QCOMPARE(AmbienteVenda::difere(a.linhas("select CLIENTE, VENDEDOR, TABELA from FATURA").value(0),
                                       {{"CLIENTE", "MARIA APARECIDA DOS SANTOS"}, {"VENDEDOR", "1"}, {"TABELA", tabela}}),
                 QString());
        QCOMPARE(AmbienteVenda::difere(a.linhas("select CODIGO, NOME, VENDEDOR from RECARQ").value(0),
                                       {{"CODIGO", "2"}, {"NOME", "MARIA APARECIDA DOS SANTOS"}, {"VENDEDOR", "1"}}),
                 QString());
        QCOMPARE(AmbienteVenda::difere(a.linhas("select CLIENTE, VENDEDOR, TABELA from ESTFIC where NFISCAL = 30045").value(0),
                                       {{"CLIENTE", "2"}, {"VENDEDOR", "1"}, {"TABELA", tabela}}),
                 QString());
        QCOMPARE(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 2").toDate(), QDate(2025, 3, 14));
    }

    // --- What a commit runs -----------------------------------------------------------

    // A commit's statements do not grow with its lines: the costs are read
    // in one statement and the rows go together. The lines here: a product
    // twice, a return, a product whose code is stored with trailing blanks;
    // each stock row still carries its own product's cost.
    void comandosNaoCrescemComAsLinhas_data()
    {
        // Run for both kinds of customer, since points are more work on the customer's row and
        // must not cost statements that depend on the lines.
        QTest::addColumn<QString>("cliente");
        QTest::newRow("anonymous customer") << "1";
        QTest::newRow("customer with points") << "2";
    }
    void comandosNaoCrescemComAsLinhas()
    {
        QFETCH(QString, cliente);
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update EMPRESA set PONTOS = 10"));
        // The product is stored with trailing blanks but sold as 000005. A cost matched by
        // comparing the two texts exactly would miss it, and 7,77 is a value that no other product
        // is expected to lend it by chance.
        QVERIFY(a.principal("update PRODUTOS set CODIGO = '000005  ', CUSTO = 7.77 where CODIGO = '000005'"));
        db::Connection &c = a.logon->Conecta;
        // Runs one sale and gives the number of statements it took, as the difference of the
        // connection's counter. A failed write gives -1; two failures would otherwise be equal and
        // pass, hence the check for more than 0 further down.
        const auto comandos = [&](const VendaTeste &v, int nota) {
            QString erro;
            const qint64 antes = c.Comandos();
            const bool ok = GravaVendaVista(c, v.venda, v.f, MontaNumeroVenda(3, nota), &erro);
            if (!ok)
                qWarning().noquote() << erro;
            return ok ? int(c.Comandos() - antes) : -1;
        };
        // The yardstick: one line, one payment, no discount.
        const int umaLinha = comandos(venda(cliente, {{1, "000001", "AÇÚCAR CRISTAL 1KG", 1, 5.49, 5.49}},
                                            {{"01S - DINHEIRO", 5.49}}),
                                      1);
        QList<AmbienteVenda::Item> itens;
        for (int i = 1; i <= 10; ++i) {
            const QString codigo = QString("%1").arg(i, 6, 10, QChar('0'));
            itens << AmbienteVenda::Item{i, codigo, "PRODUTO " + codigo, 1, 2.00, 2.00};
        }
        // Product 000002 is already among the ten of the loop, so its cost is needed for two
        // lines.
        itens << AmbienteVenda::Item{11, "000002", "ARROZ TIPO 1 5KG", 2, 27.90, 27.90};
        // The return is of 000003, also in the loop: the cost has to be found under the code
        // without "DEV#".
        itens << AmbienteVenda::Item{12, "DEV#3", "FEIJÃO CARIOCA 1KG", 1, -8.99};
        const int dozeLinhas = comandos(venda(cliente, itens, {{"01S - DINHEIRO", 30}, {"03S - CARTÃO DE CRÉDITO", 38.81}}, 1),
                                        2);
        QVERIFY(umaLinha > 0);
        // Twelve lines, a second payment and a discount fit in the same number of statements as
        // the single line.
        QCOMPARE(dozeLinhas, umaLinha);
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30002").toInt(), 12);
        // Puts the cost stored in each row beside that of the product with the same code, so costs
        // handed to the wrong lines are caught whatever their order.
        const QList<QVariantMap> custos = a.linhas(
            "select e.CODIGO, e.CUSTO, (select first 1 coalesce(p.CUSTO, 0) from PRODUTOS p where p.CODIGO = e.CODIGO) "
            "as PRODUTO from ESTFIC e where e.NFISCAL in (30001, 30002) order by e.ID");
        // 1 row of the first sale and 12 of the second.
        QCOMPARE(custos.size(), 13);
        for (const QVariantMap &r : custos)
            QVERIFY2(qAbs(r["CUSTO"].toDouble() - r["PRODUTO"].toDouble()) < 0.001,
                     qPrintable(QString("%1: cost %2, product's %3")
                                    .arg(r["CODIGO"].toString())
                                    .arg(r["CUSTO"].toDouble())
                                    .arg(r["PRODUTO"].toDouble())));
        // Checked by value as well: if the product had not been found on either side, two zeros
        // would have passed the comparison above.
        QVERIFY(qAbs(a.valor("select CUSTO from ESTFIC where NFISCAL = 30002 and CODIGO = '000005'").toDouble() - 7.77)
                < 0.001);
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30002 and CODIGO = '000003' and ENTRADA = 1").toInt(), 1);
        QCOMPARE(a.valor("select count(*) from RECARQ where NFISCAL = 30002").toInt(), 2);
        // The fraction is dropped sale by sale and not carried over: the first sale, under 10,00,
        // gives no point at all. The consumer stays at 0.
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = " + cliente).toDouble(),
                 cliente == "1" ? 0.0 : std::trunc(5.49 / 10) + std::trunc(68.81 / 10));
    }

    // A sale of 400 lines: its rows go in several blocks, every one of them
    // written once, and still all or nothing.
    void vendaLongaEmVariosBlocos()
    {
        AmbienteVenda &a = *m_a;
        QList<AmbienteVenda::Item> itens;
        double total = 0;
        for (int i = 1; i <= 400; ++i) {
            // The codes go round from 000001 to 000020, each used 20 times, so the long sale needs
            // few products.
            const QString codigo = QString("%1").arg(1 + i % 20, 6, 10, QChar('0'));
            itens << AmbienteVenda::Item{i, codigo, "PRODUTO ÇÃO " + codigo, 1, 1.00, 1.00};
            total += 1.00;
        }
        const VendaTeste v = venda("1", itens, {{"01S - DINHEIRO", total}});
        db::Connection &c = a.logon->Conecta;
        QString erro;
        const qint64 antes = c.Comandos();
        QVERIFY2(GravaVendaVista(c, v.venda, v.f, MontaNumeroVenda(3, 7), &erro), qPrintable(erro));
        const int comandos = int(c.Comandos() - antes);
        // The lower bound shows that the rows were split into several blocks, the upper one that
        // there are far fewer statements than lines.
        QVERIFY2(comandos > 4 && comandos < 12, qPrintable(QString::number(comandos)));
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30007").toInt(), 400);
        // As many different IDs as rows: no block was sent twice, and no two rows share a number.
        QCOMPARE(a.valor("select count(distinct ID) from ESTFIC where NFISCAL = 30007").toInt(), 400);
        QCOMPARE(a.valor("select sum(SAIDA) from ESTFIC where NFISCAL = 30007").toDouble(), 400.0);
        QCOMPARE(a.valor("select count(*) from FATURA where NOTA = 30007").toInt(), 1);
        QCOMPARE(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 1").toDate(), QDate(2025, 3, 14));

        // The next day's sale: the customer's update, in the last block, is
        // refused, and nothing of the earlier blocks stays either.
        QVERIFY(a.principal("CREATE EXCEPTION E_FALHA 'recusado pelo teste'"));
        // Made after the first sale has been written, so it can refuse just the second one.
        QVERIFY(a.principal("CREATE TRIGGER T_FALHA FOR CLIENTES ACTIVE BEFORE UPDATE POSITION 10 AS "
                            "BEGIN EXCEPTION E_FALHA; END"));
        VendaTeste outra = v;
        // The day has to move on. The first sale left the customer's row at 14/03, and a sale on
        // the same day does not update it, so the trigger would never fire and the write would
        // succeed.
        outra.f.momento = outra.f.momento.addDays(1);
        QVERIFY(!GravaVendaVista(c, outra.venda, outra.f, MontaNumeroVenda(3, 8), &erro));
        QVERIFY2(erro.contains("recusado pelo teste"), qPrintable(erro));
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30008").toInt(), 0);
        QCOMPARE(a.valor("select count(*) from FATURA where NOTA = 30008").toInt(), 0);
    }

    // --- Sale number ------------------------------------------------------------------

    void numeroDaVenda_data()
    {
        // The session takes two digits and the counter at least four: 3 and 45 give 030045, and
        // read as a number that is 30045. A counter of 100001 is not cut down but makes the number
        // longer, 03100001.
        QTest::addColumn<int>("caixa");
        QTest::addColumn<qint64>("contador");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<qint64>("nf");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("session 3, counter 45") << 3 << qint64(45) << "030045" << qint64(30045) << "Cx:03 Num:00045";
        QTest::newRow("session 12, counter 7") << 12 << qint64(7) << "120007" << qint64(120007) << "Cx:12 Num:00007";
        QTest::newRow("counter past 9999") << 3 << qint64(100001) << "03100001" << qint64(3100001) << "Cx:03 Num:100001";
    }
    // Checks the three forms of one number: the text, the number stored in NFISCAL, and the
    // reference printed on the receipt, whose mask pads the counter to five digits.
    void numeroDaVenda()
    {
        QFETCH(int, caixa);
        QFETCH(qint64, contador);
        QFETCH(QString, nota);
        QFETCH(qint64, nf);
        QFETCH(QString, referencia);
        const NumeroVenda n = MontaNumeroVenda(caixa, contador);
        QCOMPARE(n.nota, nota);
        QCOMPARE(n.nf, nf);
        QCOMPARE(n.Referencia("#00000"), referencia);
    }

    void contadorVoltaAZero()
    {
        AmbienteVenda &a = *m_a;
        // The next value drawn is 100001, past the point at which the counter is set back to 0.
        QVERIFY(a.principal("SET GENERATOR TIPBAIXA TO 100000"));
        NumeroVenda n;
        QString erro;
        QVERIFY(SorteiaNumeroVenda(a.logon->Conecta, 3, n, &erro));
        QCOMPARE(n.contador, qint64(100001)); // still used by this sale
        QCOMPARE(m_a->gerador("TIPBAIXA"), qint64(0));
        QVERIFY(SorteiaNumeroVenda(a.logon->Conecta, 3, n, &erro));
        // The draw after the reset gives counter 1, so the numbers start over from 030001.
        QCOMPARE(n.nota, QString("030001"));
    }

    // --- Another terminal on the same row ---------------------------------------

    // Another terminal holds the consumer's row in a transaction of its own
    // and commits 400 ms later. When the row is behind the sale's day, the
    // sale writes it: it waits, meets the other's commit as a conflict and
    // runs again. When the row already holds the day (any sale after the
    // day's first), the sale leaves it alone and lands in one run, the other
    // terminal's hold notwithstanding.
    void repeteQuandoOutroTerminalAtualizaOCliente_data()
    {
        // The dates are written month first, as the SQL text takes them. In the first case the
        // other terminal leaves 13/03, still behind the sale's day, so the second run has to write
        // the row after all.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("outro");
        QTest::addColumn<int>("execucoes");
        QTest::newRow("row behind the day") << "" << "03/13/2025" << 2;
        QTest::newRow("row already on the day") << "03/14/2025" << "03/14/2025" << 1;
    }
    void repeteQuandoOutroTerminalAtualizaOCliente()
    {
        QFETCH(QString, antes);
        QFETCH(QString, outro);
        QFETCH(int, execucoes);
        AmbienteVenda &a = *m_a;
        if (!antes.isEmpty())
            QVERIFY(a.principal("update CLIENTES set ULTCOMPRA = '" + antes + "' where CODIGO = 1"));
        // The flag is the one thing both threads touch at the same time. The error text needs no
        // lock, as it is read only after join().
        std::atomic<bool> segurando{false};
        QString erroOutro;
        // A connection of its own gives the other terminal its own transaction; on the sale's
        // connection the two updates could not conflict.
        std::thread outroTerminal([&] {
            db::Connection c;
            c.setDatabase(a.logon->Conecta.database());
            if (!c.Connect() || !c.StartTransaction()
                || !c.ExecuteDirect("update CLIENTES set ULTCOMPRA = '" + outro + "' where CODIGO = 1")) {
                erroOutro = c.LastError();
                // Raised on failure too, after the error is kept, or the loop that waits for it
                // would never end.
                segurando = true;
                return;
            }
            // Raised only once the row is held, so the sale cannot get to it first.
            segurando = true;
            // Long enough for the sale to reach the row while it is still held.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (!c.Commit())
                erroOutro = c.LastError();
        });
        while (!segurando)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const VendaTeste v = venda("1", {{1, "000010", "CERVEJA PILSEN LATA 350ML", 6, 3.99, 3.99}},
                                   {{"01S - DINHEIRO", 23.94}});
        QString erro;
        int vezes = 0;
        // The result is kept rather than checked on the spot. A failed check returns from the
        // test, and destroying a thread that has not been joined ends the whole program; nothing
        // is verified between starting the thread and join().
        const bool ok = GravaVendaVista(a.logon->Conecta, v.venda, v.f, MontaNumeroVenda(3, 9), &erro, &vezes);
        outroTerminal.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(vezes, execucoes);
        // Run twice or once, the sale is there a single time: the first run's rows went with its
        // rollback.
        QCOMPARE(a.valor("select count(*) from FATURA").toInt(), 1);
        QCOMPARE(a.valor("select count(*) from RECARQ").toInt(), 1);
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30009").toInt(), 1);
        // The day of the sale wins over the 13/03 that the other terminal committed in between.
        QCOMPARE(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 1").toDate(), QDate(2025, 3, 14));
    }

    // Tries the retry loop by itself, with a work function that fails each time and counts its
    // calls, so neither a second terminal nor a real conflict is needed.
    void desisteDepoisDeAlgumasTentativas()
    {
        AmbienteVenda &a = *m_a;
        int chamadas = 0;
        QString erro;
        int vezes = 0;
        // A conflict is recognised by the text of the error, so the message has the wording that
        // the database uses for it.
        const QString conflito = "deadlock update conflicts with concurrent update concurrent transaction number is 12";
        // With a limit of 4 the work is called four times in all, not once and then four more. The
        // last error is handed back, and the transaction is closed.
        QVERIFY(!db::EmTransacao(a.logon->Conecta, [&](QString *e) { ++chamadas; *e = conflito; return false; }, &erro, 4,
                                &vezes));
        QCOMPARE(chamadas, 4);
        QCOMPARE(vezes, 4);
        QCOMPARE(erro, conflito);
        QVERIFY(!a.logon->Conecta.InTransaction());
        // Any other error is not retried.
        chamadas = 0;
        // The count starts again from 0 and ends at 1: repeating a statement that fails by its own
        // values would just fail again.
        QVERIFY(!db::EmTransacao(a.logon->Conecta, [&](QString *e) { ++chamadas; *e = "arithmetic exception"; return false; },
                                &erro, 4));
        QCOMPARE(chamadas, 1);
        QVERIFY(db::ConflitoDeAtualizacao(conflito));
        QVERIFY(!db::ConflitoDeAtualizacao("arithmetic exception, numeric overflow"));
    }
};

// Q_OBJECT in a .cpp needs the .moc of the same name included after the class, as below; without
// it the class has no meta-object and the program does not link.
MARVETTA_REGISTER_TEST(TestGravaVenda)
#include "tst_gravavenda.moc"
