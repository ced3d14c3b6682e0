// Printing a quote: the 40-column receipt line for line, the size/colour
// table composer, and the A4 page "PEDIDO DE VENDA" as its PDF reads (sale
// and production orders) on a real database.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/ListaGrade.h"
#include "customers/orcamento/ImpressaoOrcamento.h"
#include "customers/orcamento/UnitImpOrca.h"
#include "platform/regional/Regional.h"
#include "platform/report/Documento.h"
#include "platform/ui/Modal.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "tests/support/Leitores.h"
#include "tests/support/TintaNaPagina.h"
#include "ui_UnitVisao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The horizontal rule of a table three cells wide. A cell takes 10 characters and its separator
// one, so 3 x 11 = 33 dashes follow the "#-", as long as a row that starts with "#|".
const QString kRegua3 = "#-" + QString(33, u'-');

QString brancos(int n) { return QString(n, u' '); }

// Two items worth 2 x 25,50 = 51,00 and 1,5 x 10,00 = 15,00, together 66,00. Discount, total and
// promotions are left for the caller to set.
OrcamentoImpresso orcamentoBase()
{
    OrcamentoImpresso o;
    o.numero = "57";
    o.codigoCliente = "7";
    o.nomeCliente = "MARIA DA SILVA";
    o.prazo = "02-CHEQUE";
    o.tipoVenda = "02-CHEQUE";
    o.vendedor = "123-JOAO VENDEDOR DE LOJA GRANDE";
    o.observacao = "ENTREGAR SABADO";
    o.loja = {"LOJA MODELO LTDA", "RUA DAS FLORES, 100", "SAO PAULO", "SP", "12.345.678/0001-90"};
    o.momento = QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9));
    // The second name has 36 characters on purpose: the receipt cuts it to 28, the A4 page prints
    // it whole.
    o.itens << ItemImpresso{"000010", "CAMISA POLO", 25.5, 2, ""}
            << ItemImpresso{"000020", "BERMUDA JEANS SUPER CONFORTAVEL MASC", 10, 1.5, ""};
    return o;
}

} // namespace

// The receipt and table tests compare composed lines directly. The page tests let TFormImpOrca
// prepare a quote on the database, then check the composed lines, the drawn strokes or the text
// read back from an exported PDF. init() opens the store again for each data row and adds customer
// 7 and the product whose size and colour titles the page looks up.
class TestImpressaoOrcamento : public QObject {
    Q_OBJECT
    LojaClientes loja;
    // Exports are written here, and QTemporaryDir removes the folder together with this object.
    QTemporaryDir m_dir;

    // The quote of the A4 tests: a grid line with pieces in columns 1 and 3
    // of row 2, five instalments.
    OrcamentoImpresso orcamentoA4()
    {
        OrcamentoImpresso o = orcamentoBase();
        // Inserted between the two base items. Each grid entry is column, row, pieces: 3 in column
        // 1 and 1 in column 3 make up the quantity of 4. The quote now has 7,5 pieces and comes to
        // 51,00 + 48,00 + 15,00 = 114,00.
        o.itens.insert(1, ItemImpresso{"000030", "CAMISETA GRADE", 12, 4, "1,2,3:3,2,1:"});
        o.percentual = 10;
        const QDate d(2025, 4, 9);
        // One entry holds the two instalments of a printed row. The last has no second date, so
        // that row ends after its first half.
        o.parcelas << ParcelaImpressa{d, 20.02, d.addDays(30), 20}
                   << ParcelaImpressa{d.addDays(60), 20, d.addDays(90), 20}
                   << ParcelaImpressa{d.addDays(120), 20, QDate(), 0};
        return o;
    }

    // Gives the text of the exported PDF. A failure comes back in its place, so a caller's search
    // for expected text fails and prints the reason.
    QString pdfDe(TFormImpOrca &form, const QString &nome)
    {
        const QString pdf = m_dir.filePath(nome);
        const report::Resultado r = form.QuickRep1.exporta(report::Formato::Pdf, pdf);
        if (!r.ok)
            return "export failed: " + r.erro;
        // MARVETTA_GUARDA_PDF=folder keeps the pages, for looking at them.
        if (const QString pasta = qEnvironmentVariable("MARVETTA_GUARDA_PDF"); !pasta.isEmpty())
            QFile::copy(pdf, QDir(pasta).filePath(nome));
        QString erro;
        // Pages are joined with a form feed, so one search covers the whole document.
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        return erro.isEmpty() ? paginas.join("\f") : "pdftotext: " + erro;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
    }

    // The receipt: header, two lines an item, the totals; the discount and
    // promotion lines only when a percentage is given or a promotion reached
    // its minimum.
    void textoQuarentaColunas_data()
    {
        QTest::addColumn<int>("percentual");
        QTest::addColumn<int>("limitePromocao");
        QTest::addColumn<QStringList>("fim");
        // The label fills 27 characters and the amount is right-aligned in the next 12, which is
        // why the blanks after "Total", "Desconto" and "Desc CAMISA POLO" differ in number.
        const QString total66 = "Total" + brancos(22) + brancos(7) + "66,00";
        // The 17,60 is 10 % of 66,00 plus the 11,00 of the promotion, and 66,00 - 17,60 leaves
        // 48,40. The promotion's line shows its own part of it.
        QTest::newRow("discount and a promotion reached")
            << 10 << 2
            << QStringList{total66, "Desconto" + brancos(19) + brancos(7) + "17,60",
                           "Desc CAMISA POLO" + brancos(11) + brancos(7) + "11,00",
                           "Total" + brancos(22) + brancos(7) + "48,40", "", "", ""};
        // 2 shirts do not reach a minimum of 3. The quote still carries its discount and its lower
        // total, yet neither may be printed.
        QTest::newRow("no discount, promotion short of its minimum: one Total")
            << 0 << 3 << QStringList{total66, "", "", ""};
        QTest::newRow("promotion only")
            << 0 << 2
            << QStringList{total66, "Desc CAMISA POLO" + brancos(11) + brancos(7) + "11,00",
                           "Total" + brancos(22) + brancos(7) + "48,40", "", "", ""};
    }
    void textoQuarentaColunas()
    {
        QFETCH(int, percentual);
        QFETCH(int, limitePromocao);
        QFETCH(QStringList, fim);
        OrcamentoImpresso o = orcamentoBase();
        o.percentual = percentual;
        o.desconto = 17.6;
        o.total = 48.4;
        // The shirt's promotion gives 2 x (25,50 - 20,00) = 11,00 once 2 pieces reach the minimum
        // of the data row. BERMUDA has 1,5 pieces against a minimum of 3 and stays out in each
        // case.
        o.promocoes << PromocaoImpressa{"CAMISA POLO", 2, 25.5, 20, double(limitePromocao)}
                    << PromocaoImpressa{"BERMUDA", 1.5, 10, 8, 3};
        const QStringList t = TextoOrcamento40(o);
        const QStringList inicio{
            "O R C A M E N T O   - N.        57",
            "LOJA MODELO LTDA",
            "RUA DAS FLORES, 100",
            "SAO PAULO  -  SP",
            "CNPJ 12.345.678/0001-90",
            "MARIA DA SILVA",
            "10/03/25  -  14:05:09",
            "Pagamento :02-CHEQUE",
            "========================================",
            "Descricao       Valor    Qtdes     Total",
            "========================================",
            "000010 CAMISA POLO",
            brancos(16) + "  25,50    2,0    51,00",
            "000020 BERMUDA JEANS SUPER CONFORTA",
            brancos(16) + "  10,00    1,5    15,00",
            "----------------------------------------",
        };
        // The head is the same in each data row; only what follows the dashed line depends on
        // discount and promotion.
        QCOMPARE(t.mid(0, inicio.size()), inicio);
        QCOMPARE(t.mid(inicio.size()), fim);
        for (const QString &l : t)
            QVERIFY2(l.size() <= 40, qPrintable(l));
    }

    // Titles of P, M, G and AZUL, PRETO; columns then rows without pieces
    // dropped; cells centred in 10.
    void tabelaGrade_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<bool>("packing"); // the packing list's options
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<int>("porBloco");
        // The number in front is one more than the count of titles: 4 for P, M and G, 3 for AZUL
        // and PRETO.
        const QString pmg = "4@P@M@G@";
        const QString cores = "3@AZUL@PRETO@";
        const QString vazio = brancos(10);
        QTest::newRow("columns 1 and 3 of row 2")
            << "1,2,3:3,2,1:" << pmg << cores << false
            << QStringList{kRegua3, "#|" + vazio + "|     P    |     G    |", kRegua3,
                           "#|   PRETO  |     3    |     1    |", kRegua3} << 0;
        // Without titles there is neither a title row nor a title column, so a single cell of 10
        // plus its separator gives 11 dashes.
        QTest::newRow("no titles: one cell")
            << "2,1,5:" << "" << "" << false << QStringList{"#-" + QString(11, u'-'), "#|     5    |", "#-" + QString(11, u'-')} << 0;
        // Only "1,1,5" survives. The other entries have a part that is not a number, a column or
        // row below 1, or parts missing.
        QTest::newRow("bad entries skipped")
            << "x,1,2:1,y,3:0,1,4:1,0,4:-1,1,4:1,1,5:,,::  :7" << pmg << cores << false
            << QStringList{"#-" + QString(22, u'-'), "#|" + vazio + "|     P    |", "#-" + QString(22, u'-'),
                           "#|   AZUL   |     5    |", "#-" + QString(22, u'-')} << 0;
        // Repeated cells are replaced here, 3 over 2, while the packing options further down add
        // them up.
        QTest::newRow("a cell given twice: the last holds")
            << "1,1,2:1,1,3:" << "" << "" << false << QStringList{"#-" + QString(11, u'-'), "#|     3    |", "#-" + QString(11, u'-')} << 0;
        QStringList quarenta;
        for (int i = 1; i <= 40; ++i)
            quarenta << "C" + QString::number(i);
        // Forty titles but pieces only in column 35, so the table shrinks to C35. Row 30 has no
        // title, and with no row titles given the title column is absent too.
        QTest::newRow("sizes above 21: column 35, row 30")
            << "35,30,2:" << EscreveListaGrade(quarenta).trimmed() << "" << false
            << QStringList{"#-" + QString(11, u'-'), "#|    C35   |", "#-" + QString(11, u'-'), "#|     2    |",
                           "#-" + QString(11, u'-')} << 0;
        QTest::newRow("nothing to show") << "" << pmg << cores << false << QStringList() << 0;
        // Column M stays although it is empty, which makes four cells and 4 x 11 = 44 dashes. The
        // two entries for column 1 of row 2 become 1 + 2 = 3. Row AZUL, which has no pieces, does
        // not appear in the expected table.
        QTest::newRow("packing list: a cell summed, nothing dropped")
            << "1,2,2:1,2,1:3,2,1:" << pmg << cores << true
            << QStringList{"#-" + QString(44, u'-'), "#|" + vazio + "|     P    |     M    |     G    |",
                           "#-" + QString(44, u'-'), "#|   PRETO  |     3    |" + vazio + "|     1    |",
                           "#-" + QString(44, u'-')} << 0;
    }
    void tabelaGrade()
    {
        QFETCH(QString, grade);
        QFETCH(QString, colunas);
        QFETCH(QString, linhas);
        QFETCH(bool, packing);
        QFETCH(QStringList, esperado);
        QFETCH(int, porBloco);
        OpcoesTabelaGrade op;
        // The data rows pass 0 here, and each expected table comes as one block.
        op.colunasPorBloco = porBloco;
        if (packing) {
            op.compacta = false;
            op.somaRepetidas = true;
        }
        QCOMPARE(TabelaGrade(grade, colunas, linhas, op), esperado);
    }

    // A table wider than the page: blocks of 15 columns, each with the
    // title column, one under the other.
    void tabelaLarga()
    {
        QStringList titulos;
        QString grade;
        for (int c = 1; c <= 20; ++c) {
            titulos << "C" + QString::number(c);
            // arg() replaces both %1, so column c holds c pieces in row 1 and a cell's value tells
            // which column it came from.
            grade += QString("%1,1,%1:").arg(c);
        }
        OpcoesTabelaGrade op;
        op.colunasPorBloco = kColunasGradeA4;
        const QStringList t = TabelaGrade(grade, EscreveListaGrade(titulos), "2@UNICA@", op);
        // Two blocks of five lines each: rule, titles, rule, pieces, rule.
        QCOMPARE(t.size(), 10);
        // The title column counts as one of the 15, so the first block carries 14 sizes, C1 to
        // C14.
        QCOMPARE(t[0], "#-" + QString(15 * 11, u'-'));
        QVERIFY2(t[1].startsWith("#|" + brancos(10) + "|    C1    |    C2    |"), qPrintable(t[1]));
        QVERIFY2(t[1].endsWith("|    C14   |"), qPrintable(t[1]));
        QVERIFY2(t[3].startsWith("#|   UNICA  |     1    |"), qPrintable(t[3]));
        QVERIFY2(t[3].endsWith("|    14    |"), qPrintable(t[3]));
        QCOMPARE(t[4], t[0]);
        // The 6 sizes left, C15 to C20, with the title column repeated before them: 7 cells.
        QCOMPARE(t[5], "#-" + QString(7 * 11, u'-'));
        QCOMPARE(t[6], "#|" + brancos(10) + "|    C15   |    C16   |    C17   |    C18   |    C19   |    C20   |");
        QCOMPARE(t[8], "#|   UNICA  |    15    |    16    |    17    |    18    |    19    |    20    |");
        QCOMPARE(t[9], t[5]);
    }

    // The instalment rows lettered two by two; the seller's name after its
    // code, whatever the code's length.
    void parcelasEVendedor()
    {
        const OrcamentoImpresso o = orcamentoA4();
        PaginaPedido p;
        QString erro;
        // Takes the place of the lookup of a product's titles, so that the page can be composed
        // without a database. Returning true with empty lists means a product without titles, not
        // a failure.
        auto semTitulos = [](const QString &, QString *c, QString *l, QString *) {
            c->clear();
            l->clear();
            return true;
        };
        QVERIFY(ComponhaPaginaPedido(o, semTitulos, &p, &erro));
        // The letters run on across the rows, A to E. The third row stops after E because its
        // second instalment has no date.
        QCOMPARE(p.parcelas, (QStringList{"Par:A-09/04/25 R$ 20,02| Par:B-09/05/25 R$ 20,00",
                                         "Par:C-08/06/25 R$ 20,00| Par:D-08/07/25 R$ 20,00",
                                         "Par:E-07/08/25 R$ 20,00"}));
        // The name starts after the dash and is cut at 20 characters; a code of three digits and
        // one of two give the same treatment.
        QCOMPARE(NomeVendedorImpresso("123-JOAO VENDEDOR DE LOJA GRANDE"), "JOAO VENDEDOR DE LOJ");
        QCOMPARE(NomeVendedorImpresso("01-ANA"), "ANA");
    }

    void init()
    {
        loja.abre(lojateste::Dados::Vazia);
        // The doubled quote is SQL's way of writing one, so the address is stored, and must be
        // printed, as RUA O'HARA, 12.
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, "
                         "FONE, EMAIL) values (7, 7, 'MARIA DA SILVA', 'RUA O''HARA, 12', 'CENTRO', 'CAMPINAS', 'SP', "
                         "'13000-000', '123.456.789-00', '12.345.678', '(19) 3333-4444', 'maria@exemplo.com')"));
        // The printed item holds only column and row numbers; the titles P, M, G and AZUL, PRETO
        // come from this product row.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, VALOR, GRADE, GRADECOL, GRADEROW) values "
                         "(30, '000030', 'CAMISETA GRADE', 12, 'S', '4@P@M@G@', '3@AZUL@PRETO@')"));
    }
    void cleanup() { loja.fecha(); }

    // The sale order: the detail lines as composed, each "#" line on a band
    // of its own small height, and the page as pdftotext reads it.
    void paginaA4()
    {
        TFormImpOrca form;
        QString erro;
        QVERIFY2(form.prepara(loja.c(), orcamentoA4(), &erro), qPrintable(erro));
        // 51 pairs of blank and dash. The drawn text loses the leading blank, hence the trimmed()
        // further down.
        const QString separador = QString(" -").repeated(51);
        // Code and name take 47 characters and 5 blanks follow; price, quantity and total take 9,
        // 9 and 10, which makes the 80 checked below. The table lines keep their own width.
        const QStringList linhas{
            "000010 CAMISA POLO" + brancos(29) + brancos(5) + "    25,50        2     51,00",
            separador,
            "000030 CAMISETA GRADE" + brancos(26) + brancos(5) + "    12,00        4     48,00",
            kRegua3,
            "#|" + brancos(10) + "|     P    |     G    |",
            kRegua3,
            "#|   PRETO  |     3    |     1    |",
            kRegua3,
            separador,
            "000020 BERMUDA JEANS SUPER CONFORTAVEL MASC" + brancos(4) + brancos(5) + "    10,00      1,5     15,00",
            separador,
        };
        QCOMPARE(form.pagina.linhas, linhas);
        QCOMPARE(form.pagina.linhas[0].size(), 80);
        // Each composed line is one record of the data the report prints, so a table spreads over
        // several detail rows.
        QCOMPARE(form.orca.RecordCount(), linhas.size());

        const report::Documento d = form.QuickRep1.prepara();
        QVERIFY2(d.valido(), qPrintable(form.QuickRep1.erro()));
        // Detail rows: 13 px a text line, 7 px a table line.
        QVector<double> ys;
        QStringList textos;
        // Picks the detail rows out of the page by how their text begins: an item's code, the two
        // blanks a table line prints where the composed line has "#", or the dashes of a
        // separator.
        for (const report::Traco &t : d.tracos(0))
            if (t.tipo == report::Traco::Texto && (t.texto.startsWith("0000") || t.texto.startsWith("  ") ||
                                                    t.texto.startsWith("- -"))) {
                ys << t.r.y();
                textos << t.texto;
            }
        QCOMPARE(textos.size(), linhas.size());
        QCOMPARE(textos[4], "  |" + brancos(10) + "|     P    |     G    |");
        QCOMPARE(textos[1], separador.trimmed());
        // A row's height shows as the distance to the next one, so eleven rows give ten values.
        // The five sevens are the lines of the table.
        const QVector<double> alturas{13, 13, 13, 7, 7, 7, 7, 7, 13, 13};
        for (int i = 0; i < alturas.size(); ++i)
            QCOMPARE(qRound(ys[i + 1] - ys[i]), int(alturas[i]));

        // The text export, one of the preview's.
        const QString txt = m_dir.filePath("pedido.txt");
        QVERIFY(form.QuickRep1.exporta(report::Formato::Texto, txt).ok);
        QFile f(txt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString exportado = QString::fromUtf8(f.readAll());
        QVERIFY2(exportado.contains("000010 CAMISA POLO") && exportado.contains("PRETO"), qPrintable(exportado));

        const QString pdf = pdfDe(form, "pedido.pdf");
        for (const char *esperado :
             {"PEDIDO DE VENDA", "Pedido N.57", "MARIA DA SILVA", "JOAO VENDEDOR DE LOJ", "RUA O'HARA, 12", "CAMPINAS",
              "13000-000", "123.456.789-00", "maria@exemplo.com", "Vlr Unitário",
              "Par:A-09/04/25 R$ 20,02| Par:B-09/05/25 R$ 20,00", "Par:C-08/06/25 R$ 20,00| Par:D-08/07/25 R$ 20,00",
              "Par:E-07/08/25 R$ 20,00", "Forma Pagamento : 02-CHEQUE", "ENTREGAR SABADO"})
            QVERIFY2(pdf.contains(QString::fromUtf8(esperado)), qPrintable(QString::fromUtf8(esperado) + "\n" + pdf));
        // pdftotext chooses its own spacing between columns, so the patterns accept any run of
        // blanks there. The discount is 10 % of 114,00 = 11,40, which leaves 102,60.
        const QStringList regex{
            R"(000010 CAMISA POLO\s+25,50\s+2\s+51,00)",
            R"(000030 CAMISETA GRADE\s+12,00\s+4\s+48,00)",
            R"(\|\s+\|\s+P\s+\|\s+G\s+\|)",
            R"(\|\s+PRETO\s+\|\s+3\s+\|\s+1\s+\|)",
            R"(000020 BERMUDA JEANS SUPER CONFORTAVEL MASC\s+10,00\s+1,5\s+15,00)",
            // Totals: 7,5 pieces, 114,00; 10% off.
            R"(Total\s+7,5\s+114,00)",
            R"(Desconto 11,40)",
            R"(Total 102,60)",
        };
        for (const QString &r : regex)
            QVERIFY2(pdf.contains(QRegularExpression(r)), qPrintable(r + "\n" + pdf));
    }

    // The seller's 20 characters print whole inside the page's printable
    // width, whatever their letters.
    void vendedorDentroDaMargem_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("a seller's name") << "JOAO VENDEDOR DE LOJ";
        QTest::newRow("wide letters") << QString(20, u'W');
    }
    void vendedorDentroDaMargem()
    {
        QFETCH(QString, nome);
        OrcamentoImpresso o = orcamentoA4();
        // The three Z come after the 20th character and have to be cut. The pattern at the end
        // allows only blanks between the name and the line's end, so a single Z left over would
        // fail.
        o.vendedor = "123-" + nome + "ZZZ";
        TFormImpOrca form;
        QString erro;
        QVERIFY2(form.prepara(loja.c(), o, &erro), qPrintable(erro));
        const report::Documento d = form.QuickRep1.prepara();
        QVERIFY2(d.valido(), qPrintable(form.QuickRep1.erro()));
        // A4 with margins of 38 px.
        const QString fora = testsupport::TintaForaDaLargura(d, 38, d.tamanhoPagina().width() - 38);
        QVERIFY2(fora.isEmpty(), qPrintable(fora));
        const QString pdf = pdfDe(form, "vendedor.pdf");
        QVERIFY2(pdf.contains(QRegularExpression("Vendedor:\\s*" + QRegularExpression::escape(nome) + "\\s*\\n")),
                 qPrintable(pdf));
    }

    // A production order: names, quantities, the tables and the
    // observation; no price, total or instalment.
    void paginaProducao()
    {
        OrcamentoImpresso o = orcamentoA4();
        o.producao = true;
        TFormImpOrca form;
        QString erro;
        QVERIFY2(form.prepara(loja.c(), o, &erro), qPrintable(erro));
        // Ten blanks stand where the price would be, and the line ends with the quantity.
        QCOMPARE(form.pagina.linhas[0], "000010 CAMISA POLO" + brancos(29) + brancos(5) + brancos(10) + "       2");
        const QString pdf = pdfDe(form, "producao.pdf");
        // Finding these texts absent proves nothing alone, since it would also pass on an error
        // text from pdfDe. The patterns after it require the production page itself.
        for (const char *ausente : {"25,50", "51,00", "12,00", "48,00", "114,00", "Par:", "Vlr Unitário", "Desconto",
                                    "Forma Pagamento", "Parcelamento"})
            QVERIFY2(!pdf.contains(QString::fromUtf8(ausente)), qPrintable(QString::fromUtf8(ausente) + "\n" + pdf));
        for (const char *r : {R"(000010 CAMISA POLO\s+2\n)", R"(000020 BERMUDA JEANS SUPER CONFORTAVEL MASC\s+1,5\n)",
                                 R"(\|\s+PRETO\s+\|\s+3\s+\|\s+1\s+\|)", R"(ENTREGAR SABADO)", R"(Quant)"})
            QVERIFY2(pdf.contains(QRegularExpression(QString::fromUtf8(r))), qPrintable(QString::fromUtf8(r) + "\n" + pdf));
    }

    // The customer block: a code not on file (or not a number) prints as
    // customer 1, "Consumidor".
    void clienteDaImpressao_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("encontrado");
        QTest::addColumn<QString>("nome");
        // The blank before the 7 must not hide the customer.
        QTest::newRow("on file") << " 7" << true << "MARIA DA SILVA";
        QTest::newRow("not on file") << "8" << false << "Consumidor";
        QTest::newRow("blank") << "" << false << "Consumidor";
        QTest::newRow("letters") << "7'; drop" << false << "Consumidor";
    }
    void clienteDaImpressao()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, encontrado);
        QFETCH(QString, nome);
        ClienteImpresso c;
        QString erro;
        // A customer that is not found is no error: the call succeeds and only "encontrado" tells
        // the two cases apart.
        QVERIFY2(LeClienteImpressao(loja.c(), codigo, &c, &erro), qPrintable(erro));
        QCOMPARE(c.encontrado, encontrado);
        QCOMPARE(c.nome, nome);
        QCOMPARE(c.codigo, encontrado ? "7" : "1");
    }

    // The entry points: the receipt goes to the text preview; a failure
    // while composing the page shows " Erro ao gerar relatorio ".
    void entradas()
    {
        QString visto;
        // The preview has to find its handler waiting, since ImprimeOrcamentoTexto is checked only
        // after the dialog has been read and rejected.
        ui::queueHandler([&visto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY2(v, "expected the text preview");
            visto = v->ui->imptarvo->toPlainText();
            d->reject();
        });
        QVERIFY(ImprimeOrcamentoTexto(orcamentoBase()));
        QVERIFY2(visto.startsWith("O R C A M E N T O   - N.        57\nLOJA MODELO LTDA\n"), qPrintable(visto));

        QString janela;
        ui::queueHandler([&janela](QDialog *d) {
            janela = d->metaObject()->className();
            d->reject();
        });
        QString erro;
        QVERIFY2(ImprimeOrcamentoA4(loja.c(), orcamentoA4(), &erro), qPrintable(erro));
        QCOMPARE(janela, "report::Visualizador");
        QCOMPARE(LojaClientes::mensagens(), QStringList());

        // With the connection closed the page cannot read its data, which brings about the
        // failure. The queued click answers the message it shows.
        loja.c().Disconnect();
        ui::queueClick("BitBtn1");
        QVERIFY(!ImprimeOrcamentoA4(loja.c(), orcamentoA4(), &erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(LojaClientes::mensagens(), QStringList{" Erro ao gerar relatorio "});
        // Connected again before cleanup() closes the store.
        QVERIFY(loja.c().Connect());
    }
};

MARVETTA_REGISTER_TEST(TestImpressaoOrcamento)
#include "tst_impressao.moc"
