// The receipt's rules on a real shop database: lines, instalments, the order
// imported, and processing into payables, ledger rows and product costs, all
// in one transaction.
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "products/recebimento/EntradaNota.h"
#include "tests/products/recebimento/LojaRecebimento.h"

using R = EntradaNota::Resultado;

namespace {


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
        return loja.tabela("ESTFIC", {"CODIGO", "ENTRADA", "VALOR", "CUSTO"}, "where HISTORICO starting 'NF:'");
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
        QTest::newRow("stock minus the quantity") << "0:10" << 10.0 << 7.0 << "5.000";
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
        QTest::newRow("empty cost and price") << "000002" << "1,5" << "" << " " << ""
                                              << "000002|FEIJAO CARIOCA 1KG|1,5|0|0";
        QTest::newRow("blank code") << "  " << "2" << "3" << "8" << kMsgErroLinhaNF << "";
        QTest::newRow("no quantity") << "1" << "" << "3" << "8" << kMsgErroLinhaNF << "";
        QTest::newRow("letters in quantity") << "1" << "2x" << "3" << "8" << kMsgErroLinhaNF << "";
        QTest::newRow("letters in cost") << "1" << "2" << "7,O0" << "8" << kMsgErroLinhaNF << "";
        QTest::newRow("letters in price") << "1" << "2" << "7" << "abc" << kMsgErroLinhaNF << "";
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
        QTest::newRow("taken") << " 1234/3 " << "10/02/27" << "47,5" << int(R::Feito) << "";
        QTest::newRow("blank title") << "   " << "10/02/27" << "47" << int(R::Nada) << "";
        QTest::newRow("already on the list") << "1234/1" << "10/02/27" << "47" << int(R::Recusado)
                                             << kMsgTituloCadastrado;
        QTest::newRow("already stored") << "0099" << "10/02/27" << "47" << int(R::Recusado) << kMsgTituloCadastrado;
        QTest::newRow("a date that does not exist") << "1234/3" << "30/02/27" << "47" << int(R::Recusado)
                                                    << kMsgErroParcelaNF;
        QTest::newRow("no date") << "1234/3" << "  /  /  " << "47" << int(R::Recusado) << kMsgErroParcelaNF;
        QTest::newRow("letters in the amount") << "1234/3" << "10/02/27" << "4O,00" << int(R::Recusado)
                                               << kMsgErroParcelaNF;
        QTest::newRow("no amount") << "1234/3" << "10/02/27" << "" << int(R::Recusado) << kMsgErroParcelaNF;
    }
    void parcelas()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, vencimento);
        QFETCH(QString, valor);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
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
            QCOMPARE(e.TextoTotalParcelas(), QString("       97,50"));
            e.ExcluiParcela(0);
            QCOMPARE(e.TextoTotalParcelas(), QString("       47,50"));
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
                 QStringList({"1234/1|3|DISTRIBUIDORA DE ALIMENTOS SOL|2026-12-10|2027-01-10|50.000|-|-|-|-|-|-|-|-",
                              "1234/2|3|DISTRIBUIDORA DE ALIMENTOS SOL|2026-12-10|2027-02-10|42.000|-|-|-|-|-|-|-|-"}));
        QCOMPARE(loja.tabela("PAGFIC", kColunasFicha),
                 QStringList({"1234/1|3|2026-12-10|50.000|D|2027-01-10|-", "1234/2|3|2026-12-10|42.000|D|2027-02-10|-"}));
        QCOMPARE(loja.tabela("ESTFIC", kColunasEstoque, "where HISTORICO starting 'NF:'"),
                 QStringList({"000010|2026-12-10|NF:1234 OBS:PEDIDO N.17|2.000|-|-|-|-|12.500|-|-|-|-|-|-|-|-|11.000|-",
                              "000001|2026-12-10|NF:1234 OBS:PEDIDO N.17|10.000|-|-|-|-|9.900|-|-|-|-|-|-|-|-|7.000|-"}));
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

    // The header: a supplier code that is not a number or names nobody gives
    // titles of supplier 0 or without a name; a blank date is today's; a
    // date that does not exist is refused before anything is written.
    void cabecalhoDaNota_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("pagar"); // CODIGO|NOME|EMISSAO, empty: refused
        QTest::newRow("typed") << "01/12/26" << "3" << "3|SOL|2026-12-01";
        QTest::newRow("blank date: today") << "  /  /  " << "3" << "3|SOL|2026-12-10";
        QTest::newRow("unknown supplier") << "01/12/26" << "8" << "8|-|2026-12-01";
        QTest::newRow("letters as supplier") << "01/12/26" << "SOL" << "0|-|2026-12-01";
        QTest::newRow("a date that does not exist") << "31/11/26" << "3" << "";
        QTest::newRow("half a date") << "01/12/  " << "3" << "";
    }
    void cabecalhoDaNota()
    {
        QFETCH(QString, data);
        QFETCH(QString, fornecedor);
        QFETCH(QString, pagar);
        QVERIFY(loja.fornecedor(3, "SOL"));
        QVERIFY(loja.produto("000001", "ARROZ", 5, 9, 5, 10));
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.AdicionaLinha("1", "10", "7", "9", &erro), R::Feito);
        QCOMPARE(e.AdicionaParcela("1234/1", "10/01/27", "50", &erro), R::Feito);
        CabecalhoEntrada c = cabecalho(fornecedor);
        c.data = data;
        const R r = e.Processa(c, &erro);
        if (pagar.isEmpty()) {
            QCOMPARE(r, R::Recusado);
            QCOMPARE(erro, kMsgErroLinhaNF);
            QCOMPARE(loja.contagem(), QString("PAGARQ 0 PAGFIC 0 ESTFIC 1 COMPRAS 0 COMPPED 0"));
            QCOMPARE(e.Linhas().size(), 1);
            QCOMPARE(e.Parcelas().size(), 1);
            return;
        }
        QCOMPARE(r, R::Feito);
        QCOMPARE(loja.tabela("PAGARQ", {"CODIGO", "NOME", "EMISSAO"}), QStringList{pagar});
        const QString dia = pagar.section('|', 2);
        QCOMPARE(loja.tabela("ESTFIC", {"DATA"}, "where HISTORICO starting 'NF:'"), QStringList{dia});
    }

    // Nothing typed: nothing written, the order named still deleted.
    void semLinhasNemParcelas()
    {
        QVERIFY(loja.pedido(17, 3, {"000010:2:10:10:18"}));
        EntradaNota e(loja.c());
        QString erro;
        QCOMPARE(e.Processa(cabecalho("3", "17"), &erro), R::Feito);
        QCOMPARE(loja.contagem(), QString("PAGARQ 0 PAGFIC 0 ESTFIC 0 COMPRAS 0 COMPPED 0"));
        // An order number of letters deletes nothing.
        QVERIFY(loja.pedido(18, 3, {"000010:2:10:10:18"}));
        QCOMPARE(e.Processa(cabecalho("3", "18a"), &erro), R::Feito);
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
};

MARVETTA_REGISTER_TEST(TestEntradaNota)
#include "tst_entradanota.moc"
