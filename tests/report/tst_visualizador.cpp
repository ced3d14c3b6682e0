/*
 * Drives the report preview window through its own buttons and checks what comes out: page labels,
 * exported files, error boxes and print jobs. A test that opens a window queues a handler first,
 * because visualiza() returns only once the window is closed; the handler then clicks inside it
 * and notes what it saw for the checks that follow. Layouts written by the tests and the files
 * they export go to one temporary folder shared by the class. The box log and the handler queue
 * are global, so they are emptied before each test. The printing test runs against a CUPS
 * scheduler started for it, with socket receivers in place of printers.
 */
#include "platform/files/Paths.h"
#include "platform/print/Impressoras.h"
#include "platform/regional/Regional.h"
#include "platform/report/Layout.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "tests/report/Apoio.h"
#include "tests/support/CupsLocal.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <cups/cups.h>
#include <unistd.h>

#include <memory>

using namespace report;

namespace {

// Presses a button by its object name. The checks come before the click because click() on a
// disabled button does nothing, so a button wrongly greyed out would otherwise go unnoticed here;
// the name is the failure text.
void clica(QDialog *d, const char *nome)
{
    auto *b = d->findChild<QAbstractButton *>(nome);
    QVERIFY2(b, nome);
    QVERIFY2(b->isEnabled(), nome);
    b->click();
}

// Reads the page label, such as "Página 1 de 4". The dialog must hold a QLabel named Pagina.
QString pagina(QDialog *d)
{
    return d->findChild<QLabel *>("Pagina")->text();
}

} // namespace

// The preview window as a person uses it, the layout errors a launcher
// meets, and printing to a CUPS queue.
class TestVisualizador : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a layout into the shared folder and returns its full path. The file is closed when f
    // goes out of scope, so the bytes are on disk before the caller loads them. Using a name twice
    // overwrites the first file, which is why callers build names from the data row.
    QString gravaLayout(const QString &nome, const QByteArray &json)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(json);
        return caminho;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The program clock stands still for the whole class, so nothing read from it changes
        // between runs; cleanupTestCase lets it go again.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(9, 5, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    // QtTest calls this before each test function and each data row. Without it, boxes from an
    // earlier row would spoil the exact counts of shownLog() in errosDoLayout and imprimeNaFila.
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void navegaEExporta()
    {
        auto dados = apoio::vendas(200, 50);
        Relatorio rel(apoio::layout("vendas.json"));
        rel.setDados(dados.get());
        const QString pdf = m_dir.filePath("da-previa"); // the extension comes from the format
        int paginas = 0;
        QStringList vistas;
        // The lambda captures by reference and runs while visualiza() below is still on the stack,
        // so paginas and vistas are filled by the time they are compared.
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<Visualizador *>(d);
            QVERIFY(v);
            paginas = v->documento().paginas();
            vistas << pagina(d);
            clica(d, "Proxima");
            vistas << pagina(d);
            clica(d, "Ultima");
            vistas << pagina(d);
            // On the last page there is nowhere further to go, so the button must be disabled.
            QVERIFY(!d->findChild<QToolButton *>("Proxima")->isEnabled());
            clica(d, "Anterior");
            vistas << pagina(d);
            clica(d, "Primeira");
            vistas << pagina(d);
            auto *zoom = d->findChild<QComboBox *>("Zoom");
            zoom->setCurrentIndex(zoom->findData("150"));
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is sent by hand. The entry whose data is "150" must give a factor of 1.5.
            emit zoom->activated(zoom->currentIndex());
            QCOMPARE(v->fator(), 1.5);
            // The answer to the file question has to be waiting before the action is triggered,
            // since the export asks for it during trigger().
            ui::queueArquivo(pdf);
            QAction *a = d->findChild<QAction *>("ExportaPdf");
            QVERIFY(a);
            a->trigger();
            // Exports are offered the maker's folder of the data root.
            QCOMPARE(ui::ultimaPastaOferecida(), files::mapPath("c:\\kestrum"));
            QVERIFY(d->findChild<QAction *>("ExportaXlsx"));
            clica(d, "Fechar");
        });
        QCOMPARE(rel.visualiza(), int(QDialog::Accepted));
        // Zero left over proves that the handler was really used and the window did open.
        QCOMPARE(ui::pendingHandlers(), 0);
        // With more than three pages, page 2, the last and the one before it are all different, so
        // each button shows its own effect. With 4 pages the labels run 1, 2, 4, 3, 1; with 3
        // pages, Anterior would land on page 2, the same page Proxima reached.
        QVERIFY(paginas > 3);
        const QString n = QString::number(paginas);
        QCOMPARE(vistas, (QStringList{"Página 1 de " + n, "Página 2 de " + n, "Página " + n + " de " + n,
                                      "Página " + QString::number(paginas - 1) + " de " + n, "Página 1 de " + n}));
        QString erro;
        // The path was given without an extension, so the file is looked for with ".pdf" added.
        // Its page count must equal the preview's.
        const QStringList texto = apoio::paginasPdf(pdf + ".pdf", &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(texto.size(), paginas);
        QVERIFY(texto.last().contains("TOTAL GERAL"));
    }

    // The export menu lists a report's formats in the one order of every
    // report, PDF first, whatever order its layout names them in; the button
    // itself saves in the first one listed.
    void menuDeExportacoes_data()
    {
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("primeiro"); // the extension the button's click saves
        QTest::newRow("text first") << QByteArray(R"(["txt", "xlsx", "rtf", "pdf"])")
                                    << QStringList{"ExportaPdf", "ExportaXlsx", "ExportaRtf", "ExportaTxt"} << "pdf";
        // The upper-case "PDF" also checks that format names are matched without regard to case.
        QTest::newRow("PDF last of five") << QByteArray(R"(["rtf", "html", "txt", "xlsx", "PDF"])")
                                          << QStringList{"ExportaPdf", "ExportaXlsx", "ExportaHtml", "ExportaRtf", "ExportaTxt"}
                                          << "pdf";
        // With no PDF in the list, the button falls to the next format in the fixed order, here
        // xlsx.
        QTest::newRow("no PDF") << QByteArray(R"(["txt", "rtf", "xlsx"])")
                                << QStringList{"ExportaXlsx", "ExportaRtf", "ExportaTxt"} << "xlsx";
        // A format named twice gets one menu entry.
        QTest::newRow("named twice") << QByteArray(R"(["rtf", "pdf", "rtf"])") << QStringList{"ExportaPdf", "ExportaRtf"}
                                     << "pdf";
    }
    void menuDeExportacoes()
    {
        QFETCH(QByteArray, lista);
        QFETCH(QStringList, menu);
        QFETCH(QString, primeiro);
        // The row's tag names the file, with spaces turned to hyphens: "no PDF" gives
        // menu-no-PDF.json. Each row so has a layout of its own.
        const QString caminho = gravaLayout(QString("menu-%1.json").arg(QTest::currentDataTag()).replace(' ', '-'),
                                            R"({"titulo": "Menu", "exportacoes": )" + lista
                                                + R"(, "bandas": {"detalhe": {"altura": 15, "elementos": [
                                                  {"tipo": "campo", "x": 0, "y": 0, "w": 60, "campo": "NOTA"}]}}})");
        auto dados = apoio::vendas(3, 10);
        Relatorio rel(caminho);
        rel.setDados(dados.get());
        // No extension here: for the row "no PDF" the export must create menu-no-PDF.xlsx, which
        // the last check looks for.
        const QString destino = m_dir.filePath(QString("menu-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        QStringList vistos;
        ui::queueHandler([&](QDialog *d) {
            auto *exporta = d->findChild<QToolButton *>("Exportar");
            QVERIFY(exporta && exporta->menu());
            for (const QAction *a : exporta->menu()->actions())
                vistos << a->objectName();
            ui::queueArquivo(destino);
            // Clicks the button itself, not a menu entry, so the format saved is the button's own
            // default.
            exporta->click();
            clica(d, "Fechar");
        });
        QCOMPARE(rel.visualiza(), int(QDialog::Accepted));
        QCOMPARE(vistos, menu);
        QVERIFY2(QFile::exists(destino + "." + primeiro), qPrintable(destino + "." + primeiro));
    }

    // Every layout the program carries loads with its formats in that one
    // order, none of those its file names lost.
    void exportacoesDosRelatorios()
    {
        const QStringList ordem{"pdf", "xlsx", "html", "rtf", "txt"};
        int vistos = 0;
        for (const char *area : {"core", "customers", "finance", "products", "sale", "service"}) {
            QDirIterator it(testsupport::sourceDir() + "/" + area, {"*.json", "*.fr3"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString arquivo = it.next();
                QFile f(arquivo);
                QVERIFY(f.open(QIODevice::ReadOnly));
                // Content that does not parse as JSON yields an empty object, which has no
                // "bandas" and is skipped below with the other files that are not layouts.
                const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
                if (!raiz.contains("bandas"))
                    continue; // not a report layout
                QStringList nomeadas;
                // Lower-cased to match the names in ordem.
                for (const QJsonValue &v : raiz.value("exportacoes").toArray())
                    nomeadas << v.toString().toLower();
                layout::Layout l;
                QString erro;
                QVERIFY2(layout::carrega(arquivo, l, &erro), qPrintable(erro));
                QStringList esperadas;
                // Walking ordem rather than the file's list gives the expected order: ["rtf",
                // "PDF"] becomes pdf, rtf. A layout without the key is expected to offer all five
                // formats.
                for (const QString &formato : ordem)
                    if (raiz.contains("exportacoes") ? nomeadas.contains(formato) : true)
                        esperadas << formato;
                QVERIFY2(l.exportacoes == esperadas,
                         qPrintable(arquivo + ": " + l.exportacoes.join(",") + " / " + esperadas.join(",")));
                ++vistos;
            }
        }
        // Guards against an empty pass: if the folders were not found, the loops would check
        // nothing and still succeed.
        QVERIFY(vistos > 50);
    }

    // A launcher meets these as a clear message naming the layout, never as
    // an empty window.
    void errosDoLayout_data()
    {
        QTest::addColumn<QByteArray>("json"); // empty: no file at all
        QTest::addColumn<bool>("fechado");    // the dataset is not open
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("missing file") << QByteArray() << false << "não foi encontrado";
        QTest::newRow("not JSON") << QByteArray("{\n \"papel\": \"A4\",\n \"bandas\": {\n") << false
                                  << "está malformado (linha 4)";
        QTest::newRow("unknown key") << QByteArray(R"({"bandas": {"detalhe": {"altura": 10, "cor": 1}}})") << false
                                     << "chave desconhecida \"cor\"";
        QTest::newRow("bad expression")
            << QByteArray(R"({"bandas": {"detalhe": {"altura": 10, "elementos": [{"tipo": "expr", "expr": "VALOR *"}]}}})")
            << false << "expressão \"VALOR *\"";
        // The layout itself is well formed; the fault shows only against the data's columns. The
        // message places it by band and element name, "detalhe / Preco".
        QTest::newRow("field the data lacks")
            << QByteArray(R"({"bandas": {"detalhe": {"altura": 10, "elementos": [{"tipo": "campo", "nome": "Preco", "campo": "PRECO"}]}}})")
            << false << "não combina com os dados (detalhe / Preco): nome desconhecido \"PRECO\"";
        // The paper name comes back in lower case in the message, hence "a3".
        QTest::newRow("unknown paper") << QByteArray(R"({"papel": "A3"})") << false << "papel \"a3\" desconhecido";
        QTest::newRow("data not open") << QByteArray(R"({"bandas": {"detalhe": {"altura": 10}}})") << true
                                       << "não estão abertos";
    }
    void errosDoLayout()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fechado);
        QFETCH(QString, mensagem);
        // An empty json means the path is handed over without a file ever being written there.
        const QString caminho = json.isEmpty() ? m_dir.filePath("nao-existe.json")
                                               : gravaLayout(QString("erro-%1.json").arg(QTest::currentDataTag()).replace(' ', '-'), json);
        auto dados = apoio::vendas(3, 10);
        if (fechado)
            dados->Close();
        Relatorio rel(caminho);
        rel.setDados(dados.get());
        QCOMPARE(rel.visualiza(), int(QDialog::Rejected));
        // Exactly one box: the failure must be neither silent nor reported twice.
        QCOMPARE(ui::shownLog().size(), 1);
        const QString mostrado = ui::shownLog().first().text;
        QVERIFY2(mostrado.contains(caminho), qPrintable(mostrado));
        QVERIFY2(mostrado.contains(mensagem), qPrintable(mostrado));
        // The same failure through the calls that open no window: prepara() gives an invalid
        // document, erro() holds the very text of the box, and exporta() fails without leaving a
        // file behind.
        QVERIFY(!rel.prepara().valido());
        QCOMPARE(rel.erro(), mostrado);
        QVERIFY(!rel.exporta(Formato::Pdf, m_dir.filePath("nada.pdf")).ok);
        QVERIFY(!QFile::exists(m_dir.filePath("nada.pdf")));
    }

    // Printing goes to a CUPS queue as one job of the report's pages: the
    // printer behind a raw queue receives the PDF itself.
    void imprimeNaFila()
    {
        CupsLocal cups;
        if (!cups.inicia()) {
            // An ordinary user may be unable to start a scheduler, so the test is skipped; for
            // root the same failure counts as a real one.
            if (::geteuid() != 0)
                QSKIP(qPrintable("no CUPS scheduler of our own here: " + cups.erro()));
            QFAIL(qPrintable(cups.erro()));
        }
        // Points the CUPS client at the private scheduler, so the machine's own queues are not
        // touched. PRINTER and LPDEST are cleared because CUPS lets them override the default
        // queue, and the test relies on "padrao" being it.
        qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (cups.pasta() + "/root").toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        cupsSetServer(cups.socket().toLocal8Bit().constData());
        // A scope guard, because a failed QCOMPARE returns from the function at once and the
        // settings must still be put back.
        auto restaura = qScopeGuard([] {
            qunsetenv("CUPS_SERVER");
            qunsetenv("CUPS_SERVERROOT");
            cupsSetServer(nullptr);
            print::setEsperaTrabalho(5000);
        });
        // Two receivers on separate ports, so that the port a document reaches tells which queue
        // printed it.
        Receptor escritorio, outra;
        // The raw model passes data on unfiltered, and -E after -p enables the queue and lets it
        // accept jobs. An empty string from admin() means the command worked.
        QCOMPARE(cups.admin("lpadmin", {"-p", "escritorio", "-v", QString("socket://127.0.0.1:%1").arg(escritorio.porta()),
                                        "-m", "raw", "-E"}),
                 QString());
        QCOMPARE(cups.admin("lpadmin", {"-p", "padrao", "-v", QString("socket://127.0.0.1:%1").arg(outra.porta()), "-m",
                                        "raw", "-E"}),
                 QString());
        QCOMPARE(cups.admin("lpadmin", {"-d", "padrao"}), QString());
        QCOMPARE(cups.admin("lpadmin", {"-p", "recusa", "-v", QString("socket://127.0.0.1:%1").arg(outra.porta()), "-m",
                                        "raw", "-E"}),
                 QString());
        // The queue exists but turns jobs away with this reason, which the last check expects to
        // find in the error.
        QCOMPARE(cups.admin("cupsreject", {"-r", "Sem papel", "recusa"}), QString());
        print::setEsperaTrabalho(15000);

        auto dados = apoio::vendas(120, 40);
        Relatorio rel(apoio::layout("vendas.json"));
        rel.setDados(dados.get());

        // From the preview: the printer chosen in its dialog.
        ui::queueHandler([&](QDialog *d) {
            // Queued from inside the preview's handler, before the click on Imprimir, because the
            // printer dialog opens during that click. The default queue must be preselected;
            // choosing the other one proves that the choice is obeyed.
            ui::queueHandler([](QDialog *escolha) {
                auto *fila = escolha->findChild<QComboBox *>("Impressora");
                QVERIFY(fila);
                QCOMPARE(fila->currentText(), QString("padrao"));
                fila->setCurrentIndex(fila->findText("escritorio"));
                clica(escolha, "Confirmar");
            });
            clica(d, "Imprimir");
            clica(d, "Fechar");
        });
        rel.visualiza();
        QCOMPARE(ui::shownLog().size(), 0);
        QByteArray documento = escritorio.proximo();
        QVERIFY2(documento.startsWith("%PDF-"), documento.left(100).constData());
        const QString arquivo = m_dir.filePath("impresso.pdf");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(documento);
        // Closed before paginasPdf opens the same file by its path, so that all the bytes have
        // been written out.
        f.close();
        QString erro;
        const QStringList paginas = apoio::paginasPdf(arquivo, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(paginas.size(), rel.prepara().paginas());
        QVERIFY(paginas.size() > 1);
        // Accented capitals must survive the trip through the PDF and back to text.
        QVERIFY(paginas.first().contains("CLIENTE 00001 AÇÚCAR"));
        QVERIFY(paginas.last().contains("TOTAL GERAL"));

        // Straight to a printer: a name not installed means the default queue.
        QVERIFY(rel.imprime("NaoInstalada").ok);
        // The document arriving at this receiver shows that the unknown name fell back to
        // "padrao".
        QVERIFY(outra.proximo().startsWith("%PDF-"));
        // A queue that refuses the job says why.
        const Resultado r = rel.imprime("recusa");
        QVERIFY(!r.ok);
        QVERIFY2(r.erro.contains("Sem papel"), qPrintable(r.erro));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is declared in a .cpp file.
MARVETTA_REGISTER_TEST(TestVisualizador)
#include "tst_visualizador.moc"
