// The purchase order's figures and the header's and items' typed fields,
// without a database.
#include "platform/regional/Regional.h"
#include "products/compras/PedidosCompra.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

using compras::ItemPedido;
// Declaring the element type is enough for Qt to handle QVector<ItemPedido> in a QVariant, which
// the "itens" column and its QFETCH depend on.
Q_DECLARE_METATYPE(compras::ItemPedido)

namespace {

// The rates come as IPI, then ICMS. Both are int, so swapping them still compiles and only shows
// up in the figures.
ItemPedido item(double quant, double custo, int ipi, int icm)
{
    ItemPedido i;
    i.codigo = QStringLiteral("000001");
    i.quant = quant;
    i.custo = custo;
    i.ipi = ipi;
    i.icm = icm;
    return i;
}

} // namespace

class TestComprasRegras : public QObject {
    Q_OBJECT

private slots:
    // The clock is set through a static call and would stay fixed beyond this object, hence the
    // reset in cleanupTestCase().
    void initTestCase() { regional::Clock::setFixed(QDateTime(QDate(2025, 6, 10), QTime(9, 0))); }
    void cleanupTestCase() { regional::Clock::reset(); }

    // "Pedido", "IPI", "Total" and the printed ICMS, each line in cents.
    void totais_data()
    {
        QTest::addColumn<QVector<ItemPedido>>("itens");
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("icms");
        QTest::newRow("no items") << QVector<ItemPedido>{} << "0,00" << "0,00" << "0,00" << "0,00";
        // Lines of 20,00 and 5,00 make 25,00. IPI is 10% of 20,00 = 2,00, so the total is 27,00.
        // ICMS is 3,60 + 0,60 = 4,20.
        QTest::newRow("2 x 10 IPI 10, 1 x 5 IPI 0, ICMS 18 and 12")
            << QVector<ItemPedido>{item(2, 10, 10, 18), item(1, 5, 0, 12)} << "25,00" << "2,00" << "27,00" << "4,20";
        // 25% of 22,50 is 5,625, printed as 5,63, while the total stays at 22,50.
        QTest::newRow("ICMS never in the total")
            << QVector<ItemPedido>{item(3, 7.5, 0, 25)} << "22,50" << "0,00" << "22,50" << "5,63";
        // 1,5 x 3,335 = 5,0025 becomes 5,00 and 0,333 x 10 gives 3,33, together 8,33. IPI at 5% is
        // 0,25 plus 0,1665 rounded to 0,17, so 0,42.
        QTest::newRow("fractions: each line rounded to cents")
            << QVector<ItemPedido>{item(1.5, 3.335, 5, 0), item(0.333, 10, 5, 0)} << "8,33" << "0,42" << "8,75"
            << "0,00";
        QTest::newRow("thousands")
            << QVector<ItemPedido>{item(1000, 12.5, 15, 7)} << "12500,00" << "1875,00" << "14375,00" << "875,00";
    }
    void totais()
    {
        QFETCH(QVector<ItemPedido>, itens);
        QFETCH(QString, pedido);
        QFETCH(QString, ipi);
        QFETCH(QString, total);
        QFETCH(QString, icms);
        const compras::TotaisPedido t = compras::CalculaTotais(itens);
        // TextoTotal pads on the left, so the blanks are trimmed here; the width itself is checked
        // in textoTotal().
        QCOMPARE(compras::TextoTotal(t.pedido).trimmed(), pedido);
        QCOMPARE(compras::TextoTotal(t.ipi).trimmed(), ipi);
        QCOMPARE(compras::TextoTotal(t.total).trimmed(), total);
        QCOMPARE(regional::formatFloat(u"0.00", t.icms), icms);
    }

    // The screen's width of 12.
    void textoTotal()
    {
        QCOMPARE(compras::TextoTotal(25), QString("       25,00"));
        QCOMPARE(compras::TextoTotal(0), QString("        0,00"));
        // Ten characters after rounding to cents, so two blanks remain; no thousands separator is
        // put in.
        QCOMPARE(compras::TextoTotal(1234567.891), QString("  1234567,89"));
    }

    // A header date: the mask's blanks are no date; a date that does not
    // exist is refused with its text.
    void datas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QDate>("data");
        // Accepted with a null date: a header may have no date, and that is not an error.
        QTest::newRow("mask blanks") << "  /  /  " << true << QDate();
        QTest::newRow("empty") << "" << true << QDate();
        QTest::newRow("a day") << "14/03/25" << true << QDate(2025, 3, 14);
        QTest::newRow("29 February of a leap year") << "29/02/24" << true << QDate(2024, 2, 29);
        QTest::newRow("29 February otherwise") << "29/02/25" << false << QDate();
        QTest::newRow("31 February") << "31/02/25" << false << QDate();
        QTest::newRow("month 13") << "10/13/25" << false << QDate();
        QTest::newRow("day 0") << "00/05/25" << false << QDate();
        QTest::newRow("half typed") << "12/  /  " << false << QDate();
    }
    void datas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceita);
        QFETCH(QDate, data);
        // Starts as a real date, so the comparison fails unless DataDigitada overwrites it, with a
        // null date on a refusal too.
        QDate lida(2000, 1, 1);
        QString erro;
        QCOMPARE(compras::DataDigitada(texto, &lida, &erro), aceita);
        QCOMPARE(lida, data);
        if (!aceita)
            QCOMPARE(erro, QString("'%1' não é uma data válida").arg(texto));
    }

    void fornecedorDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("codigo"); // -1: none
        QTest::newRow("empty") << "" << true << -1;
        QTest::newRow("digits") << "42" << true << 42;
        QTest::newRow("zeros") << "0007" << true << 7;
        QTest::newRow("letters") << "4a" << false << -1;
        // One more than the largest 32-bit int, so it must be refused and not wrap to a negative
        // code.
        QTest::newRow("too large") << "2147483648" << false << -1;
    }
    void fornecedorDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(int, codigo);
        // Starts as the opposite of the expected answer, so a call that never sets the flag fails
        // the test.
        bool v = !valido;
        const std::optional<int> c = compras::CodigoFornecedorDigitado(texto, &v);
        QCOMPARE(v, valido);
        // Empty and refused texts both give no code; only the flag compared above tells them
        // apart.
        QCOMPARE(c.value_or(-1), codigo);
    }
};

MARVETTA_REGISTER_TEST(TestComprasRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_compras_regras.moc"
