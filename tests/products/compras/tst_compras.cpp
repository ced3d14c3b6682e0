// The purchase-order screen typed into offscreen: an order from the ribbon
// to its rows, its grid and totals and its printed PDF; the item screens'
// checks; the pending orders list; refusals said and nothing half written.
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/regional/ValorDigitado.h"
#include "products/compras/PedidosCompra.h"
#include "products/compras/UnitAltItens.h"
#include "products/compras/UnitCompraQui.h"
#include "products/compras/UnitCompras.h"
#include "products/compras/UnitInsItens.h"
#include "products/compras/UnitVerPedComp.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/support/Leitores.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "ui_ItemPedidoTela.h"
#include "ui_UnitBuscaFor.h"
#include "ui_UnitCompras.h"
#include "ui_UnitVerPedComp.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

using namespace compras;

namespace {

// Gives null when no widget of the program has the focus, so a comparison with an expected field
// fails instead of crashing.
QWidget *foco()
{
    return QApplication::focusWidget();
}

// Replaces a field's text through key events, so that masks and key handling take part as they do
// for a person. The cursor goes back to 0 before typing because a masked date keeps its "//" when
// emptied, and the digits must start at the first place.
void digita(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    campo->setCursorPosition(0);
    QTest::keyClicks(campo, texto);
}

void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// The texts shown since the log was last emptied, in order and joined by " | ". An empty result
// means nothing was said, which many tests rely on to prove that an action was silent.
QString mensagens()
{
    QStringList t;
    for (const ui::Shown &s : ui::shownLog())
        t << s.text;
    return t.join(" | ");
}

// The grid as text: one "a|b|c..." per row, as shown.
QStringList grade(QAbstractItemModel *m)
{
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList c;
        // An empty cell still gives its own empty part, so columns keep their places: an order
        // without a second and third value reads "8|||SEGUNDO".
        for (int k = 0; k < m->columnCount(); ++k)
            c << m->index(r, k).data().toString();
        linhas << c.join('|');
    }
    return linhas;
}

QString totais(TFormCompras *f)
{
    // Sub-total, IPI and total, in that order. ICMS is not among them: it is printed on the order
    // but not added to the total.
    return f->ui->Label11->text() + " / " + f->ui->Label15->text() + " / " + f->ui->Label16->text();
}

} // namespace

// Drives the real screens against a test database opened afresh for each test. Dialogs are modal,
// so a test queues what it will do in a dialog first and then clicks the button that opens it; the
// handler runs inside that click. naTela wraps the purchase screen this way and the item screens,
// lists and question boxes nest within it in the same manner. Stored rows and the log of messages
// are mostly checked after naTela returns, when the screen has been left.
class TestCompras : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormCompras *)>;
    // Opens the screen, runs passos on it and leaves it. A failed check inside passos returns from
    // passos alone, so the click on "Retornar" still follows and the modal screen does not stay
    // open.
    void naTela(const Passo &passos)
    {
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormCompras *>(d);
            QVERIFY(f);
            visto = true;
            passos(f);
            f->ui->BitBtn10->click(); // Retornar
        });
        QVERIFY(AbreTela("TFormCompras"));
        // A handler that was never called would let its checks pass unnoticed; visto turns that
        // into a failure.
        QVERIFY(visto);
    }

    void cadastros()
    {
        // The company's data is printed at the head of the order, where pedidoCompleto looks for
        // each of these texts.
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA', ENDERECO = 'AV BRASIL, 100', "
                         "CIDADE = 'CAMPINAS', ESTADO = 'SP', CNPJ = '11.222.333/0001-44', IESTADUAL = '244.555.666'"));
        // Product codes are stored with six digits, so "42" typed on a screen has to become
        // "000042" before it is found. The later product has the lower code, which makes entry
        // order and grid order differ.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO) values (1, '000042', 'PARAFUSO 3/8', 9.5)"));
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO) values (2, '000007', 'ARRUELA LISA', 5)"));
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL) values "
                         "(1, 3, 'DISTRIBUIDORA SOL', 'RUA DO PORTO, 9', 'SANTOS', 'SP', '55.666.777/0001-88', "
                         "'633.444.555')"));
    }

    // Types an item on "Inserir Itens" and confirms it with Enter all the way.
    static Passo insereItem(const QString &codigo, const QString &quant, const QString &custo, const QString &icms,
                            const QString &ipi)
    {
        // The values are copied into both lambdas because the step runs after insereItem has
        // returned and its parameters are gone. The focus is checked before each field is typed,
        // so the path by Enter is tested too: product, quantity, cost, ICMS, IPI, then the confirm
        // button.
        return [=](TFormCompras *f) {
            ui::queueHandler([=](QDialog *d) {
                auto *t = qobject_cast<TFormInsItens *>(d);
                QVERIFY(t);
                QCOMPARE(t->windowTitle(), QString(".: Inserir Itens :."));
                QCOMPARE(foco(), t->ui->Edit1);
                QTest::keyClicks(t->ui->Edit1, codigo);
                enter(t->ui->Edit1);
                QCOMPARE(foco(), t->ui->Edit3);
                QTest::keyClicks(t->ui->Edit3, quant);
                enter(t->ui->Edit3);
                QCOMPARE(foco(), t->ui->Edit2);
                // A null text leaves the cost that came from the product. An empty but not null
                // one would go through digita and clear the field.
                if (!custo.isNull())
                    digita(t->ui->Edit2, custo);
                enter(t->ui->Edit2);
                QCOMPARE(foco(), t->ui->Edit4);
                QTest::keyClicks(t->ui->Edit4, icms);
                enter(t->ui->Edit4);
                QCOMPARE(foco(), t->ui->Edit5);
                QTest::keyClicks(t->ui->Edit5, ipi);
                enter(t->ui->Edit5);
                QCOMPARE(foco(), t->ui->BitBtn1);
                enter(t->ui->BitBtn1);
            });
            // The click returns after the item screen has closed, so the handler has to be in the
            // queue before it.
            f->ui->BitBtn1->click();
        };
    }

    // Two orders by SQL: 5 (supplier 3, two items) and 8 (no items).
    void doisPedidos()
    {
        // Order 5 adds up to 2 x 10 + 1 x 5 = 25,00, with IPI of 10% on 20 = 2,00, so its total is
        // 27,00. Its ICMS is 18% of 20 plus 12% of 5 = 4,20. Several tests expect these figures.
        QVERIFY(loja.sql("insert into COMPRAS (ID, CODIGO, FORNE, OBS) values (1, 5, 3, 'PRIMEIRO')"));
        // FORNE stays null here, which gives the tests an order without a supplier as well as
        // without items.
        QVERIFY(loja.sql("insert into COMPRAS (ID, CODIGO, OBS) values (2, 8, 'SEGUNDO')"));
        QVERIFY(loja.sql("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                         "(1, 5, '000042', 2, 10, 10, 18)"));
        QVERIFY(loja.sql("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                         "(2, 5, '000007', 1, 5, 0, 12)"));
        // SCL5 holds the last order number used: pedidoCompleto finds 1 in it after the first
        // order. It has to agree with the highest order inserted here.
        QVERIFY(loja.sql("update EMPRESA set SCL5 = 8"));
        // These rows carry fixed IDs, so the generators are moved past them; the next value of
        // each is 11 and cannot collide.
        QVERIFY(loja.sql("set generator COMPRAS to 10"));
        QVERIFY(loja.sql("set generator PEDCOMP to 10"));
    }

private slots:
    void initTestCase()
    {
        // An empty text is success; otherwise the comparison prints the reason why the model
        // database could not be made.
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // Dates on the screens follow this clock, so the results do not change with the day the
        // tests run.
        regional::Clock::setFixed(QDateTime(QDate(2025, 6, 9), QTime(14, 30)));
    }
    // The fixed time is shared by the whole process, so it is given back for whatever runs after
    // this class.
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        // Qt calls init and cleanup around each data row as well as each plain test, so rows do
        // not see what earlier ones stored. The shop has to be open before cadastros can run its
        // SQL.
        loja.abre();
        cadastros();
    }
    void cleanup() { loja.fecha(); }

    // The ribbon's item opens the screen.
    void itemDaFita()
    {
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.Itens().contains("Controle de Compras"));
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            // visto is set by the type of the dialog, so another screen opening in its place
            // leaves it false and fails the check after the click.
            visto = qobject_cast<TFormCompras *>(d) != nullptr;
            QCOMPARE(d->windowTitle(), QString(".: Controle de Compras :."));
            // The click on the ribbon waits for this modal screen, so the handler has to close it.
            d->reject();
        });
        QVERIFY(w.ClicaItem("Controle de Compras"));
        QVERIFY(visto);
        QVERIFY(TelaExiste("TFormVerPedComp"));
    }

    // A whole order typed from an empty table: the header by Enter, two
    // items, the grid and the totals, the rows stored and the printed PDF.
    void pedidoCompleto()
    {
        // Kept outside the steps because the file is written while the viewer is open and read
        // back after the purchase screen has closed.
        const QString pdf = loja.root->file("pedido.pdf");
        QStringList exportacoes;
        naTela([&](TFormCompras *f) {
            // No order: nothing to act on, nothing asked.
            QCOMPARE(f->ui->DBEdit5->text(), QString());
            QCOMPARE(totais(f), QString("0,00 / 0,00 / 0,00"));
            // With no order on the screen these buttons must stay silent; a message from one of
            // them would be caught by the empty log below.
            for (QPushButton *b : {f->ui->BitBtn1, f->ui->BitBtn2, f->ui->BitBtn3, f->ui->BitBtn5, f->ui->BitBtn6,
                                   f->ui->BitBtn9})
                b->click();
            QCOMPARE(mensagens(), QString());

            // The name is looked up in the question box. The purchase screen has its own BitBtn1,
            // which is a different button.
            ui::queueClick("BitBtn1"); // Sim
            f->ui->BitBtn7->click();
            QCOMPARE(mensagens(), kMsgNovoPedido);
            // The table is empty, so numbering starts at 1.
            QCOMPARE(f->ui->DBEdit5->text(), QString("1"));
            // The focus may arrive after the click has returned, so this waits for it instead of
            // comparing at once.
            QTRY_COMPARE(foco(), f->ui->DBEdit1);
            // Six digits are enough: the mask supplies the slashes, and "100625" is read as 10
            // June 2025.
            digita(f->ui->DBEdit1, "100625");
            enter(f->ui->DBEdit1);
            QCOMPARE(foco(), f->ui->DBEdit3);
            digita(f->ui->DBEdit3, "200625");
            enter(f->ui->DBEdit3);
            QCOMPARE(foco(), f->ui->DBEdit4);
            QTest::keyClicks(f->ui->DBEdit4, "30 dias");
            enter(f->ui->DBEdit4);
            QCOMPARE(foco(), f->ui->DBEdit2);
            QTest::keyClicks(f->ui->DBEdit2, "3");
            enter(f->ui->DBEdit2);
            // Leaving the supplier's code looks the name up, so it is already there when the focus
            // reaches the next field.
            QCOMPARE(f->ui->DBText1->text(), QString("DISTRIBUIDORA SOL"));
            QCOMPARE(foco(), f->ui->DBEdit6);
            QTest::keyClicks(f->ui->DBEdit6, "entregar pela manha");
            enter(f->ui->DBEdit6);
            QCOMPARE(foco(), f->ui->BitBtn6);
            enter(f->ui->BitBtn6); // &D-Confirme
            QCOMPARE(foco(), f->ui->BitBtn1);

            // The first item with Enter on "&E-Inserir"; the product's cost
            // (9,50) came into "Custo" and is typed over.
            ui::queueHandler([&](QDialog *d) {
                auto *t = qobject_cast<TFormInsItens *>(d);
                QVERIFY(t);
                QTest::keyClicks(t->ui->Edit1, "42");
                enter(t->ui->Edit1);
                // Leaving the product pads the code to six digits and brings its name and cost,
                // here 9.5 shown as "9,50".
                QCOMPARE(t->ui->Edit1->text(), QString("000042"));
                QCOMPARE(t->ui->Label4->text(), QString("PARAFUSO 3/8"));
                QCOMPARE(t->ui->Label12->text(), QString("9,50"));
                QCOMPARE(t->ui->Edit2->text(), QString("9,50"));
                QTest::keyClicks(t->ui->Edit3, "2");
                enter(t->ui->Edit3);
                // Going through digita matters here: the field already holds "9,50", and plain
                // typing could leave the new cost mixed with the old.
                digita(t->ui->Edit2, "10,00");
                QCOMPARE(t->ui->Edit2->text(), QString("10,00"));
                enter(t->ui->Edit2);
                QTest::keyClicks(t->ui->Edit4, "18");
                enter(t->ui->Edit4);
                QTest::keyClicks(t->ui->Edit5, "10");
                enter(t->ui->Edit5);
                enter(t->ui->BitBtn1);
            });
            enter(f->ui->BitBtn1);
            // 2 x 10,00 = 20,00, IPI of 10% on it = 2,00, together 22,00. The 18% of ICMS does not
            // enter the total.
            QCOMPARE(totais(f), QString("20,00 / 2,00 / 22,00"));
            // The second keeps the product's cost; an empty IPI is 0.
            insereItem("7", "1", QString(), "12", "")(f);
            // Product 000007 is listed first although it was entered second. The last three
            // columns are IPI, ICMS and the line's value without IPI.
            QCOMPARE(grade(f->ui->DBGrid1->model()),
                     (QStringList{"000007|ARRUELA LISA|1|5,00|0|12|5,00", "000042|PARAFUSO 3/8|2|10,00|10|18|20,00"}));
            // The second item adds 5,00 and no IPI: 20,00 + 5,00 = 25,00, and with the 2,00
            // already there 27,00.
            QCOMPARE(totais(f), QString("25,00 / 2,00 / 27,00"));

            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                QCOMPARE(vis->windowTitle(), QString("PEDIDO DE COMPRAS"));
                exportacoes = vis->documento().exportacoes();
                // The export is made from inside the handler, while the viewer and its document
                // still exist.
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            f->ui->BitBtn5->click();
        });
        // The single question about the new order is all that was said, so neither the items, the
        // header nor the print raised a message.
        QCOMPARE(mensagens(), kMsgNovoPedido);

        // The rows, column by column.
        const auto compras = loja.linhas("select * from COMPRAS");
        QCOMPARE(compras.size(), 1);
        const QVariantMap &c = compras[0];
        QCOMPARE(c["CODIGO"].toInt(), 1);
        QCOMPARE(c["FORNE"].toInt(), 3);
        QCOMPARE(c["DATA"].toDate(), QDate(2025, 6, 10));
        QCOMPARE(c["ENTREGA"].toDate(), QDate(2025, 6, 20));
        // Typed as "30 dias" and stored in capitals, as is the note below.
        QCOMPARE(c["PRAZO"].toString(), QString("30 DIAS"));
        QCOMPARE(c["OBS"].toString(), QString("ENTREGAR PELA MANHA"));
        // The company's counter moved with the order: the next one will be numbered after 1.
        QCOMPARE(loja.valor("select SCL5 from EMPRESA").toInt(), 1);
        struct Linha {
            const char *codigo;
            double quant, custo;
            int ipi, icm;
        };
        // In the order the items were entered, which is the order of their IDs and the reverse of
        // the grid's.
        const Linha esperado[] = {{"000042", 2, 10, 10, 18}, {"000007", 1, 5, 0, 12}};
        const auto itens = loja.linhas("select * from COMPPED order by ID");
        QCOMPARE(itens.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(itens[i]["CODPED"].toInt(), 1);
            QCOMPARE(itens[i]["CODIGO"].toString(), QString(esperado[i].codigo));
            QCOMPARE(itens[i]["QUANT"].toDouble(), esperado[i].quant);
            QCOMPARE(itens[i]["CUSTO"].toDouble(), esperado[i].custo);
            QCOMPARE(itens[i]["IPI"].toInt(), esperado[i].ipi);
            QCOMPARE(itens[i]["ICM"].toInt(), esperado[i].icm);
        }

        // The printed order, as pdftotext reads it.
        QCOMPARE(exportacoes, (QStringList{"pdf", "xlsx", "html", "rtf"}));
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(paginas.size(), 1);
        const QString &t = paginas[0];
        // The patterns allow any run of blanks between a caption and its value, since the text
        // layout pads the columns. ICMS is 18% of 20,00 = 3,60 plus 12% of 5,00 = 0,60, so 4,20;
        // the total of 27,00 leaves it out.
        for (const char *padrao :
             {"PEDIDO DE COMPRAS", "EMPRESA\\s+MERCADINHO BOA VISTA LTDA", "PEDIDO N\\.\\s+1\\b",
              "ENDEREÇO\\s+AV BRASIL, 100", "CIDADE\\s+CAMPINAS\\s+ESTADO\\s+SP", "CNPJ\\s+11\\.222\\.333/0001-44",
              "INSC ESTADUAL\\s+244\\.555\\.666", "FORNECEDOR", "EMPRESA\\s+DISTRIBUIDORA SOL",
              "ENDEREÇO\\s+RUA DO PORTO, 9", "CIDADE\\s+SANTOS\\s+ESTADO\\s+SP", "CNPJ\\s+55\\.666\\.777/0001-88",
              "INSC ESTADUAL\\s+633\\.444\\.555", "Data do Pedido\\s+10/06/25\\s+PREVISTO ENTREGA\\s+20/06/25\\s+PRAZO\\s+30 DIAS",
              "OBS\\s+ENTREGAR PELA MANHA", "CODIGO\\s+PRODUTO\\s+Quant\\s+CUSTO\\s+ICMS\\s+IPI",
              "SUB-TOTAL\\s+25,00", "IPI\\s+2,00", "ICMS\\s+4,20", "Total\\s+27,00", "Compras\\s+Gerência"})
            QVERIFY2(QRegularExpression(padrao).match(t).hasMatch(), qPrintable(QString(padrao) + "\n" + t));
        // The lines as the grid lists them, column by column.
        const QRegularExpression linha("^\\s*(\\d{6})\\s+(.+?)\\s+(\\S+)\\s+(\\S+)\\s+(\\d+)\\s+(\\d+)\\s*$",
                                       QRegularExpression::MultilineOption);
        // The name is matched as briefly as possible, yet the four columns after it must reach the
        // end of the line. That keeps "3/8" in the name "PARAFUSO 3/8" instead of taking it for
        // the quantity.
        QStringList lidas;
        for (auto it = linha.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            lidas << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5),
                                 m.captured(6)}
                         .join('|');
        }
        // The paper prints ICMS before IPI, so the first line ends in "12|0" where the grid shows
        // "0|12".
        QCOMPARE(lidas, (QStringList{"000007|ARRUELA LISA|1|5,00|12|0", "000042|PARAFUSO 3/8|2|10,00|18|10"}));
    }

    // The printed order's other files: the spreadsheet with the lines as
    // numbers, rich text and HTML with the same texts.
    void exportacoes()
    {
        // Uses the printed form without the purchase screen, so the order has to come from the
        // database rows inserted here.
        doisPedidos();
        PedidosCompra pedidos(loja.c());
        QString erro;
        QVERIFY(pedidos.VaiPara(1, &erro));
        PedidoImpresso p;
        QVERIFY(pedidos.Impressao(&p, &erro));
        TFormCompraQui form;
        QVERIFY2(form.prepara(p, &erro), qPrintable(erro));
        const QString xlsx = loja.root->file("p.xlsx"), rtf = loja.root->file("p.rtf"),
                      html = loja.root->file("p.html");
        QVERIFY(form.QuickRep1.exporta(report::Formato::Xlsx, xlsx).ok);
        QVERIFY(form.QuickRep1.exporta(report::Formato::Rtf, rtf).ok);
        QVERIFY(form.QuickRep1.exporta(report::Formato::Html, html).ok);
        const QString csv = testsupport::le("xlsx2csv", {xlsx}, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The cells hold numbers, so the cost comes out as a bare 10. A cell with the text "10,00"
        // would be quoted in the CSV and this would not match.
        QVERIFY2(csv.contains("000042,PARAFUSO 3/8,2,10"), qPrintable(csv));
        QVERIFY2(csv.contains("000007,ARRUELA LISA,1,5"), qPrintable(csv));
        QVERIFY2(csv.contains("4,20") || csv.contains("\"4,20\""), qPrintable(csv));
        // unrtf turns the file back into plain text, so the check covers what a reader sees and
        // not the RTF codes.
        const QString texto = testsupport::le("unrtf", {"--text", rtf}, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(texto.contains("PEDIDO DE COMPRAS") && texto.contains("DISTRIBUIDORA SOL")
                     && texto.contains("PARAFUSO 3/8") && texto.contains("27,00"),
                 qPrintable(texto));
        QFile h(html);
        QVERIFY(h.open(QIODevice::ReadOnly));
        // Decoded as UTF-8, which the accent in "Gerência" puts to the test.
        const QString pagina = QString::fromUtf8(h.readAll());
        QVERIFY(pagina.contains("ARRUELA LISA") && pagina.contains("4,20") && pagina.contains("Gerência"));
    }

    // "Novo Pedido" answered with Enter, then the date typed straight away,
    // as a person does: the field is empty and takes every digit from its
    // first place, with or without an order shown before.
    void novoPedidoDigitado_data()
    {
        QTest::addColumn<bool>("outroAntes");
        QTest::newRow("first order") << false;
        QTest::newRow("after an order with its date") << true;
    }
    void novoPedidoDigitado()
    {
        QFETCH(bool, outroAntes);
        // With orders in the table the screen opens on order 5, so the new order has to clear
        // fields that were showing another one.
        if (outroAntes)
            doisPedidos();
        naTela([&](TFormCompras *f) {
            // Focus is reported for the active window alone, and offscreen no window manager
            // activates one. The question box needs the same when it opens.
            QApplication::setActiveWindow(f);
            ui::queueHandler([](QDialog *caixa) {
                QApplication::setActiveWindow(caixa);
                // The key goes to whatever has the focus in the box, not to a named button, which
                // proves that "Sim" is the default answer.
                QTest::keyClick(caixa->focusWidget(), Qt::Key_Return); // the box opens on "Sim"
            });
            f->ui->BitBtn7->click();
            QTRY_COMPARE(foco(), f->ui->DBEdit1);
            // "//" is what the date mask shows when no digit has been typed.
            QCOMPARE(f->ui->DBEdit1->text(), QString("//"));
            // Typed into the focused widget rather than into DBEdit1 by name, as a keyboard would
            // do it. A digit lost or out of place would spoil "10/06/25".
            QTest::keyClicks(foco(), "100625");
            QCOMPARE(f->ui->DBEdit1->text(), QString("10/06/25"));
            enter(f->ui->DBEdit1);
            QCOMPARE(foco(), f->ui->DBEdit3);
            QCOMPARE(f->ui->DBEdit3->text(), QString("//"));
        });
        QCOMPARE(mensagens(), kMsgNovoPedido);
    }

    // Large figures in the item grid: quantities with the
    // decimal comma, and every value whole in its column, none cut.
    void gradeComValoresGrandes()
    {
        // A third item is added to order 5 by SQL, with an ID of its own below the generator's
        // next value.
        doisPedidos();
        QVERIFY(loja.sql("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) values "
                         "(3, 5, '000007', 1500.5, 1228.5, 12, 18)"));
        naTela([&](TFormCompras *f) {
            QTableView *g = f->ui->DBGrid1;
            // 1500,5 x 1228,50 = 1843364,25, the widest value of the grid. A fraction in the
            // quantity is shown with a comma, and whole quantities carry no decimals.
            QCOMPARE(grade(g->model()), (QStringList{"000007|ARRUELA LISA|1|5,00|0|12|5,00",
                                                     "000007|ARRUELA LISA|1500,5|1228,50|12|18|1843364,25",
                                                     "000042|PARAFUSO 3/8|2|10,00|10|18|20,00"}));
            // A Qt view leaves the style's focus margin plus one pixel on each side of a cell's
            // text. Without it, text that is drawn cut could still seem to fit.
            const int margem = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            for (int r = 0; r < g->model()->rowCount(); ++r)
                for (int c = 0; c < g->model()->columnCount(); ++c) {
                    const QString t = g->model()->index(r, c).data().toString();
                    QVERIFY2(g->fontMetrics().horizontalAdvance(t) + margem <= g->columnWidth(c),
                             qPrintable(QString("\"%1\" in %2 px").arg(t).arg(g->columnWidth(c))));
                }
        });
    }

    // The cost of the item being changed is shown as money (two places at
    // least, the column's third kept) and confirmed unchanged.
    void custoDoItemAlterado_data()
    {
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("zero") << "0" << "0,00";
        QTest::newRow("one place") << "12.5" << "12,50";
        QTest::newRow("three places") << "1.125" << "1,125";
        // Shown without a thousands point, and confirming must read it back as the same 1234.5.
        QTest::newRow("thousands") << "1234.5" << "1234,50";
    }

    void custoDoItemAlterado()
    {
        QFETCH(QString, custo);
        QFETCH(QString, mostrado);
        doisPedidos();
        // The cost goes into the SQL as it stands, so the rows write it with a decimal point.
        QVERIFY(loja.sql("update COMPPED set CUSTO = " + custo + " where ID = 1"));
        naTela([&](TFormCompras *f) {
            QAbstractItemModel *m = f->ui->DBGrid1->model();
            // Row 1 is product 000042, the item with ID 1 whose cost was just changed; row 0 is
            // 000007.
            f->ui->DBGrid1->setCurrentIndex(m->index(1, 0));
            bool visto = false;
            ui::queueHandler([&](QDialog *d) {
                auto *t = qobject_cast<TFormAltItens *>(d);
                QVERIFY(t);
                visto = true;
                QCOMPARE(t->ui->Edit2->text(), mostrado);
                // Confirmed without typing anything, so the text on the screen is all that the
                // saved cost can come from.
                t->ui->BitBtn1->click();
            });
            f->ui->BitBtn2->click();
            QVERIFY(visto);
        });
        // The cast shows the column's three places, so 12.5 is expected as "12.500" and a lost
        // third place of 1.125 would be noticed.
        QCOMPARE(loja.valor("select cast(CUSTO as varchar(20)) from COMPPED where ID = 1").toString(),
                 QString::number(custo.toDouble(), 'f', 3));
    }

    // The screen opens on the first order by number; "&F-Alterar" changes
    // the grid's current item; "&G-Excluir" asks first; totals follow.
    void alteraEExcluiItem()
    {
        doisPedidos();
        naTela([&](TFormCompras *f) {
            QCOMPARE(f->ui->DBEdit5->text(), QString("5"));
            QCOMPARE(f->ui->DBText1->text(), QString("DISTRIBUIDORA SOL"));
            QCOMPARE(totais(f), QString("25,00 / 2,00 / 27,00"));
            QAbstractItemModel *m = f->ui->DBGrid1->model();
            // Both buttons act on the grid's current row, so it is set to product 000042 first.
            f->ui->DBGrid1->setCurrentIndex(m->index(1, 0));
            ui::queueHandler([&](QDialog *d) {
                auto *t = qobject_cast<TFormAltItens *>(d);
                QVERIFY(t);
                QCOMPARE(t->windowTitle(), QString(".: Alterar Itens :."));
                QStringList campos{t->ui->Edit1->text(), t->ui->Edit3->text(), t->ui->Edit2->text(),
                                   t->ui->Edit4->text(), t->ui->Edit5->text(), t->ui->Label4->text(),
                                   t->ui->Label12->text()};
                // The values come in the order the fields are filled in, then the product's name
                // and its own cost. That cost stays 9,50 although the item was bought at 10,00.
                QCOMPARE(campos.join('|'), QString("000042|2|10,00|18|10|PARAFUSO 3/8|9,50"));
                digita(t->ui->Edit3, "3");
                t->ui->BitBtn1->click();
            });
            f->ui->BitBtn2->click();
            QCOMPARE(grade(m).at(1), QString("000042|PARAFUSO 3/8|3|10,00|10|18|30,00"));
            // 3 x 10,00 + 5,00 = 35,00, and IPI of 10% on 30,00 is 3,00, so 38,00.
            QCOMPARE(totais(f), QString("35,00 / 3,00 / 38,00"));
            // The grid is read again after the change and has to come back to the same row, or the
            // deletion that follows would take the other item.
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 1);
            // The first answer is no, and both rows must still be there before the same deletion
            // is confirmed.
            ui::queueClick("BitBtn2"); // Não
            f->ui->BitBtn3->click();
            QCOMPARE(m->rowCount(), 2);
            ui::queueClick("BitBtn1"); // Sim
            f->ui->BitBtn3->click();
            QCOMPARE(grade(m), QStringList{"000007|ARRUELA LISA|1|5,00|0|12|5,00"});
            QCOMPARE(totais(f), QString("5,00 / 0,00 / 5,00"));
        });
        QCOMPARE(mensagens(), QString("Deseja Excluir Este Registro ? | Deseja Excluir Este Registro ?"));
        // Just the item with ID 2 is left. "1.000" is a quantity of one written with the column's
        // three places, not a thousand.
        QCOMPARE(loja.valor("select list(ID || ':' || QUANT) from COMPPED").toString(), QString("2:1.000"));
    }

    // "&F-Alterar" and "&G-Excluir" on an order without items do nothing.
    void semItem()
    {
        doisPedidos();
        naTela([&](TFormCompras *f) {
            ui::queueHandler([](QDialog *d) {
                auto *l = qobject_cast<TFormVerPedComp *>(d);
                QVERIFY(l);
                // The list opens on order 5, so one step down reaches order 8, the one without
                // items.
                QTest::keyClick(l->ui->DBGrid1, Qt::Key_Down);
                QTest::keyClick(l->ui->DBGrid1, Qt::Key_Return);
            });
            f->ui->BitBtn8->click();
            QCOMPARE(f->ui->DBEdit5->text(), QString("8"));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
            f->ui->BitBtn2->click();
            f->ui->BitBtn3->click();
            QCOMPARE(totais(f), QString("0,00 / 0,00 / 0,00"));
        });
        // Opening the list and pressing the two buttons left nothing in the log of messages.
        QCOMPARE(ui::shownLog().size(), 0);
        // The items of order 5 are still both there: a button with no current row must not fall
        // back on another order's item.
        QCOMPARE(loja.valor("select count(*) from COMPPED").toInt(), 2);
        QCOMPARE(loja.valor("select count(*) from COMPRAS").toInt(), 2);
    }

    // The item screen through "Confirmar", the figures as a clerk types them
    // ("." only ever the thousands separator, the cost to the thousandth its
    // column keeps): what is stored, or the refusal, said by the field's name
    // with the cursor on it (on "Produto" for the product and an empty
    // line), nothing stored and what is typed kept.
    void itemRecusado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("icms");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");   // the field the cursor goes to on a refusal
        QTest::addColumn<QString>("gravado"); // the new item's row, "" when none
        // %1 is the field's caption and %2 the text as typed, so the clerk sees which field and
        // which figure were refused.
        const QString nn = "%1: '%2' não é um valor de ponto flutuante válido";
        QTest::newRow("unknown product") << "999" << "2" << "10" << "18" << "10" << kMsgProdutoNaoLocalizado << "Edit1"
                                         << "";
        QTest::newRow("no product") << "" << "2" << "10" << "18" << "10" << kMsgProdutoNaoLocalizado << "Edit1" << "";
        QTest::newRow("letters in the quantity") << "42" << "dois" << "10" << "18" << "10"
                                                 << nn.arg("Quantidade", "dois") << "Edit3" << "";
        // The message names the quantity but the cursor goes to the product, since a line without
        // a quantity is treated as an empty one.
        QTest::newRow("no quantity") << "42" << "" << "10" << "18" << "10" << "Quantidade: campo obrigatório" << "Edit1" << "";
        QTest::newRow("letters in the cost") << "42" << "2" << "dez" << "18" << "10" << nn.arg("Custo", "dez") << "Edit2"
                                             << "";
        QTest::newRow("letters in a rate") << "42" << "2" << "10" << "x" << "10" << nn.arg("Aliq ICMS", "x") << "Edit4"
                                           << "";
        QTest::newRow("45,0O in the cost") << "42" << "2" << "45,0O" << "18" << "10" << nn.arg("Custo", "45,0O")
                                           << "Edit2" << "";
        // A point separates thousands, so it needs three digits after it. Refusing "1.5" keeps it
        // from being read as 15.
        QTest::newRow("a point as decimal in the cost") << "42" << "2" << "1.5" << "18" << "10" << nn.arg("Custo", "1.5")
                                                        << "Edit2" << "";
        QTest::newRow("groups of one in the cost") << "42" << "2" << "1.2.3" << "18" << "10"
                                                   << nn.arg("Custo", "1.2.3") << "Edit2" << "";
        // The comma is fine here; the refusal is for "34", a group of two digits after the point.
        QTest::newRow("a group of two in the cost") << "42" << "2" << "12.34,5" << "18" << "10"
                                                    << nn.arg("Custo", "12.34,5") << "Edit2" << "";
        // Three places are kept for the cost, so the fourth is refused instead of being rounded
        // away to 0,001 or 0.
        QTest::newRow("a fourth place in the cost") << "42" << "2" << "0,0005" << "18" << "10"
                                                    << "Custo: '0,0005' passa das casas decimais aceitas (3)" << "Edit2"
                                                    << "";
        QTest::newRow("negative cost") << "42" << "2" << "-5" << "18" << "10" << "Custo: '-5' não pode ser negativo"
                                       << "Edit2" << "";
        QTest::newRow("lone minus in a rate") << "42" << "2" << "10" << "18" << "-" << nn.arg("Aliq IPI", "-") << "Edit5"
                                              << "";
        // Figures beyond a shop's sense, said by the field's name.
        QTest::newRow("cost 99.999.999.999.999")
            << "42" << "2" << "99999999999999" << "18" << "10"
            << "Custo: '99999999999999' passa do maior valor aceito (9.999.999,99)" << "Edit2" << "";
        // Sixteen digits are past the limit of 999.999 for a quantity, which is far lower than the
        // one for a cost.
        QTest::newRow("quantity 9999999999999999")
            << "42" << "9999999999999999" << "10" << "18" << "10"
            << "Quantidade: '9999999999999999' passa do maior valor aceito (999.999)" << "Edit3" << "";
        // "00042" has five digits and is still found: the code is brought to six before the
        // search.
        QTest::newRow("code typed as a number") << "00042" << "1" << "3,5" << "7" << "2" << "" << "" << "000042|1|3.5|7|2";
        // A thousand typed as a shop types it, never read as one.
        QTest::newRow("a thousand in the cost") << "42" << "2" << "1.000" << "7" << "2" << "" << "" << "000042|2|1000|7|2";
        QTest::newRow("thousands and cents") << "42" << "2" << "1.000,50" << "7" << "2" << "" << ""
                                             << "000042|2|1000.5|7|2";
        QTest::newRow("twelve thousand") << "42" << "1" << "12.345,5" << "0" << "0" << "" << "" << "000042|1|12345.5|0|0";
        QTest::newRow("a thousand units") << "42" << "1.000" << "1,5" << "0" << "0" << "" << "" << "000042|1000|1.5|0|0";
        // 0,125 uses all three places and has to be stored whole, not cut to 0,12 or rounded to
        // 0,13.
        QTest::newRow("a cost's third place") << "42" << "8" << "0,125" << "0" << "0" << "" << ""
                                              << "000042|8|0.125|0|0";
    }
    void itemRecusado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quant);
        QFETCH(QString, custo);
        QFETCH(QString, icms);
        QFETCH(QString, ipi);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        QFETCH(QString, gravado);
        doisPedidos();
        naTela([&](TFormCompras *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *t = qobject_cast<TFormInsItens *>(d);
                QVERIFY(t);
                // The texts are set directly and the fields are never left, so what is tested is
                // the check made by "Confirmar" itself.
                t->ui->Edit1->setText(codigo);
                t->ui->Edit3->setText(quant);
                t->ui->Edit2->setText(custo);
                t->ui->Edit4->setText(icms);
                t->ui->Edit5->setText(ipi);
                t->ui->BitBtn1->click();
                if (mensagem.isEmpty()) {
                    // An accepted item closes the screen, so the fields are not looked at any
                    // further.
                    QVERIFY(!t->isVisible());
                    return;
                }
                QVERIFY(t->isVisible());
                // campo is the object name of the field, so the data row can say where the cursor
                // has to land.
                QTRY_COMPARE(foco(), t->findChild<QWidget *>(campo));
                QCOMPARE(t->ui->Edit3->text(), quant);
                QCOMPARE(t->ui->Edit2->text(), custo);
                QCOMPARE(t->ui->Edit4->text(), icms);
                QCOMPARE(t->ui->Edit5->text(), ipi);
                // A refusal leaves the screen open; it has to be closed here or the click that
                // opened it would not return.
                t->ui->BitBtn2->click(); // Retornar
            });
            f->ui->BitBtn1->click();
        });
        // For an accepted item mensagem is empty, so this also proves that nothing was said.
        QCOMPARE(mensagens(), mensagem);
        QStringList novos;
        // IDs 1 and 2 belong to the items of doisPedidos, so anything above them was stored by the
        // screen.
        for (const QVariantMap &r : loja.linhas("select * from COMPPED where ID > 2"))
            novos << QStringList{r["CODIGO"].toString(), QString::number(r["QUANT"].toDouble()),
                                 QString::number(r["CUSTO"].toDouble()), r["ICM"].toString(), r["IPI"].toString()}
                         .join('|');
        QCOMPARE(novos.join(' '), gravado);
    }

    // Leaving "Produto" with a code nobody has says so and stays there;
    // leaving the quantity or a rate with letters keeps them as typed
    // ("Confirmar" refuses them).
    void saidaDosCampos()
    {
        doisPedidos();
        naTela([&](TFormCompras *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *t = qobject_cast<TFormInsItens *>(d);
                QTest::keyClicks(t->ui->Edit1, "4");
                enter(t->ui->Edit1);
                // The code is padded even though no product has it, and the field keeps it for
                // correction.
                QCOMPARE(t->ui->Edit1->text(), QString("000004"));
                // The return to the field may come after the key event has ended, hence the
                // waiting comparison.
                QTRY_COMPARE(foco(), t->ui->Edit1);
                QCOMPARE(t->ui->Label4->text(), QString());
                digita(t->ui->Edit1, "7");
                enter(t->ui->Edit1);
                QCOMPARE(foco(), t->ui->Edit3);
                QTest::keyClicks(t->ui->Edit3, "tres");
                enter(t->ui->Edit3);
                QCOMPARE(t->ui->Edit3->text(), QString("tres"));
                // The cost came with product 000007 and is left as it is on the way to the rates.
                enter(t->ui->Edit2);
                QTest::keyClicks(t->ui->Edit4, "abc");
                enter(t->ui->Edit4);
                QCOMPARE(t->ui->Edit4->text(), QString("abc"));
                t->ui->BitBtn2->click();
            });
            f->ui->BitBtn1->click();
        });
        // One message, for the unknown product. The letters in the quantity and the rate drew none
        // because "Confirmar" was never pressed.
        QCOMPARE(mensagens(), kMsgProdutoNaoLocalizado);
        QCOMPARE(loja.valor("select count(*) from COMPPED").toInt(), 2);
    }

    // The header: a date that does not exist and a supplier nobody has are
    // said, the cursor goes to the field and nothing is stored; a save the
    // database refuses shows its text and keeps what was typed.
    void cabecalhoRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("order date") << "DBEdit1" << "310225" << "'31/02/25' não é uma data válida";
        // The mask accepts any digits, so "301325" reaches the check as day 30 of month 13 and is
        // refused there.
        QTest::newRow("delivery date") << "DBEdit3" << "301325" << "'30/13/25' não é uma data válida";
        QTest::newRow("database") << "DBEdit6" << "nova observacao" << "cabecalho bloqueado";
    }
    void cabecalhoRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        doisPedidos();
        // The exception has to exist before the trigger that names it. The trigger is in place for
        // the date rows too, but their message shows that the date is checked before anything is
        // sent.
        QVERIFY(loja.sql("create exception SEM_CABECALHO 'cabecalho bloqueado'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA for COMPRAS before update as begin exception SEM_CABECALHO; end"));
        naTela([&](TFormCompras *f) {
            auto *e = f->findChild<QLineEdit *>(campo);
            digita(e, texto);
            // A second field is changed besides the one under test, to show that a refusal keeps
            // the rest of what was typed.
            digita(f->ui->DBEdit4, "a vista");
            f->ui->BitBtn6->click();
            // A refused date takes the cursor to its own field. A refusal by the database names no
            // field, so the cursor goes to the first one.
            QTRY_COMPARE(foco(), campo == "DBEdit6" ? f->ui->DBEdit1 : e);
            QCOMPARE(f->ui->DBEdit4->text(), QString("A VISTA"));
            // Moving to another order saves first: refused again, stays.
            f->ui->BitBtn8->click();
            QCOMPARE(f->ui->DBEdit5->text(), QString("5"));
            QCOMPARE(f->ui->DBEdit4->text(), QString("A VISTA"));
        });
        // Two messages: one from "&D-Confirme" and one from the attempt to go to another order.
        QCOMPARE(ui::shownLog().size(), 2);
        for (const ui::Shown &s : ui::shownLog()) {
            QCOMPARE(s.title, QString("ATENÇÃO"));
            QVERIFY2(s.text.contains(mensagem), qPrintable(s.text));
        }
        // PRAZO is still null, read as "-", and OBS is still "PRIMEIRO", so no part of the header
        // was written.
        QCOMPARE(loja.valor("select coalesce(PRAZO, '-') || OBS from COMPRAS where ID = 1").toString(),
                 QString("-PRIMEIRO"));
    }

    // Leaving "Fornecedor" with a code nobody has: said, back to the field.
    void fornecedorNaoLocalizado()
    {
        doisPedidos();
        naTela([&](TFormCompras *f) {
            digita(f->ui->DBEdit2, "99");
            enter(f->ui->DBEdit2);
            QTRY_COMPARE(foco(), f->ui->DBEdit2);
            // The earlier supplier's name has to go when the code is not found, or it would stand
            // beside a code it does not belong to.
            QCOMPARE(f->ui->DBText1->text(), QString());
            digita(f->ui->DBEdit2, "3");
            enter(f->ui->DBEdit2);
            // A known code lets the focus move on, so the field is not stuck after a refusal.
            QCOMPARE(foco(), f->ui->DBEdit6);
            QCOMPARE(f->ui->DBText1->text(), QString("DISTRIBUIDORA SOL"));
        });
        // Said once: coming back to the field must not repeat the message.
        QCOMPARE(mensagens(), compras::kMsgFornecedorNaoLocalizado);
    }

    // The supplier picker puts the chosen supplier's code and name in the
    // header of the order shown (order 8, which has none); "&D-Confirme"
    // stores it.
    void escolheFornecedor()
    {
        doisPedidos();
        naTela([&](TFormCompras *f) {
            ui::queueHandler([](QDialog *d) {
                auto *l = qobject_cast<TFormVerPedComp *>(d);
                QVERIFY(l);
                QTest::keyClick(l->ui->DBGrid1, Qt::Key_Down);
                QTest::keyClick(l->ui->DBGrid1, Qt::Key_Return);
            });
            f->ui->BitBtn8->click();
            QCOMPARE(f->ui->DBEdit5->text(), QString("8"));
            QCOMPARE(f->ui->DBEdit2->text(), QString());
            ui::queueHandler([](QDialog *d) {
                auto *b = qobject_cast<TFormBuscaFor *>(d);
                QVERIFY(b);
                // The search text is in small letters and from the middle of the name, and Enter
                // in the search field takes the match found.
                QTest::keyClicks(b->ui->Edit1, "sol");
                QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
            });
            f->ui->SpeedButton1->click();
            // The picker fills the code and the name together, without the focus passing through
            // the supplier's field.
            QCOMPARE(f->ui->DBEdit2->text(), QString("3"));
            QCOMPARE(f->ui->DBText1->text(), QString("DISTRIBUIDORA SOL"));
            f->ui->BitBtn6->click();
        });
        QCOMPARE(mensagens(), QString());
        // Order 8 now has supplier 3 and order 5 keeps its own. The inner select sorts the rows so
        // that the list comes in a known order.
        QCOMPARE(loja.valor("select list(CODIGO || ':' || coalesce(FORNE, '-'), ' ') from "
                            "(select * from COMPRAS order by ID)")
                     .toString(),
                 QString("5:3 8:3"));
    }

    // "Excluir Pedido" asks (Não keeps it); Sim takes items and header and
    // shows the next order.
    void excluiPedido()
    {
        doisPedidos();
        naTela([&](TFormCompras *f) {
            // In the question box BitBtn2 is "Não" and BitBtn1 is "Sim".
            ui::queueClick("BitBtn2");
            f->ui->BitBtn9->click();
            QCOMPARE(f->ui->DBEdit5->text(), QString("5"));
            ui::queueClick("BitBtn1");
            f->ui->BitBtn9->click();
            // The deleted order was the first, so the screen moves on to order 8 and has to
            // replace its header and grid as well.
            QCOMPARE(f->ui->DBEdit5->text(), QString("8"));
            QCOMPARE(f->ui->DBEdit6->text(), QString("SEGUNDO"));
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
        });
        QCOMPARE(mensagens(), QString("Deseja excluir este pedido? | Deseja excluir este pedido?"));
        QCOMPARE(loja.valor("select list(CODIGO) from COMPRAS").toString(), QString("8"));
        // Both items belonged to order 5, so an empty table shows that none outlived their order.
        QCOMPARE(loja.valor("select count(*) from COMPPED").toInt(), 0);
    }

    // The pending orders list as the goods receipt opens it: every order by
    // number, the one highlighted at closing handed back by the keys that
    // choose; Esc and an empty list hand back 0.
    void verPedidos_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<int>("escolhido");
        QTest::newRow("Enter on the first") << true << QList<int>{Qt::Key_Return} << 5;
        QTest::newRow("down then Enter") << true << QList<int>{Qt::Key_Down, Qt::Key_Return} << 8;
        QTest::newRow("down then Esc") << true << QList<int>{Qt::Key_Down, Qt::Key_Escape} << 0;
        // Down and Up return to the first row before the letter is pressed, so the letter chooses
        // order 5 and the arrows choose nothing by themselves.
        QTest::newRow("a letter") << true << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_X} << 5;
        // There is no row to hand back, so Enter closes the list and the result is 0, the same as
        // for Esc.
        QTest::newRow("empty list") << false << QList<int>{Qt::Key_Return} << 0;
    }
    void verPedidos()
    {
        QFETCH(bool, pedidos);
        QFETCH(QList<int>, teclas);
        QFETCH(int, escolhido);
        if (pedidos)
            doisPedidos();
        bool fechou = false;
        ui::queueHandler([&](QDialog *d) {
            auto *l = qobject_cast<TFormVerPedComp *>(d);
            QVERIFY(l);
            QCOMPARE(l->windowTitle(), QString(".: Ver pedidos pententes (Compras) :."));
            if (pedidos)
                QCOMPARE(grade(l->ui->DBGrid1->model()),
                         (QStringList{"5||DISTRIBUIDORA SOL|PRIMEIRO", "8|||SEGUNDO"}));
            for (int k : teclas) {
                // A key that chooses closes the list; the rest of the keys are not sent to a
                // closed window.
                if (!l->isVisible())
                    break;
                QTest::keyClick(l->ui->DBGrid1, Qt::Key(k));
            }
            fechou = !l->isVisible();
        });
        // The list is created here and not through the purchase screen, so it is still alive after
        // closing and its choice can be read.
        TFormVerPedComp lista(loja.c());
        ui::showModal(&lista);
        // Checked before the choice, since a list that did not close by itself has no final answer
        // to compare.
        QVERIFY(fechou);
        QCOMPARE(lista.pedidoEscolhido(), escolhido);
    }
};

// The class is declared in a .cpp file, so the code moc generates for it has to be included after
// it, at the end.
MARVETTA_REGISTER_TEST(TestCompras)
#include "tst_compras.moc"
