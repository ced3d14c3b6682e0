// The receipt screens typed into offscreen: an order imported, a line added,
// two instalments, processed, the rows checked column by column; a refusal
// half-way; two terminals; bad input.
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "platform/regional/Regional.h"
#include "products/cadastro/CadastroProduto.h"
#include "products/busca/UnitLcPro.h"
#include "products/compras/PedidosCompra.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "products/grade/GradeEntrada.h"
#include "products/grade/UnitGradeMov.h"
#include "products/recebimento/UnitNFEntrada.h"
#include "products/recebimento/UnitTPagar.h"
#include "tests/products/recebimento/LojaRecebimento.h"
#include "tests/support/ApoioTelas.h"
#include "ui_GradeEntrada.h"
#include "ui_UnitBuscaFor.h"
#include "ui_UnitLcPro.h"
#include "ui_UnitNFEntrada.h"
#include "ui_UnitTPagar.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace {

using Passo = std::function<void(TFormNFEntrada *)>;

// Replaces the field's content through key events, so input masks and the screen's own edit
// handling take part as they do for a person typing. An empty texto leaves the field cleared.
void digitaCampo(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    // With a mask, typed characters fill the positions from the cursor on, so the cursor goes back
    // to the first one before typing.
    if (!campo->inputMask().isEmpty())
        campo->setCursorPosition(0);
    QTest::keyClicks(campo, texto);
}

// Types into the field and leaves it with Enter.
void digitaCampoEnter(QLineEdit *campo, const QString &texto)
{
    // The field is left with Enter because that key makes the screens look the value up and move
    // the focus on; digitaCampo alone leaves the cursor where it is.
    digitaCampo(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

// Turns the table into one string per row with the cells joined by "|", such as
// "1234/1|10/01/27|50,00", so a test compares whole rows at once. A cell without an item reads the
// same as an empty one.
QStringList grade(QTableWidget *g)
{
    QStringList linhas;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < g->columnCount(); ++k)
            c << (g->item(r, k) ? g->item(r, k)->text() : QString());
        linhas << c.join('|');
    }
    return linhas;
}

// One instalment typed on "Contas a Pagar" and confirmed.
void parcela(TFormTPagar *t, const QString &titulo, const QString &vencimento, const QString &valor)
{
    digitaCampoEnter(t->ui->Edit1, titulo);
    // The focus checks pin the Enter order title, due date, amount, confirm. When one fails it
    // returns from this helper alone: the test is marked failed, but the caller goes on with its
    // next step.
    QCOMPARE(foco(), t->ui->MaskEdit1);
    // The due date is typed as bare digits and the mask supplies the slashes: "100127" shows as
    // 10/01/27.
    QTest::keyClicks(t->ui->MaskEdit1, vencimento);
    QTest::keyClick(t->ui->MaskEdit1, Qt::Key_Return);
    QCOMPARE(foco(), t->ui->Edit2);
    // Typed without clearing first, unlike the title, so a second instalment relies on the screen
    // having made the amount field ready after the one before.
    QTest::keyClicks(t->ui->Edit2, valor);
    QTest::keyClick(t->ui->Edit2, Qt::Key_Return);
    QCOMPARE(foco(), t->ui->BitBtn1);
    QTest::keyClick(t->ui->BitBtn1, Qt::Key_Return);
}

// "Lanc C. Pagar" with the steps on the instalments screen, then "Retornar".
void naTPagar(TFormNFEntrada *f, const std::function<void(TFormTPagar *)> &passos)
{
    // Set inside the handler and checked after the click, so a button that opens no instalments
    // screen fails the test instead of silently skipping the steps.
    bool visto = false;
    // The handler is queued before the click because the click returns once the instalments screen
    // has closed; the steps have to run while it is open.
    ui::queueHandler([&](QDialog *d) {
        auto *t = qobject_cast<TFormTPagar *>(d);
        QVERIFY(t);
        visto = true;
        passos(t);
        // Runs even when a check inside passos failed, since that failure returns from passos
        // alone. The modal screen is closed and the test can go on.
        t->ui->BitBtn3->click();
    });
    f->ui->BitBtn7->click();
    QVERIFY(visto);
}

// A line typed: code left with Enter, quantity, cost, price, "&Confirme" by Enter.
void linha(TFormNFEntrada *f, const QString &codigo, const QString &quant, const QString &custo, const QString &venda)
{
    digitaCampoEnter(f->ui->Edit1, codigo);
    // Enter moves on to the quantity even with an empty code, which the "no product" case relies
    // on: that refusal comes at the confirm button, not here.
    QCOMPARE(foco(), f->ui->Edit3);
    QTest::keyClicks(f->ui->Edit3, quant);
    QTest::keyClick(f->ui->Edit3, Qt::Key_Return);
    // Null and empty differ here and for venda below: QString() leaves what the product lookup put
    // in the field, while "" clears it. precoNaTela uses both for the sale price.
    if (!custo.isNull())
        digitaCampo(f->ui->Edit5, custo);
    QTest::keyClick(f->ui->Edit5, Qt::Key_Return);
    if (!venda.isNull())
        digitaCampo(f->ui->Edit4, venda);
    QTest::keyClick(f->ui->Edit4, Qt::Key_Return);
    // A code, quantity or cost that is not valid still gets this far, so the checks on the line
    // happen when the button is pressed.
    QCOMPARE(foco(), f->ui->BitBtn1);
    QTest::keyClick(f->ui->BitBtn1, Qt::Key_Return);
}


} // namespace

// The tests share one shop, opened before each test and closed after it, with the clock held at
// 10/12/2026 09:00. loja17 fills the shop, naTela runs steps on the open receipt screen, and
// notaDoPedido17 brings that screen to the point where it can be processed. Checks after naTela
// see the database with the screen already closed.
class TestNFEntrada : public QObject {
    Q_OBJECT
    LojaRecebimento loja;

    // Opens the receipt screen by its class name and runs the steps from a queued handler while it
    // is modal. Control comes back here after "Retornar", so code after naTela must not use the
    // form pointer.
    void naTela(const Passo &passos)
    {
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormNFEntrada *>(d);
            // The class name in the failure text tells which dialog came up in place of the
            // receipt screen.
            QVERIFY2(f, d->metaObject()->className());
            visto = true;
            passos(f);
            // Reached also when a check in passos failed, so the modal screen closes and AbreTela
            // returns.
            f->ui->BitBtn2->click(); // Retornar
        });
        // As the stock movement screen's "Entradas NF" opens it.
        QVERIFY(AbreTela("TFormNFEntrada"));
        QVERIFY(visto);
    }
    // The shop of the order 17: supplier 3, the order's two products, the
    // product received at 7 with stock 10 at 5, and another order.
    void loja17()
    {
        QVERIFY(loja.fornecedor(3, "DISTRIBUIDORA DE ALIMENTOS SOL NASCENTE"));
        QVERIFY(loja.fornecedor(5, "ATACADO LUA"));
        // The last figure is the supplier: 000001 comes from 5, not from the order's supplier 3.
        // The unknown supplier case depends on that difference.
        QVERIFY(loja.produto("000001", "ARROZ TIPO 1 5KG", 5, 9, 5, 10, 5));
        QVERIFY(loja.produto("000010", "OLEO DE SOJA 900ML", 9, 12.5, 9, 4, 3));
        QVERIFY(loja.produto("000011", "SABAO EM PO CONCENTRADO EMBALAGEM GRANDE", 4, 6.9, 4, 0, 3));
        // Order 17 as the order screen makes it: the counter raised, the
        // header, two items typed.
        QVERIFY(loja.sql("update EMPRESA set SCL5 = 16"));
        compras::PedidosCompra pedidos(loja.c());
        QString erro;
        QVERIFY2(pedidos.Abre(&erro), qPrintable(erro));
        QVERIFY2(pedidos.Novo(&erro), qPrintable(erro));
        // The counter at 16 makes the new order 17. The tests type 17 literally, so another number
        // has to stop the setup here.
        QCOMPARE(pedidos.Atual().numero, 17);
        compras::CampoCabecalho campo = compras::CampoCabecalho::Nenhum;
        QVERIFY2(pedidos.SalvaCabecalho({"01/12/26", "", "30/60", "3", ""}, &campo, &erro), qPrintable(erro));
        compras::FalhaItem falha = compras::FalhaItem::Nenhuma;
        // Two units at 10,00 with ICMS 18 % and IPI 10 %. The IPI comes back in the receipt, where
        // the imported cost is 10,00 + 1,00 = 11,00.
        QVERIFY2(pedidos.GravaItem({}, {"10", "2", "10,00", "18", "10"}, &falha, &erro), qPrintable(erro));
        QVERIFY2(pedidos.GravaItem({}, {"11", "1", "5,00", "12", "0"}, &falha, &erro), qPrintable(erro));
        // Goods 2 x 10 + 1 x 5 = 25, IPI 10 % of 20 = 2, total 27. ICMS is 18 % of 20 plus 12 % of
        // 5, so 3,60 + 0,60 = 4,20.
        const compras::TotaisPedido t = pedidos.Totais();
        // TextoTotal pads on the left to 12 characters, so the spaces in the expected texts count.
        QCOMPARE(QStringList({compras::TextoTotal(t.pedido), compras::TextoTotal(t.ipi), compras::TextoTotal(t.total),
                              regional::formatFloat(u"0.00", t.icms)}),
                 QStringList({"       25,00", "        2,00", "       27,00", "4,20"}));
        // Order 18 is there to be left alone: processing order 17 must not remove its header or
        // its item.
        QVERIFY(loja.pedido(18, 5, {"000001:1:5:0:12"}));
    }
    // The invoice 1234 of order 17 typed and imported, the line of 000001
    // added, two instalments: what every processing test starts from.
    void notaDoPedido17(TFormNFEntrada *f)
    {
        // The steps follow the order in which Enter moves the focus, so a change of that order on
        // the form breaks them. The caller is left with three lines, two instalments and nothing
        // processed.
        QCOMPARE(foco(), f->ui->Edit7);
        QCOMPARE(f->ui->Label11->text(), QString("0,00"));
        digitaCampo(f->ui->Edit8, "17");
        f->ui->BitBtn5->click();
        // The import hands the cursor back to the invoice number, which is why the number is typed
        // next without setting the focus.
        QCOMPARE(foco(), f->ui->Edit7);
        QTest::keyClicks(f->ui->Edit7, "1234");
        QTest::keyClick(f->ui->Edit7, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->MaskEdit1);
        QTest::keyClicks(f->ui->MaskEdit1, "101226");
        QTest::keyClick(f->ui->MaskEdit1, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->Edit2);
        // The note was filled in by the import and is accepted with Enter; it later reaches the
        // stock ledger as "OBS:PEDIDO N.17".
        QCOMPARE(f->ui->Edit2->text(), QString("PEDIDO N.17"));
        QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->Edit6);
        // The supplier also comes from the order, so Enter is enough here too.
        QCOMPARE(f->ui->Edit6->text(), QString("3"));
        QCOMPARE(f->ui->DBText1->text(), QString("DISTRIBUIDORA DE ALIMENTOS SOL NASCENTE"));
        QTest::keyClick(f->ui->Edit6, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->Edit1);
        // The columns are code, name, quantity, cost, sale price and amount at the sale price: 2 x
        // 12,50 = 25,00. The name is cut to 30 characters, hence "EMBALA".
        QCOMPARE(grade(f->ui->DBGrid1),
                 QStringList({"000010|OLEO DE SOJA 900ML|2|11,00|12,50|25,00",
                              "000011|SABAO EM PO CONCENTRADO EMBALA|1|5,00|6,90|6,90"}));
        // The total is taken at cost, not from the amounts in the last column: 2 x 11,00 + 1 x
        // 5,00 = 27,00.
        QCOMPARE(f->ui->Label11->text(), QString("27,00"));
        // The product's cost and price come up; a "." typed is the comma.
        digitaCampoEnter(f->ui->Edit1, "1");
        // The code is filled up with zeros to six digits, so "1" finds 000001.
        QCOMPARE(f->ui->Edit1->text(), QString("000001"));
        QCOMPARE(f->ui->Label2->text(), QString("ARROZ TIPO 1 5KG"));
        QCOMPARE(f->ui->Edit5->text(), QString("5,00"));
        QCOMPARE(f->ui->Edit4->text(), QString("9,00"));
        QTest::keyClicks(f->ui->Edit3, "10");
        QTest::keyClick(f->ui->Edit3, Qt::Key_Return);
        digitaCampo(f->ui->Edit5, "7,00");
        QCOMPARE(f->ui->Edit5->text(), QString("7,00"));
        QTest::keyClick(f->ui->Edit5, Qt::Key_Return);
        // Typed with one decimal on purpose: the line shows 11,90, while the field itself still
        // reads "11,9" after processing.
        digitaCampo(f->ui->Edit4, "11,9");
        QTest::keyClick(f->ui->Edit4, Qt::Key_Return);
        QTest::keyClick(f->ui->BitBtn1, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->Edit1);
        QCOMPARE(f->ui->Edit1->text(), QString());
        // The typed line goes after the imported ones, with 10 x 11,90 = 119,00. value(2) gives an
        // empty string when there are fewer rows, so a missing line fails the comparison instead
        // of reading past the end.
        QCOMPARE(grade(f->ui->DBGrid1).value(2), QString("000001|ARROZ TIPO 1 5KG|10|7,00|11,90|119,00"));
        // 27,00 from the order plus 10 x 7,00 for the new line.
        QCOMPARE(f->ui->Label11->text(), QString("97,00"));
        // The two instalments, 50 + 47, add up to the invoice's cost of 97,00.
        naTPagar(f, [](TFormTPagar *t) {
            QCOMPARE(t->ui->Label7->text(), QString("        0,00"));
            parcela(t, "1234/1", "100127", "50");
            parcela(t, "1234/2", "100227", "47,00");
            QCOMPARE(grade(t->ui->DBGrid1), QStringList({"1234/1|10/01/27|50,00", "1234/2|10/02/27|47,00"}));
            QCOMPARE(t->ui->Label7->text(), QString("       97,00"));
        });
    }

private slots:
    // The model is made once for the whole run. Qt Test runs none of the tests when this fails,
    // and the compared text then tells why.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre();
        // The fixed day matches the receipt date the tests type, 10/12/26, so the dates expected
        // in the tables do not depend on the day the tests run.
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    }
    void cleanup()
    {
        // Qt Test calls cleanup after a failed test too, so the fixed time does not leak into what
        // runs next.
        regional::Clock::reset();
        loja.fecha();
    }

    // End to end: the rows of the invoice column by column, the product's
    // other columns untouched, the order gone, the screen empty for the
    // next invoice.
    void pontaAPonta()
    {
        loja17();
        // Taken after the shop is set up and before the screen opens, so a difference found later
        // comes from the processing.
        const QStringList produtos = loja.produtos();
        naTela([&](TFormNFEntrada *f) {
            QCOMPARE(f->windowTitle(), QString(".: Entrada N. Fiscais :."));
            QCOMPARE(f->ui->Label1->text(), QString("Entrada de Nota Fiscal "));
            notaDoPedido17(f);
            f->ui->BitBtn3->click();
            // An empty log means the processing raised no message.
            QCOMPARE(textosMostrados(), QString());
            QCOMPARE(f->ui->DBGrid1->rowCount(), 0);
            QCOMPARE(f->ui->Label11->text(), QString("0,00"));
            for (QLineEdit *e : {f->ui->Edit1, f->ui->Edit2, f->ui->Edit3, f->ui->Edit5, f->ui->Edit6, f->ui->Edit7})
                QCOMPARE(e->text(), QString());
            // The text of an emptied masked field keeps the mask's separators and drops its
            // blanks, so "//" is an empty date.
            QCOMPARE(f->ui->MaskEdit1->text(), QString("//"));
            QCOMPARE(f->ui->DBText1->text(), QString());
            // Processing clears the fields above but leaves the sale price and the order number as
            // typed; the checks pin both.
            QCOMPARE(f->ui->Edit4->text(), QString("11,9"));
            QCOMPARE(f->ui->Edit8->text(), QString("17"));
            QVERIFY(f->Entrada().Parcelas().isEmpty());
            // Opens the instalments screen again to see that it starts empty too. Instalments left
            // over would be booked with the next invoice.
            naTPagar(f, [](TFormTPagar *t) { QCOMPARE(t->ui->DBGrid1->rowCount(), 0); });
        });
        // There is one title per instalment, with the supplier's name cut to 30 characters.
        QCOMPARE(loja.tabela("PAGARQ", kColunasPagar),
                 QStringList({"1234/1|3|DISTRIBUIDORA DE ALIMENTOS SOL|2026-12-10|2027-01-10|50.000|-|-|-|-|-|-|1234|-",
                              "1234/2|3|DISTRIBUIDORA DE ALIMENTOS SOL|2026-12-10|2027-02-10|47.000|-|-|-|-|-|-|1234|-"}));
        QCOMPARE(loja.tabela("PAGFIC", kColunasFicha),
                 QStringList({"1234/1|3|2026-12-10|50.000|D|2027-01-10|-", "1234/2|3|2026-12-10|47.000|D|2027-02-10|-"}));
        // The part the three ledger rows share: the receipt date and the screen's note with "OBS:"
        // in front.
        const QString h = "|2026-12-10|OBS:PEDIDO N.17|";
        // The filter on the invoice number keeps out the ledger rows that were there before. The
        // order's lines come first and the typed one last, as on the screen.
        QCOMPARE(loja.tabela("ESTFIC", kColunasEstoque, "where NFISCAL = 1234"),
                 QStringList({"000010" + h + "2.000|-|1234|-|-|12.500|-|-|-|-|-|-|-|-|11.000|-",
                              "000011" + h + "1.000|-|1234|-|-|6.900|-|-|-|-|-|-|-|-|5.000|-",
                              "000001" + h + "10.000|-|1234|-|-|11.900|-|-|-|-|-|-|-|-|7.000|-"}));
        // PRODUTOS: VALOR (5), CUSTO (8) and MEDIO (9) only. 000010: 4 at 9
        // + 2 at 11 = 6 at 9,667; 000011 had no stock: 5.
        QStringList esperado = produtos;
        // The entries are code, sale price, cost and average cost. For 000001, 10 in stock at 5
        // and 10 received at 7 average (50 + 70) / 20 = 6.
        const QStringList mudam[] = {{"000001", "11.900", "7.000", "6.000"},
                                     {"000010", "12.500", "11.000", "9.667"},
                                     {"000011", "6.900", "5.000", "5.000"}};
        // The expected rows are the earlier ones with three columns replaced, so a change to
        // another column read by produtos() fails the comparison. The "|" after the code makes the
        // whole code match.
        for (QString &p : esperado)
            for (const QStringList &m : mudam)
                if (p.startsWith(m[0] + '|')) {
                    QStringList c = p.split('|');
                    c[5] = m[1];
                    c[8] = m[2];
                    c[9] = m[3];
                    p = c.join('|');
                }
        QCOMPARE(loja.produtos(), esperado);
        // Receiving order 17 removes its header and its items; what is left belongs to order 18.
        QCOMPARE(loja.tabela("COMPRAS", {"CODIGO"}), QStringList{"18"});
        QCOMPARE(loja.tabela("COMPPED", {"CODPED", "CODIGO"}), QStringList{"18|000001"});
    }

    // The database refusing half-way (a trigger on the second title's issue
    // row): its text shown, nothing stays, the screen keeps its lines and
    // instalments; once it accepts, "&Processar entrada" writes it all once.
    void recusaMantemTela()
    {
        loja17();
        QVERIFY(loja.sql("create exception RECUSA_FICHA 'ficha recusada pelo banco'"));
        // The trigger lets title 1234/1 through and stops 1234/2, so the refusal comes when part
        // of the invoice has already been sent to the database.
        QVERIFY(loja.sql("create trigger RECUSA_FICHA for PAGFIC before insert as begin "
                         "if (new.DUPLICATA = '1234/2') then exception RECUSA_FICHA; end"));
        const QStringList produtos = loja.produtos();
        const QString contagem = loja.contagem();
        naTela([&](TFormNFEntrada *f) {
            notaDoPedido17(f);
            const QStringList linhas = grade(f->ui->DBGrid1);
            f->ui->BitBtn3->click();
            QVERIFY2(textosMostrados().contains("ficha recusada pelo banco"), qPrintable(textosMostrados()));
            // What went in before the refusal has to be gone again, here in the row counts and
            // below in the products' prices and averages.
            QCOMPARE(loja.contagem(), contagem);
            QCOMPARE(loja.produtos(), produtos);
            QCOMPARE(grade(f->ui->DBGrid1), linhas);
            QCOMPARE(f->ui->Edit7->text(), QString("1234"));
            QCOMPARE(f->ui->Edit6->text(), QString("3"));
            QCOMPARE(f->ui->Label11->text(), QString("97,00"));
            naTPagar(f, [](TFormTPagar *t) { QCOMPARE(t->ui->DBGrid1->rowCount(), 2); });
            // The cause is removed while the screen stays open, so the second try runs with the
            // lines and instalments the first one left.
            QVERIFY(loja.sql("drop trigger RECUSA_FICHA"));
            // Without this the first refusal's text would still be in the log, and the check for
            // no message would fail.
            ui::clearShownLog();
            f->ui->BitBtn3->click();
            QCOMPARE(textosMostrados(), QString());
            QCOMPARE(f->ui->DBGrid1->rowCount(), 0);
        });
        // ESTFIC counts the invoice's three lines on top of two rows that were there before;
        // COMPRAS and COMPPED keep order 18.
        QCOMPARE(loja.contagem(), QString("PAGARQ 2 PAGFIC 2 ESTFIC 5 COMPRAS 1 COMPPED 1"));
        // An average of 6 shows the goods went in once. Had the first try stayed, the second would
        // start from 20 at 6 and give (120 + 70) / 30 = 6,333.
        QCOMPARE(loja.tabela("PRODUTOS", {"CODIGO", "MEDIO"}, "where CODIGO = '000001'"), QStringList{"000001|6.000"});
    }

    // Two receipt screens on two terminals, both open with instalments
    // typed: each books its own, and opening the second cleared nothing of
    // the first.
    void doisTerminais()
    {
        loja17();
        naTela([&](TFormNFEntrada *a) {
            digitaCampoEnter(a->ui->Edit6, "3");
            naTPagar(a, [](TFormTPagar *t) {
                parcela(t, "A-1", "100127", "10");
                parcela(t, "A-2", "100227", "30");
            });
            // The second form is built directly so that it can be given the other terminal's
            // connection; AbreTela takes just a name. It lives inside the first screen's handler
            // and is gone before that screen closes.
            TFormNFEntrada b(loja.outroTerminal(), a);
            // Queued before showModal, which returns when the handler clicks "Retornar" on the
            // second screen.
            ui::queueHandler([&](QDialog *) {
                QCOMPARE(b.ui->DBGrid1->rowCount(), 0);
                digitaCampoEnter(b.ui->Edit6, "5");
                naTPagar(&b, [](TFormTPagar *t) {
                    QCOMPARE(t->ui->DBGrid1->rowCount(), 0);
                    parcela(t, "B-1", "110127", "20");
                });
                // Neither screen has a line in its grid: in this test the instalments alone are
                // booked.
                b.ui->BitBtn3->click();
                b.ui->BitBtn2->click();
            });
            ui::showModal(&b);
            // The first screen's list must still hold its own two titles after the second one was
            // opened, filled and processed.
            naTPagar(a, [](TFormTPagar *t) {
                QCOMPARE(grade(t->ui->DBGrid1), QStringList({"A-1|10/01/27|10,00", "A-2|10/02/27|30,00"}));
                // A title the other terminal booked meanwhile is refused here.
                parcela(t, "B-1", "110127", "20");
                QCOMPARE(t->ui->DBGrid1->rowCount(), 2);
            });
            a->ui->BitBtn3->click();
        });
        // The one message in the whole test is the refusal of title B-1; both processings ran
        // without any.
        QCOMPARE(textosMostrados(), kMsgTituloCadastrado);
        // B-1 comes first because the second terminal processed first. Its refused copy on the
        // first screen left no second row.
        QCOMPARE(loja.tabela("PAGARQ", {"DUPLICATA", "CODIGO", "NOME", "VALOR"}),
                 QStringList({"B-1|5|ATACADO LUA|20.000", "A-1|3|DISTRIBUIDORA DE ALIMENTOS SOL|10.000",
                              "A-2|3|DISTRIBUIDORA DE ALIMENTOS SOL|30.000"}));
        QCOMPARE(loja.tabela("PAGFIC", {"DUPLICATA", "CODIGO"}), QStringList({"B-1|5", "A-1|3", "A-2|3"}));
    }

    // Bad input on the screens: the message each gets, what the screen does
    // with it, and nothing written.
    void entradaInvalida_data()
    {
        // The numbers are matched by the switch in entradaInvalida, where 0, 1 and 3 share a
        // branch and 7 to 10 fall into the default. A new row needs its number handled there as
        // well.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        // The bad character is the letter O, not a zero, here and in the other number cases.
        QTest::newRow("letters in the quantity") << 0 << "Quantidade: '1O' não é um valor de ponto flutuante válido";
        QTest::newRow("letters in the cost") << 1 << "Custo: '7,O0' não é um valor de ponto flutuante válido";
        QTest::newRow("unknown product") << 2 << kMsgProdutoNaoLocalizadoNF;
        QTest::newRow("no product") << 3 << kMsgInformeProdutoNF;
        QTest::newRow("unknown supplier") << 4 << kMsgFornecedorNaoLocalizadoNF;
        // The empty text means no message is expected: an order number with letters turns into 0
        // without a word.
        QTest::newRow("letters in the order number") << 5 << "";
        QTest::newRow("a receipt date that does not exist") << 6 << "Data: '31/11/26' não é uma data válida";
        QTest::newRow("a due date that does not exist") << 7 << "Vencimento: '30/02/27' não é uma data válida";
        QTest::newRow("letters in the amount") << 8 << "Valor: '5O' não é um valor de ponto flutuante válido";
        QTest::newRow("a title stored") << 9 << kMsgTituloCadastrado;
        QTest::newRow("a title on the list") << 10 << kMsgTituloCadastrado;
    }
    void entradaInvalida()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        loja17();
        QVERIFY(loja.sql("insert into PAGARQ (ID, DUPLICATA, VALOR) values (1, '0099', 10)"));
        // Counted after title 0099 is stored, so the comparison at the end covers what the screen
        // itself wrote.
        const QString contagem = loja.contagem();
        const QStringList produtos = loja.produtos();
        naTela([&](TFormNFEntrada *f) {
            switch (caso) {
            case 0:
            case 1:
            case 3:
                // A single value is wrong in each of the three: "1O" as quantity, "7,O0" as cost,
                // or an empty code. The null values keep the cost and price that the lookup
                // brought up.
                linha(f, caso == 3 ? "" : "1", caso == 0 ? "1O" : "10", caso == 1 ? "7,O0" : QString(), QString());
                QCOMPARE(f->ui->DBGrid1->rowCount(), 0);
                // What was typed stays for the correction.
                if (caso != 3)
                    QCOMPARE(f->ui->Edit1->text(), QString("000001"));
                // The quantity stays as typed also when the code was the missing part.
                QCOMPARE(f->ui->Edit3->text(), caso == 0 ? QString("1O") : QString("10"));
                // The cursor in the field the message names.
                QTRY_COMPARE(foco(), static_cast<QWidget *>(caso == 0 ? f->ui->Edit3 : caso == 1 ? f->ui->Edit5
                                                                                                : f->ui->Edit1));
                break;
            case 2:
                digitaCampoEnter(f->ui->Edit1, "999");
                // The focus may come back only after pending events have run, so the check retries
                // for a while instead of looking once.
                QTRY_COMPARE(foco(), f->ui->Edit1);
                QCOMPARE(f->ui->Label2->text(), QString());
                break;
            case 4:
                // Back to the supplier of the product last looked up.
                digitaCampoEnter(f->ui->Edit1, "1");
                digitaCampoEnter(f->ui->Edit6, "99");
                QTRY_COMPARE(foco(), f->ui->Edit6);
                // 99 is replaced by 5, the supplier registered for 000001, and not by the order's
                // supplier 3.
                QCOMPARE(f->ui->Edit6->text(), QString("5"));
                QCOMPARE(f->ui->DBText1->text(), QString("ATACADO LUA"));
                break;
            case 5:
                digitaCampo(f->ui->Edit8, "17A");
                f->ui->BitBtn5->click();
                QCOMPARE(f->ui->Edit8->text(), QString("0"));
                QCOMPARE(f->ui->DBGrid1->rowCount(), 0);
                // Processing with no lines and no instalments shows no message either, and the
                // counts after the switch confirm that nothing is written.
                f->ui->BitBtn3->click();
                break;
            case 6:
                // The line and the instalment are valid, so the date is the one thing left to
                // refuse; both must still be there afterwards.
                linha(f, "1", "10", "7", "9");
                // The mask takes these digits, but November has 30 days, so the refusal has to
                // come from the date check.
                digitaCampo(f->ui->MaskEdit1, "311126");
                naTPagar(f, [](TFormTPagar *t) { parcela(t, "1234/1", "100127", "50"); });
                f->ui->BitBtn3->click();
                QTRY_COMPARE(foco(), f->ui->MaskEdit1);
                QCOMPARE(f->ui->DBGrid1->rowCount(), 1);
                QCOMPARE(f->Entrada().Parcelas().size(), 1);
                break;
            default:
                naTPagar(f, [&](TFormTPagar *t) {
                    // A good instalment goes in first, so one row and a total of 50,00 afterwards
                    // show that the refused second one added nothing.
                    parcela(t, "1234/1", "100127", "50");
                    if (caso == 7)
                        parcela(t, "1234/2", "300227", "50");
                    else if (caso == 8)
                        parcela(t, "1234/2", "100227", "5O");
                    else
                        parcela(t, caso == 9 ? "0099" : "1234/1", "100227", "50");
                    // Here the cursor goes back to the title whichever field was wrong, unlike the
                    // receipt screen, where it goes to the field the message names.
                    QTRY_COMPARE(foco(), t->ui->Edit1);
                    QCOMPARE(t->ui->DBGrid1->rowCount(), 1);
                    QCOMPARE(t->ui->Label7->text(), QString("       50,00"));
                });
                break;
            }
        });
        // Compares the whole log, so an extra message fails the case as much as a missing one.
        QCOMPARE(textosMostrados(), mensagem);
        // The case without a message has an empty log, and first() may not be called on an empty
        // list.
        if (!mensagem.isEmpty())
            QCOMPARE(ui::shownLog().first().title, QString("ATENÇÃO"));
        QCOMPARE(loja.contagem(), contagem);
        QCOMPARE(loja.produtos(), produtos);
    }

    // "&Estornar" asks first; Não keeps the line; "Total Custo" follows. The
    // instalments' "Excluir" the same way.
    void estornar()
    {
        loja17();
        naTela([&](TFormNFEntrada *f) {
            linha(f, "1", "2", "3,50", "9");
            linha(f, "10", "1", "1", "9");
            // 2 x 3,50 + 1 x 1,00 = 8,00; removing the first line later leaves 1,00.
            QCOMPARE(f->ui->Label11->text(), QString("8,00"));
            // "&Estornar" works on the current row, so the row is chosen explicitly before the
            // click.
            f->ui->DBGrid1->setCurrentCell(0, 0);
            // The answer is queued before the click, because the question is open while the click
            // is still running.
            ui::queueClick("BitBtn2"); // Não
            f->ui->BitBtn4->click();
            QCOMPARE(f->ui->DBGrid1->rowCount(), 2);
            ui::queueClick("BitBtn1"); // Sim
            f->ui->BitBtn4->click();
            QCOMPARE(grade(f->ui->DBGrid1), QStringList{"000010|OLEO DE SOJA 900ML|1|1,00|9,00|9,00"});
            QCOMPARE(f->ui->Label11->text(), QString("1,00"));
            // An instalment's "Excluir" likewise, with the total.
            naTPagar(f, [](TFormTPagar *t) {
                parcela(t, "1234/1", "100127", "50");
                parcela(t, "1234/2", "100227", "47");
                t->ui->DBGrid1->setCurrentCell(0, 0);
                ui::queueClick("BitBtn1"); // Sim
                t->ui->BitBtn2->click();
                QCOMPARE(grade(t->ui->DBGrid1), QStringList{"1234/2|10/02/27|47,00"});
                QCOMPARE(t->ui->Label7->text(), QString("       47,00"));
            });
            // The deletion must reach the instalments the form holds for processing, not just the
            // table on the instalments screen.
            QCOMPARE(f->Entrada().Parcelas().size(), 1);
        });
        // Two questions for the line, first refused and then accepted, and one for the instalment.
        QCOMPARE(textosMostrados(), QString("Deseja Excluir Este Registro ? | Deseja Excluir Este Registro ? | "
                                      "Deseja Excluir Este Registro ?"));
        QCOMPARE(ui::shownLog().first().title, QString("ATENÇÃO"));
    }

    // The pickers and the registry: the supplier chosen in its picker, the
    // product in its own, the pending order in the orders list; "Cad. Produtos" opens the registry whatever the
    // operator's rights.
    void outrasTelas()
    {
        loja17();
        // With the access mask at 0, the registry opening at the end cannot be owed to a right the
        // operator holds.
        MascaraAcesso = 0;
        naTela([&](TFormNFEntrada *f) {
            ui::queueHandler([](QDialog *d) {
                auto *b = qobject_cast<TFormBuscaFor *>(d);
                QVERIFY(b);
                // Part of the name in lower case is enough to find "ATACADO LUA", and Enter takes
                // it.
                QTest::keyClicks(b->ui->Edit1, "lua");
                QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
            });
            f->ui->SpeedButton2->click();
            QCOMPARE(f->ui->Edit6->text(), QString("5"));
            QCOMPARE(f->ui->DBText1->text(), QString("ATACADO LUA"));
            QTRY_COMPARE(foco(), f->ui->Edit6);

            ui::queueHandler([](QDialog *d) {
                auto *l = qobject_cast<TFormLcPro *>(d);
                QVERIFY2(l, d->metaObject()->className());
                // The row clicked is the choice, whichever way the picker closes.
                l->ui->RadioButton3->click();
                QTest::keyClicks(l->ui->Edit1, "000011");
                QTableView *lista = l->ui->DBGrid1;
                // A table view gets its mouse events on the viewport, and visualRect gives
                // viewport coordinates, so the click is sent there and not to the view.
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                  lista->visualRect(lista->model()->index(0, 0)).center());
                QCOMPARE(l->Escolha(), QString("000011"));
                // Closed by rejecting on purpose: the code must still arrive in the receipt
                // screen's field.
                d->reject();
            });
            f->ui->SpeedButton1->click();
            QTRY_COMPARE(foco(), f->ui->Edit1);
            QCOMPARE(f->ui->Edit1->text(), QString("000011"));
            // The label shows the full name, while the grid cuts it to 30 characters.
            QCOMPARE(f->ui->Label2->text(), QString("SABAO EM PO CONCENTRADO EMBALAGEM GRANDE"));

            // "Ver Pedidos": the order highlighted when the list closes.
            ui::queueHandler([](QDialog *d) {
                QCOMPARE(QString(d->metaObject()->className()), QString("TFormVerPedComp"));
                d->reject();
            });
            f->ui->BitBtn6->click();
            // Orders 17 and 18 are both pending. Nothing is selected in the list, so 17 is the row
            // highlighted as it opens.
            QCOMPARE(f->ui->Edit8->text(), QString("17"));

            // The class name is copied while the dialog is open, so nothing has to touch the
            // dialog after the click returns.
            QString aberta;
            ui::queueHandler([&](QDialog *d) {
                aberta = d->metaObject()->className();
                d->reject();
            });
            f->ui->BitBtn8->click();
            QCOMPARE(aberta, QString("TFormProd"));
        });
        QCOMPARE(textosMostrados(), QString());
    }

    // A grid product received on the screen: "Quantidade" takes nothing,
    // "&Confirme" opens the stock movement's grid window, the line takes the
    // cells' sum and processing writes a ledger row per cell, so the cells
    // add up to the stock. Registered at cost 40,00 with "Custo Medio"
    // blank and 14 pairs in the grid, 6 received at 39,90 average 39,97.
    void gradeNaTela()
    {
        QVERIFY(loja.fornecedor(3, "CALCADOS SOL"));
        QVERIFY(loja.produtoGrade("000030", "TENIS CORRIDA", 40, 79.9, "null"));
        QString erro;
        // The opening stock is 8 in column 1, row 1 and 6 in column 2, row 1, which makes the 14
        // pairs.
        QVERIFY2(CadastroProduto(loja.c()).GravaEstoqueInicial("000030",
                                                               QVector<CelulasGrade::Quantidade>{{1, 1, 8}, {2, 1, 6}}, &erro),
                 qPrintable(erro));
        int janelas = 0;
        naTela([&](TFormNFEntrada *f) {
            digitaCampoEnter(f->ui->Edit7, "4521");
            digitaCampoEnter(f->ui->Edit1, "30");
            QCOMPARE(f->ui->Label2->text(), QString("TENIS CORRIDA"));
            QVERIFY(f->ui->Edit3->isReadOnly());
            // The keys are sent to a read-only field, and the next check sees that none of them
            // arrived.
            QTest::keyClicks(f->ui->Edit3, "6");
            QCOMPARE(f->ui->Edit3->text(), QString());
            QTest::keyClick(f->ui->Edit3, Qt::Key_Return);
            digitaCampo(f->ui->Edit5, "39,90");
            QTest::keyClick(f->ui->Edit5, Qt::Key_Return);
            QTest::keyClick(f->ui->Edit4, Qt::Key_Return);
            // Queued before Enter on "&Confirme", as the grid window opens during that key press.
            ui::queueHandler([&](QDialog *d) {
                auto *g = qobject_cast<TFormGradeMov *>(d);
                QVERIFY2(g, d->metaObject()->className());
                ++janelas;
                QCOMPARE(g->Grade()->ui->Label1->text(), QString("000030"));
                QCOMPARE(g->Grade()->ui->Label2->text(), QString("TENIS CORRIDA"));
                // The arguments are column, row and text. The first cell already has stock and the
                // second, column 3, row 2, has none, so both adding to a cell and starting one are
                // covered.
                g->Grade()->Celulas().setTexto(1, 1, "2");
                g->Grade()->Celulas().setTexto(3, 2, "4");
                g->Grade()->ui->BitBtn6->click(); // Gravar/Sair
            });
            QTest::keyClick(f->ui->BitBtn1, Qt::Key_Return);
            // The grid window must come up exactly once for the line.
            QCOMPARE(janelas, 1);
            // The quantity is the cells' sum, 2 + 4 = 6, and the amount 6 x 79,90 = 479,40.
            QCOMPARE(grade(f->ui->DBGrid1), QStringList{"000030|TENIS CORRIDA|6|39,90|79,90|479,40"});
            // Back in the code field, ready for a product without a grid.
            QTRY_COMPARE(foco(), f->ui->Edit1);
            QCOMPARE(f->ui->Edit1->text(), QString());
            // The lock on the quantity belongs to the product just entered; left on, the next
            // product without a grid could not be given a quantity.
            QVERIFY(!f->ui->Edit3->isReadOnly());
            f->ui->BitBtn3->click();
        });
        QCOMPARE(textosMostrados(), QString());
        QCOMPARE(loja.tabela("ESTFIC", {"GCOL", "GROW", "ENTRADA", "NFISCAL", "CUSTO"}, "where NFISCAL = 4521"),
                 QStringList({"1|1|2.000|4521|39.900", "3|2|4.000|4521|39.900"}));
        QVector<EstoqueCelula> celulas;
        QVERIFY(EstoquePorCelula(loja.c(), "000030", &celulas, &erro));
        QStringList porCelula;
        double soma = 0;
        for (const EstoqueCelula &c : celulas) {
            porCelula << QString("%1,%2=%3").arg(c.coluna).arg(c.linha).arg(c.saldo);
            soma += c.saldo;
        }
        // Sorted so that the comparison does not depend on the order in which the cells are
        // returned.
        porCelula.sort();
        // Cell 1,1 had 8 and received 2, cell 2,1 keeps its 6, and cell 3,2 starts with 4.
        // Together they make the product's stock of 20.
        QCOMPARE(porCelula, QStringList({"1,1=10", "2,1=6", "3,2=4"}));
        QCOMPARE(soma, 20.0);
        QCOMPARE(EstoqueProduto(loja.c(), "000030"), 20.0);
        // The blank average counts as the cost of 40: (14 x 40 + 6 x 39,90) / 20 = 799,40 / 20 =
        // 39,97.
        QCOMPARE(loja.tabela("PRODUTOS", {"MEDIO", "CUSTO", "VALOR"}), QStringList{"39.970|39.900|79.900"});
    }

    // "Venda" on the screen: left as it came up, or emptied, the product
    // keeps its price as stored, also a price another terminal raised
    // meanwhile (never 0); typed, it is written to the cent, unless another
    // terminal changed it since the line was made: then the stored one
    // stays and the screen says so.
    void precoNaTela()
    {
        QVERIFY(loja.fornecedor(3, "SOL"));
        QVERIFY(loja.produto("000001", "AGUA MINERAL 500ML", 2, 5.49, 2, 10));
        QVERIFY(loja.produto("000002", "AZEITE 500ML", 20, 27.9, 20, 10));
        QVERIFY(loja.produto("000003", "SUCO DE UVA 1L", 4, 9.9, 4, 10));
        QVERIFY(loja.produto("000004", "CAFE 500G", 9, 15, 9, 10));
        naTela([&](TFormNFEntrada *f) {
            digitaCampoEnter(f->ui->Edit7, "4521");
            // The first two lines bring no price of their own, one left as it came up and one
            // emptied; the last two have a price typed.
            linha(f, "1", "10", "3", QString());
            linha(f, "2", "1", "21", "");
            linha(f, "3", "2", "5", "10,99");
            linha(f, "4", "1", "9", "16,46");
            // The emptied price of 000002 shows as the stored 27,90 on the line, so its amount is
            // not zero.
            QCOMPARE(grade(f->ui->DBGrid1), QStringList({"000001|AGUA MINERAL 500ML|10|3,00|5,49|54,90",
                                                         "000002|AZEITE 500ML|1|21,00|27,90|27,90",
                                                         "000003|SUCO DE UVA 1L|2|5,00|10,99|21,98",
                                                         "000004|CAFE 500G|1|9,00|16,46|16,46"}));
            // +10 % at another terminal on the first and third products.
            QVERIFY(lojateste::Executa(loja.outroTerminal(),
                                       "update PRODUTOS set VALOR = VALOR * 1.1 where CODIGO in ('000001', '000003')"));
            // The other terminal's change came after the lines were made, so processing meets
            // prices that differ from those the lines started with.
            f->ui->BitBtn3->click();
            QCOMPARE(f->ui->DBGrid1->rowCount(), 0);
        });
        // 000003 alone is named: its typed price was dropped. 000001 changed too, but nobody typed
        // a price for it, so there is nothing to report.
        QCOMPARE(textosMostrados(), TextoPrecosMantidos({"000003"}));
        // 5,49 x 1,1 = 6,039 and 9,90 x 1,1 = 10,89 stay as the other terminal left them, and
        // 000004 takes its typed 16,46. The costs are written for all four, also where the price
        // was kept.
        QCOMPARE(loja.tabela("PRODUTOS", {"CODIGO", "VALOR", "CUSTO"}),
                 QStringList({"000001|6.039|3.000", "000002|27.900|21.000", "000003|10.890|5.000",
                              "000004|16.460|9.000"}));
    }

    // Order 17 imported on this screen and, meanwhile, received at another
    // terminal: "&Processar entrada" is refused with the message, writes
    // nothing and keeps the lines and instalments on the screen.
    void pedidoRecebidoNoutroTerminal()
    {
        loja17();
        naTela([&](TFormNFEntrada *a) {
            notaDoPedido17(a);
            const QStringList linhas = grade(a->ui->DBGrid1);
            TFormNFEntrada b(loja.outroTerminal(), a);
            ui::queueHandler([&](QDialog *) {
                digitaCampo(b.ui->Edit8, "17");
                b.ui->BitBtn5->click();
                QCOMPARE(b.ui->DBGrid1->rowCount(), 2);
                digitaCampoEnter(b.ui->Edit7, "1234");
                // The title differs from those on the first screen, so the later refusal is owed
                // to the order and not to a title already stored. The 27 is the order's cost, 2 x
                // 11 + 5.
                naTPagar(&b, [](TFormTPagar *t) { parcela(t, "B-1", "100127", "27"); });
                b.ui->BitBtn3->click();
                QCOMPARE(b.ui->DBGrid1->rowCount(), 0);
                b.ui->BitBtn2->click();
            });
            ui::showModal(&b);
            QCOMPARE(textosMostrados(), QString());
            // Taken between the two processings, so it holds what the second terminal wrote and
            // shows whether the refused one adds to it.
            const QString contagem = loja.contagem();
            const QStringList produtos = loja.produtos();
            // ESTFIC has the order's two lines on top of two earlier rows, and the one order left
            // is 18.
            QCOMPARE(contagem, QString("PAGARQ 1 PAGFIC 1 ESTFIC 4 COMPRAS 1 COMPPED 1"));
            a->ui->BitBtn3->click();
            QCOMPARE(textosMostrados(), kMsgPedidoProcessado);
            QCOMPARE(loja.contagem(), contagem);
            QCOMPARE(loja.produtos(), produtos);
            // The screen stays as it was, including the line of 000001 that was not part of the
            // order.
            QCOMPARE(grade(a->ui->DBGrid1), linhas);
            QCOMPARE(a->ui->Edit7->text(), QString("1234"));
            QCOMPARE(a->Entrada().Parcelas().size(), 2);
        });
        // The order's 2 + 1 units went in once.
        QCOMPARE(EstoqueProduto(loja.c(), "000010"), 6.0);
        // 000010 goes from 4 to 6 and 000011 from 0 to 1; a second receipt would have made them 8
        // and 2.
        QCOMPARE(EstoqueProduto(loja.c(), "000011"), 1.0);
    }

    // The picture of the screen with the order imported, for the docs
    // (MARVETTA_CAPTURA names the folder).
    void captura()
    {
        const QString pasta = qEnvironmentVariable("MARVETTA_CAPTURA");
        // Without a folder the test counts as skipped, not failed, so ordinary runs write no
        // picture.
        if (pasta.isEmpty())
            QSKIP("MARVETTA_CAPTURA not set");
        loja17();
        naTela([&](TFormNFEntrada *f) {
            notaDoPedido17(f);
            // The picture is taken while the screen is open. save does not create the folder, so a
            // folder that does not exist fails the test.
            QVERIFY(f->grab().save(QDir(pasta).filePath("nfentrada.png")));
        });
    }
};

// The .moc file is included after the class because a Q_OBJECT class declared in a .cpp file needs
// its generated code in the same file.
MARVETTA_REGISTER_TEST(TestNFEntrada)
#include "tst_nfentrada.moc"
