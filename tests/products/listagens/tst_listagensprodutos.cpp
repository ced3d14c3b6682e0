// The price list and the general product listing from the ribbon to the PDF
// of their preview, read back with pdftotext: order, division and group
// choices, prices, titles and margins.
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/listagens/UnitListGeral.h"
#include "products/listagens/UnitVenda.h"
#include "tests/products/listagens/LojaListagens.h"
#include "tests/support/Leitores.h"
#include "ui_UnitListGeral.h"
#include "ui_UnitVenda.h"

#include <QRegularExpression>
#include <functional>
#include <QTest>

namespace {

// The product codes in the order the pages print them.
QStringList codigos(const QString &texto)
{
    // Order and repeats are kept, so comparing this list with the expected codes also catches a
    // product printed twice or under the wrong group.
    QStringList l;
    // The multiline option lets ^ match at the start of each line, not just of the text. The
    // pattern takes codes 000000 to 000099 followed by white space; a test product with code
    // 000100 would be silently skipped, so the fixtures have to stay below that.
    static const QRegularExpression re("^\\s*(0000\\d\\d)\\s", QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(texto); it.hasNext();)
        l << it.next().captured(1);
    return l;
}

} // namespace

// Each test passes through init, which fills a shop, then previa, which drives the dialogs and
// returns the printed text; the checks work on that text. The dialog handlers are queued before
// the call that opens the dialog, and they share locals with previa by reference.
class TestListagensProdutos : public QObject {
    Q_OBJECT
    LojaListagens loja;

    // Runs the ribbon item; `prepara` sets the launch screen's fields. The
    // text of the previewed document's pages (as PDF), and its title.
    template <class Tela>
    QString previa(const QString &item, const std::function<void(Tela *)> &prepara, QString *titulo = nullptr,
                   QStringList *exportacoes = nullptr)
    {
        const QString pdf = loja.root->file("listagem.pdf");
        // The path is the same on each run, so the old file goes first: a run that exports nothing
        // must not read the pages of an earlier one.
        QFile::remove(pdf);
        bool previu = false;
        // The handlers write to locals of previa, and previu is read right after ClicaItem, so
        // both dialogs have to open and close within that call.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Tela *>(d);
            // QVERIFY returns from the function it stands in, here just the lambda. The failure is
            // recorded, but previa itself goes on.
            QVERIFY(f);
            prepara(f);
            // Queued before the click on BitBtn1, because the preview opens during that click.
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                previu = true;
                if (titulo)
                    *titulo = vis->windowTitle();
                if (exportacoes)
                    *exportacoes = vis->documento().exportacoes();
                // The export takes the document held by the preview, so it has to run before
                // accept closes it. It writes to a file directly and does not depend on the
                // formats listed in exportacoes.
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            f->ui->BitBtn1->click();
            // By the time the click returns the preview is closed, and the launch screen is
            // expected to have closed too.
            QVERIFY(!f->isVisible());
        });
        TFormPrincipal w(SessaoDoPrograma());
        // QVERIFY expands to a plain return, which does not compile in a function returning
        // QString; the void lambda gives it a place to return from.
        [&] { QVERIFY(w.ClicaItem(item)); }();
        // Without a preview there is no PDF to read. The null string makes the callers' checks of
        // the page titles fail.
        if (!previu)
            return QString();
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        // A form feed separates the pages. It counts as white space in the patterns of the tests.
        return paginas.join("\f");
    }

    static void escolheGrupo(QComboBox *c, const QString &grupo)
    {
        c->setCurrentIndex(c->findText(grupo, Qt::MatchStartsWith));
        QVERIFY(c->currentText().startsWith(grupo));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // The page header prints the time of issue, which tabelaVenda compares to the second. The
        // fixed time is static state, so cleanupTestCase has to put the clock back for tests that
        // run later.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        // Qt calls init before each data row, not once per test function. The same rows are
        // inserted each time, so abre has to start from a shop without the previous ones.
        loja.abre();
        // CHAVE packs three column titles into fields of 13 characters: VAREJO has 7 blanks after
        // it, ATACADO 6 and ESPECIAL 5. Keep the padding when changing a title.
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA', "
                         "CHAVE = 'VAREJO       ATACADO      ESPECIAL     '"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (1, 1, 'BEBIDAS')"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (2, 2, 'LIMPEZA')"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (3, 3, 'SEM PRODUTOS')"));
        // Names and codes run against each other within each group: CERVEJA (5) comes before VINHO
        // TINTO (2), and ALVEJANTE (10) before DETERGENTE (3). The four combinations of order and
        // division therefore give four different lists. The nulls feed the checks of empty prices,
        // margin and supplier.
        const char *produtos[] = {
            "('000002', 'VINHO TINTO', 1, 'GF', 'VT-750', 2, 1.8, 1.5, 0, 3)",
            "('000005', 'CERVEJA', 1, 'LT', 'CV-350', 4, 3.5, 3, 2, 3)",
            "('000003', 'DETERGENTE', 2, 'UN', 'DT-500', null, null, null, 1, null)",
            "('000010', 'ALVEJANTE', 2, 'CX', 'AV-1', 15, 1234.5, null, 10, 7)",
        };
        for (const char *p : produtos)
            QVERIFY(loja.sql(QString("insert into PRODUTOS (CODIGO, NOME, CLASSE, UNIDADE, REFERENCIA, VALOR, VALOR1, "
                                     "VALOR2, CUSTO, FORNECEDOR) values ") + p));
    }
    void cleanup() { loja.fecha(); }

    // Order and division per group, every group or one.
    void tabelaVenda_data()
    {
        QTest::addColumn<bool>("alfabetica");
        QTest::addColumn<bool>("divisao");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("ordem");
        QTest::addColumn<QStringList>("grupos");
        QTest::newRow("alfabetica por grupo") << true << true << "0000" << QStringList{"000005", "000002", "000010", "000003"}
                                              << QStringList{"1", "2"};
        QTest::newRow("codigo por grupo") << false << true << "0000" << QStringList{"000002", "000005", "000003", "000010"}
                                          << QStringList{"1", "2"};
        // Without division the names sort across the groups, so ALVEJANTE of group 2 comes first,
        // and no group heading is expected.
        QTest::newRow("alfabetica sem divisao") << true << false << "0000"
                                                << QStringList{"000010", "000005", "000003", "000002"} << QStringList{};
        QTest::newRow("codigo sem divisao") << false << false << "0000"
                                            << QStringList{"000002", "000003", "000005", "000010"} << QStringList{};
        QTest::newRow("um grupo") << true << true << "0002" << QStringList{"000010", "000003"} << QStringList{"2"};
        // A group without products still gets a preview with titles and column heads; just the
        // product lines and the group headings are absent.
        QTest::newRow("grupo sem produtos") << true << true << "0003" << QStringList{} << QStringList{};
    }
    void tabelaVenda()
    {
        QFETCH(bool, alfabetica);
        QFETCH(bool, divisao);
        QFETCH(QString, grupo);
        QFETCH(QStringList, ordem);
        QFETCH(QStringList, grupos);
        QString titulo;
        QStringList exportacoes;
        const QString t = previa<TFormVenda>(
            "Tabela de venda",
            [&](TFormVenda *f) {
                QCOMPARE(f->windowTitle(), QString("Tabela de Venda"));
                QCOMPARE(f->ui->ComboBox1->currentText(), QString("0000 - Todos"));
                QVERIFY(f->ui->RadioButton1->isChecked()); // "Alfabetica" at start
                QVERIFY(f->ui->RadioButton3->isChecked()); // division "Sim" at start
                escolheGrupo(f->ui->ComboBox1, grupo);
                (alfabetica ? f->ui->RadioButton1 : f->ui->RadioButton2)->setChecked(true);
                (divisao ? f->ui->RadioButton3 : f->ui->RadioButton4)->setChecked(true);
            },
            &titulo, &exportacoes);
        QVERIFY2(t.contains("Controle de Estoque - Tabela de Venda"), qPrintable(t));
        QCOMPARE(titulo, QString("Controle de Estoque - Tabela de Venda"));
        // The price list does not offer pdf, while the general listing does.
        QCOMPARE(exportacoes, (QStringList{"xlsx", "rtf", "txt"}));
        QVERIFY(t.contains("MERCADINHO BOA VISTA LTDA"));
        QVERIFY(t.contains("Relatório emitido em : 14/03/25 10:20:30"));
        // The price tables' titles of the shop's row head the columns.
        QVERIFY2(QRegularExpression("CODIGO\\s+PRODUTO\\s+Und\\s+REFERENCIA\\s+VAREJO\\s+ATACADO\\s+ESPECIAL").match(t).hasMatch(),
                 qPrintable(t));
        QCOMPARE(codigos(t), ordem);
        QStringList centros;
        // Group headings are collected in page order. The number prints without leading zeros, so
        // group "0002" of the combo box is "2" here.
        static const QRegularExpression cc("CENTRO DE CUSTO :\\s*(\\d+)");
        for (auto it = cc.globalMatch(t); it.hasNext();)
            centros << it.next().captured(1);
        QCOMPARE(centros, grupos);
    }

    // Thousands grouped, two decimals; an empty price prints 0,00.
    void precos()
    {
        // Nothing is set, so the start values apply: every group, alphabetical, with division.
        const QString t = previa<TFormVenda>("Tabela de venda", [](TFormVenda *) {});
        // The three prices are VALOR, VALOR1 and VALOR2, in the order of the titles in CHAVE. The
        // line break at the end of the pattern makes sure nothing follows the third.
        QVERIFY2(QRegularExpression("000010\\s+ALVEJANTE\\s+CX\\s+AV-1\\s+15,00\\s+1.234,50\\s+0,00\\n").match(t).hasMatch(),
                 qPrintable(t));
        QVERIFY2(QRegularExpression("000003\\s+DETERGENTE\\s+UN\\s+DT-500\\s+0,00\\s+0,00\\s+0,00\\n").match(t).hasMatch(),
                 qPrintable(t));
        QVERIFY2(QRegularExpression("000002\\s+VINHO TINTO\\s+GF\\s+VT-750\\s+2,00\\s+1,80\\s+1,50\\n").match(t).hasMatch(),
                 qPrintable(t));
    }

    // The general listing: by group, then by code or name; cost, price and
    // margin, blank where price or cost is 0 or less.
    void listagemGeral_data()
    {
        QTest::addColumn<bool>("alfabetica");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("ordem");
        // This listing has no choice of division: codes 2 and 5 of group 1 come before 3 and 10 of
        // group 2.
        QTest::newRow("codigo") << false << "0000" << QStringList{"000002", "000005", "000003", "000010"};
        QTest::newRow("alfabetica") << true << "0000" << QStringList{"000005", "000002", "000010", "000003"};
        QTest::newRow("um grupo") << false << "0001" << QStringList{"000002", "000005"};
        QTest::newRow("grupo sem produtos") << false << "0003" << QStringList{};
    }
    void listagemGeral()
    {
        QFETCH(bool, alfabetica);
        QFETCH(QString, grupo);
        QFETCH(QStringList, ordem);
        QStringList exportacoes;
        const QString t = previa<TFormListGeral>(
            "Listagem dos Produtos",
            [&](TFormListGeral *f) {
                QCOMPARE(f->windowTitle(), QString("Listagem Geral dos Produtos"));
                QVERIFY(f->ui->RadioButton2->isChecked()); // "Codigo" at start
                QVERIFY(f->ui->Panel2->isHidden());
                QCOMPARE(f->ui->BitBtn1->toolTip(),
                         QString("Imprimir Relatorio\nCaso haja problema com a impressão\ntalves seja necessario "
                                 "configurar a impressora\nno menu \"Configuração da impressora\""));
                escolheGrupo(f->ui->ComboBox1, grupo);
                (alfabetica ? f->ui->RadioButton1 : f->ui->RadioButton2)->setChecked(true);
            },
            nullptr, &exportacoes);
        QVERIFY2(t.contains("Controle de Estoque - Listagem Geral dos Produtos"), qPrintable(t));
        QCOMPARE(exportacoes, (QStringList{"pdf", "xlsx", "rtf", "txt"}));
        QVERIFY(QRegularExpression("CODIGO\\s+PRODUTO\\s+Unid\\s+FORNECEDOR\\s+Custo\\s+Venda\\s+Margem").match(t).hasMatch());
        QCOMPARE(codigos(t), ordem);
        // The lines below cover products of both groups, so they can be looked for just when the
        // whole list was printed.
        if (grupo != "0000")
            return;
        // The margin is the gain over the cost: (4 - 2) / 2 gives 100,0% and (15 - 10) / 10 gives
        // 50,0%. Where it must be blank, the pattern ends the line right after the price.
        const QStringList linhas{
            "000002\\s+VINHO TINTO\\s+GF\\s+3\\s+0,00\\s+2,00\\n",       // no cost: no margin
            "000005\\s+CERVEJA\\s+LT\\s+3\\s+2,00\\s+4,00\\s+100,0%\\n",
            "000003\\s+DETERGENTE\\s+UN\\s+1,00\\s+0,00\\n",              // no price, no supplier
            "000010\\s+ALVEJANTE\\s+CX\\s+7\\s+10,00\\s+15,00\\s+50,0%\\n",
        };
        for (const QString &l : linhas)
            QVERIFY2(QRegularExpression(l).match(t).hasMatch(), qPrintable(l + "\n" + t));
    }

    // A price or cost below 0 leaves the margin blank too.
    void margemNegativa()
    {
        // Taken literally, price 4 over cost -5 would give -180%. The cost itself still prints as
        // -5,00, and the line has to end after the price.
        QVERIFY(loja.sql("update PRODUTOS set CUSTO = -5 where CODIGO = '000005'"));
        const QString t = previa<TFormListGeral>("Listagem dos Produtos", [](TFormListGeral *) {});
        QVERIFY2(QRegularExpression("000005\\s+CERVEJA\\s+LT\\s+3\\s+-5,00\\s+4,00\\n").match(t).hasMatch(), qPrintable(t));
    }
};

MARVETTA_REGISTER_TEST(TestListagensProdutos)
#include "tst_listagensprodutos.moc"
