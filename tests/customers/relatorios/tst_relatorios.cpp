// The customer reports from the ribbon to the preview, read back as a PDF
// (pdftotext) and a spreadsheet (xlsx2csv), their figures against sums the
// database works out here.
#include "core/nucleo/UnitPrincipal.h"
#include "customers/relatorios/RelatoriosClientes.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "customers/relatorios/UnitAniv.h"
#include "customers/relatorios/UnitFichaCliente.h"
#include "customers/relatorios/UnitListDebCliente.h"
#include "customers/relatorios/UnitMalaDir.h"
#include "customers/relatorios/UnitProdCliente.h"
#include "customers/relatorios/UnitRelCli.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "tests/support/Leitores.h"
#include "ui_UnitAniv.h"
#include "ui_UnitFichaCliente.h"
#include "ui_UnitListDebCliente.h"
#include "ui_UnitMalaDir.h"
#include "ui_UnitProdCliente.h"
#include "ui_UnitRelCli.h"

#include <QRegularExpression>

// Most tests insert their rows, send a ribbon item through roda(), and compare the result with
// literal values and, for totals, with a separate SQL sum. The others build a form directly to
// check its offsets, label positions or refusals. They share the shop in `loja`, the global
// NomeEmpresa, a clock fixed for the whole run and the label offsets file. init() and cleanup()
// open and close the shop around each test, because data rows of one test insert the same IDs
// again.
class TestRelatoriosClientes : public QObject {
    Q_OBJECT
    LojaClientes loja;

    // What one run left behind. When no preview opens, the pages, the spreadsheet text and the
    // document stay empty, so tests check `previa` before they index into the pages.
    struct Saida {
        bool lancador = false;
        bool previa = false;
        QString titulo;
        QStringList paginas; // pdftotext -layout
        QString csv;         // xlsx2csv of the spreadsheet export
        // Held here because the preview is closed before the test looks at the rows; the PDF text
        // shows the layout, while this gives the exact cells.
        report::Documento doc;
    };

    // Runs the ribbon item; `preenche` fills the launch screen and presses
    // its button. The preview's document is kept, written as PDF and as a
    // spreadsheet, and read back.
    Saida roda(const QString &item, const std::function<void(QDialog *)> &preenche)
    {
        Saida s;
        const QString pdf = loja.root->file("relatorio.pdf");
        const QString xlsx = loja.root->file("relatorio.xlsx");
        // The output names are the same on each run, so old files go first; otherwise a failed
        // export could be read back as a success.
        QFile::remove(pdf);
        QFile::remove(xlsx);
        // The handler is queued before the click further down, since the launch screen opens
        // during that click. The lambdas write into `s` by reference, which works because they run
        // before this method returns.
        ui::queueHandler([&](QDialog *d) {
            s.lancador = true;
            // Queued before `preenche` runs, because the button pressed there is what opens the
            // preview.
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                // A failed check leaves just this lambda. `previa` then stays false, and the
                // caller's own check on it fails too.
                QVERIFY2(vis, v->metaObject()->className());
                s.previa = true;
                s.titulo = vis->windowTitle();
                s.doc = vis->documento();
                QVERIFY(report::exportaPdf(vis->documento(), pdf).ok);
                QVERIFY(report::exportaXlsx(vis->documento(), xlsx).ok);
                v->accept();
            });
            preenche(d);
            // Some screens close themselves after printing and others stay open. One that stays is
            // rejected here so that the ribbon click can return; tests that care about closing
            // check it inside `preenche`, before this point.
            if (d->isVisible())
                d->reject();
        });
        TFormPrincipal w(SessaoDoPrograma());
        // QVERIFY2 expands to a plain return, which does not compile in a method returning Saida,
        // hence the void lambda around it. A failure is recorded, but the method carries on to the
        // test on `previa`.
        [&] { QVERIFY2(w.ClicaItem(item), qPrintable(item)); }();
        if (!s.previa)
            return s;
        // Trouble reading the files back is just a warning here; the text checks in the test are
        // what fail, with this message above them in the log.
        QString erro;
        s.paginas = testsupport::paginasPdf(pdf, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        s.csv = testsupport::le("xlsx2csv", {xlsx}, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        return s;
    }
    // The detail rows of a document, each as its cells' texts.
    static QList<QStringList> detalhes(const report::Documento &doc)
    {
        // Empty cells are kept so that a text's place in the list is its column: a debtor reads
        // {"1", "ANA", "", "30,00"}, with the credit column blank.
        QList<QStringList> l;
        for (const report::LinhaBanda &b : doc.linhas())
            if (b.tipo == report::TipoLinha::Detalhe) {
                QStringList t;
                for (const report::Celula &c : b.celulas)
                    t << c.texto;
                l << t;
            }
        return l;
    }
    // Takes the first summary band and drops its empty cells, unlike detalhes(), so the expected
    // totals need no placeholders. Without a summary band the list is empty.
    static QStringList sumario(const report::Documento &doc)
    {
        for (const report::LinhaBanda &b : doc.linhas())
            if (b.tipo == report::TipoLinha::Sumario) {
                QStringList t;
                for (const report::Celula &c : b.celulas)
                    if (!c.texto.isEmpty())
                        t << c.texto;
                return t;
            }
        return {};
    }
    // Formats through the program's own regional code, so 57.35 becomes "57,35" as on the page.
    static QString dinheiro(double v) { return regional::formatFloat(u"0.00", v); }
    void cabecalhos(const QStringList &paginas, const QString &titulo)
    {
        // Each page is checked, not just the first, so a heading that fails to repeat after a page
        // break is caught. The time is the one fixed in initTestCase().
        for (int p = 0; p < paginas.size(); ++p) {
            const QString &t = paginas[p];
            QVERIFY2(t.contains(titulo), qPrintable(t.left(300)));
            QVERIFY2(t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t.left(300)));
            QVERIFY2(t.contains("Relatório emitido em : 14/03/25 10:20:30"), qPrintable(t.left(400)));
        }
    }
    // `extra` holds column names, an equals sign, then their values: "FONE, NASC='FONE12',
    // '1985-12-01'" adds the columns FONE and NASC with those two values. The split is at the
    // first equals sign, so later ones stay in the values. A null `nome` writes SQL NULL, while an
    // empty one writes an empty string.
    void cliente(int codigo, const QString &nome, const QString &extra = QString())
    {
        QVERIFY(loja.sql(QString("insert into CLIENTES (ID, CODIGO, NOME%1) values (%2, %2, %3%4)")
                             .arg(extra.isEmpty() ? QString() : ", " + extra.section('=', 0, 0))
                             .arg(codigo)
                             .arg(nome.isNull() ? QString("NULL") : "'" + nome + "'")
                             .arg(extra.isEmpty() ? QString() : ", " + extra.section('=', 1))));
    }

private slots:
    void initTestCase()
    {
        // The empty model is prepared once and opened anew by init(). An empty string back means
        // no error.
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // The report headers print this time, and the default period of the products screen ends
        // on this day, so the expected texts can be written out literally.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    // The fixed time is static state, so it is undone here rather than left for code that runs
    // afterwards.
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        // The headers print the shop's name the login read, not the row as
        // it stands now.
        NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
        // A header that read the table would now print OUTRO NOME and fail cabecalhos().
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'OUTRO NOME'"));
    }
    void cleanup() { loja.fecha(); }

    // --- Customer listing ------------------------------------------------------

    // 70 customers over several pages, three lines each, by name (equal
    // names by code) or by code.
    void listagem_data()
    {
        QTest::addColumn<bool>("alfabetica");
        QTest::newRow("Alfabetica") << true;
        QTest::newRow("Codigo") << false;
    }
    void listagem()
    {
        QFETCH(bool, alfabetica);
        const int n = 70;
        for (int i = 1; i <= n; ++i) {
            // Names run against the codes: code 1 is CLIENTE 070 and code 70 is CLIENTE 001. Code
            // 35 would be CLIENTE 036 by the formula but is given 035, the name code 36 also gets,
            // which makes the one pair of equal names.
            const QString nome = i == 35 ? QString("CLIENTE 035") : QString("CLIENTE %1").arg(n + 1 - i, 3, 10, QChar('0'));
            // The ID is (i * 37) % 101, so codes 1, 2 and 3 get IDs 37, 74 and 10. As 101 is prime
            // the IDs do not repeat, and a listing sorted by ID would match neither expected
            // order.
            QVERIFY(loja.sql(QString("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, "
                                     "ESTADUAL, FONE, FAX) values (%1, %2, '%3', 'RUA %2, 10', 'CIDADE %2', 'SP', "
                                     "'01000-%4', 'CNPJ%2', 'IE%2', 'FONE%2', 'FAX%2')")
                                 .arg((i * 37) % 101)
                                 .arg(i)
                                 .arg(nome)
                                 .arg(i, 3, 10, QChar('0'))));
        }
        const Saida s = roda("Listagem de Clientes", [&](QDialog *d) {
            auto *f = qobject_cast<TFormRelCli *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QString("Relação de Clientes"));
            // The heading names the listing, not another report.
            QCOMPARE(f->ui->Label1->text(), QString("Listagem de Clientes"));
            // Order by code is the screen's default; the check comes before the test sets its own
            // choice.
            QVERIFY(f->ui->RadioButton2->isChecked());
            (alfabetica ? f->ui->RadioButton1 : f->ui->RadioButton2)->setChecked(true);
            f->ui->BitBtn1->click();
            QVERIFY(!f->isVisible());
        });
        QVERIFY(s.previa);
        // A listing that fits one page would not exercise the repeated headings or the page
        // numbers.
        QVERIFY(s.paginas.size() >= 3);
        cabecalhos(s.paginas, "Listegem de Clientes");
        // Matches a customer's first line and captures code, name and street number. The street
        // number equals the code by construction, so comparing the two shows that a line does not
        // mix two customers.
        const QRegularExpression linha1("^\\s*(\\d+)\\s+(CLIENTE \\d{3})\\s+RUA (\\d+), 10\\s*$",
                                        QRegularExpression::MultilineOption);
        QList<int> codigos;
        for (int p = 0; p < s.paginas.size(); ++p) {
            const QString &t = s.paginas[p];
            // The word boundary stops page 1 from being satisfied by a page number such as 10.
            QVERIFY2(QRegularExpression(QString("Pagina\\s+%1\\b").arg(p + 1)).match(t).hasMatch(), qPrintable(t.left(400)));
            QVERIFY(QRegularExpression("CODIGO\\s+NOME DO CLIENTE\\s+ENDEREÇO").match(t).hasMatch());
            QVERIFY(QRegularExpression("CIDADE\\s+ESTADO\\s+CEP\\s+CNPJ\\s+I.ESTADUAL").match(t).hasMatch());
            QVERIFY(QRegularExpression("TELEFONE\\s+FAX").match(t).hasMatch());
            for (auto it = linha1.globalMatch(t); it.hasNext();) {
                const auto m = it.next();
                const int c = m.captured(1).toInt();
                QCOMPARE(m.captured(3).toInt(), c);
                codigos << c;
                // The customer's second and third lines must follow directly in the same page's
                // text, so a customer split over a page break fails here. 300 characters are
                // enough to hold both lines.
                const QString resto = t.mid(m.capturedEnd(), 300);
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
            // By name the codes run downwards from 70 to 1. The exception is the pair sharing
            // CLIENTE 035, which goes by code, so 35 has to come before 36 and the two are
            // swapped.
            std::reverse(esperado.begin(), esperado.end());
            esperado.swapItemsAt(esperado.indexOf(35), esperado.indexOf(36));
        }
        QCOMPARE(codigos, esperado);
        // The spreadsheet holds every customer's fields.
        QVERIFY2(s.csv.contains("1,CLIENTE 070,\"RUA 1, 10\"\n,CIDADE 1 SP 01000-001,CNPJ1 IE1\n,FONE1 FAX1"),
                 qPrintable(s.csv.left(500)));
        // The last code carries the first name, 71 - 70 = 1, so finding it shows the export
        // reaches the far end of the data in either order.
        QVERIFY2(s.csv.contains("70,CLIENTE 001,\"RUA 70, 10\""), qPrintable(s.csv.right(500)));
    }

    // --- Birthdays -------------------------------------------------------------

    void aniversariantes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("linhas");
        // Customer 11 comes before 12 although its day, the 25th, is later than the 1st and its
        // name sorts after DEZEMBRINA. Only code order gives this result, since 12 is also
        // inserted first.
        QTest::newRow("December") << "12"
                                  << QStringList{"11 NATAL DA SILVA FONE11 25/12", "12 DEZEMBRINA FONE12 01/12"};
        // Letters in the month field give January's list, the same month the screen opens with.
        QTest::newRow("letters: January") << "AB" << QStringList{"10 JANUARIO FONE10 05/01"};
        QTest::newRow("nobody in June") << "6" << QStringList{};
    }
    void aniversariantes()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, linhas);
        cliente(12, "DEZEMBRINA", "FONE, NASC='FONE12', '1985-12-01'");
        cliente(10, "JANUARIO", "FONE, NASC='FONE10', '1980-01-05'");
        cliente(11, "NATAL DA SILVA", "FONE, NASC='FONE11', '1990-12-25'");
        // A customer without a birth date must not turn up in any month, nor stop the others from
        // being listed.
        cliente(13, "SEM DATA", "FONE='FONE13'");
        cliente(14, "NOVEMBRO", "FONE, NASC='FONE14', '1970-11-30'");
        const Saida s = roda("Aniversariantes", [&](QDialog *d) {
            auto *f = qobject_cast<TFormAniv *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QString(".: Listagem dos Aniversariantes :."));
            QCOMPARE(f->ui->Edit1->text(), QString("1"));
            f->ui->Edit1->setText(mes);
            f->ui->BitBtn1->click();
            QVERIFY(!f->isVisible());
        });
        QVERIFY(s.previa);
        // Holds for the empty month as well: the report still opens, with one page of headings and
        // no rows.
        QCOMPARE(s.paginas.size(), 1);
        cabecalhos(s.paginas, "Listagem Aniversariantes do mês");
        QVERIFY(QRegularExpression("CODIGO\\s+NOME DO CLIENTE\\s+TELEFONE\\s+NASCIMENTO").match(s.paginas[0]).hasMatch());
        QStringList vistas;
        // Customer lines are told from headings by their code, 10 to 14 here, followed by a space.
        // The print time begins with 14 too, but after other text. simplified() then folds the
        // column padding into single spaces.
        for (const QString &l : s.paginas[0].split('\n'))
            if (l.contains(QRegularExpression("^\\s*1\\d\\s")))
                vistas << l.simplified();
        QCOMPARE(vistas, linhas);
    }

    // --- Mailing labels --------------------------------------------------------

    // Seven named customers (one of them 37), one with a blank name and one
    // without a name: rows of three, the left slot first, by name.
    void etiquetas_data()
    {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<QStringList>>("linhas");
        // Each inner list is one printed row from left to right, so seven names make two full rows
        // and a third with just its left slot used.
        const QList<QStringList> todos{{"ANA", "BIA", "CAIO"}, {"DORA", "EVA", "FABIO"}, {"GIL"}};
        QTest::newRow("00 every customer") << 0 << "" << todos;
        QTest::newRow("02 code 37") << 2 << "37" << QList<QStringList>{{"DORA"}};
        // Zero and text that is not a number both mean no restriction by code, whereas a month
        // without birthdays gives no labels at all.
        QTest::newRow("02 code 0: all") << 2 << "0" << todos;
        QTest::newRow("02 letters: all") << 2 << "X1" << todos;
        QTest::newRow("01 December") << 1 << "12" << QList<QStringList>{{"BIA", "GIL"}};
        QTest::newRow("01 June: none") << 1 << "6" << QList<QStringList>{};
    }
    void etiquetas()
    {
        QFETCH(int, filtro);
        QFETCH(QString, valor);
        QFETCH(QList<QStringList>, linhas);
        const char *nomes[] = {"GIL", "EVA", "CAIO", "DORA", "ANA", "FABIO", "BIA"};
        for (int i = 0; i < 7; ++i) {
            // Codes are 30 plus the position, except DORA, whose 33 becomes 37, a value the others
            // (up to 36) do not reach. Neither insertion order nor code order matches the order by
            // name that is expected.
            const int codigo = QString(nomes[i]) == "DORA" ? 37 : 30 + i;
            // GIL and BIA are the December births. The day is filled in from the position before
            // the text goes into the SQL, giving '1980-12-01' for GIL and '1980-12-07' for BIA.
            const QString nasc = QString(nomes[i]) == "GIL" || QString(nomes[i]) == "BIA" ? "'1980-12-0%1'" : "'1980-03-0%1'";
            QVERIFY(loja.sql(QString("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, NASC) "
                                     "values (%1, %1, '%2', 'RUA %2', 'BAIRRO %2', 'CIDADE %2', 'SP', 'CEP-%2', %3)")
                                 .arg(codigo)
                                 .arg(nomes[i])
                                 .arg(nasc.arg(i + 1))));
        }
        // This row and the next, without a name, are born in December so that they pass both the
        // month filter and the unfiltered run. Either would take up a slot and shift the labels if
        // it were not left out.
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, NASC) values (50, 50, '   ', '1980-12-01')"));
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NASC) values (51, 51, '1980-12-01')"));
        const Saida s = roda("Etiq mala direta", [&](QDialog *d) {
            auto *f = qobject_cast<TFormMalaDir *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QString(".: Mala Direta - Etiquetas Endereços :."));
            f->ui->ComboBox1->setCurrentIndex(filtro);
            // Changing the index from code does not leave the combo box, so its exit handler is
            // called by hand. It puts the filter's starting value in Edit4, which has to be
            // checked before `valor` replaces it.
            f->ComboBox1Exit();
            if (filtro == 1)
                QCOMPARE(f->ui->Edit4->text(), QString("01"));
            if (filtro == 2)
                QCOMPARE(f->ui->Edit4->text(), QString("0"));
            if (filtro != 0) {
                QVERIFY(!f->ui->Edit4->isHidden());
                f->ui->Edit4->setText(valor);
            }
            f->ui->BitBtn1->click();
            QVERIFY(!f->isVisible());
            // The dialog has closed but still exists at this point, so the bar can be read. It
            // stays at 0 when there was nothing to print.
            QCOMPARE(f->ui->ProgressBar1->value(), linhas.isEmpty() ? 0 : 100);
        });
        QVERIFY(s.previa);
        QList<QStringList> vistas;
        const QRegularExpression nome("\\b(ANA|BIA|CAIO|DORA|EVA|FABIO|GIL)\\b");
        for (const QString &l : s.paginas.join('\n').split('\n')) {
            // A label repeats the name in its address, district and CEP lines. Skipping those
            // leaves the name lines, where the order of the matches is the order of the slots.
            if (l.contains("RUA") || l.contains("BAIRRO") || l.contains("CEP-"))
                continue;
            QStringList row;
            for (auto it = nome.globalMatch(l); it.hasNext();)
                row << it.next().captured(1);
            if (!row.isEmpty())
                vistas << row;
        }
        QCOMPARE(vistas, linhas);
        // Each label's four lines: name, address, district city state, CEP.
        if (!linhas.isEmpty()) {
            const QString a = linhas[0][0];
            // Follows the first label down its four lines. The loose match after each name lets
            // the neighbouring labels share those lines, since the text keeps the page's layout.
            QVERIFY2(QRegularExpression(QString("^\\s*%1\\b.*\\n\\s*RUA %1\\b.*\\n\\s*BAIRRO %1 CIDADE %1\\s+SP\\b.*\\n\\s*CEP-%1\\b")
                                            .arg(a),
                                        QRegularExpression::MultilineOption)
                         .match(s.paginas.join('\n'))
                         .hasMatch(),
                     qPrintable(s.paginas.join('\n').left(800)));
        }
        // The offsets shown were written for the next time.
        const files::LinesFile ini = files::LinesFile::open(kArquivoEtiqueta3);
        // Printing creates the file even when the filter finds no labels. Just the first three
        // lines are compared, so further lines would not matter.
        QVERIFY(ini.exists());
        QCOMPARE(ini.lines().mid(0, 3), (QStringList{"95", "7", "232"}));
    }

    // Where the labels land on the page, from the offsets file: rows one
    // row height apart (labels never run into the next row), columns one
    // column distance apart, the first row moved down by the top alignment.
    void posicoes_data()
    {
        QTest::addColumn<QStringList>("arquivo");
        QTest::addColumn<int>("altura");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("topo");
        QTest::newRow("no file: 95, 7, 232") << QStringList{} << 95 << 232 << 7;
        // The file's order is row height, top alignment, column distance, while the table's
        // columns are height, column, top. Hence 110, 40, 250 is expected as 110, 250, 40.
        QTest::newRow("shop's offsets") << QStringList{"110", "40", "250"} << 110 << 250 << 40;
        // Each line that is not a number falls back to its own default, giving the same positions
        // as having no file.
        QTest::newRow("not numbers: defaults") << QStringList{"a", "b", "c"} << 95 << 232 << 7;
    }
    void posicoes()
    {
        QFETCH(QStringList, arquivo);
        QFETCH(int, altura);
        QFETCH(int, coluna);
        QFETCH(int, topo);
        // The offsets are saved before the form is built, so that it finds them when it needs
        // them. With an empty list no file is written, which is the first case.
        if (!arquivo.isEmpty()) {
            files::LinesFile f = files::LinesFile::open(kArquivoEtiqueta3);
            f.setLines(arquivo);
            QVERIFY(f.save());
        }
        QVector<Etiqueta> et;
        // Three labels fill the first row and B1 starts the second, the fewest that show both the
        // column distance and the row height.
        for (const char *n : {"A1", "A2", "A3", "B1"}) {
            Etiqueta e;
            e.nome = n;
            e.endereco = QString("END ") + n;
            et << e;
        }
        TFormMalDirQui form;
        QCOMPARE(form.Erro(), QString());
        form.Preenche(et);
        const report::Documento doc = form.QuickRep1.prepara();
        QVERIFY2(doc.valido(), qPrintable(form.QuickRep1.erro()));
        QHash<QString, QRectF> onde;
        // Keyed by text, so the names and addresses above must all differ: a repeated text would
        // overwrite the earlier rectangle. Trimming removes padding that would hide a text from
        // the lookups.
        for (const report::Traco &t : doc.tracos(0))
            if (t.tipo == report::Traco::Texto)
                onde.insert(t.texto.trimmed(), t.r);
        for (const char *n : {"A1", "A2", "A3", "B1", "END A1"})
            QVERIFY2(onde.contains(n), n);
        const double margem = 19;
        // The name sits 8 below the top of its row. With the defaults that is 19 + 7 + 8 = 34, and
        // with the shop's offsets 19 + 40 + 8 = 67.
        QCOMPARE(onde["A1"].y(), margem + topo + 8);
        QCOMPARE(onde["END A1"].y() - onde["A1"].y(), 16.0);
        QCOMPARE(onde["B1"].y() - onde["A1"].y(), double(altura));
        // The first column is inset by 16 while the others start exactly at a multiple of the
        // distance. By default A1, A2 and A3 are at 35, 251 and 483, so the step from A1 to A2 is
        // 216 and not 232.
        QCOMPARE(onde["A1"].x(), margem + 16);
        QCOMPARE(onde["A2"].x(), margem + coluna);
        QCOMPARE(onde["A3"].x(), margem + 2 * coluna);
        // The last of a label's four lines ends inside its row.
        QVERIFY(56 + onde["A1"].height() <= altura);
    }

    // The screen's offsets: the defaults without a file, the file's lines,
    // "Restaurar Padrão"; "Retornar" closes and writes nothing.
    void offsetsTela()
    {
        auto mostrados = [](TFormMalaDir &f) {
            return QStringList{f.ui->Edit1->text(), f.ui->Edit2->text(), f.ui->Edit3->text()};
        };
        {
            // The inner block destroys this first form before the file is written, so the two
            // forms show the screen without and with saved offsets.
            TFormMalaDir f(loja.c());
            QCOMPARE(mostrados(f), (QStringList{"95", "7", "232"}));
            QVERIFY(f.ui->Edit4->isHidden());
        }
        files::LinesFile ini = files::LinesFile::open(kArquivoEtiqueta3);
        // Only the middle line is unreadable. It alone falls back to its default, 7, while 120 and
        // 200 are kept.
        ini.setLines({"120", "x", "200"});
        QVERIFY(ini.save());
        TFormMalaDir f(loja.c());
        QCOMPARE(mostrados(f), (QStringList{"120", "7", "200"}));
        // A typed value that is in neither the file nor the defaults. After the button all three
        // fields hold the defaults, not the file's 120 and 200.
        f.ui->Edit1->setText("16");
        f.ui->BitBtn3->click();
        QCOMPARE(mostrados(f), (QStringList{"95", "7", "232"}));
        // The form has to be visible first, or the check that it closed would pass without the
        // button doing anything.
        f.show();
        f.ui->BitBtn2->click();
        QVERIFY(!f.isVisible());
        // Read from the disk again. The "x" still being there shows that neither restoring nor
        // leaving the screen rewrote the file.
        QCOMPARE(files::LinesFile::open(kArquivoEtiqueta3).lines().mid(0, 3), (QStringList{"120", "x", "200"}));
    }

    // --- Customers in debt -----------------------------------------------------

    // A owes 30,00; B has 20,00 in its favour; C balances and is left out;
    // D's debits carry two names and count once; E has no registry entry.
    void debitos()
    {
        cliente(1, "ANA");
        cliente(2, "BRUNO");
        cliente(3, "CARLA");
        cliente(4, "DANIEL");
        // Credits less debits by code: ANA 50 - 80 = -30, CARLA 40 - 40 = 0, DANIEL 5 - 25.25 =
        // -20.25. BRUNO stays at 20 because his row of 999 is marked X, neither C nor D.
        const char *linhas[] = {
            "(1, 1, 'ANA', 'C', 50)",        "(2, 1, 'ANA', 'D', 45.5)",     "(3, 1, 'ANA', 'D', 34.5)",
            "(4, 2, 'BRUNO', 'C', 20)",      "(5, 3, 'CARLA', 'C', 40)",     "(6, 3, 'CARLA', 'D', 40)",
            "(7, 4, 'DANIEL', 'D', 10)",     "(8, 4, 'DANI', 'D', 15.25)",   "(9, 4, 'DANIEL', 'C', 5)",
            "(10, 5, 'QUEM', 'D', 7.1)",     "(11, 2, 'BRUNO', 'X', 999)",
        };
        for (const char *l : linhas)
            QVERIFY(loja.sql(QString("insert into CRECEBER (ID, CODIGO, NOME, DC, VALOR) values ") + l));
        const Saida s = roda("Clientes em Débitos", [&](QDialog *d) {
            auto *f = qobject_cast<TFormListDebCliente *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QString("Clientes em Débitos"));
            f->ui->BitBtn1->click();
            // Stays, its button back for another run.
            QVERIFY(f->ui->BitBtn1->isEnabled());
        });
        QVERIFY(s.previa);
        cabecalhos(s.paginas, "Relatório de Débitos/Créditos dos Clientes");
        // The amounts go in separate columns and without a sign, so ANA's -30 appears as 30,00
        // under the debtor balance.
        QVERIFY(QRegularExpression("Codigos\\s+Clientes\\s+Saldo Credor\\s+Saldo Devedor").match(s.paginas[0]).hasMatch());
        // By name; blank name (code 5) first.
        const QList<QStringList> esperado{
            {"5", "", "", "7,10"},
            {"1", "ANA", "", "30,00"},
            {"2", "BRUNO", "20,00", ""},
            {"4", "DANIEL", "", "20,25"},
        };
        // The name comes from the registry and not from the account rows: code 5 is blank although
        // its row says QUEM, and DANI does not appear.
        QCOMPARE(detalhes(s.doc), esperado);
        // The totals are the database's own sums of the balances.
        const QList<QVariantMap> somas =
            loja.linhas("select sum(case when t > 0 then t else 0 end) as CREDOR, "
                        "sum(case when t < 0 then -t else 0 end) as DEVEDOR from (select sum(case when DC = 'C' then "
                        "VALOR else -VALOR end) as t from CRECEBER where DC in ('C', 'D') group by CODIGO)");
        const QStringList totais{dinheiro(somas[0]["CREDOR"].toDouble()), dinheiro(somas[0]["DEVEDOR"].toDouble())};
        // Pins the helper query to literal figures, so that a mistake shared by query and report
        // cannot pass. The debit side is 30 + 20.25 + 7.10 = 57.35.
        QCOMPARE(totais, (QStringList{"20,00", "57,35"}));
        QCOMPARE(sumario(s.doc), totais);
        QVERIFY2(s.paginas[0].contains(QRegularExpression("20,00\\s+57,35")), qPrintable(s.paginas[0]));
        QVERIFY2(s.csv.contains("DANIEL") && s.csv.contains("20,25") && s.csv.contains("57,35"), qPrintable(s.csv));
        // Read only.
        QCOMPARE(loja.valor("select count(*) from CRECEBER").toInt(), 11);
    }

    // No account rows: a page with its headers and zero totals.
    void debitosVazio()
    {
        // Finds the button by object name and so needs no cast to the form's type. The click still
        // goes through the same launch screen and preview as in debitos().
        const Saida s = roda("Clientes em Débitos", [](QDialog *d) { d->findChild<QPushButton *>("BitBtn1")->click(); });
        QVERIFY(s.previa);
        QCOMPARE(s.paginas.size(), 1);
        QCOMPARE(detalhes(s.doc), QList<QStringList>());
        // The totals print as 0,00 and are not left blank; sumario() would drop blank cells and
        // return a shorter list.
        QCOMPARE(sumario(s.doc), (QStringList{"0,00", "0,00"}));
    }

    // --- Account extract -------------------------------------------------------

    void extrato()
    {
        cliente(5, "ELISA");
        // Each row probes one limit: 10 lies before 2001, 12 is the day before the period, 13 and
        // 14 are its last and first days, 15 is the day after, and 16 is another customer. IDs 13
        // and 14 run against their dates to show which of the two sets the order.
        const char *linhas[] = {
            "(10, 5, '2000-12-31', 'C', 1000, 'D10', 'ANTES DE 2001')",
            "(11, 5, '2024-01-15', 'C', 100, 'D11', 'CREDITO')",
            "(12, 5, '2024-02-29', 'D', 30, 'D12', 'VESPERA')",
            "(13, 5, '2024-03-31', 'D', 20, 'DUP-000013', 'ULTIMO DIA DO PERIODO COM HIST')",
            "(14, 5, '2024-03-01', 'C', 50, 'D14', 'PRIMEIRO DIA')",
            "(15, 5, '2024-04-01', 'C', 999, 'D15', 'DEPOIS')",
            "(16, 6, '2024-03-10', 'C', 77, 'D16', 'OUTRO CLIENTE')",
        };
        for (const char *l : linhas)
            QVERIFY(loja.sql(QString("insert into CRECEBER (ID, CODIGO, EMISSAO, DC, VALOR, DUPLICATA, HISTORICO) values ") + l));
        const Saida s = roda("Extrato Conta Corrente Cliente", [&](QDialog *d) {
            auto *f = qobject_cast<TFormFichaCliente *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QString("Extrato Conta Corrente Cliente"));
            f->ui->Edit1->setText("5");
            f->ui->MaskEdit1->setText("01/03/24");
            f->ui->MaskEdit2->setText("31/03/24");
            f->ui->BitBtn1->click();
            // The customer's name has been filled in by the time the click returns, though just
            // the code was typed.
            QCOMPARE(f->ui->Label4->text(), QString("ELISA"));
            QVERIFY(f->ui->BitBtn1->isEnabled());
        });
        QVERIFY(s.previa);
        cabecalhos(s.paginas, "Extrato da Conta Corrente do Cliente");
        QVERIFY2(s.paginas[0].contains(QRegularExpression("ELISA\\s+Periodo de 01/03/24 a 31/03/24")), qPrintable(s.paginas[0]));
        // The opening balance: the database's credits less debits from
        // 01/01/2001 to the day before the period.
        const double anterior = loja.valor("select sum(case when DC = 'C' then VALOR else -VALOR end) from CRECEBER "
                                           "where CODIGO = 5 and EMISSAO between '2001-01-01' and '2024-02-29'")
                                    .toDouble();
        // 100 - 30 = 70. Counting the credit of 1000 from the last day of 2000 would give 1070,
        // and missing 29 February would give 100.
        QCOMPARE(dinheiro(anterior), QString("70,00"));
        QVERIFY2(s.paginas[0].contains(QRegularExpression("Saldo\\s*\\n\\s*70,00")), qPrintable(s.paginas[0]));
        // ID order, whatever the dates; the balance after each line.
        const QList<QStringList> esperado{
            {"31/03/24", "DUP-000013 ULTIMO DIA DO PERIODO CO", "D", "20,00", "50,00"},
            {"01/03/24", "D14 PRIMEIRO DIA", "C", "50,00", "100,00"},
        };
        // The balance continues from the opening 70: 70 - 20 = 50, then 50 + 50 = 100. The
        // document number and the history share one cell, whose longer text stops at 35 characters
        // and so loses the end of "COM HIST".
        QCOMPARE(detalhes(s.doc), esperado);
        QVERIFY2(s.paginas[0].contains(QRegularExpression("31/03/24\\s+DUP-000013 ULTIMO DIA DO PERIODO CO\\s+D\\s+20,00\\s+50,00")),
                 qPrintable(s.paginas[0]));
        // Checks the page text as well, so that neither the row after the period nor the other
        // customer's row is printed outside the detail rows.
        QVERIFY(!s.paginas[0].contains("DEPOIS") && !s.paginas[0].contains("OUTRO CLIENTE"));
        QVERIFY2(s.csv.contains("PRIMEIRO DIA"), qPrintable(s.csv));
    }

    // A code and two real dates, else the message, the cursor on the code
    // and no report.
    void extratoRecusado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        // Each case spoils one field and leaves the other two valid, so a refusal can be traced to
        // that field. 31/02/24 has the right shape but is no real date.
        QTest::newRow("no code") << "" << "01/03/24" << "31/03/24";
        QTest::newRow("letters") << "5A" << "01/03/24" << "31/03/24";
        QTest::newRow("31 February") << "5" << "31/02/24" << "31/03/24";
        QTest::newRow("no end") << "5" << "01/03/24" << "";
    }
    void extratoRecusado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        TFormFichaCliente f(loja.c());
        f.show();
        f.ui->Edit1->setText(codigo);
        f.ui->MaskEdit1->setText(de);
        f.ui->MaskEdit2->setText(ate);
        // The answer is set up before the click because the message opens during it and would
        // otherwise wait for a user.
        loja.responde(true);
        f.ui->BitBtn1->click();
        // Exactly one message, compared to the last character, including its leading space and the
        // two at the end.
        QCOMPARE(loja.mensagens(), QStringList{" Obrigatório informar codigo e datas ..  "});
        QVERIFY(f.ui->BitBtn1->isEnabled());
        // Nothing is left in the queue that a dialog in a later test could pick up by mistake.
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    // --- Products by customer --------------------------------------------------

    void produtosCliente()
    {
        cliente(9, "IVONE");
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (1, '000001', 'ARROZ 5KG')"));
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (2, '000002', 'FEIJAO 1KG')"));
        // The rows give ID, product, customer, date, unit price, invoice, quantity out and
        // quantity in. The first row is therefore 2 units at 10, printed as 20,00.
        const char *linhas[] = {
            "(1, '000001', 9, '2025-02-12', 10, 101, 2, 0)",     // first day
            "(2, '000002', 9, '2025-03-14', 10, 102, 1.5, 0)",   // last day
            "(3, '000009', 9, '2025-03-01', 10, 103, 1, 0)",     // product gone
            "(4, '000001', 9, '2025-03-02', 10, 0, 0, 5)",       // an entry
            "(5, '000001', 9, '2025-02-11', 10, 104, 7, 0)",     // before
            "(6, '000001', 8, '2025-03-01', 10, 105, 9, 0)",     // another customer
        };
        for (const char *l : linhas)
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, CLIENTE, DATA, VALOR, NFISCAL, SAIDA, ENTRADA) values ") + l));
        const Saida s = roda("Produtos por clientes", [&](QDialog *d) {
            auto *f = qobject_cast<TFormProdCliente *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QString("Listagem de produtos por Clientes"));
            // The default period is the 30 days up to the fixed date, and the test leaves it as it
            // is. The rows dated on its two ends show that both days are included.
            QCOMPARE(f->ui->DateTimePicker1->date(), QDate(2025, 2, 12));
            QCOMPARE(f->ui->DateTimePicker2->date(), QDate(2025, 3, 14));
            QCOMPARE(f->ui->Edit1->text(), QString("0"));
            // The spaces around the code have to be ignored, whereas letters in it stop the
            // report, as produtosCodigoLetras() shows.
            f->ui->Edit1->setText(" 9 ");
            f->ui->BitBtn1->click();
            QVERIFY(!f->isVisible());
        });
        QVERIFY(s.previa);
        QCOMPARE(s.doc.layoutPagina().pageSize().id(), QPageSize::Letter);
        cabecalhos(s.paginas, "Controle de Estoque - Produto por Cliente");
        QVERIFY2(s.paginas[0].contains(QRegularExpression("Cliente\\s+IVONE")), qPrintable(s.paginas[0]));
        QVERIFY(QRegularExpression("Codigo\\s+Data\\s+Nota\\s+Produto\\s+Quant\\s+Valor").match(s.paginas[0]).hasMatch());
        // Sorted by date, not by ID. A product missing from the registry keeps its line with a
        // blank name, and the stock entry is listed with quantity 0,0 because the column shows
        // what went out.
        const QList<QStringList> esperado{
            {"000001", "12/02/25", "101", "ARROZ 5KG", "2,0", "20,00"},
            {"000009", "01/03/25", "103", "", "1,0", "10,00"},
            {"000001", "02/03/25", "0", "ARROZ 5KG", "0,0", "0,00"},
            {"000002", "14/03/25", "102", "FEIJAO 1KG", "1,5", "15,00"},
        };
        QCOMPARE(detalhes(s.doc), esperado);
        const QList<QVariantMap> somas = loja.linhas(
            "select sum(SAIDA) as Q, sum(SAIDA * VALOR) as V from ESTFIC where CLIENTE = 9 and DATA between '2025-02-12' "
            "and '2025-03-14'");
        // Uses the column formats, one decimal for quantities and two for values. The entry adds
        // nothing: 2 + 1.5 + 1 + 0 = 4.5 units, and 45,00 at a price of 10.
        const QStringList totais{regional::formatFloat(u"#0.0", somas[0]["Q"].toDouble()),
                                 regional::formatFloat(u"#0.00", somas[0]["V"].toDouble())};
        QCOMPARE(totais, (QStringList{"4,5", "45,00"}));
        // The summary band's label is a cell with text, so sumario() returns it ahead of the two
        // figures.
        QCOMPARE(sumario(s.doc), QStringList{"Total"} + totais);
        QVERIFY2(s.paginas[0].contains(QRegularExpression("Total\\s+4,5\\s+45,00")), qPrintable(s.paginas[0]));
        QVERIFY2(s.csv.contains("FEIJAO 1KG") && s.csv.contains("45,00"), qPrintable(s.csv));
    }

    // A code with letters does nothing and leaves the button on.
    void produtosCodigoLetras()
    {
        TFormProdCliente f(loja.c());
        // Shown first so that the visibility check after the click means the screen stayed open.
        f.show();
        f.ui->Edit1->setText("9X");
        f.ui->BitBtn1->click();
        QVERIFY(f.isVisible());
        QVERIFY(f.ui->BitBtn1->isEnabled());
        // The refusal is silent here, unlike on the extract screen, which puts up a message for a
        // bad code.
        QCOMPARE(loja.mensagens(), QStringList());
    }
};

// The class is declared in this source and not in a header, so the moc output included below has
// to follow it to supply the code behind Q_OBJECT.
MARVETTA_REGISTER_TEST(TestRelatoriosClientes)
#include "tst_relatorios.moc"
