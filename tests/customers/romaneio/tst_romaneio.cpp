// The production packing list on a real database: orders looked up by
// number (a repeated one refused), their lines read by the quote's ID and
// merged per product with their size/colour cells added, the 80-column
// lines, the A4 page as its PDF reads, and the screen.
#include "core/nucleo/Telas.h"
#include "customers/romaneio/Romaneio.h"
#include "customers/romaneio/UnitImpRomaneio.h"
#include "customers/romaneio/UnitRomanio.h"
#include "platform/report/Documento.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Modal.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "tests/support/Leitores.h"
#include "ui_UnitRomanio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Gaps in the expected lines are written as counts, so the widths that make them up stay visible
// in sums such as 29 + 15 + 7.
QString brancos(int n) { return QString(n, u' '); }

// Both rules are 80 characters wide: 40 pairs of blank and dash here, one blank and 79 equals
// signs below. The PDF test counts the same signs.
const QString kSeparador80 = QStringLiteral(" -").repeated(40);
const QString kIgual80 = " " + QString(79, u'=');

// Orders 3 and 4 both hold 000010 (3 and 2) and the grid product 000200
// (cell column 1, row 2: 2 and 1); order 4's quote row has ID 40, and the
// lines of ORCA 4 belong to another quote. Order 6's customer is missing.
void preparaPedidos(db::Connection &c)
{
    // A GRADE text is a run of cells, each column, row and quantity closed by a colon.
    // "1,2,2:3,2,1:" puts 2 in column 1 and 1 in column 3, both on row 2, which adds up to the
    // line's quantity of 3. ORCAITEM.ORCA holds the quote's ID, not its order number, which is why
    // order 4's lines carry 40.
    for (const char *s : {
             "update EMPRESA set EMPRESA = 'LOJA MODELO LTDA'",
             "insert into CLIENTES (ID, CODIGO, NOME) values (1, 1, 'CONSUMIDOR')",
             "insert into CLIENTES (ID, CODIGO, NOME) values (2, 5, 'MARIA SILVA')",
             "insert into CLIENTES (ID, CODIGO, NOME) values (3, 8, 'JOSE DE ALMEIDA COMERCIO DE ROUPAS LTDA')",
             "insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values (1, '000010', 'CAMISA POLO', 25.5)",
             "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, GRADE, GRADECOL, GRADEROW) values "
             "(2, '000200', 'CAMISETA', 30, 'S', '4@P@M@G@', '3@AZUL@PRETO@')",
             "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, GRADE, GRADECOL, GRADEROW) values "
             "(3, '000300', 'TENIS CORRIDA', 50, 'S', '9@34@35@36@37@38@39@40@41@42@', '1@UNICA@')",
             "insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (3, 3, 5)",
             "insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (40, 4, 8)",
             "insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (4, 99, 1)",
             "insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (6, 6, 77)",
             "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values (1, 3, '000010', 'CAMISA POLO', 3, 25.5)",
             "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR, GRADE) values "
             "(2, 3, '000200', 'CAMISETA', 3, 30, '1,2,2:3,2,1:')",
             "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values (3, 40, '000010', 'CAMISA POLO', 2, 25.5)",
             "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR, GRADE) values "
             "(4, 40, '000200', 'CAMISETA', 1, 30, '1,2,1:')",
             "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR, GRADE) values "
             "(5, 40, '000300', 'TENIS CORRIDA', 1, 50, '9,1,1:')",
             "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values (6, 4, '000999', 'DE OUTRO ORCAMENTO', 7, 1)",
         })
        QVERIFY2(c.ExecuteDirect(QString::fromUtf8(s)), qPrintable(c.LastError() + "\n" + s));
}

// The lines expected of orders 3 and 4, in that order.
QStringList linhasEsperadas()
{
    // A grid is 2 characters plus 11 for each column. The row titles and P, M and G make 2 + 4 ×
    // 11 = 46.
    const QString regua4 = "#-" + QString(44, u'-');
    QString titulos = "#|" + brancos(10) + "|";
    // The row titles and nine sizes would need 2 + 10 × 11 = 112 characters. Sizes 34 to 39 reach
    // position 79, and the 80th is the first blank of the next column.
    for (int n = 34; n <= 39; ++n)
        titulos += brancos(4) + QString::number(n) + brancos(4) + "|";
    // The only quantity lies in column 9, size 42, beyond the cut, so the cells that remain are
    // blank.
    QString unica = "#|   UNICA  |";
    for (int i = 0; i < 6; ++i)
        unica += brancos(10) + "|";
    // The quantity ends at position 70 on each product line. In the grid, P adds 2 from order 3
    // and 1 from order 4, while G comes from order 3 alone. M is empty but stays, because a later
    // column is used; AZUL has no quantity and gets no line.
    return {
        "000010 CAMISA POLO" + brancos(29 + 15 + 7) + "5",
        kSeparador80,
        "000200 CAMISETA" + brancos(32 + 15 + 7) + "4",
        regua4,
        "#|" + brancos(10) + "|     P    |     M    |     G    |",
        regua4,
        "#|   PRETO  |     3    |" + brancos(10) + "|     1    |",
        regua4,
        kSeparador80,
        "000300 TENIS CORRIDA" + brancos(27 + 15 + 7) + "1",
        // Ten columns, wider than the page: cut at 80 with the rest.
        "#-" + QString(78, u'-'),
        titulos + " ",
        "#-" + QString(78, u'-'),
        unica + " ",
        "#-" + QString(78, u'-'),
        kSeparador80,
        kIgual80,
        "00003  MARIA SILVA",
        "00004  JOSE DE ALMEIDA COMERCIO DE RO",
        kIgual80,
    };
}

QString textoPdf(const report::Documento &d, const QString &arquivo)
{
    // Failures are returned as text, so the checks that print the text they searched also show why
    // there was none.
    const report::Resultado r = report::exportaPdf(d, arquivo);
    if (!r.ok)
        return "export failed: " + r.erro;
    // The PDFs are written to a temporary directory that goes away with the test object. Setting
    // this variable to a folder keeps a copy; QFile::copy does not overwrite, so a file left there
    // from before stays as it was.
    if (const QString pasta = qEnvironmentVariable("MARVETTA_GUARDA_PDF"); !pasta.isEmpty())
        QFile::copy(arquivo, QDir(pasta).filePath(QFileInfo(arquivo).fileName()));
    QString erro;
    const QStringList paginas = testsupport::paginasPdf(arquivo, &erro);
    return erro.isEmpty() ? paginas.join("\f") : "pdftotext: " + erro;
}

bool temLinha(const QString &texto, const QString &padrao)
{
    // The multiline option lets ^ and $ match at each line of the page and not just at the ends of
    // the whole text.
    return QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).hasMatch();
}

} // namespace

// Tests the packing list below the screen, along the path the data takes: BuscaPedidoRomaneio
// turns a typed number into an order, LeItensRomaneio reads and merges the orders' lines,
// ComponhaRomaneio makes the page's text, and TFormImpRomaneio puts it on paper. The helpers
// pedidos and pagina run the first three steps; init writes the orders before each test and each
// data row.
class TestRomaneio : public QObject {
    Q_OBJECT
    LojaClientes loja;
    QTemporaryDir m_dir;

    // Each search gets the orders gathered so far, since that list is what a repeated number is
    // checked against. An order that is refused only causes a warning, so a test that depends on
    // the count has to check it.
    QList<PedidoRomaneio> pedidos(const QStringList &numeros)
    {
        QList<PedidoRomaneio> l;
        for (const QString &n : numeros) {
            PedidoRomaneio p;
            QString m;
            if (BuscaPedidoRomaneio(loja.c(), n, l, &p, &m) != InclusaoRomaneio::Incluido)
                qWarning("order %s not added: %s", qPrintable(n), qPrintable(m));
            else
                l << p;
        }
        return l;
    }
    PaginaRomaneio pagina(const QList<PedidoRomaneio> &l)
    {
        QList<ItemRomaneio> itens;
        PaginaRomaneio p;
        QString erro;
        // Composing is skipped when reading fails. The page is returned in either case, and the
        // comparison in the test is what fails. The grid titles are fetched through the function
        // that TitulosDoBanco returns.
        if (!LeItensRomaneio(loja.c(), l, &itens, &erro) ||
            !ComponhaRomaneio(itens, l, TitulosDoBanco(loja.c()), &p, &erro))
            qWarning("%s", qPrintable(erro));
        return p;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        loja.abre();
        preparaPedidos(loja.c());
    }
    void cleanup() { loja.fecha(); }

    // What "Confirmar" makes of the number typed.
    void busca_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("mensagem");
        // The results go into the table as int, so the enum needs no registration with Qt's
        // meta-type system.
        const int inc = int(InclusaoRomaneio::Incluido);
        QTest::newRow("order with its customer") << " 3 " << inc << 3 << "MARIA SILVA" << "";
        // The number 4 must match CODIGO on the row with ID 40. The row whose ID is 4 has order
        // number 99 and is there to catch a search by ID. The customer's name is cut at 30
        // characters.
        QTest::newRow("found by order number, its quote's ID kept")
            << "4" << inc << 40 << "JOSE DE ALMEIDA COMERCIO DE RO" << "";
        // A missing customer does not keep the order out; its name just stays empty.
        QTest::newRow("customer not registered") << "6" << inc << 6 << "" << "";
        QTest::newRow("not found: nothing said") << "5" << int(InclusaoRomaneio::NaoLocalizado) << 0 << "" << "";
        QTest::newRow("letters") << "3a" << int(InclusaoRomaneio::NaoNumero) << 0 << ""
                                 << "'3a' não é um valor inteiro válido";
        QTest::newRow("nothing typed") << "  " << int(InclusaoRomaneio::Vazio) << 0 << "" << "";
        // Order 7 is in the list passed in but not among the prepared orders, so the repeat has to
        // be noticed before the database is searched; otherwise the result would be NaoLocalizado.
        QTest::newRow("already listed") << "7" << int(InclusaoRomaneio::JaIncluido) << 0 << "" << "Pedido ja incluido";
    }
    void busca()
    {
        QFETCH(QString, digitado);
        QFETCH(int, resultado);
        QFETCH(int, id);
        QFETCH(QString, cliente);
        QFETCH(QString, mensagem);
        const QList<PedidoRomaneio> lista{PedidoRomaneio{7, 7, "X"}};
        PedidoRomaneio p;
        QString m;
        QCOMPARE(int(BuscaPedidoRomaneio(loja.c(), digitado, lista, &p, &m)), resultado);
        QCOMPARE(m, mensagem);
        QCOMPARE(p.id, id);
        QCOMPARE(p.cliente, cliente);
        // Only an accepted order has its number compared, after trimming: " 3 " becomes 3.
        if (resultado == int(InclusaoRomaneio::Incluido))
            QCOMPARE(p.pedido, digitado.trimmed().toInt());
    }

    // Both orders merged: one line per product with the quantities added,
    // the grid cell of both orders summed, no column dropped, everything
    // cut at 80, then the orders.
    void linhas()
    {
        const QList<PedidoRomaneio> l = pedidos({"3", "4"});
        // pedidos only warns about an order it could not add, so the count is settled before the
        // page is compared.
        QCOMPARE(l.size(), 2);
        const PaginaRomaneio p = pagina(l);
        QCOMPARE(p.linhas, linhasEsperadas());
        // 5 shirts, 4 of the grid product and 1 pair of shoes. Their value is 127.5 + 120 + 50 =
        // 297.5.
        QCOMPARE(p.quantidade, 10.0);
        QCOMPARE(p.valor, 5 * 25.5 + 4 * 30 + 50.0);
        for (const QString &s : p.linhas)
            QVERIFY2(s.size() <= 80, qPrintable(s));
    }

    // No orders: the two rules only.
    void semPedidos()
    {
        const PaginaRomaneio p = pagina({});
        QCOMPARE(p.linhas, (QStringList{kIgual80, kIgual80}));
        QCOMPARE(p.quantidade, 0.0);
    }

    // Six orders whose grid texts join to far more than 2000 characters:
    // every cell still counts, the last order's too.
    void gradeLonga()
    {
        QStringList numeros;
        const QString muitas = QStringLiteral("1,1,1:").repeated(80); // 480 characters
        for (int n = 0; n < 6; ++n) {
            const int id = 100 + n;
            // arg replaces every %1 at once, so the ID and the order number are the same here.
            QVERIFY(loja.c().ExecuteDirect(QString("insert into ORCAPED (ID, CODIGO, CODCLIENTE) values (%1, %1, 1)").arg(id)));
            // The first five orders give 5 × 80 = 400 to column 1 and the last adds 70, hence the
            // 470 expected. Its closing cell, 7 in column 2, stands at the very end of some 2800
            // characters, so text cut off on the way would lose the M column altogether.
            const QString grade = n == 5 ? QStringLiteral("1,1,1:").repeated(70) + "2,1,7:" : muitas;
            QVERIFY(loja.c().ExecuteDirect(QString("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR, GRADE) "
                                                   "values (%1, %1, '000200', 'CAMISETA', 1, 30, '%2')")
                                               .arg(id)
                                               .arg(grade)));
            numeros << QString::number(id);
        }
        const PaginaRomaneio p = pagina(pedidos(numeros));
        // The 6 on the product line adds the QUANTIDADE of 1 from each order and is independent of
        // the cells. G has no quantity and no used column after it, so the grid stops at M, 2 + 3
        // × 11 = 35 characters wide.
        QCOMPARE(p.linhas.mid(0, 6), (QStringList{
                                          "000200 CAMISETA" + brancos(32 + 15 + 7) + "6",
                                          "#-" + QString(33, u'-'),
                                          "#|" + brancos(10) + "|     P    |     M    |",
                                          "#-" + QString(33, u'-'),
                                          "#|   AZUL   |    470   |     7    |",
                                          "#-" + QString(33, u'-'),
                                      }));
    }

    // The A4 page read back from its PDF: title, company, one line of 5 for
    // 000010, the summed cell, the orders, lines cut at 80, the quantity
    // total and no value anywhere.
    void paginaPdf()
    {
        // The form is first filled with the composed page, and only then does its report produce
        // the document that is exported.
        TFormImpRomaneio form;
        QString erro;
        QVERIFY2(form.prepara(loja.c(), pagina(pedidos({"3", "4"})), &erro), qPrintable(erro));
        const report::Documento d = form.QuickRep1.prepara();
        QVERIFY(d.valido());
        const QString t = textoPdf(d, m_dir.filePath("romaneio.pdf"));
        QVERIFY2(t.contains("ROMANEIO DE PRODUÇÃO"), qPrintable(t));
        QVERIFY2(t.contains("LOJA MODELO LTDA"), qPrintable(t));
        // Quant must be the last heading on its line, which shows that no value column follows it.
        QVERIFY2(t.contains("Descrição") && temLinha(t, "Descrição\\s+Quant\\s*$"), qPrintable(t));
        QVERIFY2(!t.contains("Vlr Unit"), qPrintable(t));
        QVERIFY2(temLinha(t, "^\\s*000010 CAMISA POLO\\s+5\\s*$"), qPrintable(t));
        QCOMPARE(t.count("000010"), 1);
        // Blanks are matched loosely, because text extracted from a PDF does not keep the exact
        // number between columns.
        QVERIFY2(temLinha(t, "PRETO\\s*\\|\\s*3\\s*\\|\\s*\\|\\s*1\\s*\\|"), qPrintable(t));
        QVERIFY2(temLinha(t, "^\\s*00003\\s+MARIA SILVA\\s*$"), qPrintable(t));
        QVERIFY2(temLinha(t, "^\\s*00004\\s+JOSE DE ALMEIDA COMERCIO DE RO\\s*$"), qPrintable(t));
        // Exactly 79 signs: the pattern asks for them and the next check refuses an 80th.
        QVERIFY2(temLinha(t, "^\\s*={79}\\s*$"), qPrintable(t));
        QVERIFY2(!t.contains(QString(80, u'=')), qPrintable(t));
        // The rule's leading blank is taken up by the pattern's start, leaving one dash and 39
        // pairs, 40 dashes in all. A 41st would fail the next check.
        QVERIFY2(temLinha(t, "^\\s*-( -){39}\\s*$"), qPrintable(t));
        QVERIFY2(!temLinha(t, "-( -){40}"), qPrintable(t));
        QVERIFY2(temLinha(t, "^\\s*Total\\s+10\\s*$"), qPrintable(t));
        // 297 would be the start of the total value and 25,5 the shirt's unit price. "DE OUTRO"
        // belongs to the line stored under ORCA 4, which is another quote's.
        QVERIFY2(!t.contains("297") && !t.contains("25,5") && !t.contains("DE OUTRO"), qPrintable(t));
    }
};

// Drives the packing-list form as a user would, by typing, clicking and reading its grid. A click
// that opens a dialog does not return until the dialog closes, so the answer, a handler or a
// queued click, is always set up before it. Each test gets a newly prepared shop and a new form;
// printed pages are checked through the text of the PDF exported from the preview.
class TestTelaRomaneio : public QObject {
    Q_OBJECT
    LojaClientes loja;
    QTemporaryDir m_dir;
    std::unique_ptr<TFormRomanio> m_f;

    Ui::TFormRomanio *ui() { return m_f->ui; }
    void confirma(const QString &numero)
    {
        ui()->Edit1->setText(numero);
        ui()->BitBtn1->click();
    }
    QStringList grade()
    {
        QStringList l;
        for (int r = 0; r < ui()->DBGrid1->rowCount(); ++r)
            l << ui()->DBGrid1->item(r, 0)->text() + "|" + ui()->DBGrid1->item(r, 1)->text();
        return l;
    }
    // Presses "Imprimir" and returns the previewed page's PDF text.
    QString imprime()
    {
        // Stays as the result if no preview opens, so the checks that follow fail with a readable
        // reason.
        QString t = "no preview";
        // The handler writes to the local t through a reference, which holds because it runs while
        // the click below is still waiting.
        ui::queueHandler([this, &t](QDialog *d) {
            auto *v = qobject_cast<report::Visualizador *>(d);
            if (v)
                t = textoPdf(v->documento(), m_dir.filePath("tela.pdf"));
            // Whatever dialog came up has to be closed, or the click would never return.
            d->reject();
        });
        ui()->BitBtn3->click();
        return t;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        loja.abre();
        preparaPedidos(loja.c());
        m_f = std::make_unique<TFormRomanio>(loja.c());
    }
    void cleanup()
    {
        // The form was built on the shop's connection, so it goes before the shop is closed.
        m_f.reset();
        loja.fecha();
    }

    // Orders go in with their customers; a number not found adds nothing
    // and says nothing; letters and a repeated order are refused with a
    // message, the number kept for correcting.
    void incluiPedidos()
    {
        QCOMPARE(m_f->windowTitle(), "Romaneio para Produção");
        QCOMPARE(ui()->DBGrid1->horizontalHeaderItem(0)->text(), "Pedido");
        QCOMPARE(ui()->DBGrid1->horizontalHeaderItem(1)->text(), "Cliente");
        // The number field is emptied both when the order is found and when it is not, unlike the
        // refusals further down.
        confirma("3");
        QCOMPARE(ui()->Edit1->text(), "");
        confirma("5");
        QCOMPARE(ui()->Edit1->text(), "");
        QCOMPARE(LojaClientes::mensagens(), QStringList());
        ui()->Edit1->setText("4");
        // Enter in the number field must do the same as the confirm button.
        QTest::keyClick(ui()->Edit1, Qt::Key_Return);
        QCOMPARE(grade(), (QStringList{"3|MARIA SILVA", "4|JOSE DE ALMEIDA COMERCIO DE RO"}));

        // This BitBtn1 is the button of the message box about to open, not the form's button of
        // the same name that confirma clicks.
        ui::queueClick("BitBtn1");
        confirma("x4");
        ui::queueClick("BitBtn1");
        confirma("3");
        QCOMPARE(LojaClientes::mensagens(), (QStringList{"'x4' não é um valor inteiro válido", "Pedido ja incluido"}));
        // The refused number is still in the field, and the list has kept its two orders.
        QCOMPARE(ui()->Edit1->text(), "3");
        QCOMPARE(m_f->Pedidos().size(), 2);
    }

    // The repeated order is not counted twice: 000010 prints 5, not 8.
    void imprimeSemDobrar()
    {
        confirma("3");
        // Closes the message that the second 3 brings up.
        ui::queueClick("BitBtn1");
        confirma("3");
        confirma("4");
        const QString t = imprime();
        QVERIFY2(temLinha(t, "^\\s*000010 CAMISA POLO\\s+5\\s*$"), qPrintable(t));
        QVERIFY2(temLinha(t, "^\\s*Total\\s+10\\s*$"), qPrintable(t));
        QCOMPARE(t.count(QRegularExpression("00003\\s+MARIA SILVA")), 1);
    }

    // "Excluir Pedido" asks first; "Não", or Enter as the question shows,
    // keeps the order.
    void excluiPedido()
    {
        confirma("3");
        confirma("4");
        // The row selected here, order 3, is the one the button acts on.
        ui()->DBGrid1->selectRow(0);
        LojaClientes::responde(false);
        ui()->BitBtn2->click();
        QCOMPARE(grade().size(), 2);
        QString foco;
        // Enter presses the button that has the focus, and foco reports which one that was:
        // BitBtn2, the answer that keeps the order.
        LojaClientes::respondeEnter(&foco);
        ui()->BitBtn2->click();
        QCOMPARE(foco, QString("BitBtn2"));
        QCOMPARE(grade().size(), 2);
        LojaClientes::responde(true);
        ui()->BitBtn2->click();
        QCOMPARE(grade(), QStringList{"4|JOSE DE ALMEIDA COMERCIO DE RO"});
        // All three attempts asked the question, including the two that were declined.
        QCOMPARE(LojaClientes::mensagens(), QStringList(3, "Deseja Excluir Este Pedido ?"));
        // Printing after the removal shows that the order left the data behind the grid too: only
        // order 4's 2 shirts remain.
        const QString t = imprime();
        QVERIFY2(temLinha(t, "^\\s*000010 CAMISA POLO\\s+2\\s*$"), qPrintable(t));
        QVERIFY2(!t.contains("MARIA"), qPrintable(t));
    }

    // No orders: a page with the two rules; a failure while composing
    // shows " Erro ao gerar relatorio ".
    void imprimeVazioEErro()
    {
        const QString t = imprime();
        QCOMPARE(t.count(QString(79, u'=')), 2);
        QVERIFY2(!t.contains("000010"), qPrintable(t));

        confirma("3");
        // With the connection closed the lines cannot be read, which forces the failure. The
        // queued click dismisses the message.
        loja.c().Disconnect();
        ui::queueClick("BitBtn1");
        ui()->BitBtn3->click();
        QCOMPARE(LojaClientes::mensagens(), QStringList{" Erro ao gerar relatorio "});
        // The connection is restored so that cleanup finds the shop open.
        QVERIFY(loja.c().Connect());
    }

    // Registered: the sale screen's packing-list button opens it.
    void registrada()
    {
        QVERIFY(TelaExiste("TFormRomanio"));
        QString aberta;
        // The handler runs while AbreTela has the form open, notes its class and closes it.
        // AbreTela must still return true after the form is rejected.
        ui::queueHandler([&aberta](QDialog *d) {
            aberta = d->metaObject()->className();
            d->reject();
        });
        QVERIFY(AbreTela("TFormRomanio"));
        QCOMPARE(aberta, "TFormRomanio");
    }
};

// Both classes are registered, as each has its own slots, shop and set-up.
MARVETTA_REGISTER_TEST(TestRomaneio)
MARVETTA_REGISTER_TEST(TestTelaRomaneio)
#include "tst_romaneio.moc"
