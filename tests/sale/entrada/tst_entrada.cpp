/*
 * Two Qt Test classes check how a typed entry becomes an item of a sale, and how the grid, kit and
 * seller pickers hand back a choice. Each class keeps one BaseVenda that builds the shop's
 * database once and is prepared and closed around each test. Answers to dialogs are queued before
 * the call that opens them, because the test gets control back only when that call returns. The
 * parser changes the item fields in place and returns where the cursor goes; the tests compare
 * both, along with the messages shown. Most picker tests send keys and clicks to the window
 * directly and read the choice after it closes.
 */
#include "tests/sale/apoio/BaseVenda.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/PerguntasEntradaTela.h"
#include "sale/entrada/UnitBuscaVendedor.h"
#include "sale/modelo/CadastrosVenda.h"
#include "sale/entrada/UnitGradeVen.h"
#include "sale/entrada/UnitLcKit.h"
#include "ui_UnitBuscaVendedor.h"
#include "ui_UnitGradeVen.h"
#include "ui_UnitLcKit.h"

#include <QTableWidget>

// The enums travel through QVariant in the test tables, so addColumn and QFETCH need them declared
// as metatypes. The macro has to stand at global scope, before the first use in a data function.
Q_DECLARE_METATYPE(DestinoEntrada)
Q_DECLARE_METATYPE(BuscaNome)

namespace {

// A double click on a cell, as the mouse makes it (a first click selects).
void duploClique(QTableWidget *grade, int linha, int coluna)
{
    // visualRect answers in the coordinates of the viewport, which is why the events go to
    // viewport() and not to the table itself. The model index takes the row first, then the
    // column.
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, coluna)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

// Answers the dialogs an entry opens, in order: "assina:USER" (or
// "assina:-"), "ok" (a notice), "sim" / "nao" (a question), "celula:C,R"
// (double click on a grid cell; "celula:-" closes the grid without one).
void responde(const QStringList &respostas)
{
    // The list order must be the order in which the dialogs open. A text that fits none of the
    // forms queues nothing, so a misspelt answer leaves its dialog without one.
    for (const QString &r : respostas) {
        if (r.startsWith("assina:")) {
            // Both prefixes, "assina:" and "celula:", are 7 characters long, so mid(7) leaves just
            // the argument: "assina:MASTER" gives "MASTER".
            BaseVenda::assinatura(r.mid(7));
        } else if (r == "ok" || r == "sim") {
            ui::queueClick("BitBtn1");
        } else if (r == "nao") {
            ui::queueClick("BitBtn2");
        } else if (r.startsWith("celula:")) {
            const QString celula = r.mid(7);
            // The handler runs after this function has returned, so it copies the cell text; a
            // reference to the local string would dangle by then. The QVERIFY inside leaves only
            // the lambda, not the test.
            ui::queueHandler([celula](QDialog *d) {
                auto *g = qobject_cast<TFormGradeVen *>(d);
                QVERIFY(g);
                if (celula == "-")
                    return;
                // The answer gives the column first and the row second, while duploClique takes
                // them the other way round. "celula:2,1" becomes a double click on row 1, column
                // 2, which on product 000019 is size M in BRANCA.
                const int c = celula.section(',', 0, 0).toInt();
                const int l = celula.section(',', 1, 1).toInt();
                duploClique(g->ui->StringGrid1, l, c);
            });
        }
    }
}

} // namespace

// The code field's parser over every form of entry, on the demo shop's
// database, with the dialogs it opens answered as a cashier would.
class TestEntradaCodigo : public QObject {
    Q_OBJECT
    BaseVenda v;

private slots:
    // criaModelo returns a text that must be empty. QCOMPARE is used instead of a plain check so
    // that a text that does come back is printed in the failure.
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // a row that changes the company settings or inserts records gets its own prepara and encerra.
    void init() { v.prepara(); }
    void cleanup()
    {
        // The handler registered in specialEntries holds references to that function's locals. It
        // has to be replaced before another test can call it, and cleanup does so even when a
        // failed check left the test early.
        RegistraFaturaPedido({});
        v.encerra();
    }


    void entrada_data()
    {
        // The columns up to respostas are the input of a row, those from codigo on are what is
        // expected afterwards. Each row must stream its values in this order and with these exact
        // types, since QFETCH reads them back by name and type.
        QTest::addColumn<QString>("entrada");
        // The price table to sell from: for product 000123 the values 0, 1 and 2 give 10,00, 9,00
        // and 8,00.
        QTest::addColumn<int>("tabela");
        QTest::addColumn<bool>("automatica");
        QTest::addColumn<QString>("balanca"); // "": as the demo shop (scale labels off); else "USAR;CONFIG"
        QTest::addColumn<QStringList>("respostas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<DestinoEntrada>("destino");
        QTest::addColumn<bool>("adiciona");
        QTest::addColumn<QStringList>("mensagens");

        using D = DestinoEntrada;
        const QStringList nada;
        // The trailing blank matters, because descriptions are compared exactly. An entry by code
        // is expected to leave it there, while the scale label rows expect the same name without
        // it.
        const QString teste = "PRODUTO TESTE ";
        const QStringList naoAchou{kMsgProdutoNaoLocalizado};
        // Product codes and barcodes.
        QTest::newRow("code in table B") << "123" << 1 << false << "" << nada << "000123" << "1" << "9,00" << teste
                                         << D::Quantidade << false << nada;
        QTest::newRow("automatic sale adds at once") << "123" << 0 << true << "" << nada << "000123" << "1" << "10,00"
                                                     << teste << D::Quantidade << true << nada;
        // What stands before the asterisk becomes the quantity and the rest is read as the code:
        // "4*123" gives quantity 4 and code 000123, at 8,00 from table 2.
        QTest::newRow("quantity first") << "4*123" << 2 << false << "" << nada << "000123" << "4" << "8,00" << teste
                                        << D::Quantidade << false << nada;
        QTest::newRow("decimal quantity first") << "2,5*123" << 0 << false << "" << nada << "000123" << "2,5"
                                                << "10,00" << teste << D::Quantidade << false << nada;
        QTest::newRow("barcode") << "7891000000123" << 0 << false << "" << nada << "000123" << "1" << "10,00" << teste
                                 << D::Quantidade << false << nada;
        // A registered barcode must win over the label reading. Taken as a label of layout 2, this
        // number would name product 000000 with a value of 00001; it is expected to find product
        // 000124 instead.
        QTest::newRow("registered barcode beginning with 2, labels on")
            << "2000000000017" << 0 << false << "S;2" << nada << "000124" << "1" << "4,00" << "PRODUTO COM CODIGO 2 "
            << D::Quantidade << false << nada;
        QTest::newRow("14 characters") << "00000000000123" << 0 << false << "" << nada << "000123" << "1" << "10,00"
                                       << teste << D::Quantidade << false << nada;
        // One character more than the row above. The refusal clears the code, keeps the quantity
        // and sends the cursor back to the code field, with no product read.
        QTest::newRow("15 characters: refused, said") << "000000000000123" << 0 << false << "" << QStringList{"ok"}
                                                      << "" << "1" << "" << "" << D::Codigo << false
                                                      << QStringList{MensagemCodigoLongo("000000000000123")};
        // 2147483647 is the highest value of a signed 32-bit integer. Together with the next row,
        // one higher, it pins that a long code is neither cut nor wrapped on its way through the
        // parser.
        QTest::newRow("largest 32-bit code") << "2147483647" << 0 << false << "" << nada << "2147483647" << "1"
                                             << "1,00" << "CODIGO NO LIMITE " << D::Quantidade << false << nada;
        QTest::newRow("code past 32 bits, as typed") << "2147483648" << 0 << false << "" << nada << "2147483648" << "1"
                                                     << "2,00" << "CODIGO ALEM DO LIMITE " << D::Quantidade << false
                                                     << nada;
        QTest::newRow("smallest 32-bit code, unknown")
            << "-2147483648" << 0 << false << "" << QStringList{"nao"} << "-2147483648" << "1" << "" << ""
            << D::Codigo << false << naoAchou;
        // The quote must end in the ordinary not-found question. An error from the database would
        // show up as a different message list.
        QTest::newRow("a quote in the code") << "12'3" << 0 << false << "" << QStringList{"nao"} << "12'3" << "1" << ""
                                             << "" << D::Codigo << false << naoAchou;
        // The same unknown code is answered with yes here and with no in the next row. The fields
        // end up alike, and only the destination tells the two apart: NaoCadastrado against
        // Codigo.
        QTest::newRow("unknown, sold all the same") << "999999" << 0 << false << "" << QStringList{"sim"} << "999999"
                                                    << "1" << "" << "" << D::NaoCadastrado << false << naoAchou;
        QTest::newRow("unknown") << "999999" << 0 << false << "" << QStringList{"nao"} << "999999" << "1" << "" << ""
                                 << D::Codigo << false << naoAchou;
        QTest::newRow("a name is no code") << "ARROZ" << 0 << false << "" << QStringList{"nao"} << "ARROZ" << "1" << ""
                                           << "" << D::Codigo << false << naoAchou;
        // The quantity typed stays while the code is cleared, and no dialog opens. A plain "0"
        // behaves differently: it opens the product picker, as specialEntries checks.
        QTest::newRow("2*0: nothing") << "2*0" << 0 << false << "" << nada << "" << "2" << "" << "" << D::Codigo
                                      << false << nada;
        // The notice does not stop the entry: the price field gets "0" and the cursor still moves
        // on to the quantity.
        QTest::newRow("no price registered") << "000125" << 0 << false << "" << QStringList{"ok"} << "000125" << "1"
                                             << "0" << "PRODUTO SEM PRECO " << D::Quantidade << false
                                             << QStringList{kMsgFaltaValor};
        QTest::newRow("sold by weight: never at once") << "000011" << 0 << true << "" << nada << "000011" << "1"
                                                       << "16,90" << "PÃO FRANCÊS KG " << D::Quantidade << false << nada;
        // The chosen cell adds its two titles to the product name: column 2 is M and row 1 is
        // BRANCA. Without a cell, in the next row, the name stays bare but the price is filled all
        // the same.
        QTest::newRow("grid product, cell chosen")
            << "000019" << 0 << false << "" << QStringList{"celula:2,1"} << "000019" << "1" << "30,00"
            << "CAMISETA BÁSICA ALGODÃO M BRANCA" << D::Quantidade << false << nada;
        QTest::newRow("grid product, no cell") << "000019" << 0 << false << "" << QStringList{"celula:-"} << "000019"
                                               << "1" << "30,00" << "CAMISETA BÁSICA ALGODÃO " << D::Quantidade
                                               << false << nada;
        // Returns.
        QTest::newRow("return, signed") << "DEV#000123" << 0 << false << "" << QStringList{"assina:MASTER"}
                                        << "DEV#000123" << "1" << "10,00" << teste << D::Fica << false << nada;
        // The field keeps the short code as typed, unlike a plain 123, which becomes 000123. The
        // price of 9,00 shows that a return follows the chosen price table too.
        QTest::newRow("return of a short code") << "DEV#123" << 1 << false << "" << QStringList{"assina:MASTER"}
                                                << "DEV#123" << "1" << "9,00" << teste << D::Fica << false << nada;
        QTest::newRow("return of two") << "2*DEV#000123" << 0 << false << "" << QStringList{"assina:MASTER"}
                                       << "DEV#000123" << "2" << "10,00" << teste << D::Fica << false << nada;
        // The signature is asked before the product is looked up, so a refusal leaves price and
        // description empty. Two answers are queued because the signature dialog is followed by a
        // notice.
        QTest::newRow("return, signer no supervisor")
            << "DEV#000123" << 0 << false << "" << QStringList{"assina:CAIXA", "ok"} << "DEV#000123" << "1" << "" << ""
            << D::Codigo << false << QStringList{kMsgNaoAutorizadoDevolucao};
        QTest::newRow("return, signature cancelled")
            << "DEV#000123" << 0 << false << "" << QStringList{"assina:-", "ok"} << "DEV#000123" << "1" << "" << ""
            << D::Codigo << false << QStringList{kMsgNaoAutorizadoDevolucao};
        QTest::newRow("return of an unknown product")
            << "DEV#999999" << 0 << false << "" << QStringList{"assina:MASTER", "nao"} << "DEV#999999" << "1" << ""
            << "" << D::Codigo << false << naoAchou;
        // Service orders.
        QTest::newRow("service order") << "\\1" << 0 << false << "" << nada << "\\1" << "1" << "" << "" << D::Fica
                                       << true << nada;
        // The C++ literal stands for a single backslash followed by 0001. The field keeps the
        // zeros, and the entry is to be added although price and description stay empty.
        QTest::newRow("service order with leading zeros")
            << "\\0001" << 0 << false << "" << nada << "\\0001" << "1" << "" << "" << D::Fica << true << nada;
        // An order that is not found clears the code field, whereas an unknown product or kit
        // leaves what was typed in place.
        QTest::newRow("service order that does not exist")
            << "\\99" << 0 << false << "" << QStringList{"ok"} << "" << "1" << "" << "" << D::Codigo << false
            << QStringList{kMsgOrdemNaoLocalizada};
        QTest::newRow("service order in letters")
            << "\\ABC" << 0 << false << "" << QStringList{"ok"} << "" << "1" << "" << "" << D::Codigo << false
            << QStringList{kMsgOrdemNaoLocalizada};
        // Kits.
        QTest::newRow("kit") << "/CAFE01" << 0 << false << "" << nada << "/CAFE01" << "1" << "21,90"
                             << "KIT CAFÉ DA MANHÃ " << D::Quantidade << false << nada;
        QTest::newRow("unknown kit") << "/NADA" << 0 << false << "" << QStringList{"nao"} << "/NADA" << "1" << "" << ""
                                     << D::Codigo << false << naoAchou;
        // Scale labels: 2, the product code, the value at 8-12, a check digit.
        const QString queijo = "QUEIJO MINAS KG";
        // Characters 2-7 give the code 001230 and characters 8-12 give 04560, read as a price of
        // 45,60. Divided by the 9,12 per kilo that makes 5,000, right-aligned in 8 characters.
        QTest::newRow("label, layout 2: price, 6-digit code")
            << "2001230045607" << 0 << false << "S;2" << nada << "001230" << "   5,000" << "9,12" << queijo << D::Fica
            << true << nada;
        // The same digits 04560 are now grams, so the quantity is 4,560 kg with no division by the
        // price.
        QTest::newRow("label, layout 5: weight, 6-digit code")
            << "2001230045607" << 0 << false << "S;5" << nada << "001230" << "   4,560" << "9,12" << queijo << D::Fica
            << true << nada;
        // With a 5-digit code only characters 2-6 count: 00123 is filled up to 000123. The price
        // of 45,60 divided by 10,00 gives 4,560, the same figure that layout 4 reads directly as a
        // weight.
        QTest::newRow("label, layout 1: price, 5-digit code")
            << "2001230045607" << 0 << false << "S;1" << nada << "000123" << "   4,560" << "10,00" << "PRODUTO TESTE"
            << D::Fica << true << nada;
        QTest::newRow("label, layout 4: weight, 5-digit code")
            << "2001230045607" << 0 << false << "S;4" << nada << "000123" << "   4,560" << "10,00" << "PRODUTO TESTE"
            << D::Fica << true << nada;
        // The 4-digit code 0012 becomes 000012. 45,60 divided by 39,90 is 1,1428..., rounded to
        // three decimals as 1,143.
        QTest::newRow("label, layout 0: price, 4-digit code")
            << "2001230045607" << 0 << false << "S;0" << nada << "000012" << "   1,143" << "39,90" << "PÃO DE QUEIJO KG"
            << D::Fica << true << nada;
        QTest::newRow("label, layout 3: weight, 4-digit code")
            << "2001230045607" << 0 << false << "S;3" << nada << "000012" << "   4,560" << "39,90" << "PÃO DE QUEIJO KG"
            << D::Fica << true << nada;
        QTest::newRow("label, layout 6: weight, 6-digit code")
            << "2001230045607" << 0 << false << "S;6" << nada << "001230" << "   4,560" << "9,12" << queijo << D::Fica
            << true << nada;
        // As text, "12" sorts between "1" and "2", so the label is read as a price with a 6-digit
        // code: 45,60 / 9,12 = 5,000. As a number, 12 would lie beyond the weight layouts 3 to 6.
        QTest::newRow("label, layout 12 compares as text: price")
            << "2001230045607" << 0 << false << "S;12" << nada << "001230" << "   5,000" << "9,12" << queijo << D::Fica
            << true << nada;
        QTest::newRow("label, no layout stored: as 0")
            << "2001230045607" << 0 << false << "S;null" << nada << "000012" << "   1,143" << "39,90"
            << "PÃO DE QUEIJO KG" << D::Fica << true << nada;
        // The row asks for table 1, where this product costs 9,00, and still expects 10,00. The
        // quantity is worked out from that same price: 45,60 / 10,00 = 4,560.
        QTest::newRow("label, table B chosen: still table A")
            << "2001230045607" << 1 << false << "S;1" << nada << "000123" << "   4,560" << "10,00" << "PRODUTO TESTE"
            << D::Fica << true << nada;
        // Only the last digit differs from the label used above, 0 instead of 7, and the result
        // must be the same as for layout 2.
        QTest::newRow("label with a wrong check digit: not read")
            << "2001230045600" << 0 << false << "S;2" << nada << "001230" << "   5,000" << "9,12" << queijo << D::Fica
            << true << nada;
        QTest::newRow("label, scale setting empty: labels on")
            << "2001230045607" << 0 << false << "null;2" << nada << "001230" << "   5,000" << "9,12" << queijo
            << D::Fica << true << nada;
        // The weight comes straight from the label, 01234 as 1,234, so it stands even without a
        // price. The cursor goes to the price field and nothing is added yet.
        QTest::newRow("weight label of a product without price: to the price")
            << "2001240012345" << 0 << false << "S;5" << nada << "001240" << "   1,234" << "0,00" << "MORTADELA KG"
            << D::Preco << false << nada;
        // Here the weight would be the label's 12,34 divided by the price, and the price is zero.
        // The quantity therefore stays at 1 and the notice is shown.
        QTest::newRow("price label of a product without price")
            << "2001240012345" << 0 << false << "S;2" << QStringList{"ok"} << "001240" << "1" << "0,00"
            << "MORTADELA KG" << D::Preco << false << QStringList{kMsgFaltaValor};
        // The field ends with the code cut out of the label, 999990, not with the 13 digits read.
        // With labels off, in the next row, the whole number is looked up and stays in the field.
        QTest::newRow("label of an unknown product") << "2999990012345" << 0 << false << "S;2" << QStringList{"nao"}
                                                     << "999990" << "1" << "" << "" << D::Codigo << false << naoAchou;
        QTest::newRow("label with scale labels off") << "2001230045607" << 0 << false << "N;2" << QStringList{"nao"}
                                                     << "2001230045607" << "1" << "" << "" << D::Codigo << false
                                                     << naoAchou;
        QTest::newRow("13-character code of a product with its own labels")
            << "2123400567891" << 0 << false << "N;2" << nada << "2123400567891" << "1" << "6,00"
            << "PRODUTO ETIQUETADO " << D::Quantidade << false << nada;
    }
    void entrada()
    {
        QFETCH(QString, entrada);
        QFETCH(int, tabela);
        QFETCH(bool, automatica);
        QFETCH(QString, balanca);
        QFETCH(QStringList, respostas);
        QFETCH(QString, codigo);
        QFETCH(QString, quantidade);
        QFETCH(QString, preco);
        QFETCH(QString, descricao);
        QFETCH(DestinoEntrada, destino);
        QFETCH(bool, adiciona);
        QFETCH(QStringList, mensagens);
        // An empty column leaves the settings as prepara made them. The word "null" in either half
        // stands for a null QString, so that a setting without a value can be told from a row that
        // sets nothing.
        if (!balanca.isEmpty()) {
            const QString usar = balanca.section(';', 0, 0);
            v.empresa(usar == "null" ? QString() : usar, balanca.section(';', 1, 1) == "null" ? QString()
                                                                                             : balanca.section(';', 1, 1));
        }
        responde(respostas);
        ProdutoEntrada produto(v.logon->Conecta);
        PerguntasEntradaTela perguntas(v.logon->Conecta);
        // The query v.nomes is the one PesquisaNome fills, so the parser can see a list of names
        // on offer. The other two objects are declared first and so outlive the parser.
        EntradaCodigo e(produto, *v.nomes, perguntas);
        // The quantity goes in as "1", which is why rows without a quantity of their own expect
        // "1" back, even when the entry fails.
        CamposItem c{entrada, "1", "", ""};
        OpcoesEntrada o;
        // A caixa of 1 stands for an open cash register; specialEntries sets 0 to have it closed.
        o.caixa = 1;
        o.tabela = tabela;
        o.vendaAutomatica = automatica;
        const ResultadoEntrada r = e.Interpreta(c, o);
        QCOMPARE(c.codigo, codigo);
        QCOMPARE(c.quantidade, quantidade);
        QCOMPARE(c.preco, preco);
        QCOMPARE(c.descricao, descricao);
        QCOMPARE(r.destino, destino);
        QCOMPARE(r.adiciona, adiciona);
        // The whole list is compared, so a message too many fails the row just as a missing one
        // does.
        QCOMPARE(BaseVenda::mensagens(), mensagens);
        // A product the entry names is the product of the entry.
        if (!c.codigo.isEmpty() && !preco.isEmpty() && !c.codigo.startsWith("/")) {
            // Kits and rows without an expected price are skipped, since they name no product.
            // Only the first 15 characters are compared because a grid entry adds size and colour:
            // both sides of the shirt reduce to "CAMISETA BÁSICA".
            QVERIFY(produto.Lido());
            QCOMPARE(produto.Lido()->nome.left(15).trimmed(), descricao.left(15).trimmed());
        }
        // Nothing typed reached the database as SQL.
        QCOMPARE(lojateste::Valor(v.logon->Conecta, "select count(*) as N from PRODUTOS").toInt(), 30);
    }

    // The short code 19 finds product 000019, and cell "3,2" is column 3 (G) and row 2 (PRETA).
    // The parser is then reused on purpose, to show that a cell does not carry over to the next
    // product.
    void gridCellIsKept()
    {
        responde({"celula:3,2"});
        ProdutoEntrada produto(v.logon->Conecta);
        PerguntasEntradaTela perguntas(v.logon->Conecta);
        EntradaCodigo e(produto, *v.nomes, perguntas);
        CamposItem c{"19", "1", "", ""};
        OpcoesEntrada o;
        o.caixa = 1;
        e.Interpreta(c, o);
        QCOMPARE(c.descricao, QString("CAMISETA BÁSICA ALGODÃO G PRETA"));
        QVERIFY(e.Celula());
        QCOMPARE(e.Celula()->gcol, 3);
        QCOMPARE(e.Celula()->grow, 2);
        QCOMPARE(e.Celula()->estoque, 2.0);
        // The next entry starts without a cell.
        c = {"123", "1", "", ""};
        e.Interpreta(c, o);
        QVERIFY(!e.Celula());
    }

    void specialEntries_data()
    {
        // Rows carry only the name of a case; specialEntries branches on that text for the setup
        // and again for the expectations, so a new name needs a place in both chains.
        QTest::addColumn<QString>("caso");
        QTest::newRow("quote handed to the billing") << "pedido";
        QTest::newRow("quote without billing") << "sem pedido";
        QTest::newRow("product picker") << "seletor";
        QTest::newRow("product picker not there") << "sem seletor";
        QTest::newRow("product picker cancelled") << "seletor cancelado";
        QTest::newRow("cash closed") << "caixa fechado";
        QTest::newRow("cash closed, field left empty") << "caixa fechado vazio";
        QTest::newRow("name list on offer") << "lista";
    }
    void specialEntries()
    {
        QFETCH(QString, caso);
        QStringList pedidos;
        QString entrada = "*45";
        OpcoesEntrada o;
        o.caixa = 1;
        QStringList esperadas;
        // Only this case registers a billing handler. Its answer must pass through Interpreta
        // untouched: the cleared code and the Codigo destination checked below both come from it.
        // Without a handler, the entry stays in the field and the destination is Fica.
        if (caso == "pedido")
            RegistraFaturaPedido([&](CamposItem &campos) {
                pedidos << campos.codigo;
                campos.codigo.clear();
                return DestinoEntrada::Codigo;
            });
        if (caso.startsWith("seletor") || caso == "sem seletor") {
            entrada = "0";
            if (caso != "sem seletor")
                RegistraTela("TFormLcPro", AbreTelaEmFn([caso](const QString &inicial) {
                    // QCOMPARE contains a plain return, which does not compile in a function that
                    // returns a QString. The inner lambda, called on the spot, gives it a void
                    // function to leave.
                    [&] { QCOMPARE(inicial, QString()); }();
                    return caso == "seletor" ? QString("000123") : QString();
                }));
        }
        // With the cash closed a typed code brings the notice, but a field holding only blanks
        // does not. An answer is therefore queued only for the first case, and the two blanks stay
        // in the field.
        if (caso.startsWith("caixa fechado")) {
            o.caixa = 0;
            entrada = caso.endsWith("vazio") ? "  " : "123";
            if (!caso.endsWith("vazio")) {
                ui::queueClick("BitBtn1");
                esperadas << kMsgCaixaFechado;
            }
        }
        if (caso == "lista") {
            entrada = "ARROZ";
            // The search must run before the parser does. With its list open, ARROZ leads to the
            // name list; without it, the same word ends in the not-found question, as the table of
            // entrada expects.
            QCOMPARE(PesquisaNome(*v.nomes, "ARR"), BuscaNome::Lista);
        }
        ProdutoEntrada produto(v.logon->Conecta);
        PerguntasEntradaTela perguntas(v.logon->Conecta);
        EntradaCodigo e(produto, *v.nomes, perguntas);
        CamposItem c{entrada, "1", "", ""};
        const ResultadoEntrada r = e.Interpreta(c, o);
        QCOMPARE(BaseVenda::mensagens(), esperadas);
        QVERIFY(!r.adiciona);
        if (caso == "pedido") {
            // What the billing leaves in the fields and where it sends the cursor.
            QCOMPARE(pedidos, QStringList{"*45"});
            QCOMPARE(c.codigo, QString());
            QCOMPARE(r.destino, DestinoEntrada::Codigo);
        } else if (caso == "seletor") {
            // Back in the code field with the product, to be confirmed with Enter.
            QCOMPARE(c.codigo, QString("000123"));
            QCOMPARE(c.preco, QString("10,00"));
            QCOMPARE(c.descricao, QString("PRODUTO TESTE"));
            QCOMPARE(r.destino, DestinoEntrada::Codigo);
        } else if (caso.startsWith("seletor") || caso == "sem seletor") {
            // The plain "seletor" case was taken by the branch above, so this one handles the
            // cancelled picker and the absent one: both leave an empty code field and the cursor
            // where it is.
            QCOMPARE(c.codigo, QString());
            QCOMPARE(r.destino, DestinoEntrada::Fica);
        } else if (caso == "lista") {
            QCOMPARE(r.destino, DestinoEntrada::ListaNomes);
            QCOMPARE(c.codigo, entrada);
        } else {
            QCOMPARE(c.codigo, entrada);
            QCOMPARE(r.destino, DestinoEntrada::Fica);
        }
    }

    void nameSearch_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<BuscaNome>("busca");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("two characters: nothing") << "AR" << BuscaNome::Nenhuma << QStringList();
        QTest::newRow("part of names") << "ARR" << BuscaNome::Lista << QStringList{"000002", "000006"};
        QTest::newRow("anywhere in the name") << "QUEIJO" << BuscaNome::Lista << QStringList{"000012", "001230"};
        QTest::newRow("a code: no list") << "123" << BuscaNome::CodigoConhecido << QStringList();
        QTest::newRow("a barcode: no list") << "7891000000123" << BuscaNome::CodigoConhecido << QStringList();
        // No product has 500 as its code, so the number is searched for in the names like any
        // other text.
        QTest::newRow("a number that is no code: names") << "500" << BuscaNome::Lista
                                                         << QStringList{"000004", "000006", "000008", "000015"};
        QTest::newRow("no such name") << "XYZW" << BuscaNome::SemResultado << QStringList();
        QTest::newRow("a quote") << "D'A" << BuscaNome::SemResultado << QStringList();
    }
    void nameSearch()
    {
        QFETCH(QString, texto);
        QFETCH(BuscaNome, busca);
        QFETCH(QStringList, codigos);
        QCOMPARE(PesquisaNome(*v.nomes, texto), busca);
        QStringList achados;
        db::Query &n = *v.nomes;
        // The query is walked only when a list is reported. For the other results achados stays
        // empty and is compared with an empty list.
        if (busca == BuscaNome::Lista)
            for (n.First(); !n.Eof(); n.Next())
                achados << n.FieldByName("CODIGO").AsString();
        // Sorting takes the order of the list out of the comparison, so the expected codes are
        // written in ascending order.
        achados.sort();
        QCOMPARE(achados, codigos);
        // A known code leaves no list behind from earlier typing.
        if (busca == BuscaNome::CodigoConhecido)
            QVERIFY(!n.Active());
    }
};

// The kit, grid-cell and seller pickers.
class TestSeletores : public QObject {
    Q_OBJECT
    BaseVenda v;

    // Leaves v.produtos open on the given product, whose fields the grid tests then read. The
    // query is shared, so it is closed and its text cleared first. A failed QVERIFY leaves only
    // this helper, not the test that called it.
    void apontaProduto(const QString &codigo)
    {
        db::Query &p = *v.produtos;
        p.Close();
        p.SQL().Clear();
        p.SQL().Add("Select * from Produtos where codigo = '" + codigo + "'");
        QVERIFY(p.Open());
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init() { v.prepara(); }
    void cleanup() { v.encerra(); }

    void gridTitles_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QStringList>("titulos");
        // The number before the first @ is the count, and each item ends with @. Three items under
        // a count of 4 are filled up with an empty title, so the list always has as many entries
        // as the count says.
        QTest::newRow("count 4: three titles and an empty one") << "4@P@M@G@" << 4 << QStringList{"P", "M", "G", ""};
        // Only the blank in front of an item is dropped; the one behind it stays, as in "AZUL ".
        QTest::newRow("blanks around items") << "3@ AZUL @PRETO@" << 3 << QStringList{"AZUL ", "PRETO", ""};
        QTest::newRow("no list") << "" << 0 << QStringList();
        QTest::newRow("@ first") << "@P@M@" << 0 << QStringList();
        QTest::newRow("count not a number") << "X@P@" << 0 << QStringList();
    }
    void gridTitles()
    {
        QFETCH(QString, lista);
        QFETCH(int, quantidade);
        QFETCH(QStringList, titulos);
        const TitulosGrade t = LeTitulosGrade(lista);
        QCOMPARE(t.quantidade, quantidade);
        QCOMPARE(t.titulos, titulos);
    }

    void gridPicker()
    {
        // Cell (2, 1): entries 8, exits 2 and 3; cell (3, 2) moves back to 0.
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, GCOL, GROW, DATA, SAIDA) values ('000019', 2, 1, '2025-03-05', 2)"));
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, GCOL, GROW, DATA, SAIDA) values ('000019', 2, 1, '2025-03-06', 3)"));
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, GCOL, GROW, DATA, SAIDA) values ('000019', 3, 2, '2025-03-06', 2)"));
        apontaProduto("000019");
        db::Query &p = *v.produtos;
        TFormGradeVen g(v.logon->Conecta, {p.FieldByName("CODIGO").AsString(), p.FieldByName("NOME").AsString(),
                                           p.FieldByName("GRADECOL").AsString(), p.FieldByName("GRADEROW").AsString()});
        QCOMPARE(g.ui->Label1->text(), QString("000019"));
        QCOMPARE(g.ui->Label2->text(), QString("CAMISETA BÁSICA ALGODÃO"));
        QCOMPARE(g.windowTitle(), QString("Consulta Grade Estoque"));
        g.setCodigo("000019");
        g.show();
        QTableWidget *t = g.ui->StringGrid1;
        QCOMPARE(t->columnCount(), 4);
        QCOMPARE(t->rowCount(), 3);
        // Takes the column first, like the cell numbers of the shop, and swaps them for item(),
        // which wants the row first. A cell without an item reads as empty text.
        auto celula = [t](int c, int l) { return t->item(l, c) ? t->item(l, c)->text() : QString(); };
        QCOMPARE(QStringList({celula(1, 0), celula(2, 0), celula(3, 0)}), QStringList({"P", "M", "G"}));
        QCOMPARE(QStringList({celula(0, 1), celula(0, 2)}), QStringList({"BRANCA", "PRETA"}));
        QCOMPARE(celula(1, 1), QString("5"));
        // Entries of 8 less exits of 2 and 3 leave 3. Cell (3, 2) held 2, as gridCellIsKept shows,
        // and the exit of 2 brings it to "0", which is shown as a figure and not left blank.
        QCOMPARE(celula(2, 1), QString("3"));
        QCOMPARE(celula(3, 2), QString("0"));
        QCOMPARE(celula(0, 0), QString());
        // A title is no cell.
        t->setCurrentCell(1, 0);
        // Row 1, column 0 holds the title BRANCA. A double click there must neither close the
        // window nor set a choice.
        g.StringGrid1DblClick();
        QVERIFY(g.isVisible());
        QVERIFY(!g.Escolha());
        t->setCurrentCell(1, 2);
        duploClique(t, 1, 2);
        QVERIFY(!g.isVisible());
        QVERIFY(g.Escolha());
        QCOMPARE(g.Escolha()->gcol, 2);
        QCOMPARE(g.Escolha()->grow, 1);
        QCOMPARE(g.Escolha()->estoque, 3.0);
    }

    void gridPickerOfAPlainProduct()
    {
        apontaProduto("000001");
        db::Query &p = *v.produtos;
        TFormGradeVen g(v.logon->Conecta, {p.FieldByName("CODIGO").AsString(), p.FieldByName("NOME").AsString(),
                                           p.FieldByName("GRADECOL").AsString(), p.FieldByName("GRADEROW").AsString()});
        g.setCodigo("000001");
        g.show();
        // A product without title lists gives a table with no rows or columns, and a double click
        // on it leaves the window open.
        QCOMPARE(g.ui->StringGrid1->columnCount(), 0);
        QCOMPARE(g.ui->StringGrid1->rowCount(), 0);
        g.StringGrid1DblClick();
        QVERIFY(g.isVisible());
    }

    void kitPicker()
    {
        // With the shop's own CAFE01 the kits in code order are AAA01, CAFE01 and CAN01, on rows
        // 0, 1 and 2. The row number and the Up key below rely on that order.
        QVERIFY(v.principal("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (2, 'AAA01', 'CESTA BASICA', 99.9)"));
        QVERIFY(v.principal("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (3, 'CAN01', 'CANECA E CAFE', 35)"));
        {
            // Closed at once: the first kit in code order.
            TFormLcKit k(v.logon->Conecta);
            QCOMPARE(k.windowTitle(), QString("Localiza Produto pela Composição"));
            QVERIFY(k.windowState() & Qt::WindowMaximized);
            QCOMPARE(k.ui->Label7->text(), QString("AAA01 - CESTA BASICA"));
            k.show();
            k.close();
            QCOMPARE(k.Escolha(), QString("AAA01"));
        }
        TFormLcKit k(v.logon->Conecta);
        k.show();
        QTest::keyClicks(k.ui->Edit1, "ca");
        QCOMPARE(k.ui->Edit1->text(), QString("CA"));
        // The search goes by name: CANECA E CAFE begins with CA. By code, CAFE01 would have
        // matched first.
        QCOMPARE(k.Kits().FieldByName("CODIGO").AsString(), QString("CAN01"));
        // Letters that match nothing leave it where it was.
        QTest::keyClicks(k.ui->Edit1, "X");
        QCOMPARE(k.Kits().FieldByName("CODIGO").AsString(), QString("CAN01"));
        QCOMPARE(k.ui->DBGrid1->currentIndex().row(), 2);
        QTest::keyClick(k.ui->Edit1, Qt::Key_Return);
        // hasFocus needs the window to be active, which a test run cannot count on. focusWidget
        // tells which child would have the focus, so either answer will do.
        QVERIFY(k.ui->DBGrid1->hasFocus() || k.focusWidget() == k.ui->DBGrid1);
        QTest::keyClick(k.ui->DBGrid1, Qt::Key_Up);
        QCOMPARE(k.ui->Label7->text(), QString("CAFE01 - KIT CAFÉ DA MANHÃ"));
        QTest::keyClick(k.ui->DBGrid1, Qt::Key_Return);
        QVERIFY(!k.isVisible());
        QCOMPARE(k.Escolha(), QString("CAFE01"));
        // The query must stay open after the window closes, so that the caller can still read the
        // chosen kit from it.
        QVERIFY(k.Kits().Active());
        // A name typed with or without its accents: the first kit, in code
        // order, whose name starts with it.
        QVERIFY(v.principal("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (4, 'KZZ01', 'KIT CAFE DO ZE', 10)"));
        // Accents are ignored on both sides: the first text lacks the accent that the stored name
        // has, the second has accents that the stored name lacks. The closing DA or DO decides
        // which of the two kits is found.
        const QList<QPair<QString, QString>> digitados{{"kit cafe da", "CAFE01"}, {"KÍT CÁFÉ DO", "KZZ01"}};
        for (const auto &[digitado, codigo] : digitados) {
            TFormLcKit outro(v.logon->Conecta);
            outro.show();
            // Moves the list to a known kit first, so that the position reached afterwards must
            // come from the second text.
            QTest::keyClicks(outro.ui->Edit1, "CES");
            QCOMPARE(outro.Kits().FieldByName("CODIGO").AsString(), QString("AAA01"));
            outro.ui->Edit1->clear();
            QTest::keyClicks(outro.ui->Edit1, digitado);
            QCOMPARE(outro.Kits().FieldByName("CODIGO").AsString(), codigo);
        }
        QCOMPARE(k.ui->DBGrid1->model()->data(k.ui->DBGrid1->model()->index(0, 2)).toString(), QString("99,90"));
    }

    void sellerPicker_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("nothing typed: first 30 by name") << "" << 30 << "ANA 01" << "101";
        QTest::newRow("part of the name") << "paula" << 1 << "ANA PAULA FERREIRA" << "2";
        QTest::newRow("no match") << "ZZZ" << 0 << "" << "";
        QTest::newRow("a quote") << "D'A" << 0 << "" << "";
        // The demo's sellers, with or without accents.
        QTest::newRow("without the accent") << "joao batista" << 1 << "JOÃO BATISTA DA SILVA" << "1";
        QTest::newRow("with an accent") << "ANÁ PAULA" << 1 << "ANA PAULA FERREIRA" << "2";
    }
    void sellerPicker()
    {
        QFETCH(QString, digitado);
        QFETCH(int, linhas);
        QFETCH(QString, primeiro);
        QFETCH(QString, codigo);
        // Adds 35 sellers, more than the 30 the list shows. Number 1 becomes ID and code 101 with
        // the name ANA 01; the leading zero keeps the order by name the same as the order by
        // number.
        for (int i = 1; i <= 35; ++i)
            QVERIFY(v.principal(QString("insert into VENDEDOR (ID, CODIGO, NOME) values (%1, %1, 'ANA %2')")
                                    .arg(100 + i)
                                    .arg(i, 2, 10, QChar('0'))));
        TFormBuscaVendedor b(v.logon->Conecta);
        b.show();
        QTest::keyClicks(b.ui->Edit1, digitado);
        QCOMPARE(b.ui->DBGrid1->model()->rowCount(), linhas);
        QCOMPARE(b.ui->DBGrid1->model()->data(b.ui->DBGrid1->model()->index(0, 1)).toString(), primeiro);
        // Enter in the search field takes the first row of the list. With no match the window
        // closes all the same and the choice is empty.
        QTest::keyClick(b.ui->Edit1, Qt::Key_Return);
        QVERIFY(!b.isVisible());
        QCOMPARE(b.Escolha(), codigo);
    }

    void sellerPickerSql()
    {
        // The text typed goes bound, as typed; the statement is one.
        const db::Comando ana = SqlBuscaVendedor("ana");
        QCOMPARE(ana.valores, QVariantList{"ana"});
        QCOMPARE(SqlBuscaVendedor("d'a").valores, QVariantList{"d'a"});
        QCOMPARE(SqlBuscaVendedor("d'a").sql, ana.sql);
    }

    void sellerPickerFromTheSaleScreen()
    {
        // The choice is made with Enter on the list this time, not in the search field. None of
        // the ANA 01 to ANA 35 sellers are inserted here, so ANA finds ANA PAULA FERREIRA, code 2.
        ui::queueHandler([](QDialog *d) {
            auto *b = qobject_cast<TFormBuscaVendedor *>(d);
            QVERIFY(b);
            QTest::keyClicks(b->ui->Edit1, "ANA");
            QTest::keyClick(b->ui->DBGrid1, Qt::Key_Return);
        });
        QCOMPARE(EscolheCodigo("TFormBuscaVendedor"), QString("2"));
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the code moc generates for them has to be
// included here, after their definitions.
MARVETTA_REGISTER_TEST(TestEntradaCodigo)
MARVETTA_REGISTER_TEST(TestSeletores)
#include "tst_entrada.moc"
