// The supplier listing from the ribbon to the PDF a shop would keep, read
// back with pdftotext, in both orders.
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/fornecedores/UnitForQui.h"
#include "products/fornecedores/UnitRelFor.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/support/Leitores.h"
#include "ui_UnitRelFor.h"

#include <QRegularExpression>

// Drives the supplier listing end to end: listagem() clicks the menu item, answers the launcher
// and the preview through queued handlers, exports the previewed document and returns the PDF's
// text page by page. Two tests check those pages, with 90 suppliers and with none, while
// exportacoes() skips the dialogs and exports from the report form directly. They share one shop
// database, prepared once and opened and closed around each test, and a clock that stays fixed
// until the last test is done.
class TestListagemFor : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    // Runs the ribbon item with that order and gives the pages of the
    // document its preview shows, as PDF.
    QStringList listagem(bool alfabetica, QString *titulo = nullptr)
    {
        const QString pdf = loja.root->file("fornecedores.pdf");
        // A PDF left by an earlier call would otherwise be read back as this one's if the export
        // failed.
        QFile::remove(pdf);
        bool lancador = false, previa = false;
        // Queued before the menu click, because the flags are read as soon as that click returns.
        // The handlers capture locals by reference, so they must run before listagem() ends.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormRelFor *>(d);
            QVERIFY(f);
            lancador = true;
            QCOMPARE(f->windowTitle(), QString("Relacao de Fornecedor"));
            QVERIFY(f->ui->RadioButton2->isChecked()); // "Codigo" at start
            (alfabetica ? f->ui->RadioButton1 : f->ui->RadioButton2)->setChecked(true);
            // Queued before BitBtn1 is clicked, so that it is already waiting when the preview
            // opens.
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                previa = true;
                if (titulo)
                    *titulo = vis->windowTitle();
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            f->ui->BitBtn1->click();
            // The launcher closes after the preview.
            QVERIFY(!f->isVisible());
        });
        TFormPrincipal w(SessaoDoPrograma());
        // A failing QVERIFY does a plain return, which does not compile in a function that returns
        // a QStringList, hence the void lambda. It leaves only the lambda; listagem() goes on to
        // the flags.
        [&] { QVERIFY(w.ClicaItem("Listagem de Fornecedores")); }();
        // A check that fails inside a handler ends only that handler. The empty list makes the
        // callers' page counts fail too.
        if (!lancador || !previa)
            return {};
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        return paginas;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // The report prints its time of issue, which ordens() looks for on each page as 14/03/25
        // 10:20:30.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'"));
    }
    void cleanup() { loja.fecha(); }

    // 90 suppliers over several pages, each in three lines, by name (equal
    // names by code) or by code; every page with its headers and number.
    void ordens_data()
    {
        QTest::addColumn<bool>("alfabetica");
        QTest::newRow("Alfabetica") << true;
        QTest::newRow("Codigo") << false;
    }
    void ordens()
    {
        QFETCH(bool, alfabetica);
        const int n = 90;
        // Codes and names run in opposite directions; IDs in neither order.
        for (int i = 1; i <= n; ++i) {
            const int codigo = i;
            // 37 and 101 share no factor, so the 90 IDs are all different and scrambled: 37, 74,
            // 10, 47 for the first four.
            const int id = (i * 37) % 101;
            // Names count down as codes count up: code 1 gets 090 and code 90 gets 001. Code 46
            // gets 91 - 46 = 045 by the formula, and code 45, which would get 046, is given 045 as
            // well, making the one pair of equal names.
            const QString nome = i == 45 ? QString("FORNECEDOR 045") : QString("FORNECEDOR %1").arg(n + 1 - i, 3, 10, QChar('0'));
            // Most fields carry the code, so code 7 gives RUA 7, CNPJ7, FONE7 and the CEP
            // 01000-007. That lets the page checks tell whether a value belongs to its supplier.
            QVERIFY(loja.sql(QString("insert into FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, "
                                     "ESTADUAL, FONE, FAX) values (%1, %2, '%3', 'RUA %2, 10', 'CIDADE %2', 'SP', "
                                     "'01000-%4', 'CNPJ%2', 'IE%2', 'FONE%2', 'FAX%2')")
                                 .arg(id)
                                 .arg(codigo)
                                 .arg(nome)
                                 .arg(codigo, 3, 10, QChar('0'))));
        }
        QString titulo;
        const QStringList paginas = listagem(alfabetica, &titulo);
        QCOMPARE(titulo, QString("Listagem Fornecedor"));
        QVERIFY(paginas.size() >= 3);
        const QRegularExpression linha1("^\\s*(\\d+)\\s+(FORNECEDOR \\d{3})\\s+RUA (\\d+), 10\\s*$",
                                        QRegularExpression::MultilineOption);
        QList<int> codigos;
        for (int p = 0; p < paginas.size(); ++p) {
            const QString &t = paginas[p];
            QVERIFY2(t.contains("Listegem de Fornecedores"), qPrintable(t.left(300)));
            QVERIFY2(t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t.left(300)));
            QVERIFY2(t.contains("Relatório emitido em : 14/03/25 10:20:30"), qPrintable(t.left(400)));
            // The \b keeps page 1 from being satisfied by "Pagina 10".
            QVERIFY2(QRegularExpression(QString("Pagina\\s+%1\\b").arg(p + 1)).match(t).hasMatch(), qPrintable(t.left(400)));
            QVERIFY2(QRegularExpression("CODIGO\\s+NOME DO FORNECEDOR\\s+ENDEREÇO").match(t).hasMatch(), qPrintable(t.left(600)));
            QVERIFY2(QRegularExpression("CIDADE\\s+ESTADO\\s+CEP\\s+CNPJ\\s+I.ESTADUAL").match(t).hasMatch(), qPrintable(t.left(600)));
            QVERIFY2(QRegularExpression("TELEFONE\\s+FAX").match(t).hasMatch(), qPrintable(t.left(600)));
            for (auto it = linha1.globalMatch(t); it.hasNext();) {
                const auto m = it.next();
                const int c = m.captured(1).toInt();
                QCOMPARE(m.captured(3).toInt(), c);
                codigos << c;
                // The block's other two lines follow it.
                const QString resto = t.mid(m.capturedEnd(), 300);
                // With MultilineOption the ^ matches at any line start within the 300 characters,
                // which may reach into the next supplier's block. The code inside the fields keeps
                // that block from matching: for 7 it takes CIDADE 7, CNPJ7 and IE7, then FONE7 and
                // FAX7.
                QVERIFY2(QRegularExpression(QString("^\\s*CIDADE %1\\s+SP\\s+01000-%2\\s+CNPJ%1\\s+IE%1\\s*\\n\\s*FONE%1\\s+FAX%1\\s*$")
                                                .arg(c)
                                                .arg(c, 3, 10, QChar('0')),
                                            QRegularExpression::MultilineOption)
                             .match(resto)
                             .hasMatch(),
                         qPrintable(resto));
            }
        }
        QList<int> esperado;
        for (int i = 1; i <= n; ++i)
            esperado << i;
        if (alfabetica) {
            // By name: codes 90 down to 1, with 45 and 46 (equal names) in code order.
            std::reverse(esperado.begin(), esperado.end());
            esperado.swapItemsAt(esperado.indexOf(45), esperado.indexOf(46));
        }
        // Comparing whole lists also catches a supplier lost or printed twice at a page break.
        QCOMPARE(codigos, esperado);
    }

    // No supplier: one page with its headers.
    void semFornecedores()
    {
        const QStringList paginas = listagem(true);
        // ordens() inserts 90 suppliers before this runs, so a single page also depends on abre()
        // starting from an empty table.
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains("Listegem de Fornecedores"));
        QVERIFY(QRegularExpression("CODIGO\\s+NOME DO FORNECEDOR\\s+ENDEREÇO").match(paginas[0]).hasMatch());
    }

    // The preview offers spreadsheet, rich text and text; the spreadsheet
    // holds each supplier's fields.
    void exportacoes()
    {
        // The doubled quote is SQL's escape: the stored name has one, as the spreadsheet check
        // expects.
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME, CIDADE, FONE) values (1, 42, 'CASA D''AGUA', 'SANTOS', '3333')"));
        TFormForQui f(loja.c(), OrdemFornecedores::Codigo);
        QCOMPARE(f.Erro(), QString());
        const report::Documento doc = f.QuickRep1.prepara();
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(doc.exportacoes(), (QStringList{"xlsx", "rtf", "txt"}));
        const QString xlsx = loja.root->file("f.xlsx");
        QVERIFY(f.QuickRep1.exporta(report::Formato::Xlsx, xlsx).ok);
        QString erro;
        const QString csv = testsupport::le("xlsx2csv", {xlsx}, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(csv.contains("CASA D'AGUA"), qPrintable(csv));
        QVERIFY2(csv.contains("SANTOS"), qPrintable(csv));
        QVERIFY2(csv.contains("42"), qPrintable(csv));
    }
};

MARVETTA_REGISTER_TEST(TestListagemFor)
#include "tst_listagemfor.moc"
