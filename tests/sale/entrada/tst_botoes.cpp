/*
 * Drives the sale screen through its widgets on a small demo shop: billing a quote by typing "*"
 * and its number, the screens and signatures behind the buttons, the on-screen keyboard and the
 * two check-box options. The shop is prepared before each test row and the screen is dropped
 * before the shop is ended. Answers to dialogs are queued before the click or key that brings them
 * up, because that call returns once the dialog has closed. Results are then read from the
 * screen's getters, the open sale, the database, the settings file and the log of messages shown.
 */
#include "tests/sale/apoio/BaseVenda.h"
#include "tests/sale/apoio/ApoioVenda.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/files/LinesFile.h"
#include "sale/entrada/BalancaVenda.h"
#include "sale/entrada/AdicionaItem.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/caixa/UnitAbrFec.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "ui_UnitAbrFec.h"
#include "ui_UnitFatura.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <QPushButton>

// Quote billing on the sale screen and the screen's buttons, on-screen
// keyboard and options, driven through the real widgets.
class TestBotoesFatura : public QObject, TelaVenda {
    Q_OBJECT
    BaseVenda v;
    QStringList m_abertas; // screens opened through the routing table

    // Sells one item the way a cashier does: the entry in Edit1 moves the focus to Edit2, and
    // Return there accepts the quantity already shown. The focus check in between catches an entry
    // that was refused, which would otherwise show up later as a missing line.
    void vende(const QString &entrada)
    {
        digita(ui()->Edit1, entrada);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
    }

    // A key of the on-screen keyboard, by its caption.
    void teclado(const QString &legenda)
    {
        QAbstractButton *tecla = nullptr;
        // The search is kept to the keyboard's tab, so a button elsewhere with the same caption is
        // not pressed. The loop runs to the end, so with two equal captions the last one found is
        // taken.
        for (QAbstractButton *b : ui()->AbaTeclado->findChildren<QAbstractButton *>())
            if (b->text() == legenda)
                tecla = b;
        // Leaves the helper before the null pointer would be used, and names the caption that was
        // not found.
        QVERIFY2(tecla, qPrintable("no key " + legenda));
        tecla->click();
        // Delivers whatever the click posted, so the caller can check the fields straight after a
        // key.
        QCoreApplication::sendPostedEvents();
    }
    void teclado(const QStringList &legendas)
    {
        for (const QString &l : legendas)
            teclado(l);
    }

    QList<int> linhas()
    {
        // Keeps the order of the list, so one comparison checks the number of lines, their order
        // and their numbering together.
        QList<int> l;
        for (const ItemVenda &i : VendaAberta().itens)
            l << i.linha;
        return l;
    }
    QString faturado(int pedido)
    {
        db::Query q(&v.logon->Conecta);
        q.SQL().Add(QString("select FATURADO from ORCAPED where ID = %1").arg(pedido));
        // A failed query or a quote that does not exist gives "?", and an unbilled quote gives
        // "null". Keeping the two apart means a wrong number cannot pass for an open quote.
        if (!q.Open() || q.IsEmpty())
            return "?";
        return q.Fields(0).IsNull() ? "null" : q.Fields(0).AsString();
    }
    QString cbarra()
    {
        QFile f(v.root->file("c/kestrum/tamsa/cbarra.ini"));
        // A file that does not exist reads as empty text, which the option tests take as "not
        // written".
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // The screens of other folders the buttons open, as stand-ins that
    // note their opening.
    void registraTelasDeFora()
    {
        // Tests call this before opening the screen: buttonsOfScreensNotBuilt expects the buttons
        // of these same ten screens to be disabled when nothing is registered for them.
        for (const char *t : {"TFormPedDelivery", "TFormDesp", "TFormOrcamento", "TFormAltOrcamento", "TFormOrca",
                              "TFormRomanio", "TFormProd", "TFormCliente", "TFormCR", "TFormVerDebito"}) {
            const QString nome = QString::fromLatin1(t);
            // The name is captured by value because the function runs long after this loop has
            // ended.
            RegistraTela(nome, [this, nome] { m_abertas << nome; });
        }
    }

    // Item line as a quote leaves it: code, name, quantity, price charged
    // and list price (in cents), seller.
    struct Linha {
        QString codigo;
        QString nome;
        double quantidade;
        // Whole cents are compared instead of doubles: a price of 5.4 is rounded from 5.4 x 100 to
        // 540, so small binary errors do not matter.
        int valor;
        int semDesconto;
        int vendedor;
    };
    void confereLinhas(const QList<Linha> &esperadas)
    {
        const QList<ItemVenda> &t = VendaAberta().itens;
        // The sizes are compared first, and a mismatch leaves the helper, so the loop below cannot
        // read past the end of the expected lines.
        QCOMPARE(int(t.size()), int(esperadas.size()));
        int n = 0;
        for (const ItemVenda &i : t) {
            // n is the index of the expected line here and has gone up by one when the next check
            // runs, so the first item must carry line number 1, the second 2, and so on.
            const Linha &e = esperadas.at(n++);
            QCOMPARE(i.linha, n);
            QCOMPARE(i.codigo, e.codigo);
            QCOMPARE(i.nome, e.nome);
            QCOMPARE(i.quantidade, e.quantidade);
            QCOMPARE(qRound(i.valor * 100), e.valor);
            QCOMPARE(qRound(i.semDesconto * 100), e.semDesconto);
            QCOMPARE(i.vendedor, e.vendedor);
            // No unit, promotion or cost of its own.
            QCOMPARE(i.unidade, QString());
            QCOMPARE(i.ativaProm, QString());
        }
    }

private slots:
    // Runs once for the whole class. An empty text means success; if this check fails, Qt Test
    // runs none of the tests.
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        // Qt Test calls init before each data row and not just each function, so a quote billed by
        // one row is open again for the next.
        v.prepara();
        m_abertas.clear();
    }
    void cleanup()
    {
        // The screen goes first, as it works on the session and the databases that v holds.
        m_f.reset();
        v.encerra();
    }

    // --- Quote billing by number ---------------------------------------------------

    void pieces_data()
    {
        // The columns are variants so that a row can tell an empty field from zero. A DESCONTO
        // other than zero is the percentage. When it is zero or empty, CODIGO is taken instead,
        // unless it equals the quote's own id: CODIGO 10 on quote 15 means 10 %, but CODIGO 15 on
        // quote 15 means no discount.
        QTest::addColumn<QVariant>("desconto");
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<int>("id");
        QTest::addColumn<double>("percentual");
        QTest::newRow("percentage in DESCONTO") << QVariant(10.0) << QVariant(2) << 2 << 10.0;
        QTest::newRow("DESCONTO wins over an old CODIGO") << QVariant(5.0) << QVariant(10) << 15 << 5.0;
        QTest::newRow("older row: percentage in CODIGO") << QVariant(0.0) << QVariant(10) << 15 << 10.0;
        QTest::newRow("older row, DESCONTO empty") << QVariant() << QVariant(10) << 15 << 10.0;
        QTest::newRow("CODIGO is the quote's own number") << QVariant() << QVariant(15) << 15 << 0.0;
        QTest::newRow("nothing") << QVariant() << QVariant() << 15 << 0.0;
    }
    void pieces()
    {
        QFETCH(QVariant, desconto);
        QFETCH(QVariant, codigo);
        QFETCH(int, id);
        QFETCH(double, percentual);
        QCOMPARE(PercentualPedido(desconto, codigo, id), percentual);
        // The percentage comes off the unit price: 50 at 10 % gives 50 - 5 = 45, and at 0 % the
        // price stays 50.
        QCOMPARE(PrecoPedido(50, percentual), 50 - 50 * percentual / 100);
    }

    void piecesOfTheEntry()
    {
        QCOMPARE(PrecoPedido(50, 10), 45.0);
        QCOMPARE(PrecoPedido(50, 0), 50.0);
        // The text is split at the hyphen, with the code before it and the name after it. An empty
        // text must give an empty code.
        const PrazoPedido prazo = SeparaPrazo("06-A PRAZO");
        QCOMPARE(prazo.codigo, QString("06"));
        QCOMPARE(prazo.nome, QString("A PRAZO"));
        QCOMPARE(SeparaPrazo(QString()).codigo, QString());
        // Starts at a value no quote has, so the 45 checked below must have come from the call.
        int n = -1;
        QVERIFY(NumeroPedido("*45", &n));
        QCOMPARE(n, 45);
        QVERIFY(NumeroPedido("*000000000000451", &n)); // 14 characters after the "*"
        // Fifteen digits follow the star here. The last one, the 1, falls outside the 14
        // characters read, which leaves 45 and not 451.
        QCOMPARE(n, 45);
        // Refused are a star with nothing after it, letters, digits mixed with letters, a number
        // without the star, and 99999999999, which is above the 2147483647 that a 32-bit int can
        // hold.
        for (const char *e : {"*", "*ABC", "*4A", "45", "*99999999999"})
            QVERIFY2(!NumeroPedido(e, &n), e);
    }

    // The demo's quote 2: 3 shirts at 30,00 and 5 packs of cups at 6,00,
    // 10 % off, seller 2, customer 2, "06-A PRAZO". Worked out by hand.
    void quoteWithDiscount_data()
    {
        // The price charged comes from the quote, so the net is the same on both tables: 3 x 27,00
        // + 5 x 5,40 = 108,00. The gross follows the table's list prices: 3 x 30,00 + 5 x 6,00 =
        // 120,00 on A, and 3 x 27,00 + 5 x 5,50 = 108,50 on B. The discount is the difference
        // between gross and net.
        QTest::addColumn<int>("tabela");
        QTest::addColumn<int>("listaCamisa");
        QTest::addColumn<int>("listaCopo");
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("descontos");
        // The sugar costs 5,49 on table A and 5,19 on table B, which added to 108,00 gives the two
        // totals below.
        QTest::addColumn<QString>("comAcucar"); // net after one sugar at the table's price
        // Table A: list prices 30,00 and 6,00: 3 x 3,00 + 5 x 0,60 off.
        QTest::newRow("price table A") << 0 << 3000 << 600 << "120,00" << "12,00" << "113,49";
        // Table B: 27,00 and 5,50: the shirt's list price is the quote's.
        QTest::newRow("price table B") << 1 << 2700 << 550 << "108,50" << "0,50" << "113,19";
    }
    void quoteWithDiscount()
    {
        QFETCH(int, tabela);
        QFETCH(int, listaCamisa);
        QFETCH(int, listaCopo);
        QFETCH(QString, bruto);
        QFETCH(QString, descontos);
        QFETCH(QString, comAcucar);
        abre();
        // The table is chosen before the quote is billed, since the list prices of the quote's
        // lines are expected to follow it.
        m_f->setTabelaPreco(tabela);
        // Whatever the list held is replaced, once the cashier agrees.
        vende("000123");
        QCOMPARE(linhas(), QList<int>{1});
        // Answers the question about the sale in progress, which comes up while the entry is being
        // handled and so has to be queued first.
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, "*2");
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgVendaEmAndamentoPedido});
        // Both prices charged are 10 % below the quote's: 30,00 becomes 27,00 and 6,00 becomes
        // 5,40. The list holds two lines, so the item sold beforehand is gone and the numbering
        // starts again at 1.
        confereLinhas({{"000019", "CAMISETA BÁSICA ALGODÃO", 3, 2700, listaCamisa, 2},
                       {"000020", "COPO DESCARTÁVEL 200ML C/100", 5, 540, listaCopo, 2}});
        QCOMPARE(m_f->TotalBruto(), bruto);
        QCOMPARE(m_f->Descontos(), descontos);
        QCOMPARE(m_f->TotalLiquido(), QString("108,00"));
        QCOMPARE(ui()->Label11->text(), QString("Qtd Itens : 2"));
        QVERIFY(ui()->RichEdit2->toPlainText().contains("002\tCOPO DESCARTÁVEL 200ML C/100"));
        // The sale takes the quote's customer, seller and payment type.
        QCOMPARE(m_f->Cliente(), QString("2"));
        QCOMPARE(m_f->NomeCliente(), QString("MARIA APARECIDA DOS SANTOS"));
        QCOMPARE(m_f->Vendedor(), QString("2"));
        QCOMPARE(m_f->NomeVendedor(), QString("ANA PAULA FERREIRA"));
        QCOMPARE(m_f->fpagto(), QString("06"));
        QCOMPARE(m_f->Nomefpagto(), QString("A PRAZO"));
        QCOMPARE(m_f->VendedorItens(), QString("2"));
        // The sale remembers the number of the quote it came from; 0 stands for no quote, as the
        // refusal tests check.
        QCOMPARE(m_f->prevenda(), 2.0);
        QCOMPARE(m_f->TabelaPreco(), tabela);
        // The quote is billed at once; the other stays open.
        QCOMPARE(faturado(2), QString("X"));
        // Quote 1 serves as the control: marking quote 2 must not touch other rows.
        QCOMPARE(faturado(1), QString("null"));
        // No payment terms on this quote: no line for them.
        QCOMPARE(ui()->Label13->text(), QString());
        // Ready for the next item, which follows the quote's lines.
        QCOMPARE(ui()->Edit1->text(), QString());
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        QVERIFY(ui()->Edit1->isEnabled());
        vende("000001");
        QCOMPARE(linhas(), QList<int>({1, 2, 3}));
        QVERIFY(VendaAberta().Linha(3));
        QCOMPARE(VendaAberta().Linha(3)->vendedor, 2);
        QCOMPARE(m_f->TotalLiquido(), comAcucar);
    }

    // A quote typed over a sale in progress asks first, opening on "Não":
    // Enter keeps the sale and leaves the quote open.
    void quoteOverASaleAsksFirst()
    {
        abre();
        vende("000123");
        QCOMPARE(linhas(), QList<int>{1});
        // Return goes to whichever button has the focus, instead of a button named by the test,
        // because the button the question opens on is the thing being checked.
        ui::queueHandler([](QDialog *d) {
            // Without an active window the dialog may have no focus widget, and the key would then
            // go to the dialog itself.
            QApplication::setActiveWindow(d);
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        });
        digita(ui()->Edit1, "*2");
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgVendaEmAndamentoPedido});
        QCOMPARE(linhas(), QList<int>{1});
        QCOMPARE(VendaAberta().itens.first().codigo.trimmed(), QString("000123"));
        // Declining must leave the database alone too, so the quote can still be billed later.
        QCOMPARE(faturado(2), QString("null"));
        QCOMPARE(m_f->prevenda(), 0.0);
    }

    // Quote 1 (sugar 2 x 5,49 first) changed before it is billed.
    void quoteHeader_data()
    {
        // The text of an update's SET clause, applied to quote 1 before the screen opens. An empty
        // one means the row is used as the demo shop has it.
        QTest::addColumn<QString>("muda");
        QTest::addColumn<QStringList>("venda"); // seller, name, line seller, customer, name, payment type, name
        QTest::addColumn<QString>("termos");
        // Thousandths show a rounding that cents would hide: 5,49 less 10 % is 4,941, and the
        // price charged must be 4,940. Rounded to cents, both would read 494.
        QTest::addColumn<int>("precoMil"); // the sugar's price charged, in thousandths
        QTest::newRow("as the demo has it")
            << "" << QStringList{"1", "JOÃO BATISTA DA SILVA", "1", "3", "PADARIA ESTRELA DO SUL LTDA", "01", "DINHEIRO"}
            << "" << 5490;
        // The screen falls back to seller 01 and customer 01 when the quote's own are not
        // registered, but the item lines keep the quote's seller number, 99.
        QTest::newRow("seller and customer not registered, terms, a card")
            << "vendedor = 99, codcliente = 999, paga = 'ENTRADA + 30 DIAS', prazo = '03-CARTAO'"
            << QStringList{"01", "VENDEDOR", "99", "01", "CONSUMIDOR", "03", "CARTAO"}
            << "Forma Pagamento.:ENTRADA + 30 DIAS" << 5490;
        // With no seller on the quote the screen shows the same fallback names, while the lines
        // carry seller 0 and not 1.
        QTest::newRow("no seller, no customer")
            << "vendedor = null, codcliente = null"
            << QStringList{"01", "VENDEDOR", "0", "01", "CONSUMIDOR", "01", "DINHEIRO"} << "" << 5490;
        QTest::newRow("blank terms show no line") << "paga = '   '"
            << QStringList{"1", "JOÃO BATISTA DA SILVA", "1", "3", "PADARIA ESTRELA DO SUL LTDA", "01", "DINHEIRO"}
            << "" << 5490;
        // 5,49 less 10 % is charged at the cent: 4,94.
        QTest::newRow("older row: 10 % kept in CODIGO") << "codigo = 10, desconto = 0"
            << QStringList{"1", "JOÃO BATISTA DA SILVA", "1", "3", "PADARIA ESTRELA DO SUL LTDA", "01", "DINHEIRO"}
            << "" << 4940;
    }
    void quoteHeader()
    {
        QFETCH(QString, muda);
        QFETCH(QStringList, venda);
        QFETCH(QString, termos);
        QFETCH(int, precoMil);
        // With no change the update is skipped, as a SET with nothing after it is not valid SQL.
        if (!muda.isEmpty())
            QVERIFY(v.principal("update ORCAPED set " + muda + " where ID = 1"));
        abre();
        digita(ui()->Edit1, "*1");
        ativa();
        // The list is empty when the quote is typed, so no question about a sale in progress may
        // come up.
        QCOMPARE(BaseVenda::mensagens(), QStringList());
        QCOMPARE(m_f->Vendedor(), venda.at(0));
        QCOMPARE(m_f->NomeVendedor(), venda.at(1));
        QCOMPARE(m_f->VendedorItens(), venda.at(2));
        QCOMPARE(m_f->Cliente(), venda.at(3));
        QCOMPARE(m_f->NomeCliente(), venda.at(4));
        QCOMPARE(m_f->fpagto(), venda.at(5));
        QCOMPARE(m_f->Nomefpagto(), venda.at(6));
        QCOMPARE(ui()->Label13->text(), termos);
        QCOMPARE(linhas(), QList<int>({1, 2, 3}));
        const ItemVenda *t = VendaAberta().Linha(1);
        QVERIFY(t);
        QCOMPARE(qRound(t->valor * 1000), precoMil);
        // The line must carry the same seller number that VendedorItens gave, which in two of the
        // rows differs from the seller shown on the screen.
        QCOMPARE(t->vendedor, venda.at(2).toInt());
        QCOMPARE(faturado(1), QString("X"));
    }

    // F3 right after the billing hands the quote's total to the payment
    // screen: 2 x 5,49 + 17,90 + 0,5 x 39,90.
    void quoteGoesToThePaymentScreen()
    {
        abre();
        digita(ui()->Edit1, "*1");
        ativa();
        // Filled while the payment screen is open and compared after the key call returns. A
        // failed check inside the handler would leave the handler alone and not this test.
        QString valor, cliente;
        ui::queueHandler([&](QDialog *d) {
            auto *p = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(p);
            valor = p->ui->Label4->text();
            cliente = p->ui->Edit24->text();
            p->SpeedButton4Click();
        });
        QTest::keyClick(ui()->Edit1, Qt::Key_F3);
        // 10,98 + 17,90 + 19,95 = 48,83, so the half unit of the third line has to be counted as a
        // fraction.
        QCOMPARE(valor, QString("48,83"));
        QCOMPARE(cliente, QString("3"));
    }

    void quoteRefused_data()
    {
        QTest::addColumn<QString>("entrada");
        // A third state, "desconto", raises quote 2's discount to 150 %. The 30,00 shirt would
        // then cost 30,00 - 45,00 = -15,00, so the quote has to be turned down.
        QTest::addColumn<QString>("antes"); // "faturado": quote 2 billed; "caixa": session closed meanwhile
        QTest::addColumn<QString>("aviso");
        QTest::newRow("no such quote") << "*99" << "" << kMsgPedidoNaoLocalizado;
        QTest::newRow("letters after the star") << "*ABC" << "" << kMsgPedidoNaoLocalizado;
        QTest::newRow("a star alone") << "*" << "" << kMsgPedidoNaoLocalizado;
        // The entry begins with the number of a real quote and must still be refused: the whole
        // text after the star has to be a number.
        QTest::newRow("a quote with an apostrophe") << "*2'" << "" << kMsgPedidoNaoLocalizado;
        QTest::newRow("already billed") << "*2" << "faturado" << kMsgPedidoJaFaturado;
        QTest::newRow("session closed on another screen") << "*2" << "caixa" << kMsgPedidoCaixaFechado;
        // Refused before the question that would discard the sale in progress.
        QTest::newRow("a discount above 100 %") << "*2" << "desconto"
                                                << QString("Desconto do orçamento inválido: 150,00%");
    }
    void quoteRefused()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, antes);
        QFETCH(QString, aviso);
        abre();
        vende("000001");
        // Noted before the attempt, so the test can show that a refused quote changes neither of
        // them.
        const QString cliente = m_f->Cliente();
        const QString vendedor = m_f->Vendedor();
        // These changes are made after the screen is open and an item is sold, so the refusal has
        // to come from what the database says when the quote is typed. With the session closed
        // earlier, the first item could not have been sold.
        if (antes == "faturado")
            QVERIFY(v.principal("update ORCAPED set FATURADO = 'X' where ID = 2"));
        if (antes == "caixa")
            QVERIFY(v.logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 0"));
        if (antes == "desconto")
            QVERIFY(v.principal("update ORCAPED set DESCONTO = 150 where ID = 2"));
        // One answer is queued, for the notice. The check on the messages then expects that notice
        // alone, so a question asked before the refusal would make the test fail.
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, entrada);
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{aviso});
        // The sale is as it was; the entry stays to be corrected.
        QCOMPARE(linhas(), QList<int>{1});
        QCOMPARE(m_f->TotalLiquido(), QString("5,49"));
        QCOMPARE(m_f->Cliente(), cliente);
        QCOMPARE(m_f->Vendedor(), vendedor);
        QCOMPARE(m_f->prevenda(), 0.0);
        QCOMPARE(ui()->Edit1->text(), entrada);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // Only the row that marked the quote itself finds it billed; the other refusals must leave
        // it open.
        QCOMPARE(faturado(2), antes == "faturado" ? QString("X") : QString("null"));
        QCOMPARE(m_f->Dados().formaPagtoOrcamento, QString());
    }

    void quoteBilledTwice()
    {
        abre();
        digita(ui()->Edit1, "*2");
        ativa();
        QCOMPARE(m_f->TotalLiquido(), QString("108,00"));
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, "*2");
        ativa();
        // The sale in progress is the quote's own, yet no question is asked: an already billed
        // quote is refused before that point. The two lines, the total and the quote number stay
        // as the first billing left them.
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgPedidoJaFaturado});
        QCOMPARE(linhas(), QList<int>({1, 2}));
        QCOMPARE(m_f->TotalLiquido(), QString("108,00"));
        QCOMPARE(m_f->prevenda(), 2.0);
    }

    // The open-quotes screen of the customers' folder fills the sale through
    // the sale screen's interface; the screen then shows it again.
    void redisplayAfterTheOpenQuotesScreen()
    {
        // The sale screen hands itself to the screens it opens over the sale.
        RegistraTela("TFormOrca", [] {});
        // This second registration receives the sale itself, so the callback can fill it as the
        // real screen would: first clearing the items, then adding lines numbered from 1, then
        // setting the totals and the header.
        RegistraTelaNaVenda("TFormOrca", [](VendaAtual &venda) {
            Venda &itens = venda.Dados();
            itens.LimpaItens();
            const struct {
                const char *codigo;
                double q, valor;
            } linhas[] = {{"000123", 2, 10.0}, {"000001", 1, 5.5}};
            int n = 0;
            for (const auto &l : linhas) {
                ItemVenda i;
                i.linha = ++n;
                i.codigo = l.codigo;
                i.nome = QString("ITEM %1").arg(n);
                i.quantidade = l.q;
                i.valor = l.valor;
                i.vendedor = 2;
                itens.AcrescentaLinha(i);
            }
            // The gross total is given by the callback and must match its lines: 2 x 10,00 + 1 x
            // 5,50 = 25,50. Net and gross are then equal and the discount shows 0,00.
            venda.setTotalBruto(25.50);
            venda.setCliente("3");
            venda.setNomeCliente("PADARIA ESTRELA DO SUL LTDA");
            venda.setVendedor("2");
            venda.setNomeVendedor("ANA PAULA FERREIRA");
            // Stops further items from being entered, which is why Edit1 is expected to be
            // disabled below, unlike after a quote billed by number.
            venda.setEntradaItens(false);
            venda.setPrevenda(7);
            itens.formaPagtoOrcamento = "30 DIAS";
        });
        abre();
        QVERIFY(ui()->SpeedButton25->isEnabled());
        // An unfinished entry is left in both fields to check that redisplaying the sale clears
        // the code and puts the quantity back to 1.
        ui()->Edit1->setText("123");
        ui()->Edit2->setText("4");
        ui()->SpeedButton25->click();
        ativa();
        QCOMPARE(m_f->TotalBruto(), QString("25,50"));
        QCOMPARE(m_f->Descontos(), QString("0,00"));
        QCOMPARE(m_f->TotalLiquido(), QString("25,50"));
        QCOMPARE(ui()->Label11->text(), QString("Qtd Itens : 2"));
        QVERIFY(ui()->RichEdit2->toPlainText().contains("002\tITEM 2"));
        // The terms set by the callback are expected to be cleared again by the redisplay, with no
        // line shown for them.
        QCOMPARE(m_f->Dados().formaPagtoOrcamento, QString());
        QCOMPARE(ui()->Label13->text(), QString());
        QCOMPARE(ui()->Edit1->text(), QString());
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        QVERIFY(!ui()->Edit1->isEnabled());
        QCOMPARE(m_f->prevenda(), 7.0);
        QCOMPARE(m_f->Cliente(), QString("3"));
        // Replaces the callback with an empty function, so that it does not fill the sale when a
        // later test opens the same screen.
        RegistraTelaNaVenda("TFormOrca", {});
    }

    // --- Buttons ----------------------------------------------------------------------

    void buttonsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("assinante"); // who signs first ("" none)
        QTest::newRow("delivery") << "SpeedButton15" << "TFormPedDelivery" << "";
        QTest::newRow("open/close cash") << "SpeedButton17" << "TFormAbrFec" << "CAIXA";
        QTest::newRow("expenses") << "SpeedButton18" << "TFormDesp" << "";
        QTest::newRow("closing report") << "SpeedButton19" << "TFormFecha" << "CAIXA";
        QTest::newRow("withdrawals") << "SpeedButton20" << "TFormSangria" << "MASTER";
        QTest::newRow("reprint") << "SpeedButton21" << "TFormReCupom" << "";
        QTest::newRow("takings by payment type") << "SpeedButton79" << "TFormFecDiaPag" << "CAIXA";
        QTest::newRow("new quote") << "SpeedButton23" << "TFormOrcamento" << "";
        QTest::newRow("quote editing") << "SpeedButton24" << "TFormAltOrcamento" << "";
        QTest::newRow("open quotes") << "SpeedButton25" << "TFormOrca" << "";
        QTest::newRow("packing list") << "SpeedButton26" << "TFormRomanio" << "";
        QTest::newRow("products") << "SpeedButton31" << "TFormProd" << "";
        QTest::newRow("customers") << "SpeedButton32" << "TFormCliente" << "";
        QTest::newRow("receivables") << "SpeedButton8" << "TFormCR" << "CAIXA";
        QTest::newRow("customer debts") << "SpeedButton39" << "TFormVerDebito" << "";
        QTest::newRow("withdrawal limit") << "SpeedButton22" << "TFormLimSangria" << "CAIXA";
        QTest::newRow("scale settings") << "SpeedButton29" << "TFormConBala" << "";
        QTest::newRow("scale labels") << "SpeedButton30" << "TFormSConfBal" << "";
        QTest::newRow("receipt footer") << "SpeedButton37" << "TFormMenComanda" << "";
        QTest::newRow("receipt settings") << "SpeedButton38" << "TFormSetCup" << "";
        QTest::newRow("logo") << "SpeedButton2" << "TFormImgProd" << "";
    }
    void buttonsOpenTheirScreens()
    {
        QFETCH(QString, botao);
        QFETCH(QString, tela);
        QFETCH(QString, assinante);
        // Registered before the screen opens, so that the buttons are enabled when they are looked
        // up below.
        registraTelasDeFora();
        MascaraAcesso = 8; // the products' right, nothing else
        abre();
        auto *b = m_f->findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        if (!assinante.isEmpty())
            BaseVenda::assinatura(assinante);
        // Screens of this program are shown; the handler notes and closes them.
        ui::queueHandler([this](QDialog *d) {
            m_abertas << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        b->click();
        if (m_abertas.size() == 1 && ui::pendingHandlers() == 1)
            ui::clearHandlers(); // a stand-in took the screen's place
        // Exactly one entry is expected, so a button that opened its screen twice or opened a
        // second one would fail here.
        QCOMPARE(m_abertas, QStringList{tela});
        // After the scale settings the scale starts again: with no settings
        // file written (the screen was cancelled) it cannot, and says so.
        QCOMPARE(BaseVenda::mensagens(),
                 botao == "SpeedButton29" ? QStringList{kMsgBalancaNaoLocalizada} : QStringList());
        // A signature held only while its screen was open.
        QCOMPARE(MascaraAcesso, 8);
    }

    void buttonsOfScreensNotBuilt()
    {
        abre();
        // Screens of the products, customers, finance folders are not in this
        // program yet; the others are.
        for (const char *b : {"SpeedButton15", "SpeedButton18", "SpeedButton23", "SpeedButton24", "SpeedButton25",
                              "SpeedButton26", "SpeedButton31", "SpeedButton32", "SpeedButton8", "SpeedButton39"})
            QVERIFY2(!m_f->findChild<QAbstractButton *>(b)->isEnabled(), b);
        for (const char *b : {"SpeedButton17", "SpeedButton19", "SpeedButton20", "SpeedButton21", "SpeedButton79",
                              "SpeedButton22", "SpeedButton29", "SpeedButton30", "SpeedButton37", "SpeedButton38",
                              "SpeedButton2"})
            QVERIFY2(m_f->findChild<QAbstractButton *>(b)->isEnabled(), b);
    }

    void rightsRefused_data()
    {
        // 3839 is 4095 - 256, so the operator's own mask holds both 512 and 128. The rows that
        // name those rights are refused all the same, which shows that the signer's rights decide
        // and not the operator's. 6147 is 4096 + 2048 + 2 + 1 and so lacks 8.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("mascara");
        QTest::addColumn<QString>("assinante"); // "-" cancels; "" none asked
        QTest::addColumn<QString>("tipo");      // the box that refuses
        QTest::addColumn<QString>("aviso");
        const QString msg = "TFormMensagem";
        const QString usuario = "Usuario não autorizado";
        // The blanks around the text are part of what is shown, and the comparison includes them.
        const QString largo = "     Usuario não autorizado      ";
        QTest::newRow("delete item, cancelled") << "SpeedButton16" << 3839 << "-" << msg << "Não autorizado";
        QTest::newRow("delete item, signer without 512") << "SpeedButton16" << 3839 << "CAIXA" << msg
                                                         << "Não autorizado";
        QTest::newRow("open/close cash") << "SpeedButton17" << 3839 << "-" << msg << usuario;
        QTest::newRow("closing report") << "SpeedButton19" << 3839 << "-" << msg << usuario;
        QTest::newRow("withdrawals, signer without 128") << "SpeedButton20" << 3839 << "CAIXA" << msg << usuario;
        QTest::newRow("takings by payment type") << "SpeedButton79" << 3839 << "-" << msg << usuario;
        QTest::newRow("receivables") << "SpeedButton8" << 3839 << "-" << msg << usuario;
        // This refusal comes in a plain message box with the padded text, so the row differs from
        // the others in both the type and the message.
        QTest::newRow("withdrawal limit") << "SpeedButton22" << 3839 << "-" << "QMessageBox" << largo;
        // No signature is asked for on this button: the operator's mask alone leads to the
        // refusal.
        QTest::newRow("products, operator without 8") << "SpeedButton31" << 6147 << "" << msg << largo;
        QTest::newRow("leaving") << "SpeedButton3" << 3 << "-" << msg << usuario;
    }
    void rightsRefused()
    {
        QFETCH(QString, botao);
        QFETCH(int, mascara);
        QFETCH(QString, assinante);
        QFETCH(QString, tipo);
        QFETCH(QString, aviso);
        registraTelasDeFora();
        MascaraAcesso = mascara;
        abre();
        if (!assinante.isEmpty())
            BaseVenda::assinatura(assinante);
        QString caixa;
        // Notes the class of the box that refuses, then closes it so that the click can return.
        ui::queueHandler([&caixa](QDialog *d) {
            caixa = QString::fromLatin1(d->metaObject()->className());
            d->accept();
        });
        m_f->findChild<QAbstractButton *>(botao)->click();
        QCOMPARE(caixa, tipo);
        // Checked before the next line, because last() on an empty list is not allowed.
        QVERIFY(!ui::shownLog().isEmpty());
        QCOMPARE(ui::shownLog().last().text, aviso);
        QCOMPARE(m_abertas, QStringList());
        QVERIFY(m_f->isVisible());
        QVERIFY(!ui()->Panel4->isVisible());
        // A refused or cancelled signature must leave the operator's rights exactly as they were.
        QCOMPARE(MascaraAcesso, mascara);
    }

    // Opening session 12 on terminal 3 from the sale screen.
    void cashButtonShowsTheNewSession()
    {
        // CAIXA 0 stands for a closed session. The last number used is 11, so the session opened
        // below gets 12.
        QVERIFY(v.logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 0, NUMEDADOR = 11"));
        // Set before the screen opens, as its labels already show the terminal. The terminal is
        // padded to three digits and the session to six: 3 gives 003 and 12 gives 000012.
        Logon->Valores.terminal = 3;
        abre();
        QCOMPARE(ui()->Label15->text(), QString("CAIXA FECHADO!  [T:003]"));
        QCOMPARE(ui()->Label4->text(), QString("[Cx N. 000000]"));
        BaseVenda::assinatura("CAIXA");
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormAbrFec *>(d);
            QVERIFY(f);
            f->BitBtn1Click();
            f->ui->Edit1->setText("50");
            // The answer is queued inside the handler, just before the click that brings up the
            // confirmation over this dialog.
            ui::queueClick("BitBtn1");
            f->BitBtn4Click();
        });
        // Created after the screen is open, so the commands recorded are those sent while the
        // session is being opened and not those of the screen's own start.
        lojateste::Comandos enviados(v.logon->Conecta);
        ui()->SpeedButton17->click();
        QCOMPARE(Logon->Valores.caixa, 12);
        QCOMPARE(ui()->Label4->text(), QString("[Cx N. 000012]"));
        QCOMPARE(ui()->Label15->text(), QString("CAIXA LIVRE!  [T:003]"));
        QCOMPARE(ui()->Label7->text(), QString("Operador :MASTER"));
        // Nothing of the sale reads the customer or seller tables whole:
        // opening the session loads neither (50,000 customers at a shop).
        QVERIFY(!enviados.Lidos().isEmpty());
        // The check before this one makes sure something was recorded; with an empty record these
        // two would pass without proving anything. On failure, all the commands read are printed.
        QVERIFY2(!enviados.LeuInteira("CLIENTES"), qPrintable(enviados.Lidos().join('\n')));
        QVERIFY2(!enviados.LeuInteira("VENDEDOR"), qPrintable(enviados.Lidos().join('\n')));
        // Items can be sold now.
        ativa();
        vende("000001");
        QCOMPARE(linhas(), QList<int>{1});
    }

    void withdrawalsNeedAnOpenSession()
    {
        abre();
        // The session is closed in the database while the screen still takes it as open, so the
        // button has to read the state again. A valid signature does not help, and the session
        // number held in memory must drop to 0 as well.
        QVERIFY(v.logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 0"));
        BaseVenda::assinatura("MASTER");
        ui::queueClick("BitBtn1");
        ui()->SpeedButton20->click();
        QCOMPARE(BaseVenda::mensagens(), QStringList{"     Caixa Fechado... abrir caixa primeiro      "});
        QCOMPARE(Logon->Valores.caixa, 0);
    }

    void logoReloaded()
    {
        abre();
        // Stands in for the logo screen: it writes a new picture where the sale screen looks for
        // its logo, and the button is expected to load it once the function returns.
        RegistraTela("TFormImgProd", [this] {
            QImage imagem(40, 60, QImage::Format_RGB32);
            imagem.fill(Qt::red);
            QDir().mkpath(v.root->file("c/kestrum/tamsa/imagens"));
            QVERIFY(imagem.save(v.root->file("c/kestrum/tamsa/imagens/vendas.jpg"), "JPG"));
        });
        ui()->SpeedButton2->click();
        const QImage mostrada = ui()->Image1->pixmap().toImage();
        QVERIFY(!mostrada.isNull());
        // JPEG does not keep colours exactly, so the pixel in the middle only has to be strongly
        // red and not equal to the colour saved.
        QCOMPARE(QColor(mostrada.pixel(mostrada.width() / 2, mostrada.height() / 2)).red() > 200, true);
        // A picture that cannot be read leaves the logo as it was.
        RegistraTela("TFormImgProd", [this] { v.root->write("c/kestrum/tamsa/imagens/vendas.jpg", "no picture"); });
        ui()->SpeedButton2->click();
        QCOMPARE(ui()->Image1->pixmap().toImage(), mostrada);
    }

    // --- On-screen keyboard ---------------------------------------------------------

    void keyCodes_data()
    {
        // Digits and letters give their character codes, 55 for 7 and 81 for Q. The punctuation
        // keys give Windows virtual-key codes instead: the comma is 188 and not its character code
        // 44. A caption that is not known gives 0.
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<int>("codigo");
        QTest::newRow("digit") << "7" << 55;
        QTest::newRow("letter") << "Q" << 81;
        QTest::newRow("comma") << "," << 188;
        QTest::newRow("full stop") << "." << 190;
        QTest::newRow("star") << "*" << 106;
        QTest::newRow("slash") << "/" << 111;
        QTest::newRow("backslash") << "\\" << 226;
        QTest::newRow("space") << "Espaço" << 32;
        QTest::newRow("enter") << "ENTER" << 13;
        QTest::newRow("backspace") << "<---" << 8;
        QTest::newRow("anything else") << "F1" << 0;
    }
    void keyCodes()
    {
        QFETCH(QString, legenda);
        QFETCH(int, codigo);
        QCOMPARE(CodigoTeclaVirtual(legenda), codigo);
    }

    void keyboardTypesTheSale()
    {
        abre();
        ui()->cxPageControl1->setCurrentWidget(ui()->AbaTeclado);
        // The keys type into the field that has the focus, so it is set after the tab is changed,
        // which could move it.
        ui()->Edit1->setFocus();
        // Three of product 123, the star between quantity and code.
        teclado({"3", "*", "1", "2", "3"});
        QCOMPARE(ui()->Edit1->text(), QString("3*123"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // ENTER takes the entry apart at the star: 3 goes to the quantity field and 123 is padded
        // to the six-digit code 000123.
        teclado("ENTER");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QCOMPARE(ui()->Edit1->text(), QString("000123"));
        QCOMPARE(ui()->Edit2->text(), QString("3"));
        teclado("ENTER");
        QCOMPARE(linhas(), QList<int>{1});
        // The product costs 10,00, so three of them make 30,00.
        QCOMPARE(m_f->TotalLiquido(), QString("30,00"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // The quantity typed on the keys, with the comma's key.
        teclado({"1", "2", "3", "ENTER"});
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        // The quantity field already holds 1, so the backspace key removes it first; without that
        // the field would read 12,5.
        teclado({"<---", "2", ",", "5"});
        QCOMPARE(ui()->Edit2->text(), QString("2,5"));
        teclado("ENTER");
        // 30,00 + 2,5 x 10,00 = 55,00.
        QCOMPARE(m_f->TotalLiquido(), QString("55,00"));
        // The price field takes the comma key.
        ui()->CheckBox2->setChecked(true);
        // With CheckBox2 ticked the second ENTER leads on to the price field instead of closing
        // the item.
        teclado({"1", "2", "3", "ENTER", "ENTER"});
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        // Selecting the text makes the first key replace the price shown instead of adding to it.
        ui()->Edit3->selectAll();
        teclado({"7", ",", "5", "ENTER"});
        // One unit at 7,50 brings the net to 62,50. The list price is 10,00, so the 2,50
        // difference counts as discount.
        QCOMPARE(m_f->TotalLiquido(), QString("62,50"));
        QCOMPARE(m_f->Descontos(), QString("2,50"));
        // Letters go in upper case, as the code field has them.
        teclado({"D", "E", "V", "Espaço"});
        // The blank at the end is the space key's, and the line numbers checked next show that
        // typing alone sells nothing.
        QCOMPARE(ui()->Edit1->text(), QString("DEV "));
        QCOMPARE(linhas(), QList<int>({1, 2, 3}));
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }

    // --- Options --------------------------------------------------------------------

    void options_data()
    {
        // The first line of the file holds the automatic sale and the second the confirmation,
        // each as S or N. A signature that is cancelled or not good enough writes nothing and
        // unticks the confirmation, while the automatic-sale box keeps the state it was given.
        QTest::addColumn<bool>("automatica");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("caixa");     // the box left
        QTest::addColumn<QString>("assinante"); // "" none asked
        QTest::addColumn<QString>("arquivo");   // "" not written
        QTest::addColumn<bool>("confirmaDepois");
        QTest::newRow("automatic sale on") << true << false << "CheckBox1" << "" << "S\r\nN\r\n" << false;
        QTest::newRow("automatic sale off") << false << false << "CheckBox1" << "" << "N\r\nN\r\n" << false;
        QTest::newRow("confirm, supervisor signs") << true << true << "CheckBox2" << "MASTER" << "S\r\nS\r\n" << true;
        QTest::newRow("confirm, no supervisor") << false << true << "CheckBox2" << "CAIXA" << "" << false;
        QTest::newRow("confirm, cancelled") << false << true << "CheckBox2" << "-" << "" << false;
        // Leaving the confirmation box asks for a signature even when the box is off, so lifting
        // the setting needs a supervisor too.
        QTest::newRow("confirm off, still signed") << false << false << "CheckBox2" << "MASTER" << "N\r\nN\r\n"
                                                   << false;
    }
    void options()
    {
        QFETCH(bool, automatica);
        QFETCH(bool, confirma);
        QFETCH(QString, caixa);
        QFETCH(QString, assinante);
        QFETCH(QString, arquivo);
        QFETCH(bool, confirmaDepois);
        abre();
        auto *box = m_f->findChild<QCheckBox *>(caixa);
        // The options are written when a box loses the focus, so the box has to have it first;
        // changing the ticks from code would not be enough.
        box->setFocus();
        QCOMPARE(foco(), static_cast<QWidget *>(box));
        ui()->CheckBox1->setChecked(automatica);
        ui()->CheckBox2->setChecked(confirma);
        if (!assinante.isEmpty())
            BaseVenda::assinatura(assinante);
        // Moving the focus away is the step that asks for the signature, which is why the signer
        // is arranged before it.
        ui()->Edit1->setFocus();
        ativa();
        QCOMPARE(cbarra(), arquivo);
        QCOMPARE(ui()->CheckBox2->isChecked(), confirmaDepois);
        QCOMPARE(ui()->CheckBox1->isChecked(), automatica);
        QCOMPARE(BaseVenda::mensagens(), QStringList());
        if (!arquivo.isEmpty()) {
            // Reads the file back through the program's own reader, so that the writer and the
            // reader are shown to agree on the order of the lines.
            const OpcoesCBarra lidas = LeCBarra();
            QCOMPARE(lidas.vendaAutomatica, automatica);
            QCOMPARE(lidas.confirmaQuantidade, confirmaDepois);
        }
    }

    void functionKeysToggleWithoutWriting()
    {
        // Starting from a file with both options off makes a write by the keys visible, since the
        // ticks then differ from the file.
        v.root->write("c/kestrum/tamsa/cbarra.ini", "N\r\nN\r\n");
        abre();
        QTest::keyClick(ui()->Edit1, Qt::Key_F9);
        QTest::keyClick(ui()->Edit1, Qt::Key_F4);
        QVERIFY(ui()->CheckBox1->isChecked());
        QVERIFY(ui()->CheckBox2->isChecked());
        QCOMPARE(cbarra(), QString("N\r\nN\r\n"));
        // Written the next time a box is left.
        ui()->CheckBox1->setFocus();
        // Leaving one box writes both options, so the tick changed on the other box goes to the
        // file as well.
        ui()->Edit1->setFocus();
        QCOMPARE(cbarra(), QString("S\r\nS\r\n"));
    }
};

// The class is declared in this source file and not in a header, so the code moc generates for it
// has to be included below for the test to link.
MARVETTA_REGISTER_TEST(TestBotoesFatura)
#include "tst_botoes.moc"
