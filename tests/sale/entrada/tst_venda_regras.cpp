// A whole sale driven through the sale's rules with no screen at all: the
// code field's parser (EntradaCodigo), the add step (AdicionaItem) and the
// sale object its controller owns (ControleVenda), then the writers of a cash
// and of a term closing. The rows are checked the way the end-to-end days
// check a terminal's day: one header per sale with the amount charged, one
// ledger row per line (what left stock less what came back, per product) and
// the receivables per payment type.
#include "core/impressao/ConfigCupom.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "sale/entrada/AdicionaItem.h"
#include "sale/entrada/ControleVenda.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/modelo/VendaAtual.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

namespace {

// The cashier's answers: a supervisor signs returns; no question is expected.
class Respostas : public PerguntasEntrada {
public:
    QStringList avisos;
    void Avisa(const QString &texto, bool) override { avisos << texto; }
    bool Confirma(const QString &texto) override
    {
        avisos << texto;
        return false;
    }
    bool ConfirmaPadraoNao(const QString &texto) override
    {
        avisos << texto;
        return false;
    }
    bool AssinaturaSupervisor() override { return true; }
    std::optional<CelulaGrade> EscolheCelula(const ProdutoComGrade &) override { return CelulaGrade{2, 1, 8}; }
    QString BuscaProduto() override { return {}; }
};

} // namespace

class TestVendaSemTela : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempRoot> m_raiz;
    std::unique_ptr<db::Connection> m_c;

    // The code field as the sale screen drives it: the entry read, then the
    // line added from what the parser left in the fields.
    void entra(ControleVenda &controle, const QString &digitado, Respostas &respostas)
    {
        ProdutoEntrada produto(*m_c);
        db::Query nomes(m_c.get());
        EntradaCodigo entrada(produto, nomes, respostas);
        AdicionaItem adiciona(produto, controle.venda(), respostas);
        CamposItem campos{digitado, "1", "", ""};
        OpcoesEntrada o;
        o.caixa = 3;
        entrada.Interpreta(campos, o);
        ItemDigitado item;
        item.codigo = campos.codigo;
        item.quantidade = campos.quantidade;
        item.preco = campos.preco;
        item.vendedor = "1";
        item.descricao = campos.descricao;
        if (entrada.Celula()) {
            item.temCelula = true;
            item.gcol = entrada.Celula()->gcol;
            item.grow = entrada.Celula()->grow;
        }
        ConfigCupom cupom;
        QCOMPARE(adiciona.Executa(item, cupom), ResultadoAdicao::Adicionada);
        controle.Atualiza();
    }

    QStringList linhas(const QString &sql)
    {
        QStringList l;
        db::Query q(m_c.get());
        q.SQL().Add(sql);
        if (!q.Open()) {
            qWarning("%s", qPrintable(q.LastError()));
            return l;
        }
        for (q.First(); !q.Eof(); q.Next())
            l << q.Fields(0).AsString();
        return l;
    }

    // What left stock less what came back, per product, for a sale's rows.
    QMap<QString, double> estoque(int nota)
    {
        QMap<QString, double> m;
        for (const QString &l : linhas(QString("select trim(CODIGO) || '|' || (coalesce(SAIDA, 0) - coalesce(ENTRADA, 0)) "
                                               "from ESTFIC where NFISCAL = %1")
                                           .arg(nota)))
            m[l.section('|', 0, 0)] += l.section('|', 1).toDouble();
        return m;
    }

private slots:
    void init()
    {
        testsupport::prepareFirebirdEnvironment();
        m_raiz = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(testsupport::createShopDatabases(*m_raiz), QString());
        m_c = std::make_unique<db::Connection>();
        m_c->setDatabase(m_raiz->file("c/kestrum/tamsa/dovrakestrum22.fdb"));
        QVERIFY2(m_c->Connect(), qPrintable(m_c->LastError()));
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
    }
    void cleanup()
    {
        m_c.reset();
        m_raiz.reset();
    }

    // The add step takes a service order once per sale, whatever way the
    // line reached it: the second is refused by name, the sale keeps one.
    void ordemUmaVezPorVenda()
    {
        ControleVenda controle(*m_c);
        Respostas r;
        ProdutoEntrada produto(*m_c);
        AdicionaItem adiciona(produto, controle.venda(), r);
        ConfigCupom cupom;
        QList<ResultadoAdicao> resultados;
        for (const char *codigo : {"\\1", "\\01"}) {
            ItemDigitado item;
            item.codigo = codigo;
            item.quantidade = "1";
            item.vendedor = "1";
            resultados << adiciona.Executa(item, cupom);
        }
        QCOMPARE(resultados, (QList<ResultadoAdicao>{ResultadoAdicao::Adicionada, ResultadoAdicao::VoltaCodigo}));
        QCOMPARE(r.avisos, QStringList{"Ordem 1 ja lancada nesta venda"});
        QCOMPARE(controle.venda().itens.size(), 1);
    }

    // Items by code and barcode, a weighed line, a cancelled line, a
    // promotion, a kit and a return; the lines, their numbers and the totals
    // as the object keeps them; then the cash closing's rows.
    void vendaAVista()
    {
        ControleVenda controle(*m_c);
        Respostas r;
        entra(controle, "2*000001", r);       // 2 x 5,49 = 10,98
        entra(controle, "7899999000015", r);  // the sugar's barcode: 5,49
        entra(controle, "0,75*000011", r);    // bread by the kilo: 0,75 x 16,90 = 12,68
        entra(controle, "000004", r);         // coffee, cancelled below
        entra(controle, "4*000015", r);       // 4 x 2,49 at the promotion's 1,99 from 3: 7,96
        entra(controle, "/CAFE01", r);        // the kit: 21,90
        entra(controle, "DEV#000002", r);     // rice given back: -27,90
        QCOMPARE(r.avisos, QStringList());
        Venda &v = controle.venda();
        QVERIFY(v.CancelaLinha(4));
        const ControleVenda::Mudanca m = controle.Atualiza();
        QVERIFY(!m.umaLinhaAMais);

        QStringList codigos;
        QList<int> numeros;
        for (const ItemVenda &i : v.itens) {
            codigos << i.codigo;
            numeros << i.linha;
        }
        QCOMPARE(codigos, QStringList({"000001", "000001", "000011", "000015", "/CAFE01", "DEV#000002"}));
        QCOMPARE(numeros, QList<int>({1, 2, 3, 5, 6, 7}));
        QCOMPARE(v.seqItem, 7);
        QCOMPARE(v.itens[2].quantidade, 0.75);
        QVERIFY(v.itens[3].EmPromocao());
        QCOMPARE(v.itens[5].valor, -27.90);
        // 10,98 + 5,49 + 12,68 + 7,96 + 21,90 - 27,90; the promotion's 2,00 off.
        QCOMPARE(m.totais.liquido, 31.11);
        QCOMPARE(m.totais.descontos, 2.00);
        QCOMPARE(m.totais.bruto, 33.11);
        // Worked out line by line as the sale went, the totals are those of all lines.
        QCOMPARE(CalculaTotais(v.itens, m_c.get()).liquido, m.totais.liquido);

        // The header as the sale screen sets it; the payment screen adds the rest.
        v.cliente = "1";
        v.vendedor = "1";
        FechamentoVista vista;
        vista.caixa = 3;
        vista.terminal = 1;
        vista.momento = regional::Clock::now();
        vista.valor = m.totais.liquido;
        vista.pagamentos = {{"01S - DINHEIRO", 31.11}, {"", 0}, {"", 0}, {"", 0}};
        QString erro;
        QVERIFY2(GravaVendaVista(*m_c, controle.venda(), vista, MontaNumeroVenda(3, 4), &erro), qPrintable(erro));
        controle.NovaVenda();
        QVERIFY(controle.venda().itens.isEmpty());
        QCOMPARE(controle.venda().seqItem, 0);

        QCOMPARE(linhas("select NOTA || '|' || cast(VALOR as numeric(15, 2)) || '|' || CAIXA from FATURA"), QStringList{"30004|31.11|3"});
        QCOMPARE(linhas("select count(*) from ESTFIC where NFISCAL = 30004"), QStringList{"6"});
        const QMap<QString, double> bens = estoque(30004);
        QCOMPARE(bens.value("000001"), 3.0);
        QCOMPARE(bens.value("000011"), 0.75);
        QCOMPARE(bens.value("000015"), 4.0);
        QCOMPARE(bens.value("000002"), -1.0);
        QVERIFY(!bens.contains("000004"));
        // The promotion's price is what its ledger row keeps.
        QCOMPARE(linhas("select '' || cast(VALOR as numeric(15, 2)) from ESTFIC where NFISCAL = 30004 and CODIGO = '000015'"), QStringList{"1.99"});
        QCOMPARE(linhas("select substring(DUPLICATA from 1 for 2) || '|' || cast(VALOR as numeric(15, 2)) from RECARQ "
                        "where NFISCAL = 30004"),
                 QStringList{"01|31.11"});
    }

    // A quote billed into the sale (its lines replace the sale's and carry
    // its discount and seller), one more item typed after it, then the term
    // closing's rows: the instalments as receivables.
    void pedidoAPrazo()
    {
        ControleVenda controle(*m_c);
        Respostas r;
        entra(controle, "000020", r);
        PedidoReservado p;
        QString erro;
        QCOMPARE(ReservaPedido(*m_c, 2, 0, true, &p, &erro), ResultadoPedido::Faturado);
        PoeLinhasDoPedido(controle.venda(), p);
        controle.venda().prevenda = 2;
        entra(controle, "000007", r); // milk typed after the quote's lines: line 3
        const TotaisVenda t = controle.Atualiza().totais;
        Venda &v = controle.venda();
        QCOMPARE(v.itens.size(), 3);
        QCOMPARE(v.itens[0].codigo, QString("000019"));
        QCOMPARE(v.itens[0].valor, 27.00); // 30,00 less the quote's 10 %
        QCOMPARE(v.itens[0].vendedor, 2);
        QCOMPARE(v.itens[2].linha, 3);
        // 3 x 27,00 + 5 x 5,40 + 5,29
        QCOMPARE(t.liquido, 113.29);
        QCOMPARE(linhas("select FATURADO from ORCAPED where ID = 2"), QStringList{"X"});

        // The customer and the seller the term-sale screen confirmed.
        v.cliente = "2";
        v.vendedor = "2";
        FechamentoPrazo prazo;
        prazo.caixa = 3;
        prazo.terminal = 1;
        prazo.momento = regional::Clock::now();
        prazo.total = t.liquido;
        prazo.subtotal = t.liquido;
        prazo.tipoEntrada = "01-DINHEIRO";
        prazo.parcelas = {{"060005001", QDate(2025, 4, 13), 56.65}, {"060005002", QDate(2025, 5, 13), 56.64}};
        bool aberta = false;
        QVERIFY2(GravaVendaPrazo(*m_c, controle.venda(), prazo, MontaNumeroVenda(3, 5), &aberta, &erro), qPrintable(erro));
        QVERIFY(aberta);

        QCOMPARE(linhas("select NOTA || '|' || cast(VALOR as numeric(15, 2)) from FATURA"), QStringList{"30005|113.29"});
        const QMap<QString, double> bens = estoque(30005);
        QCOMPARE(bens.value("000019"), 3.0);
        QCOMPARE(bens.value("000020"), 5.0);
        QCOMPARE(bens.value("000007"), 1.0);
        QCOMPARE(linhas("select count(*) from ESTFIC where NFISCAL = 30005"), QStringList{"3"});
        QCOMPARE(linhas("select substring(DUPLICATA from 1 for 2) || '|' || CODIGO || '|' || cast(VALOR as numeric(15, 2)) || '|' || "
                        "(VENCIMENTO - EMISSAO) || '|' || coalesce(BAIXA - EMISSAO, -1) from RECARQ where NFISCAL = 30005 "
                        "order by ID"),
                 QStringList({"06|2|56.65|30|-1", "06|2|56.64|60|-1"}));
    }

    // A line's amount: quantity x price to the cent; a service order's line
    // adds its order's parts (under the number as typed or as a plain
    // number) and services. Service order 123: parts 2 x 5,00 under "00123"
    // and 1 x 7,00 under "123"; services 1 x 30,00 under "123".
    void totalDaLinha_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("total");
        QTest::newRow("ordinary line") << "000123" << 2.0 << 9.5 << 19.0;
        QTest::newRow("service order with zeros") << "\\00123" << 1.0 << 0.0 << 47.0;
        QTest::newRow("service order plain") << "\\123" << 1.0 << 0.0 << 37.0;
        QTest::newRow("service order plus own price") << "\\123" << 1.0 << 3.0 << 40.0;
        QTest::newRow("unknown order") << "\\555" << 1.0 << 0.0 << 0.0;
        QTest::newRow("not a number") << "\\ABC" << 1.0 << 0.0 << 4.0;
        QTest::newRow("quote in the number") << "\\1'2" << 1.0 << 1.0 << 1.0;
    }
    void totalDaLinha()
    {
        QFETCH(QString, codigo);
        QFETCH(double, quantidade);
        QFETCH(double, valor);
        QFETCH(double, total);
        for (const char *sql :
             {"insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (101, '00123', 'P1', 2, 5)",
              "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (102, '123', 'P2', 1, 7)",
              "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (103, 'ABC', 'P2', 1, 4)",
              "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (101, '123', 'MAO DE OBRA', 1, 30)"})
            QVERIFY2(m_c->ExecuteDirect(sql), qPrintable(m_c->LastError()));
        ItemVenda i;
        i.linha = 1;
        i.codigo = codigo;
        i.quantidade = quantidade;
        i.valor = valor;
        i.semDesconto = 10;
        QCOMPARE(TotalDaLinha(*m_c, i), total);
        QCOMPARE(CalculaTotais(QList<ItemVenda>{i}, m_c.get()).liquido, total);
    }

    // Whole boxes: a quantity is rounded up to them once; the quantity a
    // rounding wrote ("0.##") counts as those boxes when it comes again, so
    // leaving the field and then adding the line never add a box.
    void caixasInteiras_data()
    {
        QTest::addColumn<double>("pedida");
        QTest::addColumn<double>("conteudo");
        QTest::addColumn<int>("caixas");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<bool>("arredondada");
        QTest::newRow("6 in boxes of 2,5") << 6.0 << 2.5 << 3 << "7,5" << true;
        QTest::newRow("5 in boxes of 2,5: exact") << 5.0 << 2.5 << 2 << "5" << false;
        QTest::newRow("5 in boxes of 12") << 5.0 << 12.0 << 1 << "12" << true;
        QTest::newRow("13 in boxes of 12") << 13.0 << 12.0 << 2 << "24" << true;
        QTest::newRow("2,9 boxes is 3") << 5.8 << 2.0 << 3 << "6" << true;
        QTest::newRow("3 boxes of 1,875 written 5,63") << 5.63 << 1.875 << 3 << "5,63" << false;
        QTest::newRow("0,3 in boxes of 0,1 (binary)") << 0.3 << 0.1 << 3 << "0,3" << false;
        QTest::newRow("1,1 in boxes of 0,1 (binary)") << 1.1 << 0.1 << 11 << "1,1" << false;
    }
    void caixasInteiras()
    {
        QFETCH(double, pedida);
        QFETCH(double, conteudo);
        QFETCH(int, caixas);
        QFETCH(QString, quantidade);
        QFETCH(bool, arredondada);
        const VendaPorCaixa v = ArredondaCaixas(pedida, conteudo);
        QCOMPARE(v.caixas, caixas);
        QCOMPARE(v.quantidade, quantidade);
        QCOMPARE(v.arredondada, arredondada);
        // Again on what it wrote: nothing more to round.
        const VendaPorCaixa outra = ArredondaCaixas(regional::toDouble(v.quantidade), conteudo);
        QCOMPARE(outra.caixas, caixas);
        QCOMPARE(outra.quantidade, quantidade);
        QVERIFY(!outra.arredondada);
    }

    // Lines numbered elsewhere (a quote's, an order's) take their place by
    // number whatever order they come in; the next line added continues
    // after the highest, and a cancelled number is not given again.
    void linhasEmOrdem()
    {
        Venda t;
        for (int linha : {2, 1, 3}) {
            ItemVenda i;
            i.linha = linha;
            i.codigo = QString::number(linha);
            i.quantidade = 2;
            i.valor = 9.5;
            i.semDesconto = 10;
            t.AcrescentaLinha(i);
        }
        QStringList ordem;
        for (const ItemVenda &i : t.itens) {
            ordem << i.codigo;
            QCOMPARE(i.Total(), 19.0);
            QCOMPARE(i.Desconto(), 1.0);
        }
        QCOMPARE(ordem, QStringList({"1", "2", "3"}));
        QCOMPARE(t.seqItem, 3);
        QVERIFY(t.CancelaLinha(3));
        QVERIFY(!t.CancelaLinha(3));
        QCOMPARE(t.AdicionaLinha(ItemVenda{}).linha, 4);
        t.LimpaItens();
        QCOMPARE(t.AdicionaLinha(ItemVenda{}).linha, 1);
    }
};

MARVETTA_REGISTER_TEST(TestVendaSemTela)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_venda_regras.moc"
