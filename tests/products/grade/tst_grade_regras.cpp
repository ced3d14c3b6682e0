// The grid lists and the grid's cells, with no database and no screen.
#include "core/nucleo/ListaGrade.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "products/grade/GradeProduto.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

class TestGradeRegras : public QObject {
    Q_OBJECT

    static QString grade(const CelulasGrade &g)
    {
        QStringList linhas;
        for (int l = 0; l < g.Linhas(); ++l) {
            QStringList celulas;
            for (int c = 0; c < g.Colunas(); ++c)
                celulas << g.Texto(c, l);
            linhas << celulas.join('|');
        }
        return linhas.join('/');
    }

private slots:
    // Reading a list: the count, then each title as the readers always took it.
    void le_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<bool>("valida");
        QTest::newRow("sizes") << "5@P@M@G@GG@" << 5 << QStringList{"P", "M", "G", "GG", ""} << true;
        QTest::newRow("colours") << "3@AZUL@PRETO@" << 3 << QStringList{"AZUL", "PRETO", ""} << true;
        QTest::newRow("leading blank dropped, trailing kept")
            << "5@P@ M @G@GG@" << 5 << QStringList{"P", "M ", "G", "GG", ""} << true;
        QTest::newRow("as a grid screen writes it") << "4@P@M@G@\r\n" << 4 << QStringList{"P", "M", "G", ""} << true;
        QTest::newRow("line break before the count") << "\r\n2@U@" << 2 << QStringList{"U", ""} << true;
        QTest::newRow("count above the titles") << "4@P@" << 4 << QStringList{"P", "", "", ""} << true;
        QTest::newRow("count below the titles") << "2@P@M@G@" << 2 << QStringList{"P", "M"} << true;
        QTest::newRow("no closing @") << "2@P@M" << 2 << QStringList{"P", ""} << true;
        QTest::newRow("one column, no title") << "1@" << 1 << QStringList{""} << true;
        QTest::newRow("empty") << "" << 0 << QStringList() << true;
        QTest::newRow("no @") << "4" << 0 << QStringList() << true;
        QTest::newRow("@ first") << "@P@M@" << 0 << QStringList() << true;
        QTest::newRow("negative count") << "-3@P@" << 0 << QStringList() << true;
        QTest::newRow("count not a number") << "X@P@" << 0 << QStringList() << false;
        QTest::newRow("count beyond the column") << "2000000000@P@" << kTamanhoListaGrade
                                                 << (QStringList{"P"} + QStringList(kTamanhoListaGrade - 1)) << true;
    }
    void le()
    {
        QFETCH(QString, lista);
        QFETCH(int, quantidade);
        QFETCH(QStringList, titulos);
        QFETCH(bool, valida);
        const TitulosGrade t = LeTitulosGrade(lista);
        QCOMPARE(t.quantidade, quantidade);
        QCOMPARE(t.titulos, titulos);
        QCOMPARE(t.valida, valida);
    }

    // A list of 2000 characters is read whole (none of the old 200-character cut).
    void listaLonga()
    {
        QStringList titulos;
        for (int i = 1; i <= 280; ++i)
            titulos << QString("T%1").arg(i, 3, 10, QChar('0'));
        const QString lista = EscreveListaGrade(titulos);
        QVERIFY(lista.size() > 1100);
        const TitulosGrade t = LeTitulosGrade(lista);
        QCOMPARE(t.quantidade, 281);
        QCOMPARE(t.titulos.mid(0, 280), titulos);
        QCOMPARE(PegaItemLista(lista, 280), QString("T280"));
    }

    void pegaItemLista_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("k = 2") << 2 << "M";
        QTest::newRow("k = 4: the empty last title") << 4 << "";
        QTest::newRow("k = 5: past the count") << 5 << "";
        QTest::newRow("k = 0") << 0 << "";
    }
    void pegaItemLista()
    {
        QFETCH(int, k);
        QFETCH(QString, titulo);
        QCOMPARE(PegaItemLista("4@P@M@G@", k), titulo);
    }

    void escreve_data()
    {
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("lista");
        QTest::newRow("sizes") << QStringList{"P", "M", "G", "GG"} << "5@P@M@G@GG@\r\n";
        QTest::newRow("colours") << QStringList{"AZUL", "PRETO"} << "3@AZUL@PRETO@\r\n";
        QTest::newRow("no titles") << QStringList{} << "1@\r\n";
        QTest::newRow("an empty title keeps its place") << QStringList{"P", "", "G"} << "4@P@@G@\r\n";
        QTest::newRow("@ in a title left out") << QStringList{"P@M", "G"} << "3@PM@G@\r\n";
    }
    void escreve()
    {
        QFETCH(QStringList, titulos);
        QFETCH(QString, lista);
        QCOMPARE(EscreveListaGrade(titulos), lista);
        // And it reads back to the same titles.
        QStringList lidos = LeTitulosGrade(lista).titulos;
        QCOMPARE(lidos.takeLast(), QString());
        QStringList esperados;
        for (const QString &t : titulos)
            esperados << QString(t).remove('@');
        QCOMPARE(lidos, esperados);
    }

    // The grid as the screens lay it out: row 0 sizes, column 0 colours.
    void celulas()
    {
        CelulasGrade g;
        g.Carrega("5@P@M@G@GG@\r\n", "3@AZUL@PRETO@\r\n");
        QCOMPARE(g.Colunas(), 5);
        QCOMPARE(g.Linhas(), 3);
        QCOMPARE(grade(g), QString("|P|M|G|GG/AZUL||||/PRETO||||"));
        QCOMPARE(g.ListaTamanhos(), QString("5@P@M@G@GG@\r\n"));
        QCOMPARE(g.ListaCores(), QString("3@AZUL@PRETO@\r\n"));

        // An empty list is one column (row) with no titles; one size added.
        g.Carrega(QString(), QString());
        QCOMPARE(g.Colunas(), 1);
        QCOMPARE(g.Linhas(), 1);
        QCOMPARE(g.ListaTamanhos(), QString("1@\r\n"));
        g.AdicionaTamanho("Tam");
        QCOMPARE(g.ListaTamanhos(), QString("2@Tam@\r\n"));
        g.AdicionaCor("Cor");
        QCOMPARE(grade(g), QString("|Tam/Cor|"));
        // A title typed with "@" keeps the list whole.
        g.setTexto(1, 0, "P@P");
        QCOMPARE(g.ListaTamanhos(), QString("2@PP@\r\n"));
        // A count not a number reads as an empty list.
        g.Carrega("X@P@", "2@A@");
        QCOMPARE(grade(g), QString("/A"));
    }

    // Quantities typed, column by column: (1, 1) = 2 and (3, 2) = 1,5 give
    // (1, 1, 2) then (3, 2, 1.5); "0" is a quantity, a blank cell is none.
    void quantidades()
    {
        CelulasGrade g;
        g.Carrega("4@P@M@G@", "3@AZUL@PRETO@");
        g.setTexto(3, 2, "1,5");
        g.setTexto(1, 1, "2");
        g.setTexto(2, 1, "  ");
        QVector<CelulasGrade::Quantidade> q = g.Quantidades();
        QCOMPARE(q.size(), 2);
        QCOMPARE(QList<double>({double(q[0].coluna), double(q[0].linha), q[0].quantidade}), QList<double>({1, 1, 2}));
        QCOMPARE(QList<double>({double(q[1].coluna), double(q[1].linha), q[1].quantidade}), QList<double>({3, 2, 1.5}));
        g.setTexto(2, 2, "0");
        q = g.Quantidades();
        QCOMPARE(q.size(), 3);
        QCOMPARE(q[1].coluna, 2);
        QCOMPARE(q[1].quantidade, 0.0);
    }

    // Removing the second of P, M, G leaves P and G, G's quantities moved
    // to column 2; removing a colour moves the rows below it up.
    void remove()
    {
        CelulasGrade g;
        g.Carrega("4@P@M@G@", "3@AZUL@PRETO@");
        g.setTexto(2, 1, "5");
        g.setTexto(3, 1, "7");
        g.setTexto(3, 2, "1");
        QVERIFY(g.RemoveTamanho(2));
        QCOMPARE(grade(g), QString("|P|G/AZUL||7/PRETO||1"));
        QCOMPARE(g.ListaTamanhos(), QString("3@P@G@\r\n"));
        QVERIFY(g.RemoveCor(1));
        QCOMPARE(grade(g), QString("|P|G/PRETO||1"));
        QCOMPARE(g.Quantidades().size(), 1);
        QCOMPARE(g.Quantidades().at(0).coluna, 2);
        QCOMPARE(g.Quantidades().at(0).linha, 1);
        // No title column, no size past the last.
        QVERIFY(!g.RemoveTamanho(0));
        QVERIFY(!g.RemoveTamanho(3));
        QVERIFY(!g.RemoveCor(2));
        QCOMPARE(grade(g), QString("|P|G/PRETO||1"));
    }

    // The stock of each cell; what lies outside every cell in the corner,
    // never over a title; cells past the grid are not shown.
    void estoque()
    {
        CelulasGrade g;
        g.Carrega("4@P@M@G@", "3@AZUL@PRETO@");
        g.MostraEstoque({{1, 1, 5}, {2, 1, 2}, {0, 0, 2}, {3, 2, -1.5}, {0, 2, 1}, {7, 1, 9}, {1, 9, 9}});
        QCOMPARE(grade(g), QString("3|P|M|G/AZUL|5|2|/PRETO|||-1,5"));
        // Renaming a size keeps the stock under it.
        g.setTexto(2, 0, "MEDIO");
        QCOMPARE(grade(g), QString("3|P|MEDIO|G/AZUL|5|2|/PRETO|||-1,5"));
        CelulasGrade semFora;
        semFora.Carrega("2@U@", "2@U@");
        semFora.MostraEstoque({{1, 1, 0.25}});
        QCOMPARE(grade(semFora), QString("|U/U|0,25"));
    }
};

MARVETTA_REGISTER_TEST(TestGradeRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_grade_regras.moc"
