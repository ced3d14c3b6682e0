// Every label template and the ABC curve's to PDF, read back as a shop's
// printer would see them: the barcodes decoded from the pages drawn at 600
// dpi, the texts found at their designed places (within half a millimetre).
#include "core/nucleo/Login.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/report/Relatorio.h"
#include "products/etiquetas/CurvaAbc.h"
#include "products/etiquetas/Etiquetas.h"
#include "products/etiquetas/UnitEtiqQrCode.h"
#include "products/etiquetas/UnitEtiqSimpQui.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/etiquetas/ApoioEtiquetas.h"

#include <QFile>
#include <QtTest>

using namespace apoioetiquetas;

// Drives label building end to end against a small shop database that init() opens and fills with
// three products before each test function and data row. A test asks the product code for label
// lines, loads them into a MemTable, binds that to a template or form, and hands the report to
// le(), which exports it and returns words, barcodes and page sizes. perto() then compares word
// positions in millimetres. The shop object, the id counter and the fixed clock are shared by the
// whole run, so a test that changes rows or files relies on cleanup() closing the shop after it.
class TestModelos : public QObject {
    Q_OBJECT
    LojaProdutos loja;
    // Incremented before use, so the first product gets id 101. It is not reset between tests: the
    // same three codes get new ids each time init() runs.
    int m_id = 100;

    // Inserts one product. The texts go between quotes as they are, so they must hold no
    // apostrophe. QString::arg writes the doubles with a point whatever the locale, as SQL needs
    // (12.5, not 12,5). A failed QVERIFY records the failure and leaves only this helper; the
    // caller goes on.
    void produto(const QString &codigo, const QString &nome, double valor, double valor1 = 0, const QString &ref = {})
    {
        QVERIFY(loja.sql(QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, REFERENCIA) values "
                                        "(%1, '%2', '%3', %4, %5, '%6')")
                             .arg(++m_id)
                             .arg(codigo, nome)
                             .arg(valor)
                             .arg(valor1)
                             .arg(ref)));
    }

    // Exports the report and reads it back.
    bool le(report::Relatorio &rel, QVector<Palavra> *ps, QStringList *barras, QVector<Pagina> *paginas = nullptr)
    {
        // The same file name serves every export, so the previous PDF is removed first; otherwise
        // an export that wrote nothing could be followed by reading the old pages.
        const QString pdf = loja.root->file(QStringLiteral("saida.pdf"));
        QFile::remove(pdf);
        const report::Resultado r = rel.exporta(report::Formato::Pdf, pdf);
        // Failures are logged and returned as false, because QVERIFY cannot be used in a function
        // that returns a value. Callers wrap le() in QVERIFY to stop the test.
        if (!r.ok) {
            qWarning() << r.erro;
            return false;
        }
        // The docs' picture of a label page: the first PDF of the run kept
        // where this names.
        if (const QString foto = qEnvironmentVariable("MARVETTA_FOTO_ETIQUETA");
            !foto.isEmpty() && !QFile::exists(foto))
            QFile::copy(pdf, foto);
        QString erro;
        *ps = palavras(pdf, paginas, &erro);
        if (!erro.isEmpty()) {
            qWarning() << erro;
            return false;
        }
        // A null barras skips the barcode decoding, for tests that look only at texts.
        if (barras) {
            *barras = codigos(pdf, &erro);
            if (!erro.isEmpty()) {
                qWarning() << erro;
                return false;
            }
            // Sorted so that expected lists do not depend on the order in which symbols were
            // decoded. Digits sort before letters, so "CODE-93:000123" comes before
            // "CODE-93:AB-7". Repeats stay in the list; tests that don't count them remove them.
            barras->sort();
        }
        return true;
    }

    // Passes when each axis on its own is within 0.5 mm. A word that was not found arrives as null
    // and fails here, so the result of acha() can be passed straight in. On a miss the measured
    // and expected positions are logged, since QVERIFY would show only the expression.
    static bool perto(const Palavra *p, double x, double y)
    {
        if (!p)
            return false;
        const bool ok = std::abs(p->x - x) <= 0.5 && std::abs(p->y - y) <= 0.5;
        if (!ok)
            qWarning("\"%s\" em %.2f, %.2f mm; esperado %.2f, %.2f", qPrintable(p->texto), p->x, p->y, x, y);
        return ok;
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first init(). Comparing with an empty string makes any text
        // returned by modelo() show up in the failure output.
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    // Runs again for each data row, not just for each function, so every row of modelos() and
    // simples() starts by opening the shop and inserting these products.
    void init()
    {
        loja.abre();
        produto(QStringLiteral("000123"), QStringLiteral("ARROZ TIPO 1 5KG"), 12.5, 11, QStringLiteral("R-1"));
        produto(QStringLiteral("AB-7"), QStringLiteral("FEIJAO PRETO"), 8.9);
        produto(QStringLiteral("7891234567895"), QStringLiteral("CAFE TORRADO"), 1234.5);
    }
    void cleanup() { loja.fecha(); }

    // The sheet: a row of five equal labels per named line, the barcode of
    // each decoding to its product's code; the names and prices where the
    // design puts them, rows 19,8 mm apart.
    void folha()
    {
        // "123" is expected to find product 000123, and the empty entry to add no row: FEIJAO is
        // looked for one row pitch below ARROZ, at 22.8 mm, not two.
        const etiquetas::Resultado r = etiquetas::MontaFolha(loja.c(), {"123", "", "AB-7"}, false);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        db::MemTable t;
        etiquetas::PreencheTabela(t, r.linhas, false);
        report::Relatorio rel;
        rel.setDados(QStringLiteral("frxDBEtiqueta"), &t);
        QString erro;
        QVERIFY2(etiquetas::CarregaModelo(rel, QStringLiteral("etiqsimpbarra.fr3"), &erro), qPrintable(erro));
        QVector<Palavra> ps;
        QStringList barras;
        QVector<Pagina> paginas;
        QVERIFY(le(rel, &ps, &barras, &paginas));
        QCOMPARE(paginas.size(), 1);
        QVERIFY(std::abs(paginas[0].largura - 210) < 0.5 && std::abs(paginas[0].altura - 297) < 0.5);
        // zbarimg reports each distinct symbol of a page once.
        barras.removeDuplicates();
        QCOMPARE(barras, QStringList({"CODE-93:000123", "CODE-93:AB-7"}));
        for (int k = 0; k < 5; ++k) {
            // Left edge of the text in label k: 6.5 mm for the first, then 48.5, 90.5, 132.5 and
            // 174.5 at a pitch of 42 mm.
            const double x = 4.5 + 2 + 42 * k;
            QVERIFY(perto(acha(ps, "ARROZ", 0, k), x, 3));
            QVERIFY(perto(acha(ps, "000123", 0, k), x, 6.7));
            QVERIFY(perto(acha(ps, "FEIJAO", 0, k), x, 19.8 + 3));
        }
        // One price per label, so exactly five also shows that the product's row was not printed
        // twice.
        QCOMPARE(conta(ps, "12,50"), 5);
    }

    // Each template with its own dataset: the symbology its design names
    // (data it refuses falling back to Code 128), the page size and a text
    // at its place.
    void modelos_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("barra");   // what zbarimg reads; empty: no barcode
        QTest::addColumn<QString>("palavra"); // a word of the label
        QTest::addColumn<double>("x");
        // An x of 0 does not mean the left edge: modelos() takes it as "centred" and checks only
        // y.
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("altura");
        QTest::newRow("etiqsimples") << "etiqsimples.fr3" << "000123" << "" << "ARROZ" << 12.0 << 10.0 << 210.0 << 297.0;
        QTest::newRow("etiqargox1") << "etiqargox1.fr3" << "000123" << "CODE-93:000123" << "ARROZ" << 3.0 << 2.0 << 110.0 << 28.0;
        QTest::newRow("etiqargox1 letras") << "etiqargox1.fr3" << "AB-7" << "CODE-93:AB-7" << "FEIJAO" << 3.0 << 2.0 << 110.0 << 28.0;
        // Thirteen digits with a matching check digit: 36 + 3 x 33 = 135 for the first twelve, and
        // 5 more makes 140, a multiple of ten. That lets the code be drawn as EAN-13.
        QTest::newRow("etiqargox3 EAN-13") << "etiqargox3.fr3" << "7891234567895" << "EAN-13:7891234567895" << "CAFE" << 0.0
                                           << 1.0 << 110.0 << 29.9;
        // Same template, but six digits do not make an EAN-13, so Code 128 is expected instead.
        QTest::newRow("etiqargox3 recusa") << "etiqargox3.fr3" << "000123" << "CODE-128:000123" << "ARROZ" << 0.0 << 1.0
                                           << 110.0 << 29.9;
        QTest::newRow("etiqargox3-3") << "etiqargox3-3.fr3" << "000123" << "CODE-128:000123" << "ARROZ" << 0.0 << 1.0
                                      << 110.0 << 29.9;
        QTest::newRow("etiqMiniEpson") << "etiqMiniEpson.fr3" << "000123" << "CODE-39:000123" << "R$" << 16.0 << 14.0 << 72.0
                                       << 51.0;
        // Code 39 has capital letters and the hyphen in its character set, so AB-7 is expected in
        // the same symbology as the numeric code above.
        QTest::newRow("etiqMiniEpson recusa") << "etiqMiniEpson.fr3" << "AB-7" << "CODE-39:AB-7" << "R$" << 16.0 << 14.0
                                              << 72.0 << 51.0;
    }
    void modelos()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, codigo);
        QFETCH(QString, barra);
        QFETCH(QString, palavra);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, largura);
        QFETCH(double, altura);
        db::MemTable t;
        report::Relatorio rel;
        // The template's name decides which builder fills the table and under which dataset name
        // it is bound. The prefix etiqargox3 also takes in etiqargox3-3; etiqsimples and
        // etiqargox1 fall to the last branch, where the same code is both ends of the range and so
        // selects one product.
        if (modelo.startsWith("etiqMini")) {
            const etiquetas::ResultadoProduto r = etiquetas::MontaProduto(loja.c(), codigo, 2, true);
            QVERIFY2(r.ok(), qPrintable(r.erro));
            etiquetas::PreencheEtiqueta(t, r.linhas);
            rel.setDados(QStringLiteral("frxDBDataset1"), &t);
        } else if (modelo.startsWith("etiqargox3")) {
            const etiquetas::Resultado r = etiquetas::MontaGondola(loja.c(), codigo, QString(), 2);
            QVERIFY2(r.ok(), qPrintable(r.erro));
            etiquetas::PreencheTabela(t, r.linhas, true);
            rel.setDados(QStringLiteral("frxDBEtiqueta"), &t);
        } else {
            const etiquetas::Resultado r = etiquetas::MontaFaixa(loja.c(), codigo, codigo, 2, false);
            QVERIFY2(r.ok(), qPrintable(r.erro));
            etiquetas::PreencheTabela(t, r.linhas, false);
            rel.setDados(QStringLiteral("frxDBEtiqueta"), &t);
        }
        // All three branches ask for two copies. The barcode check further down relies on this
        // when it expects the same symbol twice.
        QCOMPARE(t.RecordCount(), 2);
        QString erro;
        QVERIFY2(etiquetas::CarregaModelo(rel, modelo, &erro), qPrintable(erro));
        QVector<Palavra> ps;
        QStringList barras;
        QVector<Pagina> paginas;
        QVERIFY(le(rel, &ps, &barras, &paginas));
        QVERIFY(!paginas.isEmpty());
        QVERIFY2(std::abs(paginas[0].largura - largura) < 0.5 && std::abs(paginas[0].altura - altura) < 0.5,
                 qPrintable(QString("%1 x %2").arg(paginas[0].largura).arg(paginas[0].altura)));
        if (barra.isEmpty())
            QVERIFY(barras.isEmpty());
        else
            QCOMPARE(barras, QStringList({barra, barra})); // one page each
        const Palavra *p = acha(ps, palavra);
        QVERIFY2(p, qPrintable(palavra));
        // p was checked for null above, so the centred branch may dereference it.
        if (x > 0)
            QVERIFY(perto(p, x, y));
        else
            QVERIFY(std::abs(p->y - y) <= 0.5); // centred: only its height
    }

    // The shelf label's price right-aligned in its box (58 + 47 mm from the
    // 1 mm margin), the name centred on the label.
    void gondola()
    {
        const etiquetas::Resultado r = etiquetas::MontaGondola(loja.c(), "123", QString(), 1);
        // Stops the test on a wrong count before linhas[0] is read.
        QCOMPARE(r.linhas.size(), 1);
        QCOMPARE(r.linhas[0].valor, QString(" R$ 12,50"));
        db::MemTable t;
        etiquetas::PreencheTabela(t, r.linhas, true);
        report::Relatorio rel;
        rel.setDados(QStringLiteral("frxDBEtiqueta"), &t);
        QString erro;
        QVERIFY(etiquetas::CarregaModelo(rel, etiquetas::ModeloGondola("000123"), &erro));
        QVector<Palavra> ps;
        QVERIFY(le(rel, &ps, nullptr));
        const Palavra *preco = acha(ps, "12,50");
        QVERIFY(preco);
        // Right alignment is checked on the word's right edge, x plus width, which should be at
        // 106 mm. The left edge would move with the number of digits.
        QVERIFY(std::abs(preco->x + preco->w - (1 + 58 + 47)) <= 1.0);
        const Palavra *nome = acha(ps, "ARROZ");
        // Where the first word of a centred name starts depends on the width of the whole name, so
        // a range is accepted instead of an exact place.
        QVERIFY(nome && nome->x > 20 && nome->x < 50);
    }

    // A template the shop edited moves its text; one it deleted prints the
    // shipped design; one it broke is reported by name and prints nothing.
    void modeloDaLoja()
    {
        const QString nome = QStringLiteral("etiqargox1.fr3");
        const QString arquivo = files::programFolder() + "/" + nome;
        // The test needs to start without a shop copy; otherwise the check after InstalaModelo()
        // would prove nothing.
        QVERIFY(!QFile::exists(arquivo));
        etiquetas::InstalaModelo(nome);
        QVERIFY(QFile::exists(arquivo));
        QCOMPARE(etiquetas::CaminhoModelo(nome), arquivo);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray json = f.readAll();
        f.close();
        QString texto = QString::fromUtf8(json);
        // Captures everything up to the number, so that only the x of the field "Nome" is replaced
        // and the spacing in the file is kept. It expects x to be 2 in the installed template; the
        // hasMatch() check fails if that design changes.
        static const QRegularExpression nomeX(QStringLiteral("(\"nome\": \"Nome\",\\s*\"x\": )2,"));
        const QRegularExpressionMatch m = nomeX.match(texto);
        QVERIFY(m.hasMatch());
        texto.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + QStringLiteral("30,"));
        json = texto.toUtf8();
        loja.root->write(QStringLiteral("programa/") + nome, json);

        db::MemTable t;
        etiquetas::PreencheTabela(t, etiquetas::MontaFaixa(loja.c(), "123", "123", 1, false).linhas, false);
        // Loads the template afresh on each call, so it sees whatever file is in place at that
        // moment, while the label table t is shared. Any failure gives -1, which is out of
        // tolerance for both expected positions.
        auto posicao = [&]() -> double {
            report::Relatorio rel;
            rel.setDados(QStringLiteral("frxDBEtiqueta"), &t);
            QString erro;
            if (!etiquetas::CarregaModelo(rel, nome, &erro))
                return -1;
            QVector<Palavra> ps;
            if (!le(rel, &ps, nullptr))
                return -1;
            const Palavra *p = acha(ps, "ARROZ");
            return p ? p->x : -1;
        };
        // Text designed at x = 2 prints at 3 mm, as modelos() also expects, so x = 30 should print
        // at 31.
        QVERIFY(std::abs(posicao() - 31) <= 0.5);
        QVERIFY(QFile::remove(arquivo));
        // With the shop's file gone, the path falls back to the copy in the program's resources,
        // and the text returns to 3 mm.
        QCOMPARE(etiquetas::CaminhoModelo(nome), QString(":/etiquetas/") + nome);
        QVERIFY(std::abs(posicao() - 3) <= 0.5);

        // Valid JSON whose detail band has no "altura". The error must name both the file and that
        // missing key, and the report must stay unprintable after the failed load.
        loja.root->write(QStringLiteral("programa/") + nome, "{\"papel\": \"A4\", \"bandas\": {\"detalhe\": {}}}");
        report::Relatorio rel;
        QString erro;
        QVERIFY(!etiquetas::CarregaModelo(rel, nome, &erro));
        QVERIFY2(erro.contains(nome) && erro.contains("altura"), qPrintable(erro));
        QVERIFY(!rel.prepara().valido());
    }

    // The adjustable sheet on Letter and A4: five Code 39 labels a row, the
    // last product repeated; the labels where etiqueta2.INI puts them, a
    // line that is no number ("abc" on line 3) keeping its default.
    void simples_data()
    {
        QTest::addColumn<bool>("carta");
        QTest::addColumn<QString>("ini"); // empty: no file
        // Entry 0 is not read by simples(). Entries 1 to 5 are the left positions of the five
        // labels in 1/96 inch, and entry 6 is the top in millimetres.
        QTest::addColumn<QList<int>>("pos");
        QTest::newRow("Carta, padrão") << true << "" << QList<int>{80, 1, 150, 300, 450, 600, 12};
        QTest::newRow("A4, padrão") << false << "" << QList<int>{80, 1, 150, 300, 450, 600, 12};
        // Counting from 0, entries 0 to 5 of the file line up with pos: "abc" is entry 3, so
        // pos[3] keeps its default of 300. The 20 in the ninth line becomes pos[6]; the 534 and
        // 640 before it are not checked here.
        QTest::newRow("A4, ajustada") << false << "90\r\n10\r\n160\r\nabc\r\n460\r\n610\r\n534\r\n640\r\n20\r\n"
                                      << QList<int>{90, 10, 160, 300, 460, 610, 20};
        QTest::newRow("Carta, ajustada") << true << "90\r\n10\r\n160\r\nabc\r\n460\r\n610\r\n534\r\n640\r\n20\r\n"
                                         << QList<int>{90, 10, 160, 300, 460, 610, 20};
    }
    void simples()
    {
        QFETCH(bool, carta);
        QFETCH(QString, ini);
        QFETCH(QList<int>, pos);
        if (!ini.isEmpty())
            loja.root->write(QStringLiteral("c/kestrum/tamsa/etiqueta2.ini"), ini.toLatin1());
        QVector<etiquetas::LinhaSimples> linhas;
        QString erro;
        // The range from 000001 to ZZZ takes in all three products. One LinhaSimples holds a whole
        // row of five labels, hence the single line expected.
        QVERIFY(etiquetas::MontaSimples(loja.c(), "000001", "ZZZ", &linhas, &erro));
        QCOMPARE(linhas.size(), 1); // 000123, 7891234567895, AB-7 and AB-7 twice more
        db::MemTable t;
        etiquetas::PreencheSimples(t, linhas);
        TFormEtiqSimpQui rel(&t);
        rel.setCarta(carta);
        QVector<Palavra> ps;
        QStringList barras;
        QVector<Pagina> paginas;
        QVERIFY(le(rel.QuickRep1, &ps, &barras, &paginas));
        QCOMPARE(paginas.size(), 1);
        QVERIFY(std::abs(paginas[0].largura - (carta ? 215.9 : 210)) < 0.5);
        QVERIFY(std::abs(paginas[0].altura - (carta ? 279.4 : 297)) < 0.5);
        // AB-7 fills three of the five labels, so repeats are dropped before comparing.
        barras.removeDuplicates();
        QCOMPARE(barras, QStringList({"CODE-39:000123", "CODE-39:7891234567895", "CODE-39:AB-7"}));
        // Millimetres per 1/96 inch, about 0.265. The second label at 150 is thus expected at 10 +
        // 39.69 = 49.69 mm.
        const double mm = 25.4 / 96;
        // pos[6] is already in millimetres and is not scaled; only the offset of 10 units is. The
        // default gives 12 + 2.65 = 14.65 mm.
        const double topo = pos[6] + 10 * mm;
        QVERIFY(perto(acha(ps, "ARROZ"), 10 + pos[1] * mm, topo));
        QVERIFY(perto(acha(ps, "CAFE"), 10 + pos[2] * mm, topo));
        // The last three columns, pos[3] to pos[5], all carry the repeated product.
        for (int k = 0; k < 3; ++k)
            QVERIFY(perto(acha(ps, "FEIJAO", 0, k), 10 + pos[3 + k] * mm, topo));
        QVERIFY(perto(acha(ps, "R$", 0, 0), 10 + pos[1] * mm, pos[6] + 21 * mm));
        QVERIFY(acha(ps, "12,50"));
        QVERIFY(acha(ps, "1234,50"));
    }

    // The tear-off label: both halves, the name in two lines, the company
    // name cut to 20, the price without thousands separator.
    void destaca()
    {
        // A name longer than 20 characters is needed to make the label use its second line.
        QVERIFY(loja.sql("update PRODUTOS set NOME = 'BOLACHA RECHEADA CHOCOLATE 140G' where CODIGO = '7891234567895'"));
        const etiquetas::ResultadoProduto r = etiquetas::MontaProduto(loja.c(), "7891234567895", 1, false);
        QVERIFY(r.ok());
        db::MemTable t;
        etiquetas::PreencheEtiqueta2(t, r.linhas);
        // r.produto is dereferenced here, which is why r.ok() is checked first.
        TFormEtiqQrCode form(&t, "MERCADINHO BOA VISTA LTDA", *r.produto);
        QVector<Palavra> ps;
        QVector<Pagina> paginas;
        QVERIFY(le(form.QuickRep1, &ps, nullptr, &paginas));
        QCOMPARE(paginas.size(), 1);
        QVERIFY(std::abs(paginas[0].largura - 110) < 0.5 && std::abs(paginas[0].altura - 75) < 0.5);
        QVERIFY(perto(acha(ps, "MERCADINHO", 0, 0), 2 + 5.8, 2 + 6.1));
        // The second half repeats the first 50.8 mm further right, at the same height.
        QVERIFY(perto(acha(ps, "MERCADINHO", 0, 1), 2 + 56.6, 2 + 6.1));
        QCOMPARE(conta(ps, "VISTA"), 2); // "MERCADINHO BOA VISTA": 20 characters
        QCOMPARE(conta(ps, "LTDA"), 0);
        QVERIFY(perto(acha(ps, "BOLACHA"), 2 + 5.8, 2 + 14));
        // The name is cut by character count, not at a space: "BOLACHA RECHEADA CHO" is exactly 20
        // characters, so the second line begins with "COLATE".
        QVERIFY(perto(acha(ps, "COLATE"), 2 + 5.8, 2 + 18.3)); // characters 21-40
        QCOMPARE(conta(ps, "1234,50"), 4);
        QVERIFY(perto(acha(ps, "Troca"), 2 + 5.8, 2 + 37.3));
    }

    // The ABC curve's template: the company from its second dataset, the
    // columns in the table's order, the share with three decimals and "%".
    void curva()
    {
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'"));
        // The last figures add up to 700 + 150 + 150 = 1000, which gives the shares of 70 and 15
        // per cent looked for below. The two lines at 150 provide a tie.
        QVector<curvaabc::LinhaAbc> linhas{{"000123", "ARROZ TIPO 1 5KG", 10, 70, 700}, {"AB-7", "FEIJAO PRETO", 5, 30, 150},
                                           {"X", "SAL", 1, 150, 150}};
        // Works on the lines in place, so it has to come before Preenche() copies them into the
        // table.
        curvaabc::Classifica(linhas);
        db::MemTable t;
        curvaabc::Preenche(t, linhas);
        db::Query empresa(&loja.c());
        QVERIFY(empresa.Abre("select * from empresa"));
        report::Relatorio rel;
        rel.setDados(QStringLiteral("frxDBTabRela"), &t);
        // The report is given pointers to both datasets. t and empresa are declared before rel and
        // so are destroyed after it.
        rel.setDados(QStringLiteral("frxDBEmpresa"), &empresa);
        QString erro;
        QVERIFY2(etiquetas::CarregaModelo(rel, "CurvaABC.fr3", &erro), qPrintable(erro));
        QVector<Palavra> ps;
        QVERIFY(le(rel, &ps, nullptr));
        QVERIFY(perto(acha(ps, "MERCADINHO"), 10, 10));
        QVERIFY(perto(acha(ps, "PRODUTOS"), 10, 29));
        QVERIFY(acha(ps, "70,000%"));
        QVERIFY(acha(ps, "15,000%"));
        QVERIFY(acha(ps, "1/1"));
        const Palavra *arroz = acha(ps, "ARROZ"), *feijao = acha(ps, "FEIJAO"), *sal = acha(ps, "SAL");
        QVERIFY(arroz && feijao && sal);
        QVERIFY(arroz->y < feijao->y && feijao->y < sal->y); // equal values in code order
    }
};

// Q_OBJECT is used in a .cpp file, so the generated moc file has to be included after the class
// for its meta-object code to be compiled.
MARVETTA_REGISTER_TEST(TestModelos)
#include "tst_modelos.moc"
