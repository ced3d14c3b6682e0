// The receipt's rules on a real shop database: lines, instalments, the order
// imported, and processing into payables, ledger rows and product costs, all
// in one transaction.
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "products/cadastro/CadastroProduto.h"
#include "platform/regional/CampoDigitado.h"
#include "products/recebimento/EntradaNota.h"
#include "products/relestoque/RelatoriosEstoque.h"
#include "tests/products/recebimento/LojaRecebimento.h"

using R = EntradaNota::Resultado;

namespace {


// The grid window answered by a script: the cells given per product, and
// which products it was opened for.
class CelulasRoteiro : public PerguntasRecebimento {
public:
    QHash<QString, QVector<CelulasGrade::Quantidade>> celulas;
    QStringList perguntados;
    QVector<CelulasGrade::Quantidade> CelulasRecebidas(const QString &codigo) override
    {
        perguntados << codigo;
        return celulas.value(codigo);
    }
};

CabecalhoEntrada cabecalho(const QString &fornecedor = "3", const QString &pedido = "")
{
    CabecalhoEntrada c;
    c.notaFiscal = "1234";
    c.data = "10/12/26";
    c.obs = "PEDIDO N.17";
    c.fornecedor = fornecedor;
    c.pedido = pedido;
    return c;
}

} // namespace

class TestEntradaNota : public QObject {
    Q_OBJECT
    LojaRecebimento loja;

    void basico()
    {
        QVERIFY(loja.fornecedor(3, "DISTRIBUIDORA DE ALIMENTOS SOL NASCENTE"));
        QVERIFY(loja.produto("000001", "ARROZ TIPO 1 5KG", 5, 9, 5, 10, 3));
        QVERIFY(loja.produto("000002", "FEIJAO CARIOCA 1KG", 4, 6, 4, 0, 3));
    }
    // The ledger rows of processing: code, entry, price and cost.
    QStringList entradas()
    {
        return loja.tabela("ESTFIC", {"CODIGO", "ENTRADA", "VALOR", "CUSTO"}, "where NFISCAL = 1234");
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre();
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    }
    void cleanup()
    {
        regional::Clock::reset();
        loja.fecha();
    }

    // One line on a product with stock and average cost: the average, cost
    // and price it leaves, and nothing else of the product changed.
    void medioDoProduto_data()
    {
        QTest::addColumn<QString>("razoes"); // ledger rows before: "entrada:saida ..."
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("custo");
        QTest::addColumn<QString>("medio");
        QTest::newRow("10 at 5 receiving 10 at 7") << "10:0" << 10.0 << 7.0 << "6.000";
        QTest::newRow("no ledger rows") << "" << 4.0 << 7.0 << "7.000";
        QTest::newRow("stock back to 0") << "5:0 0:5" << 4.0 << 7.0 << "7.000";
        // Stock below zero before the entry: the cost paid, not a figure
        // the missing units weigh down ((-14 x 5 + 70) / -4 would be 0).
        QTest::newRow("stock minus the quantity") << "0:10" << 10.0 << 7.0 << "7.000";
        QTest::newRow("stock gone below zero, entry short of it") << "36:0 0:50" << 10.0 << 7.0 << "7.000";
        QTest::newRow("an exit without entry column") << "12:0 -:2" << 10.0 << 7.0 << "6.000";
        QTest::newRow("stock in thousandths") << "0.0004:0" << 2.0 << 8.0 << "8.000";
    }
    void medioDoProduto()
    {
        QFETCH(QString, razoes);
        QFETCH(double, quantidade);
        QFETCH(double, custo);
        QFETCH(QString, medio);
        QVERIFY(loja.fornecedor(3, "SOL"));
        QVERIFY(loja.produto("000001", "ARROZ", 5, 9, 5));
        QVERIFY(loja.produto("000009", "OUTRO", 5, 9, 5, 10));
        for (const QString &r : razoes.split(' ', Qt::SkipEmptyParts)) {
            const QStringList es = r.split(':');
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA) values (0, '000001', %1, %2)")
                                 .arg(es[0] == "-" ? "null" : es[0], es[1])));
        }
        const QStringList antes = loja.produtos();
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("1", regional::floatToStr(quantidade), regional::floatToStr(custo), "12,5", &erro),
                 R::Feito);
        QCOMPARE(e.Processa(cabecalho(), &erro), R::Feito);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        const QStringList depois = loja.produtos();
        QStringList esperado = antes;
        // CODIGO..|VALOR|..|CUSTO|MEDIO: columns 5, 8 and 9 of the list.
        QStringList campos = esperado[0].split('|');
        campos[5] = "12.500";
        campos[8] = QString::number(custo, 'f', 3);
        campos[9] = medio;
        esperado[0] = campos.join('|');
        QCOMPARE(depois, esperado);
    }

    // A product on two lines: the second reads the stock and average the
    // first left (10 at 5, +10 at 7 = 20 at 6, +20 at 9 = 40 at 7,5).
    void mesmoProdutoEmDuasLinhas()
    {
        basico();
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("000001", "10", "7", "10", &erro), R::Feito);
        QCOMPARE(e.AdicionaLinha("000002", "5", "3", "5", &erro), R::Feito);
        QCOMPARE(e.AdicionaLinha("000001", "20", "9", "13", &erro), R::Feito);
        QCOMPARE(e.Processa(cabecalho(), &erro), R::Feito);
        QCOMPARE(loja.tabela("PRODUTOS", {"CODIGO", "MEDIO", "CUSTO", "VALOR"}),
                 QStringList({"000001|7.500|9.000|13.000", "000002|3.000|3.000|5.000"}));
        QCOMPARE(entradas(), QStringList({"000001|10.000|10.000|7.000", "000002|5.000|5.000|3.000",
                                          "000001|20.000|13.000|9.000"}));
        QCOMPARE(loja.valor("select sum(ENTRADA) from ESTFIC where CODIGO = '000001'").toDouble(), 40.0);
        QVERIFY(e.Linhas().isEmpty());
    }

    // "&Confirme": what is refused and why, what is taken; "Total Custo".
    void linhas_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("venda");
        QTest::addColumn<QString>("mensagem"); // empty: taken
        QTest::addColumn<QString>("linha");    // code|name|quantity|cost|price
        QTest::newRow("typed") << "1" << "2" << "3,5" << "8" << "" << "000001|ARROZ TIPO 1 5KG|2|3,5|8";
        // A price left empty sets none: the line shows the product's own.
        QTest::newRow("empty price") << "000002" << "1,5" << "4" << " " << "" << "000002|FEIJAO CARIOCA 1KG|1,5|4|6";
        // The cost paid is what the average weighs: a cleared one is no 0.
        QTest::newRow("empty cost") << "000002" << "1,5" << "" << "6" << kMsgInformeCustoNF << "";
        // A line of nothing would still set the product's cost.
        QTest::newRow("quantity 0") << "1" << "0" << "99" << "8" << "Quantidade: informe um valor acima de 0" << "";
        // Money as the program prints it, thousands and all.
        QTest::newRow("cost and price with thousands") << "1" << "2" << "1.234,50" << "2.000,00" << ""
                                                       << "000001|ARROZ TIPO 1 5KG|2|1234,5|2000";
        // Each refusal names its field.
        const QString nn = "%1: '%2' não é um valor de ponto flutuante válido";
        QTest::newRow("blank code") << "  " << "2" << "3" << "8" << kMsgInformeProdutoNF << "";
        QTest::newRow("no quantity") << "1" << "" << "3" << "8" << kMsgInformeQuantidadeNF << "";
        QTest::newRow("letters in quantity") << "1" << "2x" << "3" << "8" << nn.arg("Quantidade", "2x") << "";
        QTest::newRow("letters in cost") << "1" << "2" << "7,O0" << "8" << nn.arg("Custo", "7,O0") << "";
        QTest::newRow("letters in price") << "1" << "2" << "7" << "abc" << nn.arg("Venda", "abc") << "";
        QTest::newRow("malformed thousands in cost") << "1" << "2" << "1.23,4" << "8" << nn.arg("Custo", "1.23,4")
                                                     << "";
        QTest::newRow("unknown product") << "999" << "2" << "3" << "8" << kMsgProdutoNaoLocalizadoNF << "";
        QTest::newRow("code of letters") << "xyz" << "2" << "3" << "8" << kMsgProdutoNaoLocalizadoNF << "";
    }
    void linhas()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quantidade);
        QFETCH(QString, custo);
        QFETCH(QString, venda);
        QFETCH(QString, mensagem);
        QFETCH(QString, linha);
        basico();
        EntradaNota e(loja.c());
        QString erro;
        const R r = e.AdicionaLinha(codigo, quantidade, custo, venda, &erro);
        if (!mensagem.isEmpty()) {
            QCOMPARE(r, R::Recusado);
            QCOMPARE(erro, mensagem);
            QVERIFY(e.Linhas().isEmpty());
            return;
        }
        QCOMPARE(r, R::Feito);
        QCOMPARE(e.Linhas().size(), 1);
        const LinhaEntrada &l = e.Linhas()[0];
        QCOMPARE(QStringList({l.codigo, l.nome, regional::floatToStr(l.quantidade), regional::floatToStr(l.custo),
                              regional::floatToStr(l.valor)})
                     .join('|'),
                 linha);
        QCOMPARE(l.precoDigitado, !venda.trimmed().isEmpty());
    }

    // Figures beyond a shop's sense, in every field of the receipt: refused by
    // the field's name before they reach a list, and nothing written (a
    // quantity of 9999999999999999 once went into ESTFIC.ENTRADA wrapped, a
    // supplier code too long for its column became supplier 0).
    void foraDaFaixa_data()
    {
        QTest::addColumn<QString>("etapa"); // linha: quantity|cost|price; parcela: amount; cabecalho: supplier|order
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("mensagem");
        const QString qtd = "Quantidade: '%1' passa do maior valor aceito (999.999)";
        const QString din = "%1: '%2' passa do maior valor aceito (9.999.999,99)";
        const QString cod = "%1: '%2' passa do maior código aceito (2147483647)";
        QTest::newRow("quantity 9999999999999999") << "linha" << QStringList{"9999999999999999", "3", "8"}
                                                   << qtd.arg("9999999999999999");
        QTest::newRow("quantity 10.000.000") << "linha" << QStringList{"10.000.000", "3", "8"} << qtd.arg("10.000.000");
        QTest::newRow("quantity an EAN-13") << "linha" << QStringList{"7891000315507", "3", "8"}
                                            << qtd.arg("7891000315507");
        QTest::newRow("quantity negative") << "linha" << QStringList{"-10", "3", "8"}
                                           << "Quantidade: '-10' não pode ser negativo";
        QTest::newRow("cost 99.999.999.999.999") << "linha" << QStringList{"2", "99999999999999", "8"}
                                                 << din.arg("Custo", "99999999999999");
        QTest::newRow("cost negative") << "linha" << QStringList{"2", "-3", "8"} << "Custo: '-3' não pode ser negativo";
        QTest::newRow("price 10.000.000") << "linha" << QStringList{"2", "3", "10.000.000"} << din.arg("Venda", "10.000.000");
        QTest::newRow("price negative") << "linha" << QStringList{"2", "3", "-8"} << "Venda: '-8' não pode ser negativo";
        QTest::newRow("instalment 10.000.000") << "parcela" << QStringList{"10.000.000"} << din.arg("Valor", "10.000.000");
        QTest::newRow("instalment -500") << "parcela" << QStringList{"-500"} << "Valor: '-500' não pode ser negativo";
        QTest::newRow("instalment 10.000.000") << "parcela" << QStringList{"10000000"} << din.arg("Valor", "10000000");
        QTest::newRow("supplier 99999999999999") << "cabecalho" << QStringList{"99999999999999", ""}
                                                 << cod.arg("Fornecedor", "99999999999999");
        QTest::newRow("order 99999999999") << "cabecalho" << QStringList{"3", "99999999999"}
                                           << cod.arg("Pedido Numero", "99999999999");
    }
    void foraDaFaixa()
    {
        QFETCH(QString, etapa);
        QFETCH(QStringList, campos);
        QFETCH(QString, mensagem);
        basico();
        const QString antes = loja.contagem();
        const QStringList produtos = loja.produtos();
        EntradaNota e(loja.c());
        QString erro;
        if (etapa == "linha") {
            QCOMPARE(e.AdicionaLinha("1", campos[0], campos[1], campos[2], &erro), R::Recusado);
            QVERIFY(e.Linhas().isEmpty());
        } else if (etapa == "parcela") {
            QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", campos[0], &erro), R::Recusado);
            QVERIFY(e.Parcelas().isEmpty());
        } else {
            QCOMPARE(e.AdicionaLinha("1", "10", "7", "9", &erro), R::Feito);
            QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", "50", &erro), R::Feito);
            QCOMPARE(e.Processa(cabecalho(campos[0], campos[1]), &erro), R::Recusado);
            // Refused whole, the lines and instalments kept for a correction.
            QCOMPARE(e.Linhas().size(), 1);
            QCOMPARE(e.Parcelas().size(), 1);
        }
        QCOMPARE(erro, mensagem);
        QCOMPARE(loja.contagem(), antes);
        QCOMPARE(loja.produtos(), produtos);
    }

    void totalCusto()
    {
        basico();
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.TextoTotalCusto(), QString("0,00"));
        QCOMPARE(e.AdicionaLinha("1", "2", "3,50", "5", &erro), R::Feito);
        QCOMPARE(e.AdicionaLinha("2", "1", "1,00", "5", &erro), R::Feito);
        QCOMPARE(e.TextoTotalCusto(), QString("8,00"));
        e.ExcluiLinha(0);
        QCOMPARE(e.TextoTotalCusto(), QString("1,00"));
    }

    // The instalments: titles unique against the list and PAGARQ, dates that
    // exist, amounts that are numbers; the total in 12 columns.
    void parcelas_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("totais"); // taken: with the first instalment and without it
        QTest::newRow("taken") << " 1234/3 " << "10/02/27" << "47,5" << int(R::Feito) << "" << "       97,50|       47,50";
        QTest::newRow("blank title") << "   " << "10/02/27" << "47" << int(R::Nada) << "" << "";
        QTest::newRow("already on the list") << "1234/1" << "10/02/27" << "47" << int(R::Recusado)
                                             << kMsgTituloCadastrado << "";
        QTest::newRow("already stored") << "0099" << "10/02/27" << "47" << int(R::Recusado) << kMsgTituloCadastrado << "";
        QTest::newRow("an amount with thousands") << "1234/3" << "10/02/27" << "1.047,50" << int(R::Feito)
                                                  << "" << "     1097,50|     1047,50";
        QTest::newRow("a date that does not exist") << "1234/3" << "30/02/27" << "47" << int(R::Recusado)
                                                    << "Vencimento: '30/02/27' não é uma data válida" << "";
        QTest::newRow("no date") << "1234/3" << "  /  /  " << "47" << int(R::Recusado)
                                 << "Vencimento: informe a data" << "";
        QTest::newRow("letters in the amount") << "1234/3" << "10/02/27" << "4O,00" << int(R::Recusado)
                                               << "Valor: '4O,00' não é um valor de ponto flutuante válido" << "";
        QTest::newRow("no amount") << "1234/3" << "10/02/27" << "" << int(R::Recusado) << kMsgInformeValorNF << "";
        // An instalment pays something, in whole cents: never 0,00, 0,004 or 10,005.
        const auto recusa = [](const QString &valor) {
            double v = 0;
            QString erro;
            return quantia::LeAcimaDeZero(quantia::Tipo::Dinheiro, kCampoValorParcelaNF, valor, &v, &erro) ? QString() : erro;
        };
        for (const char *valor : {"0,00", "0,004", "10,005", "-5"})
            QTest::newRow(qPrintable(QString("an amount of ") + valor))
                << "1234/3" << "10/02/27" << valor << int(R::Recusado) << recusa(valor) << "";
        QTest::newRow("a title longer than DUPLICATA") << "1234567890/123" + QString(2, 'X') << "10/02/27" << "47"
                                                       << int(R::Recusado)
                                                       << "Titulo: '1234567890/123XX' passa do tamanho aceito (15 caracteres)" << "";
        QTest::newRow("a title of 40,000") << QString(40000, '7') << "10/02/27" << "47" << int(R::Recusado)
                                           << "Titulo: '" + QString(20, '7') + "...' passa do tamanho aceito (15 caracteres)" << "";
        QTest::newRow("a Cyrillic title") << "NF-Ж1" << "10/02/27" << "47" << int(R::Recusado)
                                          << "Titulo: 'Ж' não é um caractere aceito (um emoji ou um símbolo fora do "
                                             "alfabeto da loja)" << "";
    }
    void parcelas()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, vencimento);
        QFETCH(QString, valor);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        QFETCH(QString, totais);
        QVERIFY(loja.sql("insert into PAGARQ (ID, DUPLICATA, VALOR) values (1, '0099', 10)"));
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", "50", &erro), R::Feito);
        QCOMPARE(int(e.AdicionaParcela(titulo, vencimento, valor, &erro)), resultado);
        QCOMPARE(erro, mensagem);
        if (resultado == int(R::Feito)) {
            QCOMPARE(e.Parcelas().size(), 2);
            QCOMPARE(e.Parcelas()[1].titulo, QString("1234/3"));
            QCOMPARE(e.Parcelas()[1].vencimento, QDate(2027, 2, 10));
            QCOMPARE(e.TextoTotalParcelas(), totais.section('|', 0, 0));
            e.ExcluiParcela(0);
            QCOMPARE(e.TextoTotalParcelas(), totais.section('|', 1));
        } else {
            QCOMPARE(e.Parcelas().size(), 1);
            QCOMPARE(e.TextoTotalParcelas(), QString("       50,00"));
        }
    }

    // "Importar Pedido": the items in code order, cost with IPI, the name cut
    // to 30 and the product's current price; the order's supplier. An order
    // that does not exist imports nothing; the same order twice lists its
    // items twice.
    void importaPedido()
    {
        QVERIFY(loja.fornecedor(3, "SOL"));
        QVERIFY(loja.produto("000011", "SABAO EM PO CONCENTRADO EMBALAGEM GRANDE", 4, 6.9, 4));
        QVERIFY(loja.produto("000010", "OLEO DE SOJA 900ML", 9, 12.5, 9));
        QVERIFY(loja.pedido(17, 3, {"000011:1:5:0:12", "000010:2:10:10:18"}));
        EntradaNota e(loja.c());
        QString erro;
        int fornecedor = 0;
        QCOMPARE(e.ImportaPedido(18, &fornecedor, &erro), R::Nada);
        QVERIFY(e.Linhas().isEmpty());
        QCOMPARE(e.AdicionaLinha("10", "1", "1", "1", &erro), R::Feito);
        QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Feito);
        QCOMPARE(fornecedor, 3);
        QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Feito);
        QStringList linhas;
        for (const LinhaEntrada &l : e.Linhas())
            linhas << QStringList({l.codigo, l.nome, regional::floatToStr(l.quantidade),
                                   regional::formatFloat(u"0.00", l.custo), regional::formatFloat(u"0.00", l.valor)})
                          .join('|');
        const QStringList pedido{"000010|OLEO DE SOJA 900ML|2|11,00|12,50",
                                 "000011|SABAO EM PO CONCENTRADO EMBALA|1|5,00|6,90"};
        QCOMPARE(linhas, QStringList({"000010|OLEO DE SOJA 900ML|1|1,00|1,00"}) + pedido + pedido);
        QCOMPARE(e.TextoTotalCusto(), QString("55,00"));
        // Nothing written by importing.
        QCOMPARE(loja.contagem(), QString("PAGARQ 0 PAGFIC 0 ESTFIC 0 COMPRAS 1 COMPPED 2"));
    }

    // An item whose product was deleted since the order was made: nothing of
    // the order is imported.
    void importaProdutoExcluido()
    {
        QVERIFY(loja.produto("000010", "OLEO", 9, 12.5, 9));
        QVERIFY(loja.pedido(17, 3, {"000010:2:10:10:18", "000012:1:5:0:12"}));
        EntradaNota e(loja.c());
        QString erro;
        int fornecedor = 0;
        QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Recusado);
        QCOMPARE(erro, kMsgProdutoNaoLocalizadoNF);
        QVERIFY(e.Linhas().isEmpty());
    }

    // The rows of a processing, column by column: a payable and its issue
    // row per instalment (the supplier's code on both, its name cut to 30),
    // a ledger entry per line, the order and its items deleted (another
    // order kept); lines and instalments emptied.
    void processa()
    {
        basico();
        QVERIFY(loja.produto("000010", "OLEO", 9, 12.5, 9));
        QVERIFY(loja.pedido(17, 3, {"000010:2:10:10:18"}));
        QVERIFY(loja.pedido(18, 3, {"000010:1:10:0:18"}));
        EntradaNota e(loja.c());
        QString erro;
        int fornecedor = 0;
        QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Feito);
        QCOMPARE(e.AdicionaLinha("1", "10", "7", "9,9", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", "50", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/2", "10/02/27", "42", &erro), R::Feito);
        EntradaNota::Processado feito;
        QCOMPARE(e.Processa(cabecalho("3", "17"), &erro, &feito), R::Feito);
        QCOMPARE(feito.nomeFornecedor, QString("DISTRIBUIDORA DE ALIMENTOS SOL"));
        QCOMPARE(loja.tabela("PAGARQ", kColunasPagar),
                 QStringList({"1234/1|3|DISTRIBUIDORA DE ALIMENTOS SOL|2026-12-10|2027-01-10|50.000|-|-|-|-|-|-|1234|-",
                              "1234/2|3|DISTRIBUIDORA DE ALIMENTOS SOL|2026-12-10|2027-02-10|42.000|-|-|-|-|-|-|1234|-"}));
        QCOMPARE(loja.tabela("PAGFIC", kColunasFicha),
                 QStringList({"1234/1|3|2026-12-10|50.000|D|2027-01-10|-", "1234/2|3|2026-12-10|42.000|D|2027-02-10|-"}));
        QCOMPARE(loja.tabela("ESTFIC", kColunasEstoque, "where HISTORICO starting 'OBS:'"),
                 QStringList({"000010|2026-12-10|OBS:PEDIDO N.17|2.000|-|1234|-|-|12.500|-|-|-|-|-|-|-|-|11.000|-",
                              "000001|2026-12-10|OBS:PEDIDO N.17|10.000|-|1234|-|-|9.900|-|-|-|-|-|-|-|-|7.000|-"}));
        QCOMPARE(loja.valor("select count(*) from COMPRAS where CODIGO = 17").toInt(), 0);
        QCOMPARE(loja.valor("select count(*) from COMPPED where CODPED = 17").toInt(), 0);
        QCOMPARE(loja.contagem(), QString("PAGARQ 2 PAGFIC 2 ESTFIC 3 COMPRAS 1 COMPPED 1"));
        QVERIFY(e.Linhas().isEmpty());
        QVERIFY(e.Parcelas().isEmpty());
        // A second invoice on the same screen books only its own.
        QCOMPARE(e.AdicionaParcela("1235/1", "10/01/27", "10", &erro), R::Feito);
        QCOMPARE(e.Processa(cabecalho("3", "17"), &erro), R::Feito);
        QCOMPARE(loja.contagem(), QString("PAGARQ 3 PAGFIC 3 ESTFIC 3 COMPRAS 1 COMPPED 1"));
    }

    // The header as processing takes it: a blank date is today's; the
    // invoice number goes to NFISCAL when it is one, else before the
    // observation into the ledger's text, which holds both whole. What it
    // cannot take is refused naming its field, and nothing is written: a
    // supplier that is not a code or names nobody (titles of supplier 0, or
    // without a name, were booked), a date that does not exist, an invoice
    // number or observation the ledger's text would have cut or the database
    // refused in English.
    void cabecalhoDaNota_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("gravado");  // PAGARQ: CODIGO|NOME|EMISSAO|NFISCAL, ESTFIC's HISTORICO
        QTest::addColumn<QString>("mensagem"); // refused with
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString fora = "%1: '%2' não é um caractere aceito (um emoji ou um símbolo fora do alfabeto da loja)";
        const QString longo = "%1: '%2' passa do tamanho aceito (%3 caracteres)";
        QTest::newRow("typed") << "01/12/26" << "3" << "1234" << "PEDIDO N.17" << "3|SOL|2026-12-01|1234 OBS:PEDIDO N.17"
                               << "";
        QTest::newRow("blank date: today") << "  /  /  " << "3" << "1234" << "" << "3|SOL|2026-12-10|1234 OBS:" << "";
        QTest::newRow("a text invoice number, the text full")
            << "01/12/26" << "3" << "12-A" << QString(38, 'O') << "3|SOL|2026-12-01|- NF:12-A OBS:" + QString(38, 'O')
            << "";
        QTest::newRow("a numbered invoice, the observation full")
            << "01/12/26" << "3" << "1234" << QString(46, 'O') << "3|SOL|2026-12-01|1234 OBS:" + QString(46, 'O') << "";
        QTest::newRow("unknown supplier") << "01/12/26" << "8" << "1234" << "" << "" << kMsgFornecedorNaoLocalizadoNF;
        QTest::newRow("letters as supplier") << "01/12/26" << "SOL" << "1234" << "" << ""
                                             << "Fornecedor: 'SOL' não é um código válido";
        QTest::newRow("supplier abc") << "01/12/26" << "abc" << "1234" << "" << ""
                                      << "Fornecedor: 'abc' não é um código válido";
        QTest::newRow("supplier -1") << "01/12/26" << "-1" << "1234" << "" << ""
                                     << "Fornecedor: '-1' não é um código válido";
        QTest::newRow("no supplier for the titles") << "01/12/26" << " " << "1234" << "" << ""
                                                    << kMsgFornecedorNaoLocalizadoNF;
        QTest::newRow("a date that does not exist") << "31/11/26" << "3" << "1234" << "" << ""
                                                    << "Data: '31/11/26' não é uma data válida";
        QTest::newRow("half a date") << "01/12/  " << "3" << "1234" << "" << "" << "Data: '01/12/' não é uma data válida";
        QTest::newRow("an invoice number of 40,000")
            << "01/12/26" << "3" << QString(40000, 'A') << "" << ""
            << longo.arg("Nota Fiscal N.", QString(20, 'A') + "...").arg(42);
        QTest::newRow("an observation one over") << "01/12/26" << "3" << "1234" << QString(47, 'O') << ""
                                                 << longo.arg("Pedido/Obs", QString(20, 'O') + "...").arg(46);
        QTest::newRow("an observation one over a text invoice number")
            << "01/12/26" << "3" << "12-A" << QString(39, 'O') << ""
            << longo.arg("Pedido/Obs", QString(20, 'O') + "...").arg(38);
        QTest::newRow("an emoji in the invoice number") << "01/12/26" << "3" << "12" + emoji << "" << ""
                                                        << fora.arg("Nota Fiscal N.", emoji);
        QTest::newRow("Cyrillic in the observation") << "01/12/26" << "3" << "1234" << QString::fromUtf8("ЗАКАЗ") << ""
                                                     << fora.arg("Pedido/Obs", QString::fromUtf8("З"));
    }
    void cabecalhoDaNota()
    {
        QFETCH(QString, data);
        QFETCH(QString, fornecedor);
        QFETCH(QString, nota);
        QFETCH(QString, obs);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);
        QVERIFY(loja.fornecedor(3, "SOL"));
        QVERIFY(loja.produto("000001", "ARROZ", 5, 9, 5, 10));
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("1", "10", "7", "9", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", "50", &erro), R::Feito);
        const QString contagem = loja.contagem();
        const QStringList produtos = loja.produtos();
        CabecalhoEntrada c = cabecalho(fornecedor);
        c.data = data;
        c.notaFiscal = nota;
        c.obs = obs;
        const R r = e.Processa(c, &erro);
        if (!mensagem.isEmpty()) {
            QCOMPARE(r, R::Recusado);
            QCOMPARE(erro, mensagem);
            QCOMPARE(loja.contagem(), contagem);
            QCOMPARE(loja.produtos(), produtos);
            QCOMPARE(e.Linhas().size(), 1);
            QCOMPARE(e.Parcelas().size(), 1);
            return;
        }
        QCOMPARE(r, R::Feito);
        const QString pagar = gravado.section(' ', 0, 0);
        QCOMPARE(loja.tabela("PAGARQ", {"CODIGO", "NOME", "EMISSAO", "NFISCAL"}), QStringList{pagar});
        QCOMPARE(loja.tabela("ESTFIC", {"DATA", "HISTORICO"}, "where HISTORICO <> 'Estoque Inicial'"),
                 QStringList{pagar.section('|', 2, 2) + "|" + gravado.section(' ', 1)});
    }

    // Nothing typed: nothing written, the order named still deleted.
    void semLinhasNemParcelas()
    {
        QVERIFY(loja.pedido(17, 3, {"000010:2:10:10:18"}));
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.Processa(cabecalho("3", "17"), &erro), R::Feito);
        QCOMPARE(loja.contagem(), QString("PAGARQ 0 PAGFIC 0 ESTFIC 0 COMPRAS 0 COMPPED 0"));
        // An order number of letters is refused naming its field: nothing deleted.
        QVERIFY(loja.pedido(18, 3, {"000010:2:10:10:18"}));
        QCOMPARE(e.Processa(cabecalho("3", "18a"), &erro), R::Recusado);
        QCOMPARE(erro, quantia::MsgNaoCodigo(kCampoPedidoNF, "18a"));
        QCOMPARE(loja.contagem(), QString("PAGARQ 0 PAGFIC 0 ESTFIC 0 COMPRAS 1 COMPPED 1"));
    }

    // The database refusing the fourth write (the second title's issue row,
    // after a payable, its row and the second payable): nothing stays, the
    // database's text comes back, the lines and instalments are kept; once it
    // accepts, pressing again writes everything once.
    void recusaNoQuartoComando()
    {
        basico();
        QVERIFY(loja.pedido(17, 3, {"000002:1:4:0:18"}));
        QVERIFY(loja.sql("create exception RECUSA_FICHA 'ficha recusada pelo banco'"));
        QVERIFY(loja.sql("create trigger RECUSA_FICHA for PAGFIC before insert as begin "
                         "if (new.DUPLICATA = '1234/2') then exception RECUSA_FICHA; end"));
        const QStringList produtos = loja.produtos();
        const QString contagem = loja.contagem();
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("1", "10", "7", "9", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", "50", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/2", "10/02/27", "20", &erro), R::Feito);
        QCOMPARE(e.Processa(cabecalho("3", "17"), &erro), R::Falhou);
        QVERIFY2(erro.contains("ficha recusada pelo banco"), qPrintable(erro));
        QCOMPARE(loja.contagem(), contagem);
        QCOMPARE(loja.produtos(), produtos);
        QCOMPARE(e.Linhas().size(), 1);
        QCOMPARE(e.Parcelas().size(), 2);

        QVERIFY(loja.sql("drop trigger RECUSA_FICHA"));
        QCOMPARE(e.Processa(cabecalho("3", "17"), &erro), R::Feito);
        QCOMPARE(loja.tabela("PAGARQ", {"DUPLICATA", "VALOR"}), QStringList({"1234/1|50.000", "1234/2|20.000"}));
        QCOMPARE(loja.tabela("PAGFIC", {"DUPLICATA", "DC"}), QStringList({"1234/1|D", "1234/2|D"}));
        QCOMPARE(entradas(), QStringList({"000001|10.000|9.000|7.000"}));
        QCOMPARE(loja.tabela("PRODUTOS", {"CODIGO", "MEDIO"}), QStringList({"000001|6.000", "000002|4.000"}));
        QCOMPARE(loja.contagem(), QString("PAGARQ 2 PAGFIC 2 ESTFIC 2 COMPRAS 0 COMPPED 0"));
    }

    // What another terminal did since the lines and instalments were typed:
    // a title stored with the same number, a product deleted. Processing is
    // refused with the screen's message and writes nothing.
    void mudouNoutroTerminal_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("title stored") << "insert into PAGARQ (ID, DUPLICATA) values (77, '1234/2')"
                                      << kMsgTituloCadastrado;
        QTest::newRow("product deleted") << "delete from PRODUTOS where CODIGO = '000002'" << kMsgProdutoNaoLocalizadoNF;
    }
    void mudouNoutroTerminal()
    {
        QFETCH(QString, comando);
        QFETCH(QString, mensagem);
        basico();
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("1", "10", "7", "9", &erro), R::Feito);
        QCOMPARE(e.AdicionaLinha("2", "10", "7", "9", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", "50", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/2", "10/02/27", "20", &erro), R::Feito);
        QVERIFY(lojateste::Executa(loja.outroTerminal(), comando));
        const QString contagem = loja.contagem();
        const QStringList produtos = loja.produtos();
        QCOMPARE(e.Processa(cabecalho(), &erro), R::Recusado);
        QCOMPARE(erro, mensagem);
        QCOMPARE(loja.contagem(), contagem);
        QCOMPARE(loja.produtos(), produtos);
        QCOMPARE(e.Linhas().size(), 2);
        QCOMPARE(e.Parcelas().size(), 2);
    }

    // Two terminals receiving at once, each its own invoice: each books its
    // own instalments only, whichever processes first.
    void doisTerminais()
    {
        basico();
        QVERIFY(loja.fornecedor(4, "LUA"));
        EntradaNota a(loja.c());
        EntradaNota b(loja.outroTerminal());
        QString erro;
        QCOMPARE(a.AdicionaParcela("A-1", "10/01/27", "10", &erro), R::Feito);
        QCOMPARE(b.AdicionaParcela("B-1", "11/01/27", "20", &erro), R::Feito);
        QCOMPARE(a.AdicionaParcela("A-2", "10/02/27", "30", &erro), R::Feito);
        QCOMPARE(b.Processa(cabecalho("4"), &erro), R::Feito);
        QCOMPARE(a.Parcelas().size(), 2);
        QCOMPARE(a.Processa(cabecalho("3"), &erro), R::Feito);
        QCOMPARE(loja.tabela("PAGARQ", {"DUPLICATA", "CODIGO", "VALOR"}),
                 QStringList({"B-1|4|20.000", "A-1|3|10.000", "A-2|3|30.000"}));
        QCOMPARE(loja.tabela("PAGFIC", {"DUPLICATA", "CODIGO"}), QStringList({"B-1|4", "A-1|3", "A-2|3"}));
    }

    // The price a line sets: only one typed, stored to the cent (halves away
    // from zero, as the counter rounds); one left empty, or an imported
    // line's, leaves the stored price as it is (never 0). The ledger row
    // carries the price the product ends with.
    void precoDaLinha_data()
    {
        QTest::addColumn<QString>("venda"); // typed; "pedido": an imported line
        QTest::addColumn<QString>("valor"); // PRODUTOS.VALOR afterwards
        QTest::addColumn<QString>("razao"); // ESTFIC.VALOR
        QTest::newRow("whole cents") << "8,90" << "8.900" << "8.900";
        QTest::newRow("thousands as printed") << "1.008,90" << "1008.900" << "1008.900";
        QTest::newRow("empty: the stored price") << "" << "27.900" << "27.900";
        QTest::newRow("blanks: the stored price") << "   " << "27.900" << "27.900";
        QTest::newRow("an imported line") << "pedido" << "27.900" << "27.900";
    }
    void precoDaLinha()
    {
        QFETCH(QString, venda);
        QFETCH(QString, valor);
        QFETCH(QString, razao);
        QVERIFY(loja.fornecedor(3, "SOL"));
        QVERIFY(loja.produto("000001", "ARROZ", 20, 27.9, 20, 10));
        QVERIFY(loja.pedido(17, 3, {"000001:5:21:0:0"}));
        EntradaNota e(loja.c());
        QString erro;
        int fornecedor = 0;
        if (venda == "pedido")
            QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Feito);
        else
            QCOMPARE(e.AdicionaLinha("1", "5", "21", venda, &erro), R::Feito);
        QCOMPARE(e.Processa(cabecalho(), &erro), R::Feito);
        QCOMPARE(loja.tabela("PRODUTOS", {"VALOR", "CUSTO"}), QStringList{valor + "|21.000"});
        QCOMPARE(entradas(), QStringList{"000001|5.000|" + razao + "|21.000"});
    }

    // Another terminal changed the price (+10 %) after the line was made:
    // processing leaves that price as stored and names the product when a
    // price was typed here; a line without one never touches it. Whatever
    // the price, the stock, cost and average go in.
    void precoMudouNoutroTerminal_data()
    {
        QTest::addColumn<QString>("venda");
        QTest::addColumn<QStringList>("mantidos");
        QTest::newRow("price as it came up") << "" << QStringList();
        QTest::newRow("an imported line") << "pedido" << QStringList();
        QTest::newRow("price typed") << "5,99" << QStringList{"000001"};
    }
    void precoMudouNoutroTerminal()
    {
        QFETCH(QString, venda);
        QFETCH(QStringList, mantidos);
        QVERIFY(loja.fornecedor(3, "SOL"));
        QVERIFY(loja.produto("000001", "AGUA MINERAL 500ML", 2, 5.49, 2, 10));
        QVERIFY(loja.produto("000002", "SUCO DE UVA 1L", 4, 9.9, 4, 10));
        QVERIFY(loja.pedido(17, 3, {"000001:10:3:0:0"}));
        EntradaNota e(loja.c());
        QString erro;
        int fornecedor = 0;
        if (venda == "pedido")
            QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Feito);
        else
            QCOMPARE(e.AdicionaLinha("1", "10", "3", venda, &erro), R::Feito);
        // A product the other terminal did not touch takes the price typed.
        QCOMPARE(e.AdicionaLinha("2", "1", "4", "10,5", &erro), R::Feito);
        QVERIFY(lojateste::Executa(loja.outroTerminal(), "update PRODUTOS set VALOR = 6.039 where CODIGO = '000001'"));
        EntradaNota::Processado feito;
        QCOMPARE(e.Processa(cabecalho(), &erro, &feito), R::Feito);
        QCOMPARE(feito.precosMantidos, mantidos);
        QCOMPARE(loja.tabela("PRODUTOS", {"CODIGO", "VALOR", "CUSTO", "MEDIO"}),
                 QStringList({"000001|6.039|3.000|2.500", "000002|10.500|4.000|4.000"}));
        QCOMPARE(entradas(), QStringList({"000001|10.000|6.040|3.000", "000002|1.000|10.500|4.000"}));
        QCOMPARE(TextoPrecosMantidos({"000001", "000007"}),
                 QString("Preco de venda alterado em outro terminal, mantido o preco gravado: 000001, 000007"));
    }

    // A product on two lines with prices typed: the second line finds the
    // price the first one wrote, which is no other terminal's change.
    void precoEmDuasLinhas()
    {
        basico();
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("1", "1", "5", "9,5", &erro), R::Feito);
        QCOMPARE(e.AdicionaLinha("1", "1", "5", "9,75", &erro), R::Feito);
        EntradaNota::Processado feito;
        QCOMPARE(e.Processa(cabecalho(), &erro, &feito), R::Feito);
        QCOMPARE(feito.precosMantidos, QStringList());
        QCOMPARE(loja.tabela("PRODUTOS", {"CODIGO", "VALOR"}, "where CODIGO = '000001'"),
                 QStringList{"000001|9.750"});
    }

    // A product registered with its cost and no average ("Custo Medio" blank
    // or 0), its opening stock entered through the registry's routine, then
    // received: the opening stock stands at the product's cost. 14 at 40,00
    // + 6 at 39,90 = 20 at 39,97 (not 6 x 39,90 / 20 = 11,97). A known
    // average is kept as the starting point.
    void medioSemCustoConhecido_data()
    {
        QTest::addColumn<bool>("grade");
        QTest::addColumn<QString>("medio");
        QTest::addColumn<QString>("novo");
        QTest::newRow("grid, Custo Medio blank") << true << "null" << "39.970";
        QTest::newRow("grid, Custo Medio 0") << true << "0" << "39.970";
        QTest::newRow("no grid, Custo Medio blank") << false << "null" << "39.970";
        QTest::newRow("Custo Medio typed") << false << "38" << "38.570";
    }
    void medioSemCustoConhecido()
    {
        QFETCH(bool, grade);
        QFETCH(QString, medio);
        QFETCH(QString, novo);
        QVERIFY(loja.fornecedor(3, "CALCADOS SOL"));
        QVERIFY(loja.produtoGrade("000030", "TENIS CORRIDA", 40, 79.9, medio));
        if (!grade)
            QVERIFY(loja.sql("update PRODUTOS set GRADE = 'N' where CODIGO = '000030'"));
        QString erro;
        const CadastroProduto cadastro(loja.c());
        if (grade)
            QVERIFY2(cadastro.GravaEstoqueInicial("000030", QVector<CelulasGrade::Quantidade>{{1, 1, 8}, {2, 1, 6}}, &erro),
                     qPrintable(erro));
        else
            QVERIFY2(cadastro.GravaEstoqueInicial("000030", 14, &erro), qPrintable(erro));
        // The opening stock's rows carry the product's cost.
        QCOMPARE(loja.tabela("ESTFIC", {"ENTRADA", "CUSTO"}, "where HISTORICO = 'Estoque Inicial'"),
                 grade ? QStringList({"8.000|40.000", "6.000|40.000"}) : QStringList{"14.000|40.000"});
        CelulasRoteiro roteiro;
        roteiro.celulas["000030"] = {{1, 1, 2}, {3, 2, 4}};
        EntradaNota e(loja.c(), &roteiro);
        QCOMPARE(e.AdicionaLinha("30", grade ? "" : "6", "39,90", "", &erro), R::Feito);
        QCOMPARE(e.Processa(cabecalho(), &erro), R::Feito);
        QCOMPARE(loja.tabela("PRODUTOS", {"MEDIO", "CUSTO", "VALOR"}), QStringList{novo + "|39.900|79.900"});
        QCOMPARE(EstoqueProduto(loja.c(), "000030"), 20.0);
    }

    // A grid product received: its cells asked for (the quantity typed is
    // not read), one ledger row per cell, so the cells add up to the stock;
    // an imported order's grid item is asked for too. No cell filled, or no
    // one to ask, refuses the line and adds nothing.
    void gradeRecebida()
    {
        QVERIFY(loja.fornecedor(3, "CALCADOS SOL"));
        QVERIFY(loja.produtoGrade("000030", "TENIS CORRIDA", 40, 79.9, "40"));
        QVERIFY(loja.produto("000001", "MEIA", 2, 5, 2));
        QVERIFY(loja.pedido(17, 3, {"000001:12:2:0:0", "000030:4:40:0:0"}));
        QString erro;
        QVERIFY(CadastroProduto(loja.c()).GravaEstoqueInicial("000030", QVector<CelulasGrade::Quantidade>{{1, 1, 8}, {2, 1, 6}},
                                                              &erro));
        CelulasRoteiro roteiro;
        EntradaNota e(loja.c(), &roteiro);
        QCOMPARE(e.AdicionaLinha("30", "6", "39,90", "", &erro), R::Recusado);
        QCOMPARE(erro, kMsgGradeNF);
        int fornecedor = 0;
        QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Recusado);
        QCOMPARE(erro, kMsgGradeNF);
        QVERIFY(e.Linhas().isEmpty());
        QCOMPARE(roteiro.perguntados, QStringList({"000030", "000030"}));

        roteiro.celulas["000030"] = {{1, 1, 2}, {2, 1, 1}, {3, 2, 3}};
        QCOMPARE(e.AdicionaLinha("30", "99", "39,90", "", &erro), R::Feito);
        roteiro.celulas["000030"] = {{2, 2, 4}};
        QCOMPARE(e.ImportaPedido(17, &fornecedor, &erro), R::Feito);
        QCOMPARE(roteiro.perguntados.size(), 4); // the plain item is not asked
        QStringList linhas;
        for (const LinhaEntrada &l : e.Linhas())
            linhas << l.codigo + "|" + regional::floatToStr(l.quantidade);
        QCOMPARE(linhas, QStringList({"000030|6", "000001|12", "000030|4"}));
        QCOMPARE(e.Processa(cabecalho("3", "17"), &erro), R::Feito);
        QCOMPARE(loja.tabela("ESTFIC", {"GCOL", "GROW", "ENTRADA"}, "where CODIGO = '000030' and NFISCAL = 1234"),
                 QStringList({"1|1|2.000", "2|1|1.000", "3|2|3.000", "2|2|4.000"}));
        QCOMPARE(loja.celulas("000030"), QString("1,1=10 2,1=7 2,2=4 3,2=3"));
        QCOMPARE(EstoqueProduto(loja.c(), "000030"), 24.0);
        QCOMPARE(loja.celulas("000001"), QString("0,0=12"));

        EntradaNota semPerguntas(loja.c());
        QCOMPARE(semPerguntas.AdicionaLinha("30", "6", "39,90", "", &erro), R::Recusado);
        QCOMPARE(erro, kMsgGradeNF);
    }

    // The invoice number on the ledger rows and the payables where their
    // NFISCAL holds it, and then not again in the ledger text: the stock
    // card prints "NF:4521 OBS:..." (not "NF:0 NF:4521 OBS:..."). A number
    // NFISCAL cannot hold stays in the text alone.
    void notaFiscal_data()
    {
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("nfiscal");
        QTest::addColumn<QString>("historico");
        QTest::newRow("a number") << "4521" << "4521" << "OBS:PEDIDO N.17";
        QTest::newRow("blanks around it") << " 4521 " << "4521" << "OBS:PEDIDO N.17";
        QTest::newRow("letters") << "4521-A" << "-" << "NF:4521-A OBS:PEDIDO N.17";
        QTest::newRow("past the column") << "21474836480" << "-" << "NF:21474836480 OBS:PEDIDO N.17";
        QTest::newRow("zero") << "0" << "-" << "NF:0 OBS:PEDIDO N.17";
        QTest::newRow("none") << "" << "-" << "NF: OBS:PEDIDO N.17";
    }
    void notaFiscal()
    {
        QFETCH(QString, nota);
        QFETCH(QString, nfiscal);
        QFETCH(QString, historico);
        basico();
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("1", "10", "7", "", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("4521/1", "10/01/27", "70", &erro), R::Feito);
        CabecalhoEntrada c = cabecalho();
        c.notaFiscal = nota;
        QCOMPARE(e.Processa(c, &erro), R::Feito);
        QCOMPARE(loja.tabela("ESTFIC", {"NFISCAL", "HISTORICO"}, "where DATA = '2026-12-10'"),
                 QStringList{nfiscal + "|" + historico});
        QCOMPARE(loja.tabela("PAGARQ", {"NFISCAL"}), QStringList{nfiscal});
        // The stock card's line of the receipt, as its layout composes it.
        QVector<relestoque::MovimentoFicha> ficha;
        double hoje = 0;
        QVERIFY2(relestoque::LeFicha(loja.c(), "000001", QDate(2026, 12, 10), QDate(2026, 12, 10), QDate(2026, 12, 10), &ficha, &hoje,
                         &erro),
                 qPrintable(erro));
        QCOMPARE(ficha.size(), 1);
        QCOMPARE("NF:" + ficha[0].nfiscal + " " + ficha[0].historico,
                 "NF:" + QString(nfiscal == "-" ? "0" : nfiscal) + " " + historico.left(30));
    }

    // Order 77 imported on two terminals; one receives it. The other, later,
    // is refused with nothing written and keeps its lines and instalments,
    // whether or not its header still names the order; the stock went in
    // once. Without the order's lines the rest of its invoice goes through.
    void pedidoJaProcessado_data()
    {
        QTest::addColumn<QString>("pedido"); // the header's "Pedido Numero" on the second terminal
        QTest::newRow("order named") << "77";
        QTest::newRow("order number cleared") << "";
    }
    void pedidoJaProcessado()
    {
        QFETCH(QString, pedido);
        basico();
        QVERIFY(loja.pedido(77, 3, {"000001:100:4.5:0:0", "000002:50:9:0:0"}));
        EntradaNota a(loja.c());
        EntradaNota b(loja.outroTerminal());
        QString erro;
        int fornecedor = 0;
        QCOMPARE(a.ImportaPedido(77, &fornecedor, &erro), R::Feito);
        QCOMPARE(a.AdicionaParcela("4521/1", "10/01/27", "1350", &erro), R::Feito);
        QCOMPARE(b.ImportaPedido(77, &fornecedor, &erro), R::Feito);
        QCOMPARE(b.AdicionaParcela("4521-1", "10/01/27", "1350", &erro), R::Feito);
        QCOMPARE(b.Processa(cabecalho("3", "77"), &erro), R::Feito);
        const QString contagem = loja.contagem();
        const QStringList produtos = loja.produtos();
        QCOMPARE(contagem, QString("PAGARQ 1 PAGFIC 1 ESTFIC 3 COMPRAS 0 COMPPED 0"));
        QCOMPARE(a.Processa(cabecalho("3", pedido), &erro), R::Recusado);
        QCOMPARE(erro, kMsgPedidoProcessado);
        QCOMPARE(loja.contagem(), contagem);
        QCOMPARE(loja.produtos(), produtos);
        QCOMPARE(a.Linhas().size(), 2);
        QCOMPARE(a.Parcelas().size(), 1);
        QCOMPARE(EstoqueProduto(loja.c(), "000001"), 110.0);
        QCOMPARE(EstoqueProduto(loja.c(), "000002"), 50.0);
        a.ExcluiLinha(0);
        a.ExcluiLinha(0);
        QCOMPARE(a.AdicionaLinha("2", "3", "4", "", &erro), R::Feito);
        QCOMPARE(a.Processa(cabecalho("3", pedido), &erro), R::Feito);
        QCOMPARE(loja.contagem(), QString("PAGARQ 2 PAGFIC 2 ESTFIC 4 COMPRAS 0 COMPPED 0"));
        QCOMPARE(EstoqueProduto(loja.c(), "000001"), 110.0);
        QCOMPARE(EstoqueProduto(loja.c(), "000002"), 53.0);
    }
};

MARVETTA_REGISTER_TEST(TestEntradaNota)
#include "tst_entradanota.moc"
