#include "platform/words/Extenso.h"

#include <QtTest>

// Amounts in words: the joins between groups, "cem" against "cento", "mil"
// without "um", "de" after whole millions, singular and plural of the
// currency, cents alone, rounding to the cent.
class TestWords : public QObject {
    Q_OBJECT
private slots:
    void numero_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("0") << qint64(0) << "zero";
        QTest::newRow("1") << qint64(1) << "um";
        QTest::newRow("14") << qint64(14) << "quatorze";
        QTest::newRow("21") << qint64(21) << "vinte e um";
        QTest::newRow("100") << qint64(100) << "cem";
        QTest::newRow("101") << qint64(101) << "cento e um";
        QTest::newRow("110") << qint64(110) << "cento e dez";
        QTest::newRow("999") << qint64(999) << "novecentos e noventa e nove";
        QTest::newRow("1000") << qint64(1000) << "mil";
        QTest::newRow("1001") << qint64(1001) << "mil e um";
        QTest::newRow("1100") << qint64(1100) << "mil e cem";
        QTest::newRow("1234") << qint64(1234) << "mil duzentos e trinta e quatro";
        QTest::newRow("2540") << qint64(2540) << "dois mil quinhentos e quarenta";
        QTest::newRow("2500") << qint64(2500) << "dois mil e quinhentos";
        QTest::newRow("100000") << qint64(100000) << "cem mil";
        QTest::newRow("101000") << qint64(101000) << "cento e um mil";
        QTest::newRow("1000000") << qint64(1000000) << "um milhão";
        QTest::newRow("1200000") << qint64(1200000) << "um milhão e duzentos mil";
        QTest::newRow("1234567") << qint64(1234567)
                                 << "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete";
        QTest::newRow("2000001") << qint64(2000001) << "dois milhões e um";
        QTest::newRow("1000000000") << qint64(1000000000) << "um bilhão";
        QTest::newRow("3000000000000") << qint64(3000000000000) << "três trilhões";
        QTest::newRow("largest") << qint64(999999999999999)
                                 << "novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões "
                                    "novecentos e noventa e nove milhões novecentos e noventa e nove mil "
                                    "novecentos e noventa e nove";
        QTest::newRow("beyond") << qint64(1000000000000000) << "";
        QTest::newRow("negative") << qint64(-1) << "";
    }
    void numero()
    {
        QFETCH(qint64, n);
        QFETCH(QString, esperado);
        QCOMPARE(words::NumeroPorExtenso(n), esperado);
    }

    void valor_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("zero") << 0.0 << "zero Reais";
        QTest::newRow("one cent") << 0.01 << "um Centavo";
        QTest::newRow("cents alone") << 0.5 << "cinquenta Centavos";
        QTest::newRow("one real") << 1.0 << "um Real";
        QTest::newRow("real and a cent") << 1.01 << "um Real e um Centavo";
        QTest::newRow("21,50") << 21.50 << "vinte e um Reais e cinquenta Centavos";
        QTest::newRow("100") << 100.0 << "cem Reais";
        QTest::newRow("1.000") << 1000.0 << "mil Reais";
        QTest::newRow("1.234,56") << 1234.56 << "mil duzentos e trinta e quatro Reais e cinquenta e seis Centavos";
        QTest::newRow("a million") << 1000000.0 << "um milhão de Reais";
        QTest::newRow("two million and cents") << 2000000.10 << "dois milhões de Reais e dez Centavos";
        QTest::newRow("a million and one") << 1000001.0 << "um milhão e um Reais";
        QTest::newRow("1.234.567,89")
            << 1234567.89
            << "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete Reais e oitenta e nove Centavos";
        // The cent is rounded as money is: halves away from zero.
        QTest::newRow("rounded up") << 2.675 << "dois Reais e sessenta e oito Centavos";
        QTest::newRow("1,005 as written") << 1.005 << "um Real e um Centavo";
        QTest::newRow("sum of tenths") << (0.1 + 0.2) << "trinta Centavos";
        QTest::newRow("rounds to a real") << 0.999 << "um Real";
        QTest::newRow("negative") << -3.5 << "menos três Reais e cinquenta Centavos";
    }
    void valor()
    {
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        QCOMPARE(words::ValorPorExtenso(valor), esperado);
    }

    // The currency's words are the caller's, as given.
    void outraMoeda()
    {
        const words::Moeda dolar{"dólar", "dólares", "cent", "cents"};
        QCOMPARE(words::ValorPorExtenso(1.01, dolar), QString("um dólar e um cent"));
        QCOMPARE(words::ValorPorExtenso(3000000, dolar), QString("três milhões de dólares"));
        QCOMPARE(words::ValorPorExtenso(1e16), QString());
    }
};

QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
