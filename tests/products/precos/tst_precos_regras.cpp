// What the typed percentages and reference values mean, without a database.
#include "products/precos/AtualizaPrecos.h"
#include "platform/regional/Regional.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

// Checks how text typed into percentage and reference-value fields is read: as a multiplier, as an
// accepted or refused percentage with its message, and as an amount that sets a column or leaves
// it alone. Each test slot runs once per row of the table filled by the slot of the same name
// ending in _data, so a new case is just a new row. The rows share no state and may run in any
// order.
class TestPrecosRegras : public QObject {
    Q_OBJECT

private slots:
    // The factor is 1 + percentage / 100, so "-5" gives 0.95. "-100" gives 0, the lowest factor
    // here, which leaves negative numbers free to mark refused text; a row below -100 could not be
    // told from a refusal.
    void percentual_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("fator"); // -1: not a number
        QTest::newRow("ten") << "10" << 1.1;
        QTest::newRow("negative") << "-5" << 0.95;
        QTest::newRow("zero leaves the value") << "0" << 1.0;
        QTest::newRow("decimal comma") << "2,5" << 1.025;
        QTest::newRow("blanks around") << " 12,5 " << 1.125;
        QTest::newRow("minus a hundred") << "-100" << 0.0;
        QTest::newRow("letters") << "1O" << -1.0;
        QTest::newRow("point is no decimal") << "2.5" << -1.0;
        QTest::newRow("percent sign") << "10%" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }
    void percentual()
    {
        QFETCH(QString, texto);
        QFETCH(double, fator);
        const std::optional<double> f = FatorDoPercentual(texto);
        if (fator < 0) {
            QVERIFY(!f);
            return;
        }
        QVERIFY(f);
        // Scaling to nine decimals and rounding to integers keeps a difference in the last binary
        // digits, as between a computed 1.025 and the literal, from failing the row.
        QCOMPARE(qRound64(*f * 1e9), qRound64(fator * 1e9));
    }

    // What a group update takes: above -100 % up to +100 %, the bounds
    // themselves on either side; anything else names the field.
    void percentualAceito_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro"); // empty: taken
        const QString fora = "Percentual da Tabela A: valor fora do permitido (acima de -100 até 100)";
        const QString numero = "Percentual da Tabela A: valor deve ser numerico";
        QTest::newRow("100: a price doubled") << "100" << "";
        QTest::newRow("just above 100") << "100,001" << fora;
        QTest::newRow("-99,99") << "-99,99" << "";
        // The range belongs to this check alone: FatorDoPercentual still reads "-100" as the
        // factor 0.
        QTest::newRow("-100: every price 0") << "-100" << fora;
        QTest::newRow("-100,5") << "-100,5" << fora;
        QTest::newRow("1000") << "1000" << fora;
        QTest::newRow("blanks around") << " 12,5 " << "";
        QTest::newRow("a lone minus") << "-" << numero;
        QTest::newRow("empty") << "" << numero;
        QTest::newRow("letters") << "1O" << numero;
    }
    void percentualAceito()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        // No accepted row has the value -1, so an accepted text that left p unwritten fails the
        // last comparison.
        double p = -1;
        QString e;
        QCOMPARE(ConferePercentual("Percentual da Tabela A", texto, &p, &e), erro.isEmpty());
        QCOMPARE(e, erro);
        if (erro.isEmpty())
            QCOMPARE(p, regional::toDouble(texto.trimmed()));
    }

    // Exactly "0" leaves the column; any other amount sets it (to the third
    // place a cost keeps, never rounded to it); what is not one is shown as
    // "0".
    void valorReferencia_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<double>("valor"); // -1: leaves the column
        QTest::newRow("zero leaves it") << "0" << "0" << -1.0;
        // "0" and "0,00" are equal as numbers, so the choice between leaving and setting hangs on
        // the text.
        QTest::newRow("zero with decimals sets zero") << "0,00" << "0,00" << 0.0;
        QTest::newRow("a price") << "12,5" << "12,5" << 12.5;
        QTest::newRow("three decimals") << "1,235" << "1,235" << 1.235;
        QTest::newRow("past the third place") << "1,23456" << "0" << -1.0;
        QTest::newRow("letters") << "abc" << "0" << -1.0;
        QTest::newRow("currency sign") << "R$ 5,00" << "0" << -1.0;
        QTest::newRow("empty") << "" << "0" << -1.0;
    }
    void valorReferencia()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        QFETCH(double, valor);
        const QString t = TextoValorReferencia(texto);
        QCOMPARE(t, mostrado);
        // Reads the normalised text, not the typed one: "abc" has become "0" by now and so gives
        // no value.
        const std::optional<double> v = ValorDaReferencia(t);
        if (valor < 0)
            QVERIFY(!v);
        else
            QCOMPARE(qRound64(v.value_or(-1) * 1000), qRound64(valor * 1000));
    }
};

MARVETTA_REGISTER_TEST(TestPrecosRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_precos_regras.moc"
