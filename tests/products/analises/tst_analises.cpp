// The sales analyses over a month written through the real sale commits
// (DiaDeVendas.h): each report from its ribbon item to the PDF its preview
// exports, read back with pdftotext, its lines against a table made by hand
// and its totals against sums the test takes from the ledger itself; the
// best sellers' listing on a port file and in the text preview; the bad
// inputs and failures.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitApura.h"
#include "products/analises/UnitBalCen.h"
#include "products/analises/UnitEstFor.h"
#include "products/analises/UnitProVen.h"
#include "products/analises/UnitRelSaiABC.h"
#include "products/relestoque/RelatoriosEstoque.h"
#include "sale/caixa/UnitVerCaixa.h"
#include "tests/products/analises/DiaDeVendas.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/apoio/SeletorProduto.h"
#include "tests/support/Leitores.h"
#include "ui_UnitVisao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The month the tests ask for by default. The February sale of DiaDeVendas falls outside it, and
// its five days of March sales and movements inside.
const QDate kDe(2025, 3, 1), kAte(2025, 3, 31);

// The lines of the pages after the column heading (matched by `cabecalho`),
// blanks run together; page headers left out.
QStringList corpo(const QStringList &paginas, const QRegularExpression &cabecalho)
{
    QStringList out;
    for (const QString &p : paginas) {
        // Reset for each page, so a following page's own header is skipped again until its column
        // heading comes up.
        bool dentro = false;
        for (const QString &linha : p.split('\n')) {
            const QString l = linha.simplified();
            // The heading is matched after the blanks are run together, so the patterns are
            // written with single spaces. The heading line itself is not returned.
            if (cabecalho.match(l).hasMatch()) {
                dentro = true;
                continue;
            }
            if (dentro && !l.isEmpty())
                out << l;
        }
    }
    return out;
}

// Joins the texts of the messages shown so far, so a test can look for a part of one with
// contains(). The log grows until ui::clearShownLog() is called, which is why tests clear it just
// before the click they check.
QString mensagens()
{
    QStringList t;
    for (const ui::Shown &s : ui::shownLog())
        t << s.text;
    return t.join(" | ");
}

// Formats a number the way the printed reports show it, so a database sum can be compared with a
// printed figure: 189 becomes "189,00". One place is used when casas is 1, two for any other
// value.
QString br(double v, int casas = 2)
{
    return regional::formatFloat(casas == 1 ? u"#,##0.0" : u"#,##0.00", v);
}

} // namespace

// Each slot starts from a freshly opened shop with the month written into it, because init runs
// before each one and cleanup closes the shop after it. Slots may therefore insert rows or drop
// tables. Most go through relatorio, which drives a launcher screen up to its preview; some call
// the analysis functions directly. The slots ending in _data supply the rows of the slot with the
// same name.
class TestAnalises : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    // Runs `clique` on the launcher the ribbon item opens (with `prepara`
    // before it); the preview that follows is saved as PDF and its pages
    // returned. `previa` false: no preview is expected.
    template <typename Tela>
    QStringList relatorio(const QString &item, const std::function<void(Tela *)> &prepara,
                          QString *titulo = nullptr, bool previa = true)
    {
        // The same file name serves each call, so the old one is removed first; otherwise a
        // preview that failed to export could be hidden by an earlier report's pages.
        const QString pdf = loja.root->file("relatorio.pdf");
        QFile::remove(pdf);
        bool aberto = false, visto = false;
        // Queued before the ribbon click because the launcher opens, is worked and closes inside
        // ClicaItem. The handler gets the dialog that came up and fails if it is of another class
        // than Tela.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Tela *>(d);
            QVERIFY2(f, qPrintable(d->metaObject()->className()));
            aberto = true;
            // The preview's handler has to wait in the queue before prepara runs, since the click
            // inside prepara opens the preview. With previa false none is queued, so the next
            // handler stays free for the dialogs the test expects.
            if (previa)
                ui::queueHandler([&](QDialog *v) {
                    auto *vis = qobject_cast<report::Visualizador *>(v);
                    QVERIFY2(vis, qPrintable(v->metaObject()->className()));
                    visto = true;
                    if (titulo)
                        *titulo = vis->windowTitle();
                    // The document is exported from the preview itself, so the PDF holds what the
                    // user would be looking at.
                    const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                    QVERIFY2(r.ok, qPrintable(r.erro));
                    v->accept();
                });
            prepara(f);
            // A launcher that stays open, as after bad input or the text listing, is closed here
            // so that ClicaItem can return.
            if (f->isVisible())
                f->reject();
        });
        TFormPrincipal w(SessaoDoPrograma());
        // The lambda is needed because QVERIFY leaves the enclosing function with a plain return,
        // which does not compile in one that returns a value. A failure is recorded, but relatorio
        // goes on.
        [&] { QVERIFY(w.ClicaItem(item)); }();
        [&] { QVERIFY(aberto); }();
        // Without a preview there is no PDF to read. A test that did expect one gets an empty list
        // and fails on its own comparison.
        if (!previa || !visto)
            return {};
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        return paginas;
    }

    // Sets both date fields of a launcher; without dates it uses the whole month of kDe to kAte.
    static void periodo(QDateEdit *de, QDateEdit *ate, const QDate &d1 = kDe, const QDate &d2 = kAte)
    {
        de->setDate(d1);
        ate->setDate(d2);
    }

    // Writes the settings file that decides where the 40-column listing goes. It must be written
    // before the listing button is clicked.
    void cupom(const QString &destino, const QString &porta = QString())
    {
        // The settings are found by position: index 9 holds the destination and index 14 the port,
        // so the list keeps its 16 entries even where they are blank.
        QStringList linhas(16);
        linhas[8] = "1";
        linhas[9] = destino;
        linhas[10] = "9";
        linhas[14] = porta;
        loja.root->write("c/kestrum/tamsa/cupom.ini", linhas.join("\r\n").toLatin1() + "\r\n");
    }

    // One figure of the ledger, summed by the database.
    double soma(const QString &expr, const QString &onde)
    {
        // A sum over no rows is null in SQL; coalesce turns it into 0. Both arguments are pasted
        // into the statement as they are, so they must be valid SQL.
        return loja.valor("select coalesce(sum(" + expr + "), 0) from ESTFIC e where " + onde).toDouble();
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first init. An empty string means the model was made; anything
        // else is shown as the difference.
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // The screens' proposed period and the printed time of issue come from this clock, so the
        // expected 01/03 to 31/03 and 18:00:00 hold on any day the test is run.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 31), QTime(18, 0, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        // The shop has to be open before the month can be written. A failure here fails the slot
        // with the text from EscreveDiaDeVendas.
        loja.abre();
        QString erro;
        QVERIFY2(EscreveDiaDeVendas(loja.c(), &erro), qPrintable(erro));
        // These globals feed the report and listing headings; the tests look for the same name,
        // street, city and state.
        NomeEmpresa = "MERCADINHO BOA VISTA";
        EnderecoEmpresa = "RUA DAS FLORES, 10";
        CidadeEmpresa = "SANTOS";
        EstadoEmpresa = "SP";
        // The reports per session read this terminal's rows only, which is what keeps terminal 2's
        // session 3 out of them.
        Logon->Valores.terminal = 1;
    }
    void cleanup() { loja.fecha(); }

    // The month's rows as the commits wrote them: what the reports below
    // count (the cancelled sale left nothing; the return is an entry).
    void razao()
    {
        // Cancelling removes the sale's ledger rows instead of adding opposite ones, so its five
        // units of 000002 are in none of the expected totals.
        QCOMPARE(loja.valor("select count(*) from ESTFIC where NFISCAL = 40002").toInt(), 0);
        // Three lines of sale 30001 and two of 30002.
        QCOMPARE(loja.valor("select count(*) from ESTFIC where TERMINAL = 1 and CAIXA = 3").toInt(), 5);
        // The sale had three lines, but the service order is stored as its own line plus one row
        // for the part and one for the labour, which makes five.
        QCOMPARE(loja.valor("select count(*) from ESTFIC where TERMINAL = 1 and CAIXA = 4").toInt(), 5);
        QCOMPARE(loja.valor("select count(*) from ESTFIC where TERMINAL = 2 and CAIXA = 3").toInt(), 3);
        QCOMPARE(loja.valor("select HISTORICO from ESTFIC where CODIGO = '/K01'").toString(), QString("Cli:1"));
        // The returned unit is stored as an entry of 1. That is why it adds to the supplier
        // report's entries and takes nothing from the exits.
        QCOMPARE(loja.valor("select ENTRADA from ESTFIC where HISTORICO starting with 'DEV#'").toDouble(), 1.0);
        QCOMPARE(loja.valor("select count(*) from ESTFIC where NFISCAL = 777 and SAIDA = 1").toInt(), 1);
        // An exit typed without an invoice is stored with NFISCAL 0. The reports that ask for an
        // invoice skip this row, and the 40-column listing counts it.
        QCOMPARE(loja.valor("select count(*) from ESTFIC where NFISCAL = 0 and SAIDA = 5").toInt(), 1);
    }

    // --- Best sellers ---------------------------------------------------------------------

    // The A4 report: per product of the period, zero rows left out, the
    // earliest date, quantities in descending order, equal ones in code order;
    // the kit by its KITMASTER name.
    void maisVendidosImpresso()
    {
        QString titulo;
        const QStringList paginas = relatorio<TFormRelSaiABC>(
            "Curva ABC",
            [](TFormRelSaiABC *f) {
                QCOMPARE(f->windowTitle(), QString("Produtos mais vendidos"));
                // The proposed period runs from the first of the clock's month to the clock's day.
                QCOMPARE(f->DateTimePicker1->date(), QDate(2025, 3, 1));
                QCOMPARE(f->DateTimePicker2->date(), QDate(2025, 3, 31));
                periodo(f->DateTimePicker1, f->DateTimePicker2);
                f->BitBtn2->click();
                QVERIFY(!f->isVisible()); // closed after the preview
            },
            &titulo);
        // The title was copied while the preview was open, since that window is gone once
        // relatorio returns.
        QCOMPARE(titulo, QString("Controle de Estoque - Relatorio 50 mais vendidos"));
        QCOMPARE(paginas.size(), 1);
        const QString &p = paginas[0];
        QVERIFY2(p.contains("MERCADINHO BOA VISTA"), qPrintable(p));
        QVERIFY2(p.contains("Relatório emitido em : 31/03/25 18:00:00"), qPrintable(p));
        QVERIFY2(QRegularExpression("PERIODO DE\\s+01/03/25 a 31/03/25").match(p).hasMatch(), qPrintable(p));
        // For 000001 the units are 3 + 2 + 1 + 4 = 10 and the money 30 + 20 + 9 + 40 = 99,00, so
        // the average price is 9,90. The five units typed without an invoice are missing. Code
        // order is by character, so "/K01" comes before the digits, and "SERVICO" and "\5" after
        // them. The last line is the total, 189,00.
        const QStringList esperado{
            "000001 05/03/25 ARROZ TIPO 1 5KG 10,0 9,90 99,00",
            "000002 05/03/25 FEIJAO CARIOCA 1KG 4,0 5,00 20,00",
            "000005 10/03/25 VELA DE FILTRO 2,0 3,00 6,00",
            "/K01 05/03/25 CESTA BASICA 1,0 12,00 12,00",
            "000003 05/03/25 REFRIGERANTE COLA 2L 1,0 3,00 3,00",
            "000004 10/03/25 SABAO EM PO 1KG 1,0 4,50 4,50",
            "SERVICO 10/03/25 1,0 20,00 20,00",
            "\\5 10/03/25 1,0 24,50 24,50",
            "189,00",
        };
        QCOMPARE(corpo(paginas, QRegularExpression("^CODIGO DATA PRODUTO Saidas Valor/medio Total$")), esperado);
        // The same condition the report applies, written out again here, so the printed total is
        // checked against the ledger and not only against the table above. The test on NFISCAL
        // leaves out zero and null alike.
        const QString onde = "DATA between '2025-03-01' and '2025-03-31' and SAIDA <> 0 and NFISCAL <> 0";
        QCOMPARE(br(soma("SAIDA * VALOR", onde)), QString("189,00"));
        // The quantities of the eight printed lines added up: 10 + 4 + 2 and five times 1.
        QCOMPARE(soma("SAIDA", onde), 21.0);
        QCOMPARE(soma("SAIDA", onde + " and CODIGO = '000001'"), 10.0);
    }

    // Its preview's export menu offers PDF, first as in every report, and the
    // file saved from that menu holds the report a PDF reader shows.
    void maisVendidosExportaPdf()
    {
        // Given without an extension; the file is looked for below with .pdf added, so the export
        // has to supply it.
        const QString destino = loja.root->file("mais-vendidos");
        QFile::remove(destino + ".pdf");
        QStringList menu;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormRelSaiABC *>(d);
            QVERIFY2(f, qPrintable(d->metaObject()->className()));
            ui::queueHandler([&](QDialog *v) {
                auto *exporta = v->findChild<QToolButton *>("Exportar");
                QVERIFY(exporta && exporta->menu());
                // The actions' object names are collected in menu order, and the comparison below
                // checks both what is offered and that PDF comes first.
                for (const QAction *a : exporta->menu()->actions())
                    menu << a->objectName();
                if (auto *pdf = v->findChild<QAction *>("ExportaPdf")) {
                    // The answer for the file question has to be waiting before the action is
                    // triggered, because the question is asked inside trigger().
                    ui::queueArquivo(destino);
                    pdf->trigger();
                }
                v->accept();
            });
            periodo(f->DateTimePicker1, f->DateTimePicker2);
            f->BitBtn2->click();
            if (f->isVisible())
                f->reject();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Curva ABC"));
        // No handler left over proves that the launcher and its preview both came up; otherwise
        // the checks inside them would simply not have run.
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(menu, (QStringList{"ExportaPdf", "ExportaXlsx", "ExportaRtf", "ExportaTxt"}));
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(destino + ".pdf", &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(paginas.size(), 1);
        QVERIFY2(paginas[0].contains("Controle de Estoque - Relatorio 50 mais vendidos"), qPrintable(paginas[0]));
        // One row is enough here, as the full table is checked in maisVendidosImpresso; value(0)
        // gives an empty string when the body is empty, which fails without a crash.
        QCOMPARE(corpo(paginas, QRegularExpression("^CODIGO DATA PRODUTO Saidas Valor/medio Total$")).value(0),
                 QString("000001 05/03/25 ARROZ TIPO 1 5KG 10,0 9,90 99,00"));
    }

    // The period's bounds are inclusive; a sale only outside it is missing.
    void maisVendidosLimites()
    {
        const QStringList paginas = relatorio<TFormRelSaiABC>("Curva ABC", [](TFormRelSaiABC *f) {
            // The first bound is the day of the February sale and the last the day of the first
            // March sales, so both ends have rows that an exclusive comparison would lose.
            periodo(f->DateTimePicker1, f->DateTimePicker2, QDate(2025, 2, 20), QDate(2025, 3, 5));
            f->BitBtn2->click();
        });
        // 000003 has 7 units from February and 1 from terminal 2 on 05/03, hence 8,0 and 24,00
        // with the earlier date. The term sale of 06/03 is a day too late, so 000001 stops at 3 +
        // 4 = 7 and 000002 at 2.
        const QStringList esperado{
            "000003 20/02/25 REFRIGERANTE COLA 2L 8,0 3,00 24,00",
            "000001 05/03/25 ARROZ TIPO 1 5KG 7,0 10,00 70,00",
            "000002 05/03/25 FEIJAO CARIOCA 1KG 2,0 5,00 10,00",
            "/K01 05/03/25 CESTA BASICA 1,0 12,00 12,00",
            "116,00",
        };
        QCOMPARE(corpo(paginas, QRegularExpression("^CODIGO DATA PRODUTO")), esperado);
    }

    // The 40-column listing on an "Informa porta" file: every line with CR
    // LF, then the drawer kick; rows of quantity 0 or without an invoice
    // count here. The screen stays open for another run.
    void maisVendidosPorta()
    {
        const QString porta = loja.root->file("porta.txt");
        // The port is an ordinary file, created empty here and read back after the run.
        QFile f0(porta);
        QVERIFY(f0.open(QIODevice::WriteOnly));
        f0.close();
        cupom("Informa porta", porta);
        QStringList listagem;
        relatorio<TFormRelSaiABC>(
            "Curva ABC",
            [&](TFormRelSaiABC *f) {
                periodo(f->DateTimePicker1, f->DateTimePicker2);
                f->BitBtn1->click();
                // This button prints without closing the launcher, unlike the A4 report's;
                // relatorio closes it afterwards.
                QVERIFY(f->isVisible());
                QVERIFY(f->BitBtn1->isEnabled());
                // Copied inside the handler, while the form still exists.
                listagem = f->Listagem;
            },
            nullptr, false);
        const QString igual(39, '=');
        // 000001 shows 15 here, the 10 invoiced units plus the 5 typed without an invoice. The
        // heading lines are centred in 40 columns: a name of 20 characters gets 10 blanks before
        // it. The drink's name loses its final "L" to the line width. The service and order rows
        // have no product name, so their lines end in a blank.
        const QStringList esperado{
            QString(10, ' ') + "MERCADINHO BOA VISTA",
            QString(11, ' ') + "RUA DAS FLORES, 10",
            QString(15, ' ') + "SANTOS  SP",
            igual,
            "Codigo        Quant Nome",
            igual,
            "000001            15 ARROZ TIPO 1 5KG",
            "000002             4 FEIJAO CARIOCA 1KG",
            "000005             2 VELA DE FILTRO",
            "/K01               1 CESTA BASICA",
            "000003             1 REFRIGERANTE COLA 2",
            "000004             1 SABAO EM PO 1KG",
            "SERVICO            1 ",
            "\\5                 1 ",
            igual,
        };
        QCOMPARE(listagem, esperado);
        QFile f(porta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The expected bytes are rebuilt from the same list in Latin-1 with CR LF, so the list,
        // the file and the expectation must all agree.
        QByteArray texto;
        for (const QString &l : esperado)
            texto += l.toLatin1() + "\r\n";
        // Start and end are checked apart, which leaves room for paper feed between the listing
        // and the closing bytes.
        QVERIFY2(bytes.startsWith(texto), bytes.constData());
        QVERIFY(bytes.endsWith(QByteArray("\x1b\x76\x8c\r\n")));
        // The ledger's own figure for the listing's first line: the condition asks that the
        // invoice is not null, and 0 passes.
        QCOMPARE(soma("SAIDA", "DATA between '2025-03-01' and '2025-03-31' and SAIDA is not null and NFISCAL is not "
                               "null and CODIGO = '000001'"),
                 15.0);
    }

    // "Visualizar": the same lines in the text preview; a port that cannot
    // be opened falls back to the preview.
    void maisVendidosPrevia_data()
    {
        // Each row gives a destination and a port. The second row asks for a port under a folder
        // that does not exist, so opening it fails.
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("porta");
        QTest::newRow("Visualizar") << "Visualizar" << "";
        QTest::newRow("porta inexistente") << "Informa porta" << "/nao/existe/porta";
    }
    void maisVendidosPrevia()
    {
        QFETCH(QString, destino);
        QFETCH(QString, porta);
        cupom(destino, porta);
        QString texto;
        QStringList listagem;
        relatorio<TFormRelSaiABC>(
            "Curva ABC",
            [&](TFormRelSaiABC *f) {
                periodo(f->DateTimePicker1, f->DateTimePicker2);
                // One handler serves both rows. If the dialog is the preview already, its text is
                // read; otherwise it is the notice about the port.
                ui::queueHandler([&](QDialog *d) {
                    if (auto *v = qobject_cast<TFormVisao *>(d)) {
                        texto = v->ui->imptarvo->toPlainText();
                        d->accept();
                        return;
                    }
                    // The failing port's notice comes first.
                    ui::queueHandler([&](QDialog *d2) {
                        auto *v = qobject_cast<TFormVisao *>(d2);
                        QVERIFY(v);
                        texto = v->ui->imptarvo->toPlainText();
                        d2->accept();
                    });
                    d->accept();
                });
                f->BitBtn1->click();
                listagem = f->Listagem;
            },
            nullptr, false);
        // Three heading lines, three rules, the column line and eight products. Checking the size
        // first makes sure the comparison below is not between two empty lists.
        QCOMPARE(listagem.size(), 15);
        QStringList previa = texto.split('\n');
        // Empty lines at the end of the preview are dropped, as they are not part of the listing.
        while (!previa.isEmpty() && previa.last().isEmpty())
            previa.removeLast();
        QCOMPARE(previa, listagem);
    }

    // --- Products sold per cash session ---------------------------------------------------

    // Sessions 3 to 4 of this terminal: terminal 2's session 3 is left out
    // (its sale number 030001 repeats terminal 1's); a line per sale line,
    // or merged per product and price; kits named from KITMASTER.
    void vendidosCaixa_data()
    {
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QStringList>("linhas");
        // The kit line has no category, so after the number and seller its name follows at once.
        // It comes first in the full lists.
        const QStringList kit{"30001 2 CESTA BASICA 1,0 12,00 12,00"};
        // Group 99 has no name in the registry, so the candle filter shows "Não Informado". The
        // labour and order lines have no product either, which leaves their name column blank as
        // well.
        const QStringList semGrupo{"40001 1 Não Informado VELA DE FILTRO 2,0 3,00 6,00",
                                   "40001 1 Não Informado 1,0 20,00 20,00", "40001 1 Não Informado 1,0 24,50 24,50"};
        // The return prints a quantity of 0,0 at -5,00 and so adds 0,00. The total is 13,0 units,
        // and 12 + 4,50 + 0 + 5 + 30 + 20 + 9 + 6 + 20 + 24,50 = 131,00.
        QTest::newRow("linha a linha")
            << false << "000000-Todos" << "0"
            << (kit + QStringList{"40001 1 BEBIDAS SABAO EM PO 1KG 1,0 4,50 4,50",
                                  "30001 2 GRAOS FEIJAO CARIOCA 1KG 0,0 -5,00 0,00",
                                  "30002 1 GRAOS FEIJAO CARIOCA 1KG 1,0 5,00 5,00",
                                  "30001 2 MERCEARIA ARROZ TIPO 1 5KG 3,0 10,00 30,00",
                                  "30002 1 MERCEARIA ARROZ TIPO 1 5KG 2,0 10,00 20,00",
                                  "40001 1 MERCEARIA ARROZ TIPO 1 5KG 1,0 9,00 9,00"}
                + semGrupo + QStringList{"Total 13,0 131,00"});
        // Merging needs the same product at the same price: the 3 and 2 units of 000001 at 10,00
        // become one line of 5,0 under the later sale's number and seller, while the unit at 9,00
        // stays apart. The totals must not change by grouping.
        QTest::newRow("agrupado")
            << true << "000000-Todos" << "0"
            << (kit + QStringList{"40001 1 BEBIDAS SABAO EM PO 1KG 1,0 4,50 4,50",
                                  "30001 2 GRAOS FEIJAO CARIOCA 1KG 0,0 -5,00 0,00",
                                  "30002 1 GRAOS FEIJAO CARIOCA 1KG 1,0 5,00 5,00",
                                  "30002 1 MERCEARIA ARROZ TIPO 1 5KG 5,0 10,00 50,00",
                                  "40001 1 MERCEARIA ARROZ TIPO 1 5KG 1,0 9,00 9,00"}
                + semGrupo + QStringList{"Total 13,0 131,00"});
        // Limited to one group, the lines are 3 + 2 + 1 = 6,0 units and 30 + 20 + 9 = 59,00.
        QTest::newRow("grupo")
            << false << "000001-MERCEARIA" << "0"
            << QStringList{"30001 2 MERCEARIA ARROZ TIPO 1 5KG 3,0 10,00 30,00",
                           "30002 1 MERCEARIA ARROZ TIPO 1 5KG 2,0 10,00 20,00",
                           "40001 1 MERCEARIA ARROZ TIPO 1 5KG 1,0 9,00 9,00", "Total 6,0 59,00"};
        // The product is typed as 2 and finds 000002. The return at -5,00 and the sale at 5,00
        // differ in price, so even grouped they remain two lines.
        QTest::newRow("produto")
            << true << "000000-Todos" << "2"
            << QStringList{"30001 2 GRAOS FEIJAO CARIOCA 1KG 0,0 -5,00 0,00",
                           "30002 1 GRAOS FEIJAO CARIOCA 1KG 1,0 5,00 5,00", "Total 1,0 5,00"};
    }
    void vendidosCaixa()
    {
        QFETCH(bool, agrupar);
        QFETCH(QString, grupo);
        QFETCH(QString, produto);
        QFETCH(QStringList, linhas);
        QString titulo;
        const QStringList paginas = relatorio<TFormProVen>(
            "Produtos vendidos no caixa",
            [&](TFormProVen *f) {
                QCOMPARE(f->windowTitle(), QString("Produtos Vendidos Caixa"));
                // The fields as the screen opens them, checked before anything is typed.
                QCOMPARE(f->Edit1->text(), QString());
                QCOMPARE(f->Edit2->text(), QString("0"));
                QCOMPARE(f->ComboBox1->itemText(0), QString("000000-Todos"));
                // The entry for all groups plus the three rows of TIPOS; group 99, used by a
                // product but not registered, is not offered.
                QCOMPARE(f->ComboBox1->count(), 4);
                f->Edit1->setText("3");
                f->Edit2->setText("4");
                f->ComboBox1->setCurrentText(grupo);
                f->Edit3->setText(produto);
                f->CheckBox1->setChecked(agrupar);
                f->BitBtn1->click();
                // A report that ran closes its launcher, so the form is hidden by the time click()
                // returns.
                QVERIFY(!f->isVisible());
            },
            &titulo);
        QCOMPARE(titulo, QString("Relatório de Venda"));
        QVERIFY(paginas.value(0).contains("Caixas de N. 3 ao 4"));
        QVERIFY(paginas.value(0).contains("RUA DAS FLORES, 10"));
        QCOMPARE(corpo(paginas, QRegularExpression("^Nota Vend Categoria Produtos Saida Valor Total$")), linhas);
        // The ledger sums cover sessions 3 and 4 in full, so they can be compared only when
        // neither filter is set. Grouped and ungrouped runs both meet this and must reach the same
        // sums.
        if (grupo.startsWith("000000") && produto == "0") {
            // The database's own sums of the rows counted.
            const QString onde = "TERMINAL = 1 and CAIXA between 3 and 4 and SAIDA is not null and "
                                 "(NFISCAL > 0 or CODIGO starting with '/')";
            QCOMPARE(soma("SAIDA", onde), 13.0);
            QCOMPARE(br(soma("SAIDA * VALOR", onde)), QString("131,00"));
        }
    }

    // A range typed backwards reads as the first session alone; the picker
    // closed without a choice gives "0". The product filter takes the
    // product picker's choice and keeps it when the picker closes without one.
    void vendidosCaixaFaixa()
    {
        relatorio<TFormProVen>(
            "Produtos vendidos no caixa",
            [&](TFormProVen *f) {
                // A value is typed first, so that the "0" checked below can only come from the
                // picker being closed.
                f->Edit2->setText("7");
                ui::queueHandler([](QDialog *d) {
                    QVERIFY(qobject_cast<TFormVerCaixa *>(d));
                    d->reject();
                });
                f->SpeedButton2->click();
                QCOMPARE(f->Edit2->text(), QString("0"));
                // The first pass picks 000002; the second closes the picker without a choice, and
                // the field must still hold the first pass's code.
                for (const QString &escolha : {QString("000002"), QString()}) {
                    ui::queueHandler([&](QDialog *d) { seletorproduto::Escolhe(d, escolha); });
                    f->SpeedButton3->click();
                    QCOMPARE(f->Edit3->text(), QString("000002"));
                }
            },
            nullptr, false);
        const QStringList paginas = relatorio<TFormProVen>("Produtos vendidos no caixa", [&](TFormProVen *f) {
            f->Edit1->setText("4");
            // The last session is below the first, so the range becomes 4 to 4 and the heading
            // says so.
            f->Edit2->setText("0");
            f->BitBtn1->click();
        });
        QVERIFY(paginas.value(0).contains("Caixas de N. 4 ao 4"));
        const QStringList l = corpo(paginas, QRegularExpression("^Nota Vend Categoria"));
        // Session 4 has five ledger rows and the report adds the total line. The units are 1 + 2 +
        // 1 + 1 + 1 = 6,0 and the money 9 + 6 + 4,50 + 20 + 24,50 = 64,00.
        QCOMPARE(l.size(), 6);
        QCOMPARE(l.last(), QString("Total 6,0 64,00"));
    }

    // A first session that is no number: said, nothing runs, the screen
    // stays; a product filter of letters reads as every product.
    void vendidosCaixaEntradas()
    {
        relatorio<TFormProVen>(
            "Produtos vendidos no caixa",
            [&](TFormProVen *f) {
                f->Edit1->setText("abc");
                // Cleared so that the message found below belongs to this click.
                ui::clearShownLog();
                f->BitBtn1->click();
                QVERIFY(f->isVisible());
                QVERIFY(mensagens().contains("Informe o número do caixa inicial"));
                // The wrong text is left in the field for the user to correct.
                QCOMPARE(f->Edit1->text(), QString("abc"));
            },
            nullptr, false);
        const QStringList paginas = relatorio<TFormProVen>("Produtos vendidos no caixa", [&](TFormProVen *f) {
            f->Edit1->setText("3");
            f->Edit2->setText("x");
            f->Edit3->setText("ARROZ");
            f->BitBtn1->click();
            // The screen has already replaced the unusable entries: the last session took the
            // first one's value and the product filter was emptied.
            QCOMPARE(f->Edit2->text(), QString("3"));
            QCOMPARE(f->Edit3->text(), QString());
        });
        const QStringList l = corpo(paginas, QRegularExpression("^Nota Vend Categoria"));
        // Session 3 alone, without a product filter: 3 + 1 + 0 + 2 + 1 = 7,0 units, and 30 + 12 +
        // 0 + 20 + 5 = 67,00.
        QCOMPARE(l.last(), QString("Total 7,0 67,00"));
    }

    // --- Exits per group ------------------------------------------------------------------

    void saidasGrupo_data()
    {
        // The column tabela is the index of the price table button on the screen: 0 is VAREJO, 1
        // ATACADO and 3 all tables.
        QTest::addColumn<int>("tabela");
        QTest::addColumn<bool>("custo");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QStringList>("linhas");
        // Groups run in number order here, 10 after 2, while the result computation sorts them as
        // text. The kit, the labour and the order line have no product in a group and do not
        // appear, but the order's part 000004 does.
        QTest::newRow("todas, venda")
            << 3 << false << "3" << "00000 - Todos Tabela de Venda : Todos"
            << QStringList{"CENTRO DE CUSTO : 1",
                           "000001 ARROZ TIPO 1 5KG 7 2,0 10,00 20,00",
                           "000001 ARROZ TIPO 1 5KG 7 3,0 10,00 30,00",
                           "000001 ARROZ TIPO 1 5KG 7 1,0 9,00 9,00",
                           "TOTAL GERAL 59,00",
                           "CENTRO DE CUSTO : 2",
                           "000002 FEIJAO CARIOCA 1KG 7 1,0 5,00 5,00",
                           "TOTAL GERAL 5,00",
                           "CENTRO DE CUSTO : 10",
                           "000004 SABAO EM PO 1KG 8 1,0 4,50 4,50",
                           "TOTAL GERAL 4,50",
                           "CENTRO DE CUSTO : 99",
                           "000005 VELA DE FILTRO 9 2,0 3,00 6,00",
                           "TOTAL GERAL 6,00"};
        // The same rows valued at the registry's cost, so 000001 is at 6,00 whatever it was sold
        // for: 12 + 18 + 6 = 36,00. The heading names no price table in this case.
        QTest::newRow("todas, custo")
            << 3 << true << "3" << "00000 - Todos"
            << QStringList{"CENTRO DE CUSTO : 1",
                           "000001 ARROZ TIPO 1 5KG 7 2,0 6,00 12,00",
                           "000001 ARROZ TIPO 1 5KG 7 3,0 6,00 18,00",
                           "000001 ARROZ TIPO 1 5KG 7 1,0 6,00 6,00",
                           "TOTAL GERAL 36,00",
                           "CENTRO DE CUSTO : 2",
                           "000002 FEIJAO CARIOCA 1KG 7 1,0 4,00 4,00",
                           "TOTAL GERAL 4,00",
                           "CENTRO DE CUSTO : 10",
                           "000004 SABAO EM PO 1KG 8 1,0 4,00 4,00",
                           "TOTAL GERAL 4,00",
                           "CENTRO DE CUSTO : 99",
                           "000005 VELA DE FILTRO 9 2,0 2,00 4,00",
                           "TOTAL GERAL 4,00"};
        // The return (an entry at -5,00 in table 0) has no exit: left out.
        QTest::newRow("VAREJO")
            << 0 << false << "3" << "00000 - Todos Tabela de Venda : VAREJO"
            << QStringList{"CENTRO DE CUSTO : 1", "000001 ARROZ TIPO 1 5KG 7 3,0 10,00 30,00", "TOTAL GERAL 30,00"};
        // Session 4 alone, in table 1. The service order's part follows the table of the sale it
        // was in, so it is listed at 4,50.
        QTest::newRow("ATACADO, caixa 4")
            << 1 << false << "4" << "00000 - Todos Tabela de Venda : ATACADO"
            << QStringList{"CENTRO DE CUSTO : 1", "000001 ARROZ TIPO 1 5KG 7 1,0 9,00 9,00", "TOTAL GERAL 9,00",
                           "CENTRO DE CUSTO : 10", "000004 SABAO EM PO 1KG 8 1,0 4,50 4,50", "TOTAL GERAL 4,50",
                           "CENTRO DE CUSTO : 99", "000005 VELA DE FILTRO 9 2,0 3,00 6,00", "TOTAL GERAL 6,00"};
    }
    void saidasGrupo()
    {
        QFETCH(int, tabela);
        QFETCH(bool, custo);
        QFETCH(QString, primeiro);
        QFETCH(QString, cabecalho);
        QFETCH(QStringList, linhas);
        QString titulo;
        const QStringList paginas = relatorio<TFormBalCen>(
            "Relo de saida Grupo/Familia",
            [&](TFormBalCen *f) {
                QCOMPARE(f->windowTitle(), QString("Relatorio por Centro de Custo (Saida)"));
                // Index 0 is left for the choice of all groups, so the first registered group sits
                // at 1.
                QCOMPARE(f->ComboBox1->itemText(1), QString("00001  -  MERCEARIA"));
                QCOMPARE(f->Tabela[1]->text().trimmed(), QString("ATACADO"));
                // All tables and the sale price are the screen's starting choices, checked before
                // the data row sets its own.
                QVERIFY(f->Tabela[3]->isChecked());
                QVERIFY(f->PrecoVenda->isChecked());
                f->Edit1->setText(primeiro);
                // The last session is 4 in each row; only the first one varies, so "4" as first
                // means session 4 alone.
                f->Edit2->setText("4");
                f->Tabela[tabela]->setChecked(true);
                (custo ? f->PrecoCusto : f->PrecoVenda)->setChecked(true);
                f->BitBtn1->click();
                QVERIFY(!f->isVisible());
            },
            &titulo);
        QCOMPARE(titulo, QString("Balancete Mensal"));
        // The page's blanks are run together before the search, since the heading's parts are
        // spread over the paper width.
        const QString p = paginas.value(0).simplified();
        QVERIFY2(p.contains("Controle de Estoque - Centro de Custo"), qPrintable(p));
        QVERIFY2(p.contains("CENTRO DE CUSTO " + cabecalho), qPrintable(p));
        // The name of the price column follows the chosen price, so a run that ignored the choice
        // would find no heading and return no lines.
        const QString coluna = custo ? "VLR CUSTO" : "VLR VENDA";
        QCOMPARE(corpo(paginas, QRegularExpression("^CODIGO PRODUTO FORNECEDOR SAIDAS " + coluna + " TOTAL$")),
                 linhas);
        // The database query has no condition on the price table and sums the sale price, so it
        // can be compared with the first data row only.
        if (tabela == 3 && !custo) {
            // Each group's total against the database's sum of this terminal's exits.
            for (const auto &[classe, total] : {std::pair<int, QString>{1, "59,00"}, {2, "5,00"}, {99, "6,00"}})
                QCOMPARE(br(loja.valor(QString("select sum(e.SAIDA * e.VALOR) from ESTFIC e join PRODUTOS p on "
                                               "p.CODIGO = e.CODIGO where e.TERMINAL = 1 and e.CAIXA between 3 and "
                                               "4 and p.CLASSE = %1")
                                           .arg(classe))
                                .toDouble()),
                         total);
        }
    }

    // Bad session fields: the message, the focus on the first field, no report.
    void saidasGrupoEntradas_data()
    {
        // Each row gives the two session fields and the message they must lead to: a reversed
        // range, and text that is no number in either field. Here a reversed range is refused,
        // while the products-sold screen reads it as the first session.
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("invertido") << "5" << "3" << "caixa final menor que inicial";
        QTest::newRow("letras") << "3a" << "4" << "'3a' não é um número de caixa válido";
        QTest::newRow("letras no ultimo") << "3" << "b" << "'b' não é um número de caixa válido";
    }
    void saidasGrupoEntradas()
    {
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        QFETCH(QString, mensagem);
        relatorio<TFormBalCen>(
            "Relo de saida Grupo/Familia",
            [&](TFormBalCen *f) {
                f->Edit1->setText(primeiro);
                f->Edit2->setText(ultimo);
                ui::clearShownLog();
                f->BitBtn1->click();
                // The launcher stays open on bad input; no preview handler was queued, and
                // relatorio closes the screen.
                QVERIFY(f->isVisible());
                QVERIFY2(mensagens().contains(mensagem), qPrintable(mensagens()));
            },
            nullptr, false);
    }

    // --- Result computation -----------------------------------------------------------------

    // A line per sale row: 3 x 10,00 at cost 6,00 gives 18,00 / 30,00 /
    // 12,00; the kit 7,00 / 12,00 / 5,00 under "0"; a recorded cost of 0
    // takes the product's; groups compared as text (10 before 2).
    void apuracao()
    {
        QString titulo;
        const QStringList paginas = relatorio<TFormApura>(
            "Apura Resultados",
            [](TFormApura *f) {
                QCOMPARE(f->windowTitle(), QString("Apura Resultado"));
                periodo(f->DateTimePicker1, f->DateTimePicker2);
                f->BitBtn1->click();
                QVERIFY(!f->isVisible());
            },
            &titulo);
        QCOMPARE(titulo, QString("Controle de Estoque - Apuração de Resultado"));
        QVERIFY(paginas.value(0).contains("Periodo de 01/03/25 a 31/03/25"));
        // The kit's cost is built from its parts, 2 x 1,50 + 1 x 4,00 = 7,00, and leaves 5,00 of
        // its 12,00. The stock exit with invoice 777 was recorded at cost 0 and is shown at the
        // product's 4,00. Lines within a group are not in date order: terminal 2's sale of 05/03
        // follows terminal 1's of 10/03. The last line adds the groups: 189,00 sold less 92,50
        // cost gives 96,50.
        const QStringList esperado{
            "CENTRO DE CUSTO :",
            "10/03/25 SERVICO 1,0 0,00 20,00 20,00",
            "10/03/25 \\5 1,0 0,00 24,50 24,50",
            "2,0 0,00 44,50 44,50",
            "CENTRO DE CUSTO : 0",
            "05/03/25 /K01 CESTA BASICA 1,0 7,00 12,00 5,00",
            "1,0 7,00 12,00 5,00",
            "CENTRO DE CUSTO : 1",
            "05/03/25 000001 ARROZ TIPO 1 5KG 3,0 18,00 30,00 12,00",
            "06/03/25 000001 ARROZ TIPO 1 5KG 2,0 12,00 20,00 8,00",
            "10/03/25 000001 ARROZ TIPO 1 5KG 1,0 6,00 9,00 3,00",
            "05/03/25 000001 ARROZ TIPO 1 5KG 4,0 24,00 40,00 16,00",
            "10,0 60,00 99,00 39,00",
            "CENTRO DE CUSTO : 10",
            "05/03/25 000003 REFRIGERANTE COLA 2L 1,0 1,50 3,00 1,50",
            "10/03/25 000004 SABAO EM PO 1KG 1,0 4,00 4,50 0,50",
            "2,0 5,50 7,50 2,00",
            "CENTRO DE CUSTO : 2",
            "06/03/25 000002 FEIJAO CARIOCA 1KG 1,0 4,00 5,00 1,00",
            "05/03/25 000002 FEIJAO CARIOCA 1KG 2,0 8,00 10,00 2,00",
            "12/03/25 000002 FEIJAO CARIOCA 1KG 1,0 4,00 5,00 1,00",
            "4,0 16,00 20,00 4,00",
            "CENTRO DE CUSTO : 99",
            "10/03/25 000005 VELA DE FILTRO 2,0 4,00 6,00 2,00",
            "2,0 4,00 6,00 2,00",
            "21,0 92,50 189,00 96,50",
        };
        QCOMPARE(corpo(paginas, QRegularExpression("^Data CODIGO PRODUTO Quant Vendas Custo Venda Apurado$")),
                 esperado);
        // The sale column against the database's own sum of the rows counted.
        QCOMPARE(br(soma("SAIDA * VALOR", "DATA between '2025-03-01' and '2025-03-31' and SAIDA > 0 and "
                                          "(coalesce(NFISCAL, 0) <> 0 or CODIGO starting with '/')")),
                 QString("189,00"));
    }

    // Two products under one code (a code typed twice in the registry): the
    // analyses name the code's first product and count each row once.
    void codigoRepetido()
    {
        QString erro;
        // The result before the second product exists, kept to compare the number of lines
        // afterwards.
        QVector<LinhaApuracao> antes;
        QVERIFY2(ApuraResultado(loja.c(), kDe, kAte, &antes, &erro), qPrintable(erro));
        // The repeated code gets a higher ID, another name, another group and another cost, so a
        // mix-up would show in any of those columns.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO) "
                         "values (60, '000001', 'ARROZ REPETIDO', 'UN', 7, 1)"));
        QVector<MaisVendido> vendidos;
        QVERIFY2(MaisVendidos(loja.c(), kDe, kAte, true, &vendidos, &erro), qPrintable(erro));
        QCOMPARE(vendidos.value(0).codigo, QString("000001"));
        QCOMPARE(vendidos.value(0).nome, QString("ARROZ TIPO 1 5KG"));
        // A join that matched both products would count each ledger row twice and give 20.
        QCOMPARE(vendidos.value(0).quan, 10.0);
        QCOMPARE(std::count_if(vendidos.begin(), vendidos.end(),
                               [](const MaisVendido &v) { return v.codigo == "000001"; }),
                 1);
        QVector<LinhaApuracao> apuradas;
        QVERIFY2(ApuraResultado(loja.c(), kDe, kAte, &apuradas, &erro), qPrintable(erro));
        // The computation lists one line per sale row, so a doubled match would make the list
        // longer.
        QCOMPARE(apuradas.size(), antes.size());
        for (const LinhaApuracao &l : std::as_const(apuradas))
            if (l.codigo == "000001") {
                QCOMPARE(l.nome, QString("ARROZ TIPO 1 5KG"));
                // The group must also be the first product's, not the 7 of the repeated one.
                QCOMPARE(l.classe, QString("1"));
            }
        // The session's lines: one per row, named from the first product;
        // a row without a code names no product, not even one stored
        // without a code.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO) "
                         "values (61, '', 'SEM CODIGO', 'UN', 1, 1)"));
        // A sale row with an empty code in session 3, beside the product stored with an empty code
        // just above. The two must not be matched with each other.
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA, VENDEDOR) "
                         "values (0, '', '2025-03-20', 1, 2, 50003, 1, 3, 1)"));
        // Only the session range is set; the remaining fields keep their defaults, which here
        // means no grouping and no filter.
        FiltroVendidos f;
        f.primeiro = 3;
        f.ultimo = 4;
        QVector<VendidoCaixa> vendidasCaixa;
        QVERIFY2(ProdutosVendidosCaixa(loja.c(), f, &vendidasCaixa, &erro), qPrintable(erro));
        QStringList arroz, semCodigo;
        for (const VendidoCaixa &l : std::as_const(vendidasCaixa)) {
            if (l.codigo == "000001")
                arroz << l.nome + '/' + l.classe + '/' + l.unidade;
            if (l.codigo.isEmpty())
                semCodigo << l.nome + '/' + l.classe + '/' + l.unidade;
        }
        // QStringList(3, text) is three equal entries, one for each sale line of 000001 in
        // sessions 3 and 4 of this terminal.
        QCOMPARE(arroz, QStringList(3, "ARROZ TIPO 1 5KG/MERCEARIA/UN"));
        // An empty name, the text for a missing group and an empty unit, joined with slashes: the
        // product named SEM CODIGO was not taken.
        QCOMPARE(semCodigo, QStringList{"/Não Informado/"});
    }

    // Weighed products keep their grams: 0,485 kg and 1,25 kg print as
    // such (not 0,5 and 1,3), and so do their sums; whole units keep their
    // one place.
    void apuracaoPesados()
    {
        // Two products with BALANCA set to 'S' and one without, in the same group, so that the
        // group's sum mixes weights and whole units.
        for (const char *p : {"70, '000070', 'QUEIJO PRATO KG', 'KG', 5, 20, 'S'", "72, '000072', 'PRESUNTO KG', 'KG', 5, 20, 'S'",
                              "71, '000071', 'PAO DE FORMA', 'UN', 5, 4, 'N'"})
            QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, BALANCA) values (%1)")
                                 .arg(p)));
        // Dated in February 2024, far from the written month, so these are the only rows of the
        // period asked for below.
        for (const char *v : {"'000070', '2024-02-05', 0.485, 40, 90001", "'000072', '2024-02-06', 1.25, 30, 90002",
                              "'000071', '2024-02-06', 2, 7, 90002"})
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA, "
                                     "VENDEDOR) values (0, %1, 1, 9, 1)")
                                 .arg(v)));
        const QStringList paginas = relatorio<TFormApura>("Apura Resultados", [](TFormApura *f) {
            periodo(f->DateTimePicker1, f->DateTimePicker2, QDate(2024, 2, 1), QDate(2024, 2, 29));
            f->BitBtn1->click();
        });
        // For the cheese, 0,485 x 20 = 9,70 cost and 0,485 x 40 = 19,40 sold. The quantities add
        // to 0,485 + 2 + 1,25 = 3,735, which must keep its three places. With a single group, the
        // group's line and the final summary are the same.
        QCOMPARE(corpo(paginas, QRegularExpression("^Data CODIGO PRODUTO Quant Vendas Custo Venda Apurado$")),
                 (QStringList{"CENTRO DE CUSTO : 5", "05/02/24 000070 QUEIJO PRATO KG 0,485 9,70 19,40 9,70",
                              "06/02/24 000071 PAO DE FORMA 2,0 8,00 14,00 6,00",
                              "06/02/24 000072 PRESUNTO KG 1,25 25,00 37,50 12,50", "3,735 42,70 70,90 28,20",
                              "3,735 42,70 70,90 28,20"}));
    }

    // No sales in the period: the headers and a summary of zeros.
    void apuracaoVazia()
    {
        const QStringList paginas = relatorio<TFormApura>("Apura Resultados", [](TFormApura *f) {
            periodo(f->DateTimePicker1, f->DateTimePicker2, QDate(2024, 1, 1), QDate(2024, 1, 31));
            f->BitBtn1->click();
        });
        // An empty period still gives one page, not a missing preview.
        QCOMPARE(paginas.size(), 1);
        const QStringList l = corpo(paginas, QRegularExpression("^Data CODIGO PRODUTO"));
        QCOMPARE(l.last(), QString("0,0 0,00 0,00 0,00"));
    }

    // A database failure is said, and the screen stays without a report.
    void apuracaoFalha()
    {
        // The kit costs are read from this table, so dropping it makes the computation fail in the
        // database. The next init inserts into KITPROD again, so it relies on the shop being
        // opened with the table in place.
        QVERIFY(loja.sql("drop table KITPROD"));
        relatorio<TFormApura>(
            "Apura Resultados",
            [](TFormApura *f) {
                periodo(f->DateTimePicker1, f->DateTimePicker2);
                ui::clearShownLog();
                f->BitBtn1->click();
                QVERIFY(f->isVisible());
                // The message has to carry the database's own text, recognised here by the name of
                // the table.
                QVERIFY2(mensagens().contains("KITPROD"), qPrintable(mensagens()));
            },
            nullptr, false);
    }

    // Only a master operator opens it.
    void apuracaoSoMaster()
    {
        // Logon is shared by all the slots, so the operator's flag is kept and put back after the
        // click.
        const QString antes = Logon->Valores.operadorMaster;
        Logon->Valores.operadorMaster = "N";
        ui::clearShownLog();
        {
            TFormPrincipal w(SessaoDoPrograma());
            // The click itself still counts as done; the refusal is seen in the message, and no
            // handler is queued because no screen should open.
            QVERIFY(w.ClicaItem("Apura Resultados"));
        }
        Logon->Valores.operadorMaster = antes;
        QVERIFY2(mensagens().contains("Usuario não autorizado"), qPrintable(mensagens()));
    }

    // --- Stock per supplier -----------------------------------------------------------------

    // The month's balance per supplier: opening from 2001 to the day before,
    // entries and exits of the period, valued at the average cost or, when
    // there is none, at the cost. A product whose opening of -3 came back
    // with 3 received is kept (its entries count in the supplier's total);
    // one with only an opening stock is listed with it as its stock.
    void estoqueFornecedor_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QStringList>("linhas");
        // Supplier 8's block is used by both data rows. For 000003 the opening is -7 from
        // February's sale, and -7 + 50 - 1 = 42 at 1,50 gives 63,00. The two units sold inside the
        // kit are not taken off. With 000004 at -4,00 the block totals 59,00.
        const QStringList f8{"FORNECEDOR 0008", "000003 0008 REFRIGERANTE COLA 2L 50,0 1,0 42,0 1,50 63,00",
                             "000004 0008 SABAO EM PO 1KG 0,0 1,0 -1,0 4,00 -4,00", "TOTAL 50,0 2,0 59,00"};
        // For 000002 the returned unit is an entry, so 1 - 4 = -3 at 4,00 gives -12,00. The
        // batteries open at -3 and receive 3, so their stock is 0 and they are shown at their
        // average cost of 0,80. The final line is -102 + 59 + 16 = -27,00.
        QTest::newRow("todos") << "00000 - Todos"
                               << (QStringList{"FORNECEDOR 0007",
                                               "000001 0007 ARROZ TIPO 1 5KG 0,0 15,0 -15,0 6,00 -90,00",
                                               "000002 0007 FEIJAO CARIOCA 1KG 1,0 4,0 -3,0 4,00 -12,00",
                                               "TOTAL 1,0 19,0 -102,00"}
                                   + f8
                                   + QStringList{"FORNECEDOR 0009", "000007 0009 LAMPADA 0,0 0,0 4,0 5,00 20,00",
                                                 "000006 0009 PILHA AA 3,0 0,0 0,0 0,80 0,00",
                                                 "000005 0009 VELA DE FILTRO 0,0 2,0 -2,0 2,00 -4,00",
                                                 "TOTAL 3,0 2,0 16,00", "TOTAL -27,00"});
        // With one supplier chosen, the final total repeats that supplier's.
        QTest::newRow("um fornecedor") << "00008 - DISTRIBUIDORA" << (f8 + QStringList{"TOTAL 59,00"});
    }
    void estoqueFornecedor()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QStringList, linhas);
        // The batteries have an average of 0.8 beside a cost of 1, and the lamp an average of 0
        // beside a cost of 5, so each way of valuing the stock is used once by a product of
        // supplier 9.
        for (const QString &s :
             {"insert into FORNECEDOR (ID, CODIGO, NOME) values (1, 7, 'ATACADAO')",
              "insert into FORNECEDOR (ID, CODIGO, NOME) values (2, 8, 'DISTRIBUIDORA')",
              "insert into FORNECEDOR (ID, CODIGO, NOME) values (3, 9, 'CASA DO FILTRO')",
              "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, FORNECEDOR) values "
              "(6, '000006', 'PILHA AA', 'UN', 10, 1, 0.8, 9)",
              "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, FORNECEDOR) values "
              "(7, '000007', 'LAMPADA', 'UN', 10, 5, 0, 9)",
              "insert into ESTFIC (ID, CODIGO, DATA, SAIDA) values (0, '000006', '2025-02-10', 3)",
              "insert into ESTFIC (ID, CODIGO, DATA, ENTRADA) values (0, '000006', '2025-03-15', 3)",
              "insert into ESTFIC (ID, CODIGO, DATA, ENTRADA) values (0, '000007', '2025-02-01', 4)",
              // Before 2001: counts nowhere.
              "insert into ESTFIC (ID, CODIGO, DATA, ENTRADA) values (0, '000007', '2000-12-31', 100)"})
            QVERIFY(loja.sql(s));
        QString titulo;
        const QStringList paginas = relatorio<TFormEstFor>(
            "Balancete fornecedor",
            [&](TFormEstFor *f) {
                QCOMPARE(f->windowTitle(), QString("Estoque por Fornecedor"));
                QCOMPARE(f->ComboBox1->itemText(0), QString("00000 - Todos"));
                // Suppliers are listed by code after the entry for all, with the code padded to
                // five digits; the data rows must use this same text.
                QCOMPARE(f->ComboBox1->itemText(2), QString("00008 - DISTRIBUIDORA"));
                periodo(f->DateTimePicker1, f->DateTimePicker2);
                f->ComboBox1->setCurrentText(fornecedor);
                f->BitBtn1->click();
                QVERIFY(!f->isVisible());
            },
            &titulo);
        QCOMPARE(titulo, QString("Controle de Estoque - Balanço Fornecedor"));
        QCOMPARE(corpo(paginas, QRegularExpression(
                                    "^CODIGO REFERENCIA FORN PRODUTO ENTRADAS SAIDAS ATUAL CUSTO TOTAL$")),
                 linhas);
        // The period's figures against the ledger's own sums.
        const QString periodo = "DATA between '2025-03-01' and '2025-03-31'";
        // The goods receipt's 50 units are the only entry of this product in the month.
        QCOMPARE(soma("ENTRADA", periodo + " and CODIGO = '000003'"), 50.0);
        // All the exits count here, invoiced or not: 10 sold and 5 typed by hand.
        QCOMPARE(soma("SAIDA", periodo + " and CODIGO = '000001'"), 15.0);
        QCOMPARE(soma("coalesce(ENTRADA, 0) - coalesce(SAIDA, 0)",
                      "DATA between '2001-01-01' and '2025-02-28' and CODIGO = '000003'"),
                 -7.0);
    }

    // --- The large reads ----------------------------------------------------------------------

    // Each report's rows read straight from the client library are the ones
    // a dataset reads (inside an explicit transaction the reads go through
    // a Query): every text with its blanks, every number to its last digit,
    // every date and null, in the same order.
    void leituraDiretaComoConsulta()
    {
        // The brackets make leading and trailing blanks visible in a failed comparison, and tell
        // an empty text from a missing column.
        const auto t = [](const QString &v) { return '[' + v + ']'; };
        // Seventeen significant digits are enough to tell any two doubles apart, so a difference
        // in the last bit is not rounded away.
        const auto n = [](double v) { return QString::number(v, 'g', 17); };
        // An invalid date is written as "-", so a null date on one side and a real one on the
        // other cannot look alike.
        const auto d = [](const QDate &v) { return v.isValid() ? v.toString(Qt::ISODate) : QString("-"); };
        const auto vendidos = [&](bool agrupar) {
            // The flag is captured by value because it is a parameter of the outer lambda and is
            // gone when the returned one runs. The text helpers can be held by reference, as they
            // live until the end of the slot.
            return [&, agrupar](db::Connection &c, QStringList *out, QString *erro) {
                FiltroVendidos f;
                f.primeiro = 3;
                f.ultimo = 4;
                f.agrupar = agrupar;
                QVector<VendidoCaixa> v;
                if (!ProdutosVendidosCaixa(c, f, &v, erro))
                    return false;
                for (const VendidoCaixa &l : v)
                    *out << QStringList{t(l.codigo), QString::number(l.vendedor), t(l.nome), n(l.saida), n(l.valor),
                                        t(l.nfiscal), t(l.classe), t(l.unidade), QString::number(l.total.valor())}
                                .join(' ');
                return true;
            };
        };
        const auto saidas = [&](bool aCusto) {
            return [&, aCusto](db::Connection &c, QStringList *out, QString *erro) {
                FiltroSaidas f;
                // The range 1 to 9 takes in each session written for terminal 1, including session
                // 2 of February.
                f.primeiro = 1;
                f.ultimo = 9;
                f.aCusto = aCusto;
                QVector<SaidaGrupo> v;
                if (!SaidasPorGrupo(c, f, &v, erro))
                    return false;
                for (const SaidaGrupo &l : v)
                    *out << QStringList{t(l.codigo), t(l.nome), QString::number(l.classe),
                                        QString::number(l.fornecedor), t(l.unidade), n(l.valor), n(l.custo),
                                        n(l.saida), n(l.estoque), QString::number(l.tabela),
                                        l.venda ? QString::number(l.venda->valor()) : QString("-")}
                                .join(' ');
                return true;
            };
        };
        const auto maisVendidos = [&](bool impresso) {
            return [&, impresso](db::Connection &c, QStringList *out, QString *erro) {
                QVector<MaisVendido> v;
                if (!MaisVendidos(c, kDe, kAte, impresso, &v, erro))
                    return false;
                for (const MaisVendido &l : v)
                    *out << QStringList{t(l.codigo), t(l.nome), d(l.data), n(l.quan), n(l.total)}.join(' ');
                return true;
            };
        };
        const auto inventario = [&](bool porCodigo) {
            return [&, porCodigo](db::Connection &c, QStringList *out, QString *erro) {
                QVector<relestoque::ItemInventario> v;
                if (!relestoque::LeInventario(c, kAte, 0, porCodigo, &v, erro))
                    return false;
                for (const relestoque::ItemInventario &l : v)
                    *out << QStringList{t(l.codigo), t(l.nome), QString::number(l.classe), t(l.numero),
                                        QString::number(l.fornecedor), n(l.valor), t(l.unidade), t(l.cor), n(l.custo),
                                        t(l.nomeGrupo), n(l.estoque), t(l.indice)}
                                .join(' ');
                return true;
            };
        };
        // The readers share one signature and turn their rows into lines of text, so a single loop
        // can compare reports with different row types. A new report read the same way only needs
        // an entry here.
        const QList<std::pair<const char *, std::function<bool(db::Connection &, QStringList *, QString *)>>>
            relatorios{
                {"mais vendidos impresso", maisVendidos(true)},
                {"mais vendidos texto", maisVendidos(false)},
                {"vendidos caixa", vendidos(false)},
                {"vendidos caixa agrupado", vendidos(true)},
                {"saidas grupo", saidas(false)},
                {"saidas grupo a custo", saidas(true)},
                {"apuracao",
                 [&](db::Connection &c, QStringList *out, QString *erro) {
                     QVector<LinhaApuracao> v;
                     if (!ApuraResultado(c, kDe, kAte, &v, erro))
                         return false;
                     for (const LinhaApuracao &l : v)
                         *out << QStringList{d(l.data), t(l.codigo), t(l.nome), n(l.quant), n(l.custo), n(l.venda),
                                             t(l.classe)}
                                     .join(' ');
                     return true;
                 }},
                {"estoque fornecedor",
                 [&](db::Connection &c, QStringList *out, QString *erro) {
                     QVector<EstoqueFornecedor> v;
                     if (!EstoquePorFornecedor(c, kDe, kAte, 0, &v, erro))
                         return false;
                     for (const EstoqueFornecedor &l : v)
                         *out << QStringList{t(l.codigo), QString::number(l.classe), t(l.nome),
                                             QString::number(l.fornecedor), t(l.unidade), t(l.referencia),
                                             n(l.anterior), n(l.entrada), n(l.saida), n(l.custo)}
                                     .join(' ');
                     return true;
                 }},
                {"inventario por nome", inventario(false)},
                {"inventario por codigo", inventario(true)},
            };
        // A product with blanks and accents in its texts, no unit, no group
        // and no supplier, sold in a session.
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, REFERENCIA, COR) "
                         "values (90, '000090', '  AÇÚCAR  MASCAVO ', null, null, 2.35, null, ' R-1 ', 'ÂMBAR ')"));
        // Scaled figures whose last digit a careless conversion changes
        // (35 x 0,01 is not 0,35 in binary), a null and a single-precision cost.
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, VALOR, CUSTO, NFISCAL, TERMINAL, "
                         "CAIXA, VENDEDOR, TABELA) values (0, '000090', '2025-03-20', 10.013, 0.009, 0.35, null, "
                         "50001, 1, 3, null, null)"));
        // The second row gives the product an exit with all its figures filled in, on another day
        // and in another session, beside the first row's nulls.
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, CUSTO, NFISCAL, TERMINAL, CAIXA, "
                         "VENDEDOR, TABELA) values (0, '000090', '2025-03-21', 1.5, 7.05, 1.7, 50002, 1, 4, 2, 2)"));
        db::Connection &c = loja.c();
        for (const auto &[nome, le] : relatorios) {
            QStringList direta, consulta;
            QString erro;
            // This first read runs outside an explicit transaction and so takes the direct path.
            QVERIFY2(le(c, &direta, &erro), qPrintable(QString("%1: %2").arg(nome, erro)));
            // Two empty results would compare equal, so each report must return something.
            QVERIFY2(!direta.isEmpty(), nome);
            // The open transaction is what sends the second read through a Query; the report is
            // called in the same way both times.
            QVERIFY(c.StartTransaction());
            const bool lida = le(c, &consulta, &erro);
            // Rolled back before the read's result is checked, so that a failed read does not
            // leave the transaction open for the next report.
            QVERIFY(c.Rollback());
            QVERIFY2(lida, qPrintable(QString("%1: %2").arg(nome, erro)));
            // The product with the awkward texts and figures must be in each report, or the
            // comparison would not cover it.
            QVERIFY2(direta.join('\n').contains("000090"), nome);
            // Joined into one text, so a different order of lines fails as well as a different
            // value.
            QCOMPARE(direta.join('\n'), consulta.join('\n'));
        }
    }
};

MARVETTA_REGISTER_TEST(TestAnalises)
#include "tst_analises.moc"
