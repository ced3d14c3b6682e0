// The payment screen's figures and the closing's checks: rules that need no
// database and no screen. Every figure is a number; only what the cashier
// typed is read from a text.
#include "sale/fechamento/Pagamento.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

using Valores = QList<double>;

// Runs the payment arithmetic and two credit and payment checks as plain function calls, table by
// table. A slot ending in _data fills the rows, and Qt Test then runs the slot of the same name
// once per row, fetching columns by name, so a column's name and type must agree on both sides.
// The recalculation turns typed texts into numbers, and the payment check is fed with that result
// rather than with hand-made figures. The credit check stands apart and takes its own structure.
// Both checks answer with a refusal text, empty when the sale may go on.
class TestPagamento : public QObject {
    Q_OBJECT

private slots:
    // The inputs are the sale's value and the texts typed for fee, discount and four payment
    // lines. The other columns are the expected subtotal, the four lines as numbers, whether money
    // is missing, and by how much the payment misses or exceeds what is due.
    void recalculo_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<Valores>("depois");
        QTest::addColumn<bool>("falta");
        QTest::addColumn<double>("diferenca");
        const QStringList zeros{"0", "0", "0"};
        QTest::newRow("paid in full") << 100.0 << "0" << "0" << (QStringList{"100,00"} + zeros) << 100.0
                                      << Valores{100, 0, 0, 0} << false << 0.0;
        // 50 + 30 = 80 against 100 leaves 20 missing. The difference is positive here as well as
        // for change, so it has to be read together with the flag.
        QTest::newRow("short") << 100.0 << "0" << "0" << QStringList{"50", "30", "0", "0"} << 100.0
                               << Valores{50, 30, 0, 0} << true << 20.0;
        QTest::newRow("change") << 100.0 << "0" << "0" << QStringList{"10", "200", "0", "0"} << 100.0
                                << Valores{10, 200, 0, 0} << false << 110.0;
        // The subtotal stays at 100 because the discount is not taken from it. A first line still
        // equal to the whole subtotal is lowered instead, 100 - 10 = 90, and that settles the
        // sale.
        QTest::newRow("discount off the whole first line")
            << 100.0 << "0" << "10" << (QStringList{"100,00"} + zeros) << 100.0 << Valores{90, 0, 0, 0} << false
            << 0.0;
        // A first line that no longer equals the subtotal is left as typed. The discount still
        // counts towards what is due: 100 - 10 - 80 = 10 missing.
        QTest::newRow("discount after the first line changed")
            << 100.0 << "0" << "10" << QStringList{"80", "0", "0", "0"} << 100.0 << Valores{80, 0, 0, 0} << true
            << 10.0;
        // The fee is an amount, not a percentage: 80 + 4 = 84, where 4 % would give 83,20.
        QTest::newRow("fee") << 80.0 << "4" << "0" << QStringList{"84", "0", "0", "0"} << 84.0
                             << Valores{84, 0, 0, 0} << false << 0.0;
        // Text that is no number counts as 0 instead of stopping the calculation, the empty text
        // included. "1.5" is among them, since the comma is the decimal separator and the point
        // does not group thousands there.
        QTest::newRow("not numbers become 0") << 50.0 << "x" << "?" << QStringList{"50", "abc", "1.5", ""}
                                              << 50.0 << Valores{50, 0, 0, 0} << false << 0.0;
        QTest::newRow("a thousand paid") << 50.0 << "0" << "0" << QStringList{"1.000", "0", "0", "0"} << 50.0
                                         << Valores{1000, 0, 0, 0} << false << 950.0;
        // In binary floating point 0.1 + 0.2 comes out slightly above 0.3. The expected difference
        // is exactly 0, so without rounding this row would show a tiny change.
        QTest::newRow("cents compared rounded") << 0.3 << "0" << "0" << QStringList{"0,1", "0,2", "0", "0"} << 0.3
                                                << Valores{0.1, 0.2, 0, 0} << false << 0.0;
        // Amounts are rounded to the cent before they are compared: 10 + 0,005 becomes 10,01 and
        // the typed 10,004 becomes 10,00, which leaves one cent missing.
        QTest::newRow("typed beyond the cent") << 10.0 << "0,005" << "0" << QStringList{"10,004", "0", "0", "0"}
                                               << 10.01 << Valores{10, 0, 0, 0} << true << 0.01;
    }
    void recalculo()
    {
        QFETCH(double, valor);
        QFETCH(QString, taxa);
        QFETCH(QString, desconto);
        QFETCH(QStringList, pagos);
        QFETCH(Valores, depois);
        const CalculoPagamento c = CalculaPagamento({valor, taxa, desconto, pagos});
        QTEST(c.subtotal, "subtotal");
        QCOMPARE(c.pagos, depois);
        QTEST(c.falta, "falta");
        QTEST(c.diferenca, "diferenca");
        // A short payment gives no change, although its difference is above zero.
        QCOMPARE(c.Troco(), c.falta ? 0.0 : c.diferenca);
    }

    void conferencia_data()
    {
        QTest::addColumn<QStringList>("pagos"); // the second line, typed; the first holds 10,00 of cash
        QTest::addColumn<bool>("naConta");      // whether the second line's type is left on the account
        // An empty optional means the customer has no limit, while 0 means the limit is used up;
        // the two must not be merged.
        QTest::addColumn<std::optional<double>>("credito");
        QTest::addColumn<QString>("recusa");
        const QString falta = "Faltando informar valores";
        const QString dinheiro = "Valor informado para Dinheiro inferior ao troco";
        const QString limite = "Verifique limite de credito para venda crediario";
        const std::optional<double> semLimite;
        QTest::newRow("missing") << QStringList{"10", "70"} << false << semLimite << falta;
        // 10 + 200 - 100 gives 110 of change, more than the 10 received in cash, so it is refused.
        // With 95 in the next row the change is 5 and the cash covers it.
        QTest::newRow("change above the cash") << QStringList{"10", "200"} << false << semLimite << dinheiro;
        QTest::newRow("change from the cash") << QStringList{"10", "95"} << false << semLimite << "";
        // The amount left on the account is compared with the credit: 90 against 89,99 is refused
        // by one cent, and in the next row exactly 90 passes.
        QTest::newRow("account above the credit")
            << QStringList{"10", "90"} << true << std::optional<double>(89.99) << limite;
        QTest::newRow("account within the credit") << QStringList{"10", "90"} << true << std::optional<double>(90)
                                                   << "";
        QTest::newRow("account, no limit") << QStringList{"10", "90"} << true << semLimite << "";
        QTest::newRow("account, limit used up") << QStringList{"10", "90"} << true << std::optional<double>(0)
                                                << limite;
        // With no credit left the sale still passes, because the account line carries 0 and
        // nothing would be owed.
        QTest::newRow("account type without amount")
            << QStringList{"100", "0"} << true << std::optional<double>(0) << "";
        // 90 exceeds the credit of 5, but the line's type is not left on the account, so the
        // credit does not matter.
        QTest::newRow("settled type above the credit")
            << QStringList{"10", "90"} << false << std::optional<double>(5) << "";
    }
    void conferencia()
    {
        QFETCH(QStringList, pagos);
        QFETCH(bool, naConta);
        QFETCH(std::optional<double>, credito);
        // The sale is 100 with neither fee nor discount, so the typed lines reach the check
        // unchanged. Two zeros complete the four payment lines.
        const CalculoPagamento c = CalculaPagamento({100, "0", "0", pagos + QStringList{"0", "0"}});
        const QList<LinhaConferida> linhas{{false, c.pagos[0]}, {naConta, c.pagos[1]}, {false, 0}, {false, 0}};
        QTEST(ConferePagamento(c, linhas, credito), "recusa");
    }

    void credito_data()
    {
        QTest::addColumn<int>("fpagto");
        QTest::addColumn<double>("limite");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<std::optional<double>>("credito");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("bx");
        QTest::addColumn<QString>("recusa");
        // The refusals are compared as exact texts, so the trailing space here, and the double
        // space in the next one, are part of what is expected.
        const QString limite = "Verificar o Limite e valor da compra ";
        const QString consumidor = "Forma de Pagamento não permitida  para venda consumidor ";
        const std::optional<double> semLimite;
        // The gross of 200 is above the credit of 100, yet payment form 1 passes without the
        // comparison.
        QTest::newRow("cash skips the check") << 1 << 100.0 << 200.0 << std::optional<double>(100) << "2" << "S"
                                              << "";
        QTest::newRow("no limit") << 3 << 0.0 << 200.0 << semLimite << "2" << "S" << "";
        // A limit of 0,40 is treated as no limit at all, otherwise 200 against a credit of 0,40
        // would be refused.
        QTest::newRow("limit below one real counts as none")
            << 3 << 0.4 << 200.0 << std::optional<double>(0.4) << "2" << "S" << "";
        QTest::newRow("gross equal to the credit") << 3 << 100.0 << 100.0 << std::optional<double>(100) << "2"
                                                   << "S" << "";
        // Equality is still accepted, as the row before shows; a credit one cent below the gross
        // is enough to refuse.
        QTest::newRow("gross above the credit") << 3 << 100.0 << 100.0 << std::optional<double>(99.99) << "2"
                                                << "S" << limite;
        QTest::newRow("limit used up") << 3 << 100.0 << 0.01 << std::optional<double>(0) << "2" << "S" << limite;
        QTest::newRow("consumer, account type") << 6 << 0.0 << 10.0 << semLimite << "1" << "N" << consumidor;
        // The customer code is matched as text: "01" is not "1", so the same sale that was refused
        // for the consumer passes.
        QTest::newRow("fallback code is not the consumer") << 6 << 0.0 << 10.0 << semLimite << "01" << "N" << "";
        QTest::newRow("customer, account type") << 6 << 500.0 << 10.0 << std::optional<double>(500) << "2" << "N"
                                                << "";
    }
    void credito()
    {
        CreditoFechamento c;
        QFETCH(int, fpagto);
        QFETCH(double, limite);
        QFETCH(double, bruto);
        QFETCH(std::optional<double>, credito);
        QFETCH(QString, cliente);
        QFETCH(QString, bx);
        c.fpagto = fpagto;
        c.limite = limite;
        c.totalBruto = bruto;
        c.credito = credito;
        c.cliente = cliente;
        c.bxTipo = bx;
        QTEST(VerificaCreditoFechamento(c), "recusa");
    }
};

MARVETTA_REGISTER_TEST(TestPagamento)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_pagamento.moc"
