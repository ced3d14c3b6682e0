// The link to the server cut while a write commits, through a relay between
// the terminal and the server: a cash sale, the goods receipt and the bulk
// price update each answer what the database holds (also when the commit is
// still running on the server as the link goes), and one repeated after "não
// gravado" lands once. Cut with the server then out of reach for a while,
// the answer is "não foi possível saber", and the operator pressing again
// once it is back, through the routines the screens call, writes at most
// once: a first try that landed is said to be written.
#include "core/nucleo/Interacao.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/recebimento/EntradaNota.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/ConcluiVenda.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/ProxyTcp.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

namespace {

const QString kArquivo = "C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB";

// The demo shop on a test server, a terminal reaching it through a relay
// (`c`) and a look at it straight (`olhar`), with one of the three writes
// ready: the sale screen's sale (3 x 000001 in cash), the receipt screen's
// line (10 x 000001), or table A raised by 10 %.
struct Escrita {
    QString qual; // venda, recebimento, reajuste
    FirebirdServer servidor;
    testsupport::TempRoot raiz;
    db::Connection olhar;
    std::unique_ptr<ProxyTcp> proxy;
    db::Connection c;
    std::unique_ptr<EntradaNota> nota;
    CabecalhoEntrada cab;
    Venda venda;
    FechamentoVista fechamento;
    NumeroVenda numero;
    double antes = 0, depois = 0;

    explicit Escrita(const QString &escrita) : qual(escrita) {}
    ~Escrita() { qunsetenv("MARVETTA_SERVER_ROOT"); }

    void abre(bool confirmacaoDemorada = false)
    {
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb"), false),
                 QString());
        olhar.setDatabase(QString("127.0.0.1/%1:%2").arg(servidor.port()).arg(kArquivo));
        QVERIFY2(olhar.Connect(), qPrintable(olhar.LastError()));
        QVERIFY(olhar.ExecuteDirect("insert into PRODUTOS (ID, CODIGO, NOME, CUSTO, VALOR, MEDIO) values "
                                    "(1, '000001', 'AGUA MINERAL 500ML', 9, 10, 9)"));
        // The server holds each commit for 400 ms.
        if (confirmacaoDemorada)
            for (const QString &sql : ConfirmacaoDemorada(400))
                QVERIFY2(olhar.ExecuteDirect(sql), qPrintable(olhar.LastError()));
        proxy = std::make_unique<ProxyTcp>(servidor.port());
        QVERIFY(proxy->porta() > 0);
        c.setDatabase(QString("127.0.0.1/%1:%2").arg(proxy->porta()).arg(kArquivo));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));

        // The receipt screen's lines stay on it until one lands.
        nota = std::make_unique<EntradaNota>(c);
        cab.notaFiscal = "4501";
        cab.data = "10/12/26";
        cab.obs = "SEM PEDIDO";
        QString erro;
        if (qual == "recebimento")
            QCOMPARE(nota->AdicionaLinha("000001", "10", "9", "", &erro), EntradaNota::Resultado::Feito);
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
        antes = gravado();
        depois = qual == "venda" ? antes - 3 + 1100 : qual == "recebimento" ? antes + 10 : 11.0;
    }

    // The write as the rules run it (the sale's number drawn before, once).
    bool grava(QString *erro)
    {
        if (qual == "venda")
            return GravaVendaVista(c, venda, fechamento, numero, erro);
        if (qual == "recebimento")
            return nota->Processa(cab, erro) == EntradaNota::Resultado::Feito;
        return AtualizaPrecoDoGrupo(c, PrecoPorGrupo::TabelaA, 0, 1.1, nullptr, erro);
    }

    // What the database holds: the stock (with the sale's headers and
    // receivables counted in), or the price.
    double gravado()
    {
        if (qual == "venda") {
            db::Query q(&olhar);
            q.SQL().Add("select (select count(*) from FATURA) * 1000 + (select count(*) from RECARQ) * 100 "
                        "from RDB$DATABASE");
            return EstoqueProduto(olhar, "000001") + (q.Open() ? q.Fields(0).AsFloat() : -1.0);
        }
        if (qual == "recebimento")
            return EstoqueProduto(olhar, "000001");
        db::Query q(&olhar);
        q.SQL().Add("select VALOR from PRODUTOS where ID = 1");
        return q.Open() ? q.FieldByName("VALOR").AsFloat() : -1.0;
    }
};

// Keeps what a rule tells the person at the screen.
class Avisos : public Interacao {
public:
    QStringList textos;
    void Avisa(const QString &texto, bool) override { textos << texto; }
    bool Confirma(const QString &) override { return true; }
    bool AssinaturaSupervisor() override { return false; }
};

} // namespace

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
        Escrita w(escrita);
        // The network goes quiet 150 ms after the commit left, while the
        // server holds it.
        w.abre(ProxyTcp::Corte(corte) == ProxyTcp::Corte::EntregaECaiARede);
        if (QTest::currentTestFailed())
            return;
        QString erro;
        if (escrita == "venda")
            QVERIFY2(SorteiaNumeroVenda(w.c, w.fechamento.caixa, w.numero, &erro), qPrintable(erro));
        ProxyTcp &proxy = *w.proxy;
        db::AntesDeConfirmar(
            [&proxy, corte] { proxy.armaCorte(ProxyTcp::Corte(corte), std::chrono::milliseconds(150)); });
        const bool ok = w.grava(&erro);
        db::AntesDeConfirmar({});
        QCOMPARE(proxy.cortes(), 1);
        QVERIFY2(ok == gravou, qPrintable(erro));
        QCOMPARE(w.gravado(), gravou ? w.depois : w.antes);
        if (!gravou) {
            QVERIFY2(erro.startsWith(db::kMsgNaoGravado), qPrintable(erro));
            if (escrita == "recebimento")
                QCOMPARE(w.nota->Linhas().size(), 1);
            // Told nothing was written, the operator repeats it: once.
            QVERIFY2(w.grava(&erro), qPrintable(erro));
            QCOMPARE(w.gravado(), w.depois);
        }
    }

    // The answer lost with the commit and the server out of reach for the
    // runner's whole time limit: "não foi possível saber". Pressed again
    // once it is back, as the screens press it (the sale through
    // ConcluiVenda with the payment screen's Gravacao, the others inside an
    // EscopoGravacao): a first try that landed is said to be written, the
    // sale keeping its number; one that did not is written once.
    void segundaTentativa_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("chegou"); // the first try landed
        const int perdida = int(ProxyTcp::Corte::EntregaSemResposta), naoEntregue = int(ProxyTcp::Corte::NaoEntrega);
        QTest::newRow("venda, answer lost") << "venda" << perdida << true;
        QTest::newRow("venda, commit never delivered") << "venda" << naoEntregue << false;
        QTest::newRow("recebimento, answer lost") << "recebimento" << perdida << true;
        QTest::newRow("reajuste, answer lost") << "reajuste" << perdida << true;
    }
    void segundaTentativa()
    {
        QFETCH(QString, escrita);
        QFETCH(int, corte);
        QFETCH(bool, chegou);
        Escrita w(escrita);
        w.abre();
        if (QTest::currentTestFailed())
            return;
        db::Gravacao gravacao;
        Avisos avisos;
        ExportaPreVenda exporta;
        QList<NumeroVenda> numeros; // the number each try of the sale was written with
        const auto pressiona = [&] {
            if (escrita == "venda") {
                PassosConclusao passos;
                passos.gravacao = &gravacao;
                passos.grava = [&](const NumeroVenda &n, QString *erro) {
                    numeros << n;
                    return GravaVendaVista(w.c, w.venda, w.fechamento, n, erro);
                };
                return ConcluiVenda(w.c, exporta, avisos, w.fechamento.pagamentos, w.venda, w.fechamento.caixa,
                                    passos, w.numero);
            }
            db::EscopoGravacao escopo(w.c, gravacao);
            QString erro;
            const bool ok = w.grava(&erro);
            avisos.textos << (ok ? (gravacao.JaGravada() ? db::kMsgJaGravado : QString("gravado")) : erro);
            return ok;
        };
        ProxyTcp &proxy = *w.proxy;
        db::AntesDeConfirmar([&proxy, corte] {
            proxy.armaCorte(ProxyTcp::Corte(corte));
            proxy.recusaLigacoes(true);
        });
        QVERIFY(!pressiona());
        db::AntesDeConfirmar({});
        QCOMPARE(avisos.textos.size(), 1);
        QVERIFY2(avisos.textos.first().startsWith(db::kMsgDesfechoIncerto), qPrintable(avisos.textos.first()));
        QVERIFY(gravacao.Incerta());
        QCOMPARE(w.gravado(), chegou ? w.depois : w.antes);
        if (escrita == "recebimento")
            QCOMPARE(w.nota->Linhas().size(), 1);

        proxy.recusaLigacoes(false);
        avisos.textos.clear();
        QVERIFY(pressiona());
        QCOMPARE(w.gravado(), w.depois);
        QCOMPARE(gravacao.JaGravada(), chegou);
        const QStringList disse = chegou ? QStringList{db::kMsgJaGravado}
                                  : escrita == "venda" ? QStringList() // a sale written says nothing
                                                       : QStringList{"gravado"};
        QCOMPARE(avisos.textos, disse);
        if (escrita == "recebimento")
            QCOMPARE(w.nota->Linhas().size(), 0);
        // The sale, written or found written, bears the number of its first
        // try, which the screen prints on its receipt.
        if (escrita == "venda") {
            QCOMPARE(numeros.size(), 2);
            QCOMPARE(numeros.at(1).nf, numeros.at(0).nf);
            QCOMPARE(w.numero.nf, numeros.at(0).nf);
            db::Query q(&w.olhar);
            QVERIFY(q.Abre("select count(*) as N from FATURA where NOTA = ?", {w.numero.nf}));
            QCOMPARE(q.FieldByName("N").AsInteger(), 1);
        }
    }
};

MARVETTA_REGISTER_TEST(TestLigacaoPerdida)

#include "tst_ligacao_perdida.moc"
