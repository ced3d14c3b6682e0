// The figures a sale shows on the screen and prints on its receipt, built on
// the one promotion rule: the screen's "Descontos" and the receipt's "Desc.
// Produtos" both count the table price less the price charged, the
// promotion included, and the screen's gross is the line at its table price.
#include "sale/fechamento/CupomVenda.h"
#include "sale/modelo/VendaAtual.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

class TestFigurasDaVenda : public QObject {
    Q_OBJECT

    static ItemVenda linha(double quantidade, double valor, double tabela, const QString &prom, double promocao,
                           int limite)
    {
        ItemVenda i;
        i.linha = 1;
        i.codigo = "000015";
        i.nome = "DETERGENTE LÍQUIDO 500ML";
        i.quantidade = quantidade;
        i.valor = valor;
        i.semDesconto = tabela;
        i.ativaProm = prom;
        i.promocao = promocao;
        i.limite = limite;
        return i;
    }

    static QStringList recibo(const ItemVenda &i)
    {
        DadosCupom d;
        d.itens = {i};
        return TextoCupomVenda(d);
    }

private slots:
    void promocaoComDescontoManual_data()
    {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("promocao");
        QTest::addColumn<double>("liquido");
        QTest::addColumn<double>("descontos");  // the screen's
        QTest::addColumn<QString>("itemDesc");  // the receipt's line under the item; empty: none
        QTest::addColumn<QString>("produtos");  // "Desc. Produtos R$ ..."; empty: none
        QTest::addColumn<QString>("emPromocao"); // "Desc. Produtos em Promoção"; empty: none
        // Table price 10,00, sold by hand at 9,00, on promotion at 8,00 from 3 on.
        QTest::newRow("promotion reached") << 3.0 << "S" << 24.0 << 6.0 << "       Desconto sobre item        3,00"
                                           << "Desc. Produtos R$ 6,00"
                                           << "Desc. Produtos em Promoção        3,00";
        QTest::newRow("below its quantity") << 2.0 << "S" << 18.0 << 2.0 << "" << "Desc. Produtos R$ 2,00" << "";
        QTest::newRow("promotion off") << 3.0 << "N" << 27.0 << 3.0 << "" << "Desc. Produtos R$ 3,00" << "";
        QTest::newRow("flag with blanks") << 3.0 << "S " << 24.0 << 6.0 << "       Desconto sobre item        3,00"
                                          << "Desc. Produtos R$ 6,00"
                                          << "Desc. Produtos em Promoção        3,00";
    }
    void promocaoComDescontoManual()
    {
        QFETCH(double, quantidade);
        QFETCH(QString, promocao);
        QFETCH(double, liquido);
        QFETCH(double, descontos);
        QFETCH(QString, itemDesc);
        QFETCH(QString, produtos);
        QFETCH(QString, emPromocao);
        const ItemVenda i = linha(quantidade, 9.0, 10.0, promocao, 8.0, 3);
        const TotaisVenda t = CalculaTotais(QList<ItemVenda>{i});
        QCOMPARE(t.liquido, liquido);
        QCOMPARE(t.descontos, descontos);
        QCOMPARE(t.bruto, liquido + descontos);
        QCOMPARE(t.bruto, quantidade * 10.0);
        const QStringList r = recibo(i);
        const auto tem = [&](const QString &comeco) {
            for (const QString &l : r)
                if (l.startsWith(comeco))
                    return l;
            return QString();
        };
        QCOMPARE(tem("       Desconto sobre item"), itemDesc);
        QCOMPARE(tem("Desc. Produtos R$"), produtos);
        QCOMPARE(tem("Desc. Produtos em Promo"), emPromocao);
        // The screen's discounts are the receipt's.
        QCOMPARE(tem("Desc. Produtos R$"), "Desc. Produtos R$ " + QString::number(t.descontos, 'f', 2).replace('.', ','));
        // The receipt's total is what the screen asks for.
        QCOMPARE(tem("Total").mid(26).trimmed(), QString::number(liquido, 'f', 2).replace('.', ','));
    }
};

MARVETTA_REGISTER_TEST(TestFigurasDaVenda)
#include "tst_figuras.moc"
