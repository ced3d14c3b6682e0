// The payment screen's figures and the closing's checks: rules that need no
// database and no screen.
#include "sale/fechamento/Pagamento.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

class TestPagamento : public QObject {
    Q_OBJECT

private slots:
    void recalculo_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QStringList>("depois");
        QTest::addColumn<QString>("painel");
        QTest::addColumn<QString>("diferenca");
        const QStringList zeros{"0", "0", "0"};
        QTest::newRow("paid in full") << "100,00" << "0" << "0" << (QStringList{"100,00"} + zeros) << "100,00"
                                      << QStringList{"100,00", "0,00", "0,00", "0,00"} << "TROCO" << "0,00";
        QTest::newRow("short") << "100,00" << "0" << "0" << QStringList{"50", "30", "0", "0"} << "100,00"
                               << QStringList{"50,00", "30,00", "0,00", "0,00"} << "FALTA" << "20,00";
        QTest::newRow("change") << "100,00" << "0" << "0" << QStringList{"10", "200", "0", "0"} << "100,00"
                                << QStringList{"10,00", "200,00", "0,00", "0,00"} << "TROCO" << "110,00";
        QTest::newRow("discount off the whole first line")
            << "100,00" << "0" << "10" << (QStringList{"100,00"} + zeros) << "100,00"
            << QStringList{"90,00", "0,00", "0,00", "0,00"} << "TROCO" << "0,00";
        QTest::newRow("discount after the first line changed")
            << "100,00" << "0" << "10" << QStringList{"80", "0", "0", "0"} << "100,00"
            << QStringList{"80,00", "0,00", "0,00", "0,00"} << "FALTA" << "10,00";
        QTest::newRow("fee") << "80,00" << "4" << "0" << QStringList{"84", "0", "0", "0"} << "84,00"
                             << QStringList{"84,00", "0,00", "0,00", "0,00"} << "TROCO" << "0,00";
        QTest::newRow("not numbers become 0") << "50,00" << "x" << "?" << QStringList{"50", "abc", "1.5", ""}
                                              << "50,00" << QStringList{"50,00", "0", "0", "0"} << "TROCO" << "0,00";
        QTest::newRow("a thousand paid") << "50,00" << "0" << "0" << QStringList{"1.000", "0", "0", "0"} << "50,00"
                                         << QStringList{"1000,00", "0,00", "0,00", "0,00"} << "TROCO" << "950,00";
        QTest::newRow("cents compared rounded") << "0,30" << "0" << "0" << QStringList{"0,1", "0,2", "0", "0"}
                                                << "0,30" << QStringList{"0,10", "0,20", "0,00", "0,00"} << "TROCO"
                                                << "0,00";
    }
    void recalculo()
    {
        QFETCH(QString, valor);
        QFETCH(QString, taxa);
        QFETCH(QString, desconto);
        QFETCH(QStringList, pagos);
        QFETCH(QString, subtotal);
        QFETCH(QStringList, depois);
        QFETCH(QString, painel);
        QFETCH(QString, diferenca);
        const CalculoPagamento c = CalculaPagamento({ValorTexto(valor), taxa, desconto, pagos});
        QCOMPARE(c.subtotal, subtotal);
        QCOMPARE(c.pagos, depois);
        QCOMPARE(c.falta ? QString("FALTA") : QString("TROCO"), painel);
        QCOMPARE(c.diferenca, diferenca);
    }
    void conferencia_data()
    {
        QTest::addColumn<QString>("painel");
        QTest::addColumn<QString>("troco");
        QTest::addColumn<QString>("tipo2");
        QTest::addColumn<QString>("valor2");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("recusa");
        const QString falta = "Faltando informar valores";
        const QString dinheiro = "Valor informado para Dinheiro inferior ao troco";
        const QString limite = "Verifique limite de credito para venda crediario";
        // The first line holds 10,00 of cash in every row.
        QTest::newRow("missing") << "   FALTA" << "20,00" << "03S - CARTÃO" << "70" << "0" << falta;
        QTest::newRow("change above the cash") << "   TROCO" << "110,00" << "03S - CARTÃO" << "200" << "0" << dinheiro;
        QTest::newRow("change from the cash") << "   TROCO" << "5,00" << "03S - CARTÃO" << "95" << "0" << "";
        QTest::newRow("account above the credit") << "   TROCO" << "0,00" << "06N - A PRAZO" << "300" << "200,00" << limite;
        QTest::newRow("account within the credit") << "   TROCO" << "0,00" << "06N - A PRAZO" << "200" << "200,00" << "";
        QTest::newRow("account, no limit") << "   TROCO" << "0,00" << "06N - A PRAZO" << "300" << "0" << "";
        QTest::newRow("account, limit used up") << "   TROCO" << "0,00" << "06N - A PRAZO" << "300" << "0,00" << limite;
        QTest::newRow("account type without amount") << "   TROCO" << "0,00" << "06N - A PRAZO" << "0" << "10,00" << "";
        QTest::newRow("settled type above the credit") << "   TROCO" << "0,00" << "03S - CARTÃO" << "300" << "200,00" << "";
    }
    void conferencia()
    {
        QFETCH(QString, painel);
        QFETCH(QString, troco);
        QFETCH(QString, tipo2);
        QFETCH(QString, valor2);
        QFETCH(QString, credito);
        QFETCH(QString, recusa);
        const QList<LinhaPagamentoTela> linhas{
            {"01S - DINHEIRO", "10,00"}, {tipo2, valor2}, {"02S - CHEQUE", "0"}, {"04S - CARTÃO DE DÉBITO", "0"}};
        QCOMPARE(ConferePagamento(painel, troco, linhas, credito), recusa);
    }
    void credito_data()
    {
        QTest::addColumn<QString>("fpagto");
        QTest::addColumn<QString>("limite");
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("bx");
        QTest::addColumn<QString>("recusa");
        const QString limite = "Verificar o Limite e valor da compra ";
        const QString consumidor = "Forma de Pagamento não permitida  para venda consumidor ";
        QTest::newRow("cash skips the check") << "1" << "100" << "200,00" << "100,00" << "2" << "S" << "";
        QTest::newRow("no limit") << "3" << "0" << "200,00" << "0" << "2" << "S" << "";
        QTest::newRow("gross equal to the credit") << "3" << "100" << "100,00" << "100,00" << "2" << "S" << "";
        QTest::newRow("gross above the credit") << "3" << "100" << "100,00" << "99,99" << "2" << "S" << limite;
        QTest::newRow("consumer, account type") << "6" << "0" << "10,00" << "0" << "1" << "N" << consumidor;
        QTest::newRow("fallback code is not the consumer") << "6" << "0" << "10,00" << "0" << "01" << "N" << "";
        QTest::newRow("customer, account type") << "6" << "500" << "10,00" << "500,00" << "2" << "N" << "";
    }
    void credito()
    {
        QFETCH(QString, fpagto);
        QFETCH(QString, limite);
        QFETCH(QString, bruto);
        QFETCH(QString, credito);
        QFETCH(QString, cliente);
        QFETCH(QString, bx);
        QFETCH(QString, recusa);
        QCOMPARE(VerificaCreditoFechamento(fpagto, limite, bruto, credito, cliente, bx), recusa);
    }
};

MARVETTA_REGISTER_TEST(TestPagamento)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_pagamento.moc"
