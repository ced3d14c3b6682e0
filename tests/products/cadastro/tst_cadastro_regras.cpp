// The product record's pieces that need no database and no screen.
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Produto.h"
#include "products/cadastro/CadastroProduto.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

// Checks three pure pieces of the product record: normalizing a code, writing a margin as text,
// and splitting or joining the key that holds three titles. Qt Test runs each `_data` slot first,
// then calls the slot of the same name once per row, where QFETCH reads the columns by name, so
// names and types must agree in both. Rows share no state. The title tests cover both directions
// of one layout: three slots of 13 characters, 39 in all.
class TestCadastroRegras : public QObject {
    Q_OBJECT

private slots:
    // Text that reads as a 32-bit integer is expected back as that number, zero-padded to at least
    // six digits; other text is only trimmed.
    void normaliza_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("two digits") << "15" << "000015";
        QTest::newRow("three digits") << "123" << "000123";
        QTest::newRow("leading zeros") << "0000123" << "000123";
        QTest::newRow("blanks") << "  45 " << "000045";
        QTest::newRow("six digits kept") << "000123" << "000123";
        QTest::newRow("seven digits kept") << "1234567" << "1234567";
        QTest::newRow("largest 32-bit") << "2147483647" << "2147483647";
        // Wrapped to 32 bits this would turn into -2147483648, so the row catches an overflowing
        // conversion.
        QTest::newRow("one past it: kept as typed") << "2147483648" << "2147483648";
        QTest::newRow("smallest 32-bit") << "-2147483648" << "-2147483648";
        QTest::newRow("one below it") << "-2147483649" << "-2147483649";
        QTest::newRow("13-digit barcode") << "7891000000123" << "7891000000123";
        QTest::newRow("decimals are no code number") << "12,5" << "12,5";
        QTest::newRow("letters and digits: only trimmed") << " abc12 " << "abc12";
        QTest::newRow("zero") << "0" << "000000";
    }
    void normaliza()
    {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QCOMPARE(NormalizaCodigo(texto), codigo);
    }

    void margem_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("custo");
        QTest::addColumn<QString>("texto");
        // The margin is taken over the cost: (15 - 10) / 10 = 50%.
        QTest::newRow("15 over 10") << 15.0 << 10.0 << "50,00%";
        QTest::newRow("below cost") << 9.0 << 10.0 << "-10,00%";
        QTest::newRow("thirds") << 10.0 << 3.0 << "233,33%";
        QTest::newRow("no cost") << 15.0 << 0.0 << "";
        // The formula alone would give -100%; a missing price must give empty text instead.
        QTest::newRow("no price") << 0.0 << 10.0 << "";
        QTest::newRow("negative cost") << 15.0 << -1.0 << "";
    }
    void margem()
    {
        QFETCH(double, valor);
        QFETCH(double, custo);
        QFETCH(QString, texto);
        QCOMPARE(TextoMargem(valor, custo), texto);
    }

    // Reading the three 13-character slots and writing them back.
    void titulos_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QStringList>("fatias");
        QTest::addColumn<QStringList>("comPadrao");
        const QString padrao = "Varejo       Atacado      Promocao     ";
        QTest::newRow("defaults") << padrao << QStringList{"Varejo       ", "Atacado      ", "Promocao     "}
                                  << QStringList{"Varejo       ", "Atacado      ", "Promocao     "};
        // The raw slice keeps its 13 blanks, while the default that replaces them comes without
        // padding; titles that are present keep theirs.
        QTest::newRow("blank second slot")
            << "BALCAO       " + QString(13, ' ') + "CARTAO       " << QStringList{"BALCAO       ", QString(13, ' '), "CARTAO       "}
            << QStringList{"BALCAO       ", "Atacado", "CARTAO       "};
        // A key that ends early still yields three entries: what there is of the first slot, then
        // empty texts.
        QTest::newRow("short column") << "VAREJO" << QStringList{"VAREJO", "", ""}
                                      << QStringList{"VAREJO", "Atacado", "Promocao"};
        QTest::newRow("empty column") << "" << QStringList{"", "", ""} << QStringList{"Varejo", "Atacado", "Promocao"};
        QTest::newRow("past position 39 ignored")
            << padrao + "LIXO" << QStringList{"Varejo       ", "Atacado      ", "Promocao     "}
            << QStringList{"Varejo       ", "Atacado      ", "Promocao     "};
    }
    void titulos()
    {
        QFETCH(QString, chave);
        QFETCH(QStringList, fatias);
        QFETCH(QStringList, comPadrao);
        QCOMPARE(TitulosTabelas(chave), fatias);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(TituloTabelaOuPadrao(chave, i), comPadrao.at(i));
    }

    void chaveDosTitulos_data()
    {
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("chave");
        QTest::newRow("padded") << QStringList{"VAREJO", "ATACADO", "PROMOCAO"} << "VAREJO       ATACADO      PROMOCAO     ";
        // 18 characters cut to 13 leave "TABELA DO ATA"; the expected text is split by slot and
        // joined by the compiler.
        QTest::newRow("cut to 13") << QStringList{"TABELA DO ATACADAO", "B", "C"}
                                   << "TABELA DO ATA" "B            " "C            ";
        // An empty title still fills its 13 positions, otherwise "C" would slide into the second
        // slot.
        QTest::newRow("blank slot") << QStringList{"A", "", "C"} << "A            " + QString(13, ' ') + "C            ";
        // The apostrophe is neither doubled nor dropped: 6 characters plus 7 blanks.
        QTest::newRow("quote kept") << QStringList{"D'AGUA", "B", "C"} << "D'AGUA       B            C            ";
    }
    void chaveDosTitulos()
    {
        QFETCH(QStringList, titulos);
        QFETCH(QString, chave);
        QCOMPARE(ChaveDosTitulos(titulos), chave);
        QCOMPARE(ChaveDosTitulos(titulos).size(), 39);
    }
};

MARVETTA_REGISTER_TEST(TestCadastroRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_cadastro_regras.moc"
