// The employee receipt and statement texts, without a database.
#include "finance/funcionarios/Funcionarios.h"
#include "tests/support/TestSupport.h"

// Checks the pure text functions behind the receipt and the statement: word wrapping by a table of
// cases, then both layouts line by line from structures filled in by hand. No form, clock or
// database takes part, so every date and amount printed comes from the test itself.
class TestFuncionariosRegras : public QObject {
    Q_OBJECT
private slots:
    void quebra_data()
    {
        // QtTest runs quebra once per row below; these column names and types must match its
        // QFETCH lines.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("cabe") << "um dois" << 10 << QStringList{"um dois"};
        // 4 + 1 + 5 letters fill the width of 10 exactly and stay together; one letter more, in
        // the next row, moves the second word down.
        QTest::newRow("na borda") << "aaaa bbbbb" << 10 << QStringList{"aaaa bbbbb"};
        QTest::newRow("passa um") << "aaaa bbbbbb" << 10 << QStringList{"aaaa", "bbbbbb"};
        // A word longer than the width starts on a new line and is cut every 5 characters; its
        // remainder "kl" still takes the next word.
        QTest::newRow("palavra longa") << "x abcdefghijkl y" << 5 << QStringList{"x", "abcde", "fghij", "kl y"};
        // Empty text gives no lines at all, not one empty line.
        QTest::newRow("vazio") << "" << 10 << QStringList{};
    }
    void quebra()
    {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QStringList, linhas);
        QCOMPARE(QuebraPalavras(texto, largura), linhas);
    }

    // The receipt of 1234,56, line for line: the amount in words takes two
    // lines, none over 38 characters.
    void recibo()
    {
        ReciboVale r;
        r.empresa = "MERCADINHO BOA VISTA LTDA";
        r.funcionario = "JOAO BATISTA";
        r.emissao = QDateTime(QDate(2025, 3, 15), QTime(9, 5, 7));
        r.valor = 1234.56;
        r.historico = "VALE PARA COMPRAS";
        r.data = QDate(2025, 3, 14);
        // The first line in words has 37 characters; adding " e" would make 39, so it breaks
        // there. Blank lines hold one space, and the amount has no thousands separator.
        const QStringList esperado{
            "CONTROLE DE VALES",
            "======================================",
            "Emp: MERCADINHO BOA VISTA LTDA",
            "Funcionario: JOAO BATISTA",
            "Emissão:15/03/25 09:05:07",
            "--------------------------------------",
            " ",
            "              R E C I B O",
            " ",
            "                  R$- 1234,56",
            " ",
            "Recebi(emos) de ",
            "MERCADINHO BOA VISTA LTDA",
            "a importancia de ",
            "(mil duzentos e trinta e quatro Reais",
            "e cinquenta e seis Centavos)",
            "Referente a: ",
            "VALE PARA COMPRAS",
            " ",
            "Data 14/03/25",
            " ",
            " ",
            "--------------------------------------",
            "JOAO BATISTA",
            " ", " ", " ", " ", " ",
            ".",
        };
        const QStringList texto = TextoRecibo(r);
        QCOMPARE(texto, esperado);
        for (const QString &l : texto)
            QVERIFY(l.size() <= 38);
    }

    // The Part's example: a debit of 100 before the start, a credit of 30
    // after it: the period's movement is a credit of 30.
    void ficha()
    {
        FichaFuncionario f;
        // Printed on its own line but kept out of the total, which is 30 and not 70.
        f.saldoAnterior = 100;
        // The last two values are debit and credit. The 20-character description loses its " AN"
        // in the text.
        f.linhas = {{QDate(2025, 3, 10), "DEVOLUCAO DE VALE AN", 0, 30}};
        const QStringList esperado{
            "FICHA DE CONTA CORRENTE (VALES)",
            "======================================",
            "Emp: MERCADINHO",
            "Funcionario: JOAO",
            "Periodo: 01/03/25 a 15/03/25",
            "--------------------------------------",
            "            Saldo anterior      100,00",
            "10/03/25 DEVOLUCAO DE VALE C     30,00",
            "--------------------------------------",
            "        Saldo credor Total       30,00",
            " ", " ", " ", " ", " ", " ",
            ".",
        };
        QCOMPARE(TextoFicha("MERCADINHO", "JOAO", QDate(2025, 3, 1), QDate(2025, 3, 15), f), esperado);
        // With no rows the closing rule follows the previous balance directly, and a zero total is
        // worded as "devedor".
        FichaFuncionario vazia;
        QCOMPARE(TextoFicha("M", "J", QDate(2025, 3, 1), QDate(2025, 3, 15), vazia).at(7),
                 QString("--------------------------------------"));
        QCOMPARE(TextoFicha("M", "J", QDate(2025, 3, 1), QDate(2025, 3, 15), vazia).at(8),
                 QString("       Saldo devedor Total        0,00"));
    }
};

// QCoreApplication is enough because these tests create no widgets.
MARVETTA_REGISTER_TEST(TestFuncionariosRegras)
MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_funcionarios_regras.moc"
