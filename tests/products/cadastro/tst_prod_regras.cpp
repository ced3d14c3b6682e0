// The registry's pieces that need no database and no screen: the picture's
// size and file, the quick search narrowed as the text grows, the list's
// rows kept in order.
#include "products/cadastro/CadastroProduto.h"
#include "products/cadastro/ImagemProduto.h"
#include "products/cadastro/ListaProdutos.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtTest>

// Checks the registry's plain rules by direct calls, so no database is opened and no window is
// shown. Qt Test pairs a slot with the one of the same name plus "_data": the rows fill typed
// columns and QFETCH reads them back by column name, so a renamed column must change in both
// places. arquivoImagem and listaEmOrdem have no rows and run once. The list is compared as text
// through lista, so a wrong order shows up as readable rows.
class TestProdRegras : public QObject {
    Q_OBJECT

    static QString lista(const ListaProdutos &l)
    {
        QStringList t;
        for (int i = 0; i < l.Quantidade(); ++i)
            t << l.At(i).codigo + "=" + l.At(i).nome;
        return t.join(';');
    }

private slots:
    void tamanhoImagem_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("gravada");
        // 1000 / 177 is about 5.6, which rounds to 6, and 800 / 6 gives the 133 expected.
        QTest::newRow("1000 x 800: f 6, h 133") << QSize(1000, 800) << QSize(177, 133);
        // Divided by 2 the picture is still 500 high, more than 221, so the height decides: 1000 /
        // 221 is about 4.5, taken as 5, and 400 / 5 gives 80.
        QTest::newRow("400 x 1000: f 2, h 500, g 5") << QSize(400, 1000) << QSize(80, 221);
        QTest::newRow("177 x 221 stays") << QSize(177, 221) << QSize(177, 221);
        // 88 / 177 is just under a half and rounds to 0, which cannot divide anything; a picture
        // this narrow that fits in height keeps its size.
        QTest::newRow("under 89 wide, short: kept") << QSize(88, 221) << QSize(88, 221);
        QTest::newRow("under 89 wide, tall: by the height") << QSize(88, 663) << QSize(29, 221);
        QTest::newRow("89 wide: f 1") << QSize(89, 100) << QSize(177, 100);
        // 354 / 177 is exactly 2 and 441 / 2 is 220.5. A half goes to the even neighbour, 220,
        // where the usual rounding up would give 221.
        QTest::newRow("half rounded to even") << QSize(354, 441) << QSize(177, 220);
        // 5000 / 221 rounds to 23 and 1 / 23 rounds to 0; the width is held at 1 because a size
        // with a 0 side is an empty picture.
        QTest::newRow("very thin and tall: never 0 wide") << QSize(1, 5000) << QSize(1, 221);
    }
    void tamanhoImagem()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, gravada);
        QCOMPARE(TamanhoImagemProduto(original), gravada);
    }

    void arquivoImagem()
    {
        QCOMPARE(QFileInfo(ArquivoImagemProduto(" 000015 ")).fileName(), QString("000015.jpg"));
        // Both kinds of slash must become "_", or the code would be split into folders and
        // fileName() would return just its last part.
        QCOMPARE(QFileInfo(ArquivoImagemProduto("AB/C\\1")).fileName(), QString("ab_c_1.jpg")); // the data root is lower case
        QCOMPARE(QFileInfo(ArquivoImagemProduto("X")).absolutePath(), PastaImagensProdutos());
    }

    // A text typed on is looked for in the list read for the text before
    // it only when that list held every match.
    void refinaBusca_data()
    {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<int>("linhas"); // rows the earlier list held
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("achados"); // empty: read again; "-": none
        QTest::newRow("typed on") << "arr" << 3 << "arroz b" << "000002";
        QTest::newRow("typed on, none left") << "arr" << 3 << "arrozz" << "-";
        // The new text has to contain the earlier one, not begin with it: whatever holds "rroz"
        // also holds "roz", so the earlier rows are enough.
        QTest::newRow("held in the middle") << "roz" << 3 << "rroz" << "000001;000002;000003";
        QTest::newRow("text shortened") << "arroz" << 3 << "arr" << "";
        QTest::newRow("another text") << "arr" << 3 << "fei" << "";
        QTest::newRow("a full earlier list") << "arr" << 78 << "arroz" << "";
        // "%" and "_" are letters like any other.
        QTest::newRow("percent") << "arr" << 3 << "arr%z" << "-";
        // Read as a wildcard, "a_ro" would match the "ARRO" of all three names; read as a letter
        // it matches none.
        QTest::newRow("underscore") << "a_r" << 3 << "a_ro" << "-";
        QTest::newRow("from an empty text") << "" << 3 << "t" << "000003";
    }
    void refinaBusca()
    {
        QFETCH(QString, anterior);
        QFETCH(int, linhas);
        QFETCH(QString, texto);
        QFETCH(QString, achados);
        QVector<CadastroProduto::Achado> antes{
            {"000001", "ARROZ A", "ARROZ A"}, {"000002", "ARROZ B", "ARROZ B"}, {"000003", "ARROZ T", "ARROZ T"}};
        // The rows added also hold "ARROZ", so at 78 rows the refusal comes from the length of the
        // list and not from a lack of matches.
        while (antes.size() < linhas)
            antes.append({"9", "ARROZ", "ARROZ"});
        QVector<CadastroProduto::Achado> saida;
        const bool refinou = CadastroProduto::RefinaBusca(anterior, antes, texto, &saida);
        QCOMPARE(refinou, !achados.isEmpty());
        if (!refinou)
            return;
        QStringList codigos;
        for (const auto &a : saida)
            codigos << a.codigo;
        // "-" stands for a narrowed search that found nothing, which keeps it apart from the empty
        // text that means no narrowing was possible.
        QCOMPARE(codigos.isEmpty() ? QString("-") : codigos.join(';'), achados);
    }

    // The rows the screen changes keep the list's order.
    // What a number field of the registry takes: blank or a figure of its
    // kind from 0 to its largest; anything else named by the field's caption.
    void numeroProduto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // empty: taken
        QTest::addColumn<int>("tipo");         // quantia::Tipo (0: money)
        const QString nn = "Varejo: '%1' não é um valor de ponto flutuante válido";
        QTest::newRow("blank") << "  " << "" << 0;
        QTest::newRow("zero") << "0" << "" << 0;
        QTest::newRow("a price") << "27,90" << "" << 0;
        QTest::newRow("the largest") << "9999999,99" << "" << 0;
        QTest::newRow("thousands point") << "1.000,50" << "" << 0;
        QTest::newRow("one past it") << "10000000" << "Varejo: '10000000' passa do maior valor aceito (9.999.999,99)" << 0;
        QTest::newRow("a quantity past its largest") << "1000000"
                                                     << "Varejo: '1000000' passa do maior valor aceito (999.999)"
                                                     << int(quantia::Tipo::Quantidade);
        QTest::newRow("a percentage past its largest") << "1000"
                                                       << "Varejo: '1000' passa do maior valor aceito (999,99)"
                                                       << int(quantia::Tipo::Percentual);
        QTest::newRow("a price's third decimal") << "27,905" << "Varejo: '27,905' passa das casas decimais aceitas (2)" << 0;
        QTest::newRow("negative") << "-0,01" << "Varejo: '-0,01' não pode ser negativo" << 0;
        QTest::newRow("lone minus") << "-" << nn.arg("-") << 0;
        QTest::newRow("two commas") << "1,000,50" << nn.arg("1,000,50") << 0;
        QTest::newRow("a letter O") << "45,0O" << nn.arg("45,0O") << 0;
        // The message quotes the first 20 characters and "...", so a huge paste cannot produce a
        // huge message.
        QTest::newRow("40,000 digits") << QString(40000, '9') << nn.arg(QString(20, '9') + "...") << 0;
    }
    void numeroProduto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QString erro;
        QFETCH(int, tipo);
        // The result and the message must agree: true leaves erro empty, false fills it.
        QCOMPARE(ConfereNumeroProduto("Varejo", texto, &erro, quantia::Tipo(tipo)), mensagem.isEmpty());
        QCOMPARE(erro, mensagem);
    }

    void listaEmOrdem()
    {
        ListaProdutos porCodigo;
        // An empty first argument adds a row, and a code there replaces the row that has it. The
        // rows go in out of order on purpose, so the order seen below is the list's own work.
        porCodigo.Atualiza(QString(), {"000002", "FEIJAO", "KG", 4, 7});
        porCodigo.Atualiza(QString(), {"000001", "ARROZ", "KG", 3, 5});
        porCodigo.Atualiza(QString(), {"ABC", "SAL", "UN", 1, 2});
        QCOMPARE(lista(porCodigo), QString("000001=ARROZ;000002=FEIJAO;ABC=SAL"));
        QCOMPARE(porCodigo.Posicao("000002"), 1);
        porCodigo.Atualiza("000002", {"000002", "FEIJAO PRETO", "KG", 4, 8});
        QCOMPARE(lista(porCodigo), QString("000001=ARROZ;000002=FEIJAO PRETO;ABC=SAL"));
        porCodigo.Remove("000001");
        QCOMPARE(lista(porCodigo), QString("000002=FEIJAO PRETO;ABC=SAL"));
        QCOMPARE(porCodigo.Posicao("000001"), -1);
        QCOMPARE(porCodigo.Posicao("ABC"), 1);
        // With "000001" gone, row 0 is the changed product. Column 4 shows the fifth value of its
        // row, 8, as money with a decimal comma.
        QCOMPARE(porCodigo.data(porCodigo.index(0, 4)).toString(), QString("8,00"));
    }
};

MARVETTA_REGISTER_TEST(TestProdRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_prod_regras.moc"
