// The sales analyses' figures and texts that need no database: the
// 40-column listing, the session fields, the merge key, the result's
// rounding.
#include "products/analises/AnalisesVendas.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

class TestAnalisesRegras : public QObject {
    Q_OBJECT
private slots:
    // Centred by blanks in front: 20 - (n / 2 rounded half up), never cut.
    void centra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("linha");
        QTest::newRow("par") << "ABCD" << QString(18, ' ') + "ABCD";
        QTest::newRow("impar") << "ABCDE" << QString(17, ' ') + "ABCDE";
        QTest::newRow("vazio") << "" << QString(20, ' ');
        QTest::newRow("39") << QString(39, 'X') << QString(39, 'X');
        QTest::newRow("40 ou mais") << QString(45, 'Y') << QString(45, 'Y');
    }
    void centra()
    {
        QFETCH(QString, texto);
        QFETCH(QString, linha);
        QCOMPARE(CentraNa40(texto), linha);
    }

    // The listing line for line: header, headings, a line per product cut
    // at 40, a kit without a name, a product of quantity 0.
    void listagem()
    {
        QVector<MaisVendido> l;
        l << MaisVendido{"000001", "ARROZ TIPO 1 5KG COM NOME MUITO COMPRIDO", {}, 12, 120}
          << MaisVendido{"/K01", "", {}, 3, 36} << MaisVendido{"000002", "FEIJAO", {}, 0, 0};
        const QStringList t = ListagemMaisVendidos(l, "  MERCADINHO  ", "RUA A, 1", "SANTOS ", "SP");
        const QString igual(39, '=');
        const QStringList esperado{
            QString(15, ' ') + "MERCADINHO",
            QString(16, ' ') + "RUA A, 1",
            QString(15, ' ') + "SANTOS  SP",
            igual,
            "Codigo        Quant Nome",
            igual,
            "000001            12 ARROZ TIPO 1 5KG CO",
            "/K01               3 ",
            "000002             0 FEIJAO",
            igual,
        };
        QCOMPARE(t, esperado);
        // No sales: the header, the headings and the closing line.
        QCOMPARE(ListagemMaisVendidos({}, "A", "B", "C", "D").size(), 7);
    }

    // A quantity with the places it was sold with, up to 3, right-aligned
    // in 5 columns; a wider one is never cut and pushes the name on.
    void listagemQuantidade_data()
    {
        QTest::addColumn<double>("quan");
        QTest::addColumn<QString>("quantidade");
        QTest::newRow("inteira") << 7.0 << "    7";
        QTest::newRow("0,485 kg") << 0.485 << "0,485";
        QTest::newRow("duas casas") << 1.26 << " 1,26";
        QTest::newRow("meio") << 0.5 << "  0,5";
        QTest::newRow("soma de pesos") << 0.485 + 0.455 << " 0,94";
        QTest::newRow("zero") << 0.0 << "    0";
        QTest::newRow("larga") << 1234.125 << "1234,125";
    }
    void listagemQuantidade()
    {
        QFETCH(double, quan);
        const QStringList t =
            ListagemMaisVendidos({MaisVendido{"000012", "PAO DE QUEIJO KG", {}, quan, 0}}, "A", "B", "C", "D");
        QFETCH(QString, quantidade);
        // Code in 14 columns and a blank, the quantity, a blank, the name.
        QCOMPARE(t.value(6), ("000012" + QString(9, ' ') + quantidade + " PAO DE QUEIJO KG").left(40));
    }

    // First session: a whole number or nothing runs; last: "0" when not a
    // number, the first when smaller.
    void caixas_data()
    {
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("u");
        QTest::newRow("normal") << " 003" << "4" << true << "3" << "4";
        QTest::newRow("invertido") << "5" << "3" << true << "5" << "5";
        QTest::newRow("ultimo letras") << "2" << "abc" << true << "2" << "2";
        QTest::newRow("ultimo vazio zero") << "0" << "" << true << "0" << "0";
        QTest::newRow("primeiro letras") << "x1" << "4" << false << "x1" << "4";
        QTest::newRow("primeiro vazio") << "" << "4" << false << "" << "4";
        QTest::newRow("Label do picker") << "Label" << "4" << false << "Label" << "4";
    }
    void caixas()
    {
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        QFETCH(bool, ok);
        QCOMPARE(NormalizaCaixas(&primeiro, &ultimo), ok);
        QTEST(primeiro, "p");
        QTEST(ultimo, "u");
    }

    void filtroProduto_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("zero") << "0" << "000000";
        QTest::newRow("numero") << "123" << "000123";
        QTest::newRow("longo") << "1234567" << "1234567";
        QTest::newRow("letras") << "ABC" << "";
        QTest::newRow("vazio") << "" << "";
    }
    void filtroProduto()
    {
        QFETCH(QString, digitado);
        QTEST(NormalizaFiltroProduto(digitado), "filtro");
    }

    void chave()
    {
        QCOMPARE(ChaveAgrupamento("000001", 10), QString("00000100000010,00"));
        QCOMPARE(ChaveAgrupamento("/K01", 12.5), QString("/K0100000012,50"));
        QVERIFY(ChaveAgrupamento("000001", 10) != ChaveAgrupamento("000001", 9.99));
    }

    // Cost, sale and result as printed: each amount rounded to cents, the
    // result the difference of the two.
    void apurado_data()
    {
        QTest::addColumn<double>("quant");
        QTest::addColumn<double>("custo");
        QTest::addColumn<double>("venda");
        QTest::addColumn<qint64>("c");
        QTest::addColumn<qint64>("v");
        QTest::addColumn<qint64>("a");
        QTest::newRow("3 x 10,00 a 6,00") << 3.0 << 6.0 << 30.0 << qint64(1800) << qint64(3000) << qint64(1200);
        QTest::newRow("kit") << 1.0 << 7.0 << 12.0 << qint64(700) << qint64(1200) << qint64(500);
        // 0,333 x 1,005 = 0,334665 -> 0,33; 0,335 -> 0,34 (half away from zero).
        QTest::newRow("arredonda") << 1.0 << 0.334665 << 0.335 << qint64(33) << qint64(34) << qint64(1);
    }
    void apurado()
    {
        QFETCH(double, quant);
        QFETCH(double, custo);
        QFETCH(double, venda);
        LinhaApuracao l;
        l.quant = quant;
        l.custo = custo;
        l.venda = venda;
        QTEST(l.CustoTotal().valor(), "c");
        QTEST(l.Venda().valor(), "v");
        QTEST(l.Apurado().valor(), "a");
    }

    void codigoDoKit()
    {
        QCOMPARE(CodigoDoKit("/K01"), std::optional<QString>("K01"));
        QCOMPARE(CodigoDoKit(" /K01 "), std::optional<QString>("K01"));
        QCOMPARE(CodigoDoKit("000001"), std::nullopt);
        QCOMPARE(CodigoDoKit("DEV#000001"), std::nullopt);
    }
};

MARVETTA_REGISTER_TEST(TestAnalisesRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_analises_regras.moc"
