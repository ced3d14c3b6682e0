// The ABC curve: classes by the running share, the N groups of highest
// value kept with shares over the whole period, and the screen to its
// preview.
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/etiquetas/CurvaAbc.h"
#include "products/etiquetas/UnitCurvaabc.h"
#include "tests/products/apoio/LojaProdutos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Checks the curve at three levels: the classification on plain rows in memory, the query on sales
// written into a test shop, and the screen opened from the main window. The shop's model is built
// once, then opened before and closed after each test function and each data row. The helpers
// stand outside the private slots, so Qt Test doesn't take them for tests.
class TestCurvaAbc : public QObject {
    Q_OBJECT
    LojaProdutos loja;
    // Counts up before use and is shared by both tables, starting at 1001. It isn't set back
    // between tests, so ids keep climbing; the literal 9999 in periodo stays well above it.
    int m_id = 1000;

    void venda(const QString &codigo, const QString &data, double saida, double valor, const QString &nfiscal = "77")
    {
        // nfiscal goes in without quotes so that a caller can pass "null" and get a real SQL NULL.
        // codigo and data do stand in quotes but are not escaped, so they must hold no apostrophe.
        QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, NFISCAL) values (%1, '%2', '%3', %4, %5, %6)")
                             .arg(++m_id)
                             .arg(codigo, data)
                             .arg(saida)
                             .arg(valor)
                             .arg(nfiscal)));
    }
    void produto(const QString &codigo, const QString &nome)
    {
        QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values (%1, '%2', '%3', 1)")
                             .arg(++m_id)
                             .arg(codigo, nome)));
    }

private slots:
    // An empty text means the model was built. Any other text fails here, and Qt Test then runs
    // none of the tests.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    void classes_data()
    {
        QTest::addColumn<QList<double>>("totais");
        QTest::addColumn<QString>("classes"); // in descending value
        QTest::addColumn<QList<double>>("percs");
        // Given out of order to show the sorting. The running share goes 70, 85, 95, 100, hence A,
        // B, C, C.
        QTest::newRow("700/150/100/50") << QList<double>{50, 700, 100, 150} << "ABCC" << QList<double>{70, 15, 10, 5};
        // A single row reaches 100 at once, so it is C although it is also the largest.
        QTest::newRow("um só") << QList<double>{42} << "C" << QList<double>{100};
        QTest::newRow("abaixo de 80") << QList<double>{79, 15, 6} << "ABC" << QList<double>{79, 15, 6};
        // 79 + 16 is exactly 95 and already C; in the row above, 79 + 15 = 94 is still B.
        QTest::newRow("95 já é C") << QList<double>{79, 16, 5} << "ACC" << QList<double>{79, 16, 5};
        QTest::newRow("nenhum") << QList<double>{} << "" << QList<double>{};
    }
    void classes()
    {
        QFETCH(QList<double>, totais);
        QFETCH(QString, classes);
        QFETCH(QList<double>, percs);
        QVector<curvaabc::LinhaAbc> ls;
        for (double t : totais)
            ls << curvaabc::LinhaAbc{QString::number(t), {}, 1, t, t};
        curvaabc::Classifica(ls);
        QString obtido;
        for (int i = 0; i < ls.size(); ++i) {
            obtido += ls[i].abc;
            QVERIFY(std::abs(ls[i].perc - percs[i]) < 1e-9);
            // The index is the negated total, so ascending order of index is descending order of
            // value.
            QCOMPARE(ls[i].index, -ls[i].total);
        }
        QCOMPARE(obtido, classes);
    }

    // Sales of the period from the ledger: two prices of one product two
    // rows, returns (no quantity), rows without a sale number and other days
    // left out, a kit without a name; the totals are the ledger's sums.
    void periodo()
    {
        // Expected groups: 000001 at 100 gives 7 x 100 = 700, 000002 gives 3 x 50 = 150, 000001 at
        // 50 gives (1 + 1) x 50 = 100, and /9 gives 50. The sum is 1000, so the running shares are
        // 70, 85, 95 and 100.
        produto("000001", "ARROZ");
        produto("000002", "FEIJAO");
        venda("000001", "2025-03-01", 7, 100);
        venda("000001", "2025-03-02", 1, 50);
        // With the sale on the 1st, this one shows that both end days belong to the period.
        venda("000001", "2025-03-31", 1, 50);
        venda("000002", "2025-03-10", 3, 50);
        venda("/9", "2025-03-10", 1, 50);
        venda("000002", "2025-04-01", 100, 50); // after the period
        // Worth 5000, like the April row: either one let in by mistake would take first place and
        // change every class.
        venda("000002", "2025-03-10", 100, 50, "null");
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, DATA, ENTRADA, VALOR, NFISCAL) values (9999, '000002', '2025-03-10', 5, 50, 1)"));
        QVector<curvaabc::LinhaAbc> ls;
        QString erro;
        QVERIFY2(curvaabc::Curva(loja.c(), QDate(2025, 3, 1), QDate(2025, 3, 31), 300, &ls, &erro), qPrintable(erro));
        QCOMPARE(ls.size(), 4);
        QCOMPARE(ls[0].codigo, QString("000001"));
        QCOMPARE(ls[0].nome, QString("ARROZ"));
        QCOMPARE(ls[0].total, 700.0);
        QCOMPARE(ls[1].codigo, QString("000002")); // 150
        QCOMPARE(ls[2].codigo, QString("000001")); // 100 at 50
        QCOMPARE(ls[2].quan, 2.0);
        QCOMPARE(ls[3].codigo, QString("/9"));
        QCOMPARE(ls[3].nome, QString());
        QCOMPARE(ls[0].abc + ls[1].abc + ls[2].abc + ls[3].abc, QString("ABCC"));
        double soma = 0;
        for (const auto &l : ls)
            soma += l.total;
        // The same filter written straight in SQL, so the total is checked against the ledger and
        // not just against the rows above.
        const auto s = loja.linhas("select sum(saida * valor) as t from estfic where data between '2025-03-01' and "
                                   "'2025-03-31' and saida is not null and nfiscal is not null");
        QCOMPARE(soma, s.value(0).value("T").toDouble());
    }

    // "Numero de Itens" keeps the N groups of highest value, their shares
    // still of the whole period.
    void primeirosN()
    {
        // Values 10 to 60, together 210. The best group is 60 / 210, about 28.57 percent; over the
        // two kept rows alone it would be 60 / 110.
        for (int i = 1; i <= 6; ++i)
            venda(QString("%1").arg(i, 6, 10, QChar('0')), "2025-03-05", 1, 10 * i);
        QVector<curvaabc::LinhaAbc> ls;
        QString erro;
        QVERIFY(curvaabc::Curva(loja.c(), QDate(2025, 3, 1), QDate(2025, 3, 31), 2, &ls, &erro));
        QCOMPARE(ls.size(), 2);
        QCOMPARE(ls[0].codigo, QString("000006"));
        QCOMPARE(ls[1].codigo, QString("000005"));
        QVERIFY(std::abs(ls[0].perc - 60.0 / 210 * 100) < 1e-9);
        // ls still holds the two rows of the call before, so this also shows that Curva empties
        // it.
        QVERIFY(curvaabc::Curva(loja.c(), QDate(2025, 3, 1), QDate(2025, 3, 31), 0, &ls, &erro));
        QVERIFY(ls.isEmpty());
    }

    void numeroItens_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::newRow("300") << "300" << 300;
        // Text that is no number falls back to 100, while a typed 0 is a number and stays 0.
        QTest::newRow("letras") << "abc" << 100;
        QTest::newRow("vazio") << "" << 100;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("com zeros") << "007" << 7;
    }
    void numeroItens()
    {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QCOMPARE(curvaabc::NumeroItens(texto), n);
    }

    // The screen from its ribbon item: a date that is none is said and
    // nothing runs; a good period previews the curve and the screen stays.
    void tela()
    {
        produto("000001", "ARROZ");
        venda("000001", "2025-03-01", 7, 100);
        bool aberta = false;
        int previas = 0;
        // Queued before the menu click, because the screen is answered from inside that click.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormCurvaabc *>(d);
            QVERIFY(f);
            aberta = true;
            QCOMPARE(f->Itens->text(), QString("300"));
            f->De->setText("31/02/25");
            f->Ate->setText("31/03/25");
            f->Itens->setText("x");
            // Answers the message about the date. No preview handler is queued yet, so previas can
            // only move in the second round.
            ui::queueClick("BitBtn1");
            f->ImprimirClick();
            QCOMPARE(previas, 0);
            QVERIFY(ui::shownLog().last().text.contains("31/02/25"));
            // The item count is put right even though the date was refused.
            QCOMPARE(f->Itens->text(), QString("100"));
            f->De->setText("01/03/25");
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                ++previas;
                v->accept();
            });
            f->ImprimirClick();
            QCOMPARE(previas, 1);
            QCOMPARE(f->TabRela.RecordCount(), 1);
            QVERIFY(f->isVisible());
            f->reject();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Curva ABC - Vendas Produtos"));
        // A failed check inside the handler only leaves the handler; this flag proves that it ran
        // and found the right screen.
        QVERIFY(aberta);
    }
};

MARVETTA_REGISTER_TEST(TestCurvaAbc)
#include "tst_curvaabc.moc"
