// The group choice and the stored name, without a database.
#include "products/grupos/Grupos.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

// Runs two pure functions over tables of text, so no screen or connection is opened. Qt Test calls
// each slot once per row of the matching _data slot, and QFETCH finds columns by name and type, so
// both must change together.
class TestGruposRegras : public QObject {
    Q_OBJECT

private slots:
    void escolha_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("grupo"); // -1: names no group
        QTest::newRow("every group") << "0000 - Todos" << 0;
        QTest::newRow("four digits") << "0012 - BEBIDAS" << 12;
        // The code has no fixed width: taking just four characters would give 1234, another group.
        QTest::newRow("five digits read whole") << "12345 - FERRAGENS" << 12345;
        // Only what precedes the first dash is the code; later dashes belong to the name.
        QTest::newRow("name with a dash") << "0007 - AGUA - GAS" << 7;
        QTest::newRow("typed code") << "12" << 12;
        QTest::newRow("typed with blanks") << " 12 " << 12;
        QTest::newRow("letters") << "ABCD" << -1;
        QTest::newRow("nothing") << "" << -1;
        QTest::newRow("letters before the dash") << "AB12 - X" << -1;
    }
    void escolha()
    {
        QFETCH(QString, item);
        QFETCH(int, grupo);
        const std::optional<int> lido = GrupoDaEscolha(item);
        QCOMPARE(lido.value_or(-1), grupo);
    }

    void nome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("short") << "BEBIDAS" << "BEBIDAS";
        // Whole, never cut: Confirma refuses one its column cannot hold.
        QTest::newRow("trimmed, never cut") << " MATERIAL DE CONSTRUCAO  " << "MATERIAL DE CONSTRUCAO";
        // The longest name the column holds, so it must come back unchanged.
        QTest::newRow("exactly 20") << "12345678901234567890" << "12345678901234567890";
        QTest::newRow("apostrophe kept") << "D'AGUA" << "D'AGUA";
    }
    void nome()
    {
        QFETCH(QString, nome);
        QFETCH(QString, gravado);
        QCOMPARE(NomeGrupoParaGravar(nome), gravado);
    }
};

MARVETTA_REGISTER_TEST(TestGruposRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_grupos_regras.moc"
