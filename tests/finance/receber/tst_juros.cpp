// The interest figures of the receivable screens, worked by hand: the title
// file's daily rate over whole days, the settlement of several titles'
// monthly rate pro rata to the moment.
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/receber/TitulosReceber.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QtTest>

// Feeds amounts, rates and due dates to two interest calculations and compares the results with
// tabled values. Each slot ending in _data fills the table that Qt Test hands, row by row, to the
// slot of the same name without the suffix. Rates travel as text through TaxaDoTexto, so its
// reading of the text is checked along with the arithmetic. The current date or moment is an
// argument, which keeps the results independent of the day of the run.
class TestJuros : public QObject {
    Q_OBJECT
private slots:
    void diarios_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("taxaTotal");
        QTest::addColumn<QString>("juros");
        const QDate hoje(2026, 12, 13);
        QTest::newRow("dez dias") << 100.0 << "0,33" << hoje.addDays(-10) << "  10 D/Venc." << "Tx total    3,30%"
                                  << "        3,30";
        // The rate text needs a decimal comma: "0.33" ends as a rate of zero. The 10 days are
        // still shown, since they don't depend on the rate.
        QTest::newRow("ponto não é vírgula") << 100.0 << "0.33" << hoje.addDays(-10) << "  10 D/Venc."
                                             << "Tx total    0,00%" << "        0,00";
        QTest::newRow("vence hoje") << 100.0 << "0,33" << hoje << "   0 D/Venc." << "Tx total    0,00%"
                                    << "        0,00";
        // A due date still ahead counts as 0 days late, not -1, so no negative interest comes out.
        QTest::newRow("vence amanha") << 100.0 << "0,33" << hoje.addDays(1) << "   0 D/Venc." << "Tx total    0,00%"
                                      << "        0,00";
        QTest::newRow("sem vencimento") << 100.0 << "0,33" << QDate() << "   0 D/Venc." << "Tx total    0,00%"
                                        << "        0,00";
        QTest::newRow("taxa que nao e numero") << 100.0 << "abc" << hoje.addDays(-10) << "  10 D/Venc."
                                               << "Tx total    0,00%" << "        0,00";
        // 100 days at 1 % make 100 %, so the interest equals the 2.000,00 itself. The row also
        // pins the thousands point and the padding, which shrinks as the figure grows.
        QTest::newRow("milhar") << 2000.0 << "1" << hoje.addDays(-100) << " 100 D/Venc." << "Tx total  100,00%"
                                << "    2.000,00";
    }
    void diarios()
    {
        QFETCH(double, valor);
        QFETCH(QString, taxa);
        QFETCH(QDate, vencimento);
        const JurosDiarios j = CalculaJurosDiarios(valor, vencimento, QDate(2026, 12, 13), TaxaDoTexto(taxa));
        QTEST(j.textoDias, "dias");
        QTEST(j.textoTaxa, "taxaTotal");
        QTEST(j.textoJuros, "juros");
    }

    void mensais_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<QString>("juros"); // "0.00" of the figure; "-" when it adds nothing
        const QDate hoje(2026, 12, 13);
        const QDateTime meiaNoite(hoje, QTime(0, 0)), meioDia(hoje, QTime(12, 0));
        QTest::newRow("30 dias") << "3" << hoje.addDays(-30) << meiaNoite << "3,00";
        // A month counts as 30 days and the hours count as well: 100 x 3 % x 15,5 / 30 = 1,55.
        QTest::newRow("15 dias e 12 horas") << "3" << hoje.addDays(-15) << meioDia << "1,55";
        QTest::newRow("vence hoje, ao meio-dia") << "3" << hoje << meioDia << "0,05";
        QTest::newRow("vence amanha") << "3" << hoje.addDays(1) << meioDia << "-";
        QTest::newRow("taxa zero") << "0" << hoje.addDays(-30) << meioDia << "-";
        QTest::newRow("sem vencimento") << "3" << QDate() << meioDia << "-";
    }
    void mensais()
    {
        QFETCH(QString, taxa);
        QFETCH(QDate, vencimento);
        QFETCH(QDateTime, agora);
        QFETCH(QString, juros);
        const double j = CalculaJurosMensais(100.0, vencimento, agora, TaxaDoTexto(taxa));
        // Zero and negative both pass here, because a title not yet due may yield either.
        if (juros == QLatin1String("-"))
            QVERIFY2(j <= 0.0, qPrintable(QString::number(j)));
        else
            QCOMPARE(FormataValor(QStringLiteral("0.00"), 0, j), juros);
    }
};

MARVETTA_REGISTER_TEST(TestJuros)
MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_juros.moc"
