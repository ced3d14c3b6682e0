#include "sale/prazo/ParcelasPrazo.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

// The term sale's figures without the screen: instalment plans held against
// due dates and amounts worked out by hand (whole units, the remainder on
// the first, halves away from zero, month ends and a leap year), the
// refusals of plans that would write receivables of nothing, the balance,
// the amount fields, and the open-titles listing.
class TestParcelasPrazo : public QObject {
    Q_OBJECT

    using Linhas = QList<ParcelaPrazo>;

private slots:
    void planoPrazo_data()
    {
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("intervalo");
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QStringList>("esperado"); // "due date value" per row
        QTest::addColumn<QString>("intervaloDepois");

        const QDate d(2025, 3, 10);
        // 900,00 over three: 300 each, due 30, 60 and 90 days on.
        QTest::newRow("1.000 less 100 in 03") << 1000.00 << "100" << "03" << "30" << d
                                              << QStringList{"09/04/25 300,00", "09/05/25 300,00", "08/06/25 300,00"}
                                              << "30";
        // 33,333... rounds to 33; the first takes 100 - 66.
        QTest::newRow("100 in 03") << 100.00 << "0" << "03" << "30" << d
                                   << QStringList{"09/04/25 34,00", "09/05/25 33,00", "08/06/25 33,00"} << "30";
        // 3,5 is a half: away from zero, 4; the first takes the 3 left.
        QTest::newRow("half rounds up") << 7.00 << "0" << "02" << "30" << d
                                        << QStringList{"09/04/25 3,00", "09/05/25 4,00"} << "30";
        // 25,125 rounds to 25; the cents go to the first.
        QTest::newRow("cents on the first") << 100.50 << "0" << "04" << "10" << d
                                            << QStringList{"20/03/25 25,50", "30/03/25 25,00", "09/04/25 25,00",
                                                           "19/04/25 25,00"}
                                            << "10";
        // 102,88 rounds to 103: eleven of 103,00 and a first of 101,56; every 15 days.
        QTest::newRow("twelve every 15 days")
            << 1334.56 << "100" << "12" << "15" << d
            << QStringList{"25/03/25 101,56", "09/04/25 103,00", "24/04/25 103,00", "09/05/25 103,00",
                           "24/05/25 103,00", "08/06/25 103,00", "23/06/25 103,00", "08/07/25 103,00",
                           "23/07/25 103,00", "07/08/25 103,00", "22/08/25 103,00", "06/09/25 103,00"}
            << "15";
        QTest::newRow("one instalment") << 49.90 << "0" << "01" << "30" << d << QStringList{"09/04/25 49,90"} << "30";
        // "AV": today, the whole amount with its cents, and no interval.
        QTest::newRow("AV") << 150.75 << "50" << "AV" << "30" << d << QStringList{"10/03/25 100,75"} << "0";
        // A count that is no number counts as "AV".
        QTest::newRow("count not a number") << 20.00 << "0" << "x" << "30" << d << QStringList{"10/03/25 20,00"}
                                            << "0";
        // From the end of January: 30 days is 2 March (February has 28).
        QTest::newRow("month end") << 200.00 << "0" << "02" << "30" << QDate(2025, 1, 31)
                                   << QStringList{"02/03/25 100,00", "01/04/25 100,00"} << "30";
        QTest::newRow("leap year") << 200.00 << "0" << "02" << "30" << QDate(2024, 1, 30)
                                   << QStringList{"29/02/24 100,00", "30/03/24 100,00"} << "30";
        QTest::newRow("across the year") << 60.00 << "0" << "03" << "31" << QDate(2025, 11, 30)
                                         << QStringList{"31/12/25 20,00", "31/01/26 20,00", "03/03/26 20,00"} << "31";
        // An interval that is no whole number is 30.
        QTest::newRow("blank interval") << 60.00 << "0" << "02" << "" << d
                                        << QStringList{"09/04/25 30,00", "09/05/25 30,00"} << "30";
        QTest::newRow("interval 0") << 60.00 << "0" << "02" << "0" << d
                                    << QStringList{"10/03/25 30,00", "10/03/25 30,00"} << "0";
        // The smallest split that still leaves every instalment a unit.
        QTest::newRow("12,00 in 12") << 12.00 << "0" << "12" << "30" << d
                                     << QStringList{"09/04/25 1,00", "09/05/25 1,00", "08/06/25 1,00",
                                                    "08/07/25 1,00", "07/08/25 1,00", "06/09/25 1,00",
                                                    "06/10/25 1,00", "05/11/25 1,00", "05/12/25 1,00",
                                                    "04/01/26 1,00", "03/02/26 1,00", "05/03/26 1,00"}
                                     << "30";
    }
    void planoPrazo()
    {
        QFETCH(double, subtotal);
        QFETCH(QString, entrada);
        QFETCH(QString, parcelas);
        QFETCH(QString, intervalo);
        QFETCH(QDate, hoje);
        QFETCH(QStringList, esperado);
        QFETCH(QString, intervaloDepois);
        EntradaParcelas e{subtotal, entrada, "06-A PRAZO", parcelas, intervalo, 1, 12, 35, hoje};
        const PlanoParcelas p = CalculaParcelas(e);
        QVERIFY2(p.ok(), qPrintable(p.erro));
        QStringList real;
        for (const ParcelaPrazo &l : p.parcelas)
            real << l.vencimento.toString("dd/MM/yy") + " " + QString::number(l.valor, 'f', 2).replace('.', ',');
        QCOMPARE(real, esperado);
        QCOMPARE(p.intervalo, intervaloDepois);
        // Down payment and instalments always add up to the subtotal.
        QVERIFY(p.saldo.troco);
        QCOMPARE(p.saldo.valor, 0.0);
        // Documents: the type's code, terminal 1, session 12, note 0036, the number.
        if (parcelas == "AV" || parcelas == "x") {
            QCOMPARE(p.parcelas.first().doc, QString("061120036"));
        } else {
            for (int i = 0; i < p.parcelas.size(); ++i)
                QCOMPARE(p.parcelas[i].doc, QString("061120036%1").arg(i + 1, 2, 10, QChar('0')));
        }
    }

    // Plans that would write receivables of nothing, and fields that are no numbers.
    void recusasPrazo_data()
    {
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("erro");
        QTest::newRow("down payment equals the subtotal") << 100.00 << "100" << "03" << kEntradaCobreCompra;
        QTest::newRow("down payment above the subtotal") << 100.00 << "150,00" << "01" << kEntradaCobreCompra;
        QTest::newRow("down payment covers, AV") << 100.00 << "100,00" << "AV" << kEntradaCobreCompra;
        // It would be written as a negative receivable.
        QTest::newRow("negative down payment") << 100.00 << "-5" << "03" << kEntradaNegativa;
        // 10,00 in 12: eleven of 1,00 would leave the first at -1,00.
        QTest::newRow("first below zero") << 10.00 << "0" << "12" << kParcelasSemValor;
        // 11,00 in 12: the first would be 0,00.
        QTest::newRow("first zero") << 11.00 << "0" << "12" << kParcelasSemValor;
        // 1,00 in 3: 0,33 rounds to nothing.
        QTest::newRow("instalments of nothing") << 1.00 << "0" << "03" << kParcelasSemValor;
        QTest::newRow("count out of range") << 100.00 << "0" << "13" << "'13' não é um número de parcelas válido";
        QTest::newRow("down payment not a number") << 100.00 << "10,x" << "03"
                                                   << "'10,x' não é um valor de ponto flutuante válido";
    }
    void recusasPrazo()
    {
        QFETCH(double, subtotal);
        QFETCH(QString, entrada);
        QFETCH(QString, parcelas);
        QFETCH(QString, erro);
        const PlanoParcelas p =
            CalculaParcelas({subtotal, entrada, "06-A PRAZO", parcelas, "30", 1, 3, 0, QDate(2025, 3, 10)});
        QVERIFY(!p.ok());
        QCOMPARE(p.erro, erro);
        QVERIFY(p.parcelas.isEmpty());
    }

    void documentoPrazo_data()
    {
        QTest::addColumn<int>("terminal");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("numerador");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("base");
        QTest::newRow("terminal 1, session 12, 35") << 1 << 12 << 35 << "0036" << "1120036";
        QTest::newRow("nothing written yet") << 2 << 3 << 0 << "0001" << "230001";
        QTest::newRow("beyond four digits") << 1 << 4 << 12345 << "12346" << "1412346";
    }
    void documentoPrazo()
    {
        QFETCH(int, terminal);
        QFETCH(int, caixa);
        QFETCH(int, numerador);
        QFETCH(QString, nota);
        QFETCH(QString, base);
        QCOMPARE(NumeroNota(numerador), nota);
        QCOMPARE(BaseDocumento(terminal, caixa, numerador), base);
    }

    void camposPrazo()
    {
        QCOMPARE(CampoNumero(" 12,5 "), QString("12,5"));
        QCOMPARE(CampoNumero("12.5x"), QString("0"));
        QCOMPARE(CampoNumero(""), QString("0"));
        // The value of a percentage, to the cent, kept as a plain number.
        QCOMPARE(ValorDoPercentual(100, "12,5"), QString("12,5"));
        QCOMPARE(ValorDoPercentual(99.9, "10"), QString("9,99"));
        QCOMPARE(ValorDoPercentual(63.76, "10"), QString("6,38"));
        QCOMPARE(ValorDoPercentual(100, "x"), QString("0"));
        // Total + fee - discount, to the cent; shown right-aligned in 12.
        QCOMPARE(SubtotalPrazo(100, "5", "10"), 95.0);
        QCOMPARE(SubtotalPrazo(63.76, "0", "abc"), 63.76);
        QCOMPARE(SubtotalPrazo(10, "0,004", "0"), 10.0);
        QCOMPARE(TextoSubtotalPrazo(95), QString("       95,00"));
    }

    void saldoEntradaPrazo_data()
    {
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("troco");
        QTest::addColumn<double>("valor");
        QTest::newRow("below") << 100.0 << "30" << false << 70.0;
        QTest::newRow("equal") << 100.0 << "100" << false << 0.0;
        QTest::newRow("above") << 100.0 << "120,5" << true << 20.5;
        QTest::newRow("tenths that do not add up in binary") << 0.3 << "0,3" << false << 0.0;
        QTest::newRow("down payment that is no number") << 100.0 << "x" << false << 100.0;
    }
    void saldoEntradaPrazo()
    {
        QFETCH(double, subtotal);
        QFETCH(QString, entrada);
        const SaldoPrazo s = SaldoDaEntrada(subtotal, entrada);
        QTEST(s.troco, "troco");
        QTEST(s.valor, "valor");
        QCOMPARE(s.Rotulo(), s.troco ? QString("Troco..") : QString("Faltando.."));
    }

    // A list one cent short (a due date's row edited away, say) still owes.
    void saldoParcelasPrazo()
    {
        const SaldoPrazo falta = SaldoDasParcelas(100, 10, {{"0611", QDate(), 45}, {"0612", QDate(), 44.99}});
        QVERIFY(!falta.troco);
        QCOMPARE(falta.valor, 0.01);
        const SaldoPrazo certo = SaldoDasParcelas(0.3, 0.1, {{"0611", QDate(), 0.2}});
        QVERIFY(certo.troco);
        QCOMPARE(certo.valor, 0.0);
    }

    void listagemDebitosPrazo()
    {
        TituloAberto t;
        t.duplicata = "06.000000101";
        t.codigo = 2;
        t.nome = "MARIA APARECIDA DOS SANTOS";
        t.emissao = "10/03/25";
        t.vencimento = "09/04/25";
        t.valor = 300;
        t.juros = 1.5;
        t.tipo = 6;
        t.banco = "001";
        TituloAberto u = t;
        u.duplicata = "06.000000102";
        u.vencimento = "09/05/25";
        u.juros = 0;
        u.tipo = 0;
        u.banco.clear();
        const QStringList l = ListagemDebitos(QDate(2025, 3, 10), "MERCADINHO BOA VISTA LTDA", {t, u});
        const QString traco(130, '-');
        const QStringList esperado{
            "Contas a Receber - Relatorio de Titulos por Cliente",
            "Data.:10/03/25",
            "Empresa:MERCADINHO BOA VISTA LTDA",
            traco,
            "Duplicata   Codigo  Cliente                                 Emissao    Vencimento Baixa      Valor         "
            "Juros         Tipo      ",
            traco,
            "06.000000101000002  MARIA APARECIDA DOS SANTOS              10/03/25   09/04/25" + QString(21, ' ')
                + "300,00" + QString(10, ' ') + "1,50 006 001",
            "06.000000102000002  MARIA APARECIDA DOS SANTOS              10/03/25   09/05/25" + QString(21, ' ')
                + "300,00" + QString(10, ' ') + "0,00 000 ",
            traco,
            QString(93, ' ') + "       600,00          1,50 "};
        QCOMPARE(l, esperado);
    }
};

MARVETTA_REGISTER_TEST(TestParcelasPrazo)
#include "tst_parcelasprazo.moc"
