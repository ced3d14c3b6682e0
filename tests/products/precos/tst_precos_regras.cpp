// What the typed percentages and reference values mean, without a database.
#include "products/precos/AtualizaPrecos.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

class TestPrecosRegras : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(qRound64(*f * 1e9), qRound64(fator * 1e9));
    }

    // Exactly "0" leaves the column; any other number sets it (kept with
    // three decimals); what is not a number is shown as "0".
    void valorReferencia_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<double>("valor"); // -1: leaves the column
        QTest::newRow("zero leaves it") << "0" << "0" << -1.0;
        QTest::newRow("zero with decimals sets zero") << "0,00" << "0,00" << 0.0;
        QTest::newRow("a price") << "12,5" << "12,5" << 12.5;
        QTest::newRow("three decimals") << "1,23456" << "1,23456" << 1.235;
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
