// What delivery composes without a database or a screen: the phone as a
// customer code, both slips line for line (30- and 36-column lines), the
// sale lines of a billed order with its fee line, the report listings.
#include "customers/delivery/Delivery.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

namespace {

QString b(int n) { return QString(n, u' '); }
QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }

// The order both slips are composed from: 2 x 27,90 = 55,80 and 1,5 x 8,00 = 12,00, so goods of
// 67,80 and, with the fee of 5,50, 73,30. The second item has a fractional quantity and a remark,
// to cover the extra line and the decimals.
DadosSlip slip()
{
    DadosSlip d;
    d.empresa = "LOJA MODELO LTDA";
    d.endereco = "RUA CENTRAL, 1";
    d.cidade = "SAO PAULO";
    d.estado = "SP";
    d.pedido = 12;
    d.cliente = {33334444, "MARIA DA SILVA", "RUA DAS FLORES, 100", "CENTRO", "SAO PAULO", "SP", "PERTO DA PADARIA",
                 "33335555"};
    d.itens = {{1, "000002", "ARROZ TIPO 1 5KG", "", 2, 27.90}, {2, "000003", "FEIJÃO CARIOCA 1KG", "SEM SAL", 1.5, 8.00}};
    d.taxa = 5.50;
    d.entregador = "JOAO MOTOBOY";
    d.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15));
    // Gives the production slip its two closing "." lines; the delivery slip does not show it.
    d.avanco = 2;
    return d;
}

// Writes each line as number|code|name|quantity|price, joined by "; ", so that a whole list
// compares as one string. arg() prints doubles in their shortest form with a dot: 27.90 becomes
// 27.9 and 8.00 becomes 8.
QString texto(const QList<LinhaFaturada> &l)
{
    QStringList t;
    for (const LinhaFaturada &f : l)
        t << QString("%1|%2|%3|%4|%5").arg(f.linha).arg(f.codigo, f.nome).arg(f.quantidade).arg(f.valor);
    return t.join("; ");
}

} // namespace

// The cases work on values in memory only, so a QCoreApplication is enough and no fixture is
// opened.
class TestDeliveryRegras : public QObject {
    Q_OBJECT
private slots:
    void telefone_data()
    {
        // Accepted are digits alone, with blanks around them ignored, from 1 to 2147483647, the
        // largest 32-bit signed integer. Length is no criterion: ten digits pass as long as the
        // number fits.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fone"); // 0: refused
        QTest::newRow("eight digits") << "33334444" << 33334444;
        QTest::newRow("nine digits") << "999998888" << 999998888;
        QTest::newRow("blanks around") << " 33334444 " << 33334444;
        QTest::newRow("largest code") << "2147483647" << 2147483647;
        QTest::newRow("above an integer") << "2147483648" << 0;
        QTest::newRow("ten digits") << "1199998888" << 1199998888;
        // Punctuation is refused and not stripped, so a number typed with a hyphen does not turn
        // into a customer code.
        QTest::newRow("hyphen") << "3333-4444" << 0;
        QTest::newRow("letters") << "3333AB44" << 0;
        QTest::newRow("sign") << "+33334444" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void telefone()
    {
        QFETCH(QString, texto);
        QFETCH(int, fone);
        int lido = -1;
        QCOMPARE(TelefoneValido(texto, &lido), fone != 0);
        // The number is compared only when the text was accepted; what the output argument holds
        // after a refusal is left open by this test.
        if (fone != 0)
            QCOMPARE(lido, fone);
    }

    void producao()
    {
        // The item's remark has its own line between name and code, and no line at all when empty,
        // as for the first item. The quantities add up to 3,5 and the total line shows them as the
        // whole number 4.
        const QStringList esperado{
            "*******  Controle Producao  ********",
            "LOJA MODELO LTDA",
            rep('-', 37),
            "PEDIDO   N.:12",
            "Cliente :MARIA DA SILVA",
            "Telefone:33334444",
            "RUA DAS FLORES, 100",
            "CENTRO",
            "SAO PAULO  SP",
            "14/03/25  -  10:30:15",
            b(20) + "D E L I V E R Y",
            rep('=', 37),
            "PRODUTO",
            rep('=', 37),
            "ARROZ TIPO 1 5KG",
            "Codigo: 000002" + b(9) + " Qtd: 2",
            "-",
            "FEIJÃO CARIOCA 1KG",
            "SEM SAL",
            "Codigo: 000003" + b(7) + " Qtd: 1,5",
            "-",
            rep('=', 37),
            "Qtd Total          " + b(10) + "4",
            ".",
            ".",
        };
        const QStringList t = TextoProducao(slip());
        QCOMPARE(t, esperado);
        // Entries 15 and 19 are the two "Codigo:" lines. The blanks shrink from 9 to 7 as the
        // quantity grows from "2" to "1,5", which keeps the right edge at column 30.
        QCOMPARE(t.at(15).size(), 30);
        QCOMPARE(t.at(19).size(), 30);
    }

    void entrega_data()
    {
        // Without a fee the second total goes as well, since it would only repeat the first; the
        // slip then has a single "Total" line.
        QTest::addColumn<double>("taxa");
        QTest::addColumn<QStringList>("totais");
        QTest::newRow("with a fee") << 5.5
                                    << QStringList{"Total" + b(26) + "67,80", "Taxa Entrega" + b(20) + "5,50",
                                                   "Total" + b(26) + "73,30"};
        // A fee of 0 prints no fee line.
        QTest::newRow("fee 0") << 0.0 << QStringList{"Total" + b(26) + "67,80"};
    }
    void entrega()
    {
        QFETCH(double, taxa);
        QFETCH(QStringList, totais);
        // Only the fee differs between the rows, so the part of the slip above the totals must be
        // identical in both.
        DadosSlip d = slip();
        d.taxa = taxa;
        QStringList esperado{
            "          NOTA DE ENTREGA ",
            "LOJA MODELO LTDA",
            "RUA CENTRAL, 1",
            "SAO PAULO SP",
            rep('-', 37),
            "Pedido..:12",
            "Data/Hora :14/03/25 10:30:15",
            "Cliente.:MARIA DA SILVA",
            "Telefone:33334444",
            ":RUA DAS FLORES, 100",
            ":CENTRO",
            ":SAO PAULO - SP",
            ":33335555",
            "Referenc:PERTO DA PADARIA",
            rep('=', 37),
            "PRODUTO",
            "CODIGO            QTD  VALOR  TOTAL",
            rep('=', 37),
            "ARROZ TIPO 1 5KG",
            "000002" + b(12) + "  2  27,90   55,80",
            "FEIJÃO CARIOCA 1KG",
            "SEM SAL",
            "000003" + b(10) + "  1,5   8,00   12,00",
            rep('=', 37),
        };
        // The totals belong between the rule that closes the items and the courier's line, so the
        // expected slip is put together in three parts.
        esperado << totais;
        esperado << "Entrega:JOAO MOTOBOY" << "Obs:" << "" << rep('-', 37) << "" << rep('-', 37) << "";
        const QStringList t = TextoEntrega(d);
        QCOMPARE(t, esperado);
        // Entries 19 and 22 are the item lines with code, quantity, price and amount; these and
        // the totals must end at the same column.
        for (int i : {19, 22})
            QCOMPARE(t.at(i).size(), 36);
        for (const QString &l : totais)
            QCOMPARE(l.size(), 36);
    }

    // Repeated products join only at equal prices (and not with JUNTAR "N");
    // the line number grows for every order line; with a district the fee
    // line carries the courier's key, "0" without one; without a district
    // there is no fee line.
    void linhasFaturadas_data()
    {
        QTest::addColumn<bool>("juntar");
        QTest::addColumn<QString>("bairro");
        QTest::addColumn<QString>("entregador");
        QTest::addColumn<QString>("esperado");
        // The two lines that the expected lists share. %1 is the quantity of the first one: 3 when
        // the order's third line is joined to it, 2 when it is kept apart.
        const QString a = "1|000002|ARROZ|%1|27.9; 2|000003|FEIJAO|1|8; ";
        // The joined third line still uses up its number, so the list goes 1, 2, 4. The last line
        // of 000002 stays apart because its price is 25,00 and not 27,90.
        QTest::newRow("joined, courier and district")
            << true << "CENTRO" << "JOAO" << a.arg(3) + "4|000002|ARROZ|1|25; 5|7|Taxa de Entrega|1|5.5";
        QTest::newRow("kept apart") << false << "CENTRO" << "JOAO"
                                    << a.arg(2) + "3|000002|ARROZ|1|27.9; 4|000002|ARROZ|1|25; 5|7|Taxa de Entrega|1|5.5";
        QTest::newRow("district without courier")
            << true << "CENTRO" << "" << a.arg(3) + "4|000002|ARROZ|1|25; 5|0|Taxa de Entrega|1|5.5";
        // The courier alone brings no fee line: it is the district that decides.
        QTest::newRow("courier without district") << true << "" << "JOAO" << a.arg(3) + "4|000002|ARROZ|1|25";
    }
    void linhasFaturadas()
    {
        QFETCH(bool, juntar);
        QFETCH(QString, bairro);
        QFETCH(QString, entregador);
        QFETCH(QString, esperado);
        // The first and third lines agree in product and price and may be joined; the fourth has
        // the same product at another price.
        const QList<ItemEntrega> itens{{1, "000002", "ARROZ", "", 2, 27.90},
                                       {2, "000003", "FEIJAO", "", 1, 8.00},
                                       {3, "000002", "ARROZ", "", 1, 27.90},
                                       {4, "000002", "ARROZ", "", 1, 25.00}};
        PedidoEntrega p;
        p.id = 12;
        p.bairro = bairro;
        // The fee follows the district, so the case without one has a fee of 0 and its total is
        // that of the goods alone.
        p.taxa = bairro.isEmpty() ? 0 : 5.5;
        p.nomeEntregador = entregador;
        // Without a name the key keeps its initial value, which the fee line is expected to show
        // as "0".
        if (!entregador.isEmpty())
            p.motoboy = 7;
        QCOMPARE(texto(LinhasFaturadas(itens, p, juntar)), esperado);
        // The amount handed over equals the lines.
        double linhas = 0;
        for (const LinhaFaturada &l : LinhasFaturadas(itens, p, juntar))
            linhas += l.quantidade * l.valor;
        // Compared in whole cents, since the sum of doubles may miss the exact value by a tiny
        // fraction. With the district, 83,70 + 8,00 + 25,00 + 5,50 gives 12220 either way, because
        // no line here has to be rounded.
        QCOMPARE(qRound64(linhas * 100), TotalCentavos(itens, p, juntar));
    }

    // What the order's screen, its stored total and the courier's slip say
    // is charged is what the sale charges: the lines as billed, each rounded
    // as its ledger row. 2 x 0,333 kg at 39,90 joined is one line of 0,666,
    // 26,57 (13,29 each is 26,58).
    void totalComoCobrado_data()
    {
        QTest::addColumn<bool>("juntar");
        QTest::addColumn<double>("taxa");
        // The values need the explicit qint64: Qt Test checks each one against the column's type
        // when the row is built, and a plain int literal would not match.
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("slip");
        QTest::newRow("joined") << true << 0.0 << qint64(2657) << "Total" + b(26) + "26,57";
        QTest::newRow("kept apart") << false << 0.0 << qint64(2658) << "Total" + b(26) + "26,58";
        // The fee is added after the goods line has been rounded: 2657 + 550 = 3207.
        QTest::newRow("joined, with a fee") << true << 5.5 << qint64(3207) << "Total" + b(26) + "32,07";
    }
    void totalComoCobrado()
    {
        QFETCH(bool, juntar);
        QFETCH(double, taxa);
        QFETCH(qint64, centavos);
        QFETCH(QString, slip);
        const QList<ItemEntrega> itens{{1, "000011", "PAO FRANCES KG", "", 0.333, 39.90},
                                       {2, "000011", "PAO FRANCES KG", "", 0.333, 39.90}};
        PedidoEntrega p;
        p.bairro = taxa > 0 ? "CENTRO" : "";
        p.taxa = taxa;
        QCOMPARE(TotalCentavos(itens, p, juntar), centavos);
        // The column variable of the same name hides the function in this scope, so the sample
        // order is reached through the global qualifier.
        DadosSlip d = ::slip();
        d.itens = itens;
        d.taxa = taxa;
        d.juntar = juntar;
        // With a fee the pattern finds two lines, the goods and the amount charged, and last()
        // takes the latter. "Taxa Entrega" does not match.
        QCOMPARE(TextoEntrega(d).filter(QRegularExpression("^Total")).last(), slip);
    }

    // The text is centred in 36 columns with the half rounded down: (36 - 16) / 2 = 10 and (36 -
    // 3) / 2 = 16. A text wider than that is returned whole, neither padded nor cut.
    void cabecalhos()
    {
        QCOMPARE(CentralizaCabecalho("LOJA MODELO LTDA"), b(10) + "LOJA MODELO LTDA");
        QCOMPARE(CentralizaCabecalho("ABC"), b(16) + "ABC");
        QCOMPARE(CentralizaCabecalho(rep('X', 40)), rep('X', 40));
    }

    // The session listing shows each sale's goods (the amount billed less
    // the fee): "TOTAL" is what was billed.
    void listagens()
    {
        const CabecalhoLoja loja{"LOJA MODELO LTDA", "RUA CENTRAL, 1", "SAO PAULO", "SP"};
        // The goods are 73,30 - 5,50 = 67,80 and 20,00, so 87,80 in the sub-total, 5,50 in fees
        // and 93,30 billed. The second sale has a fee of 0 to show that it is still listed.
        const QList<VendaEntrega> vendas{{30001, QDate(2025, 3, 14), 3, "MARIA DA SILVA", 73.30, 7, 5.50, "JOAO"},
                                         {30002, QDate(2025, 3, 14), 3, "JOSE", 20.00, 7, 0, "JOAO"}};
        QStringList vendasTexto{"  RELATÓRIO DE VENDA  - DELIVERY",
                                b(10) + "LOJA MODELO LTDA",
                                b(11) + "RUA CENTRAL, 1",
                                b(12) + "SAO PAULO SP",
                                "Caixa n.3  14/03/25",
                                rep('=', 37),
                                "NOTA   CLIENTES              VALOR",
                                rep('=', 37),
                                " 30001 MARIA DA SILVA" + b(6) + "    67,80",
                                " 30002 JOSE" + b(16) + "    20,00",
                                rep('=', 37),
                                "SUB-TOTAL" + b(18) + "    87,80",
                                "VALOR ENTREGAS" + b(13) + "     5,50",
                                "TOTAL" + b(22) + "    93,30"};
        // Eight empty lines close both listings and feed the paper past the last printed line.
        for (int i = 0; i < 8; ++i)
            vendasTexto << "";
        QCOMPARE(TextoVendasDelivery(loja, 3, "14/03/25", vendas), vendasTexto);

        // The amounts here are the fees, not what was sold: the sale without a fee appears with
        // 0,00 and the total is 5,50.
        QStringList comissao{"  Relatorio de Comissão de Entrega",
                             "           Delivery",
                             b(10) + "LOJA MODELO LTDA",
                             b(11) + "RUA CENTRAL, 1",
                             b(12) + "SAO PAULO SP",
                             "Entregador:JOAO",
                             rep('=', 37),
                             "DATA      NOTA      CAIXA     VALOR",
                             rep('=', 37),
                             "14/03/25   30001      3         5,50    ",
                             "14/03/25   30002      3         0,00    ",
                             rep('=', 37),
                             "Total" + b(27) + "5,50"};
        for (int i = 0; i < 8; ++i)
            comissao << "";
        QCOMPARE(TextoComissao(loja, "JOAO", vendas), comissao);
        // Nothing sold: an empty listing with a total of 0,00.
        QCOMPARE(TextoComissao(loja, "JOAO", {}).at(10), "Total" + b(27) + "0,00");
    }

    void taxaDigitada()
    {
        // The comma is the decimal sign, and a text that cannot be read as such a number gives 0
        // instead of an error.
        QCOMPARE(TaxaDigitada("4,5"), 4.5);
        QCOMPARE(TaxaDigitada("1.004,5"), 1004.5);
        QCOMPARE(TaxaDigitada("4.5"), 0.0); // a dot is the thousands separator only
        QCOMPARE(TaxaDigitada("ABC"), 0.0);
        // Five lines are the fallback for an empty or non-numeric setting. A number is returned as
        // it stands, even a negative one, so the caller has to cope with -1.
        QCOMPARE(LinhasAvancoProducao(""), 5);
        QCOMPARE(LinhasAvancoProducao("X"), 5);
        QCOMPARE(LinhasAvancoProducao("3"), 3);
        QCOMPARE(LinhasAvancoProducao("-1"), -1);
    }
};

MARVETTA_REGISTER_TEST(TestDeliveryRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_delivery_regras.moc"
