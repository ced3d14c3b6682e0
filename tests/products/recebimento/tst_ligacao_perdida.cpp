// The link to the server cut while a write commits, through a relay between
// the terminal and the server: a cash sale, the goods receipt and the bulk
// price update each answer what the database holds (also when the commit is
// still running on the server as the link goes), and one repeated after "não
// gravado" lands once.
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/recebimento/EntradaNota.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/ProxyTcp.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

class TestLigacaoPerdida : public QObject {
    Q_OBJECT

private slots:
    void respondeOQueFicou_data()
    {
        QTest::addColumn<QString>("escrita"); // venda, recebimento, reajuste
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("gravou");
        for (const char *e : {"venda", "recebimento", "reajuste"}) {
            QTest::addRow("%s, answer lost", e) << e << int(ProxyTcp::Corte::EntregaSemResposta) << true;
            QTest::addRow("%s, commit never delivered", e) << e << int(ProxyTcp::Corte::NaoEntrega) << false;
            QTest::addRow("%s, commit running when the link goes", e)
                << e << int(ProxyTcp::Corte::EntregaECaiARede) << true;
        }
    }
    void respondeOQueFicou()
    {
        QFETCH(QString, escrita);
        QFETCH(int, corte);
        QFETCH(bool, gravou);
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        const QString arquivo = "C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB";
        db::Connection olhar;
        olhar.setDatabase(QString("127.0.0.1/%1:%2").arg(servidor.port()).arg(arquivo));
        QVERIFY2(olhar.Connect(), qPrintable(olhar.LastError()));
        QVERIFY(olhar.ExecuteDirect("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO, VALOR, MEDIO) values "
                                    "(1, '000001', 'AGUA MINERAL 500ML', 9, 10, 9)"));
        // The network goes quiet 150 ms after the commit left, while the
        // server holds it for 400 ms.
        if (ProxyTcp::Corte(corte) == ProxyTcp::Corte::EntregaECaiARede)
            for (const QString &sql : ConfirmacaoDemorada(400))
                QVERIFY2(olhar.ExecuteDirect(sql), qPrintable(olhar.LastError()));

        ProxyTcp proxy(servidor.port());
        QVERIFY(proxy.porta() > 0);
        db::Connection c;
        c.setDatabase(QString("127.0.0.1/%1:%2").arg(proxy.porta()).arg(arquivo));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));

        // The receipt screen's lines stay on it until one lands.
        EntradaNota nota(c);
        CabecalhoEntrada cab;
        cab.notaFiscal = "4501";
        cab.data = "10/12/26";
        cab.obs = "SEM PEDIDO";
        QString erro;
        if (escrita == "recebimento")
            QCOMPARE(nota.AdicionaLinha("000001", "10", "9", "", &erro), EntradaNota::Resultado::Feito);
        // The sale screen's sale: 3 x 000001 in cash, its number drawn once.
        Venda venda;
        FechamentoVista fechamento;
        venda.cliente = "1";
        venda.nomeCliente = "CONSUMIDOR";
        venda.vendedor = "1";
        fechamento.caixa = 3;
        fechamento.terminal = 1;
        fechamento.momento = regional::Clock::now();
        ItemVenda item;
        item.linha = 1;
        item.codigo = "000001";
        item.quantidade = 3;
        item.valor = 10;
        venda.itens << item;
        fechamento.valor = 30;
        fechamento.pagamentos = {{"01S - DINHEIRO", 30}};
        NumeroVenda numero;
        if (escrita == "venda")
            QVERIFY2(SorteiaNumeroVenda(c, fechamento.caixa, numero, &erro), qPrintable(erro));
        const auto grava = [&](QString *e) {
            if (escrita == "venda")
                return GravaVendaVista(c, venda, fechamento, numero, e);
            if (escrita == "recebimento")
                return nota.Processa(cab, e) == EntradaNota::Resultado::Feito;
            return AtualizaPrecoDoGrupo(c, PrecoPorGrupo::TabelaA, 0, 1.1, nullptr, e);
        };
        // What the database holds: the stock (with the sale's header and
        // receivable counted in), or the price.
        const auto gravado = [&] {
            if (escrita == "venda") {
                db::Query q(&olhar);
                q.SQL().Add("select (select count(*) from FATURA) * 1000 + (select count(*) from RECARQ) * 100 "
                            "from RDB$DATABASE");
                return EstoqueProduto(olhar, "000001") + (q.Open() ? q.Fields(0).AsFloat() : -1.0);
            }
            if (escrita == "recebimento")
                return EstoqueProduto(olhar, "000001");
            db::Query q(&olhar);
            q.SQL().Add("select VALOR from PRODUTOS where ID = 1");
            return q.Open() ? q.FieldByName("VALOR").AsFloat() : -1.0;
        };
        const double antes = gravado();
        const double depois = escrita == "venda" ? antes - 3 + 1100 : escrita == "recebimento" ? antes + 10 : 11.0;

        db::AntesDeConfirmar(
            [&proxy, corte] { proxy.armaCorte(ProxyTcp::Corte(corte), std::chrono::milliseconds(150)); });
        const bool ok = grava(&erro);
        db::AntesDeConfirmar({});
        QCOMPARE(proxy.cortes(), 1);
        QVERIFY2(ok == gravou, qPrintable(erro));
        QCOMPARE(gravado(), gravou ? depois : antes);
        if (!gravou) {
            QVERIFY2(erro.startsWith(db::kMsgNaoGravado), qPrintable(erro));
            if (escrita == "recebimento")
                QCOMPARE(nota.Linhas().size(), 1);
            // Told nothing was written, the operator repeats it: once.
            QVERIFY2(grava(&erro), qPrintable(erro));
            QCOMPARE(gravado(), depois);
        }
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestLigacaoPerdida)

#include "tst_ligacao_perdida.moc"
