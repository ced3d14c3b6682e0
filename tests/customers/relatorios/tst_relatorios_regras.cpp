// The customer reports' rules that need no database: typed texts, the
// label rows and the progress bar, the extract's checks and running balance.
#include "customers/relatorios/RelatoriosClientes.h"
#include "tests/support/TestSupport.h"

#include <QTest>

// Feeds typed texts, counts and amounts to the report functions and compares their results, with
// no database connection opened. Qt Test pairs a slot ending in _data with the slot of the same
// name: the first fills a table, the second runs once per row and fetches the columns by name, so
// names and types must agree in both. The slots share no state and can run alone.
class TestRelatoriosClientesRegras : public QObject {
    Q_OBJECT
private slots:
    // Text that is not a whole number falls back to month 1 instead of failing, while blanks
    // around a number are ignored: " 3 " gives 3.
    void mes_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("mes");
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("blanks") << " 3 " << 3;
        QTest::newRow("letters") << "DEZ" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("fraction") << "1,5" << 1;
    }
    void mes()
    {
        QFETCH(QString, digitado);
        QFETCH(int, mes);
        QCOMPARE(MesDigitado(digitado), mes);
    }

    // Rows of three, the last with what is left.
    void linhas_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("porLinha");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("three") << 3 << QList<int>{3};
        QTest::newRow("seven") << 7 << QList<int>{3, 3, 1};
        QTest::newRow("eight") << 8 << QList<int>{3, 3, 2};
    }
    void linhas()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, porLinha);
        QVector<Etiqueta> et;
        for (int i = 0; i < n; ++i) {
            Etiqueta e;
            e.nome = QString::number(i);
            et << e;
        }
        const QVector<QVector<Etiqueta>> l = LinhasDeEtiquetas(et);
        QList<int> vistos;
        // Runs on across the rows: seven labels must come as 0 to 2, 3 to 5, then 6, so a lost,
        // repeated or swapped label fails too.
        int seguinte = 0;
        for (const auto &linha : l) {
            vistos << int(linha.size());
            for (const Etiqueta &e : linha)
                QCOMPARE(e.nome, QString::number(seguinte++));
        }
        QCOMPARE(vistos, porLinha);
    }

    // Record × 100 ÷ (count − 1), without dividing by zero and in range.
    void progresso_data()
    {
        QTest::addColumn<int>("registro");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("posicao");
        // One customer makes the divisor 0 and none makes it -1; both must show a full bar.
        QTest::newRow("one customer") << 0 << 1 << 100;
        QTest::newRow("none") << 0 << 0 << 100;
        QTest::newRow("first of 5") << 0 << 5 << 0;
        // Records count from 0: 2 × 100 ÷ 4 = 50.
        QTest::newRow("middle of 5") << 2 << 5 << 50;
        QTest::newRow("last of 5") << 4 << 5 << 100;
        // 9 × 100 ÷ 4 would be 225, so the result is held at 100.
        QTest::newRow("past the end") << 9 << 5 << 100;
        QTest::newRow("large") << 49999 << 50000 << 100;
    }
    void progresso()
    {
        QFETCH(int, registro);
        QFETCH(int, total);
        QFETCH(int, posicao);
        QCOMPARE(PosicaoProgresso(registro, total), posicao);
    }

    // An empty choice means no filter, and a value that is only partly a number counts as 0: "3A"
    // is not read as 3.
    void filtro()
    {
        QCOMPARE(FiltroDaEscolha("00 - Todos os Clientes"), FiltroEtiqueta::Todos);
        QCOMPARE(FiltroDaEscolha("01 - Filtrar por aniversario"), FiltroEtiqueta::Aniversario);
        QCOMPARE(FiltroDaEscolha("02 - Filtrar por cliente (Cod)"), FiltroEtiqueta::Codigo);
        QCOMPARE(FiltroDaEscolha(""), FiltroEtiqueta::Todos);
        QCOMPARE(ValorFiltroEtiqueta("37"), 37);
        QCOMPARE(ValorFiltroEtiqueta("3A"), 0);
    }

    void extrato_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("all good") << "5" << "01/03/24" << "31/03/24" << true;
        QTest::newRow("2001 window") << "5" << "01/01/01" << "29/02/24" << true;
        QTest::newRow("no code") << "" << "01/03/24" << "31/03/24" << false;
        QTest::newRow("letters") << "A5" << "01/03/24" << "31/03/24" << false;
        QTest::newRow("30 February") << "5" << "30/02/24" << "31/03/24" << false;
        // 2023 is not a leap year, so the end date alone makes this row fail.
        QTest::newRow("29 February 2023") << "5" << "01/02/23" << "29/02/23" << false;
        QTest::newRow("empty mask") << "5" << "  /  /  " << "31/03/24" << false;
    }
    void extrato()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(bool, aceito);
        int c = 0;
        QDate a, b;
        QCOMPARE(ConfereExtrato(codigo, de, ate, &c, &a, &b), aceito);
        // The two-digit year 01 has to land in 2001, not 1901.
        if (aceito && de == "01/01/01")
            QCOMPARE(a, QDate(2001, 1, 1));
    }

    void movimento()
    {
        // Code, blank and history together are cut at 35 characters.
        QCOMPARE(HistoricoExtrato("D13", "ULTIMO DIA DO PERIODO COM HISTORICO LONGO"),
                 QString("D13 ULTIMO DIA DO PERIODO COM HISTO"));
        // Without a code no separating blank is left in front.
        QCOMPARE(HistoricoExtrato("", " PAGO "), QString("PAGO"));
        QCOMPARE(SaldoAposMovimento(70, "D", 20), 50.0);
        QCOMPARE(SaldoAposMovimento(50, "C", 50), 100.0);
        // Anything but "D" adds.
        QCOMPARE(SaldoAposMovimento(0.1, "", 0.2), 0.3);
        QCOMPARE(DiaMesNascimento(QDate(1990, 12, 25)), QString("25/12"));
        QCOMPARE(DiaMesNascimento(QDate()), QString());
    }
};

// The class is declared in a .cpp, so its moc output must be included at the end of the file.
MARVETTA_REGISTER_TEST(TestRelatoriosClientesRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_relatorios_regras.moc"
