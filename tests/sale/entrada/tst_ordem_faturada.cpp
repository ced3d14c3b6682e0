#include "tests/sale/apoio/BaseVenda.h"
#include "tests/sale/apoio/ApoioVenda.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/modelo/VendaGravada.h"
#include "ui_UnitFatura.h"

#include <QApplication>
#include <QPushButton>

// A service order typed on the sale screen ("\N") that a sale has billed
// already: the cashier is asked before it is billed again, and the question
// leans to "Não". Orders no sale holds go in as before.
class TestOrdemFaturada : public QObject, TelaVenda {
    Q_OBJECT
    BaseVenda v;

    // An order billed by the cash commit as the sale screen hands a "\" line
    // over (quantity 1, value 0; the order's parts and services carry its
    // amount): order 1 of the demo shop is 91,00, order 2 one service of 66,00.
    // `vista`: the sale the cashier was asked about when the line went in
    // (0: none held the order). False with the commit's refusal.
    bool grava(const QString &linha, int contador, qint64 vista, QString *erro)
    {
        return grava(QStringList{linha}, contador, vista, erro);
    }
    bool grava(const QStringList &linhas, int contador, qint64 vista, QString *erro)
    {
        Venda venda;
        double valor = 0;
        for (const QString &linha : linhas) {
            ItemVenda ordem;
            ordem.linha = int(venda.itens.size()) + 1;
            ordem.codigo = linha;
            ordem.nome = "Ordem de Serviço N." + linha;
            ordem.quantidade = 1;
            ordem.ordemFaturadaEm = vista;
            venda.itens << ordem;
            valor += v.logon->TotalLinha(linha, 1, 0);
        }
        FechamentoVista f;
        venda.cliente = "2";
        venda.vendedor = "1";
        f.caixa = 1;
        f.terminal = 1;
        f.momento = regional::Clock::now();
        f.valor = valor;
        f.pagamentos = {{"01S - DINHEIRO", valor}};
        return GravaVendaVista(v.logon->Conecta, venda, f, MontaNumeroVenda(1, contador), erro);
    }
    void fatura(const QString &linha, int contador)
    {
        QString erro;
        QVERIFY2(grava(linha, contador, 0, &erro), qPrintable(erro));
    }
    void cancela(const QString &cupom)
    {
        PedidoCancelamento p;
        p.caixa = "1";
        p.cupom = cupom;
        p.terminal = "1";
        p.data = regional::dateToStr(regional::Clock::now().date());
        p.usuario = "MASTER";
        QCOMPARE(CancelaVenda(v.logon->Conecta, p).resultado, ResultadoCancelamento::Cancelada);
    }

    // How the cashier answers the question: "sim" (its first button), "nao"
    // (its second), or "padrao" (Enter on the button the box opens on).
    static void responde(const QString &resposta)
    {
        if (resposta == "sim") {
            ui::queueClick("BitBtn1");
        } else if (resposta == "nao") {
            ui::queueClick("BitBtn2");
        } else if (resposta == "padrao") {
            ui::queueHandler([](QDialog *d) {
                QApplication::setActiveWindow(d);
                QWidget *w = d->focusWidget();
                QVERIFY(w);
                QTest::keyClick(w, Qt::Key_Return);
            });
        }
    }

    int linhas() { return LinhasNaVenda(); }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init()
    {
        v.prepara();
        QVERIFY(v.principal("insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS) "
                            "values (2, 2, 2, 'MARIA APARECIDA DOS SANTOS', '4')"));
        QVERIFY(v.principal("insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (9, '2', 'REPARO', 1, 66)"));
    }
    void cleanup()
    {
        m_f.reset();
        v.encerra();
    }

    void segundaVez_data()
    {
        QTest::addColumn<QString>("faturada"); // the "\" line the earlier sale billed; empty: none
        QTest::addColumn<bool>("cancelada");   // that sale cancelled afterwards
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("total");
        const QStringList pergunta{"Ordem ja faturada na venda 10007. Faturar novamente?"};
        const QStringList nada;
        QTest::newRow("never billed") << "" << false << "\\1" << "" << nada << "91,00";
        QTest::newRow("billed: the default is no") << "\\1" << false << "\\1" << "padrao" << pergunta << "0,00";
        QTest::newRow("billed: no") << "\\1" << false << "\\1" << "nao" << pergunta << "0,00";
        QTest::newRow("billed: yes, billed again") << "\\1" << false << "\\1" << "sim" << pergunta << "91,00";
        QTest::newRow("billed as typed with zeros") << "\\001" << false << "\\1" << "nao" << pergunta << "0,00";
        QTest::newRow("typed with zeros") << "\\1" << false << "\\0001" << "nao" << pergunta << "0,00";
        QTest::newRow("another order billed") << "\\2" << false << "\\1" << "" << nada << "91,00";
        QTest::newRow("order 10 is not order 1") << "\\10" << false << "\\1" << "" << nada << "91,00";
        QTest::newRow("the billing sale cancelled") << "\\1" << true << "\\1" << "" << nada << "91,00";
    }
    void segundaVez()
    {
        QFETCH(QString, faturada);
        QFETCH(bool, cancelada);
        QFETCH(QString, digitado);
        QFETCH(QString, resposta);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, total);
        if (faturada == "\\10")
            QVERIFY(v.principal("insert into ORDSERVICO (ID, CODIGO, STATUS) values (10, 10, '4')"));
        if (!faturada.isEmpty())
            fatura(faturada, 7);
        if (cancelada)
            cancela("10007");
        abre();
        responde(resposta);
        digita(ui()->Edit1, digitado);
        QCOMPARE(BaseVenda::mensagens(), mensagens);
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(m_f->TotalLiquido(), total);
        QCOMPARE(linhas(), total == "0,00" ? 0 : 1);
        // The line keeps the sale the cashier agreed to bill it over, for
        // the commit to look again.
        if (total != "0,00")
            QCOMPARE(VendaAberta().itens.first().ordemFaturadaEm, mensagens.isEmpty() ? 0 : 10007);
        // Back in the code field, ready for the next line.
        QCOMPARE(ui()->Edit1->text(), QString());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // One order typed twice in one sale, however its zeros are typed: the
    // second entry is refused and stays in the code field; another order
    // goes in.
    void duasVezesNaVenda_data()
    {
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("campo");
        const QStringList repetida{"Ordem 1 ja lancada nesta venda"};
        QTest::newRow("the same text") << "\\1" << repetida << "91,00" << "\\1";
        QTest::newRow("with zeros") << "\\001" << repetida << "91,00" << "\\001";
        QTest::newRow("another order") << "\\2" << QStringList() << "157,00" << "";
    }
    void duasVezesNaVenda()
    {
        QFETCH(QString, segunda);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, total);
        QFETCH(QString, campo);
        abre();
        digita(ui()->Edit1, "\\1");
        QCOMPARE(linhas(), 1);
        digita(ui()->Edit1, segunda);
        QCOMPARE(BaseVenda::mensagens(), mensagens);
        QCOMPARE(m_f->TotalLiquido(), total);
        QCOMPARE(linhas(), mensagens.isEmpty() ? 2 : 1);
        QCOMPARE(ui()->Edit1->text(), campo);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // The commit refuses a sale that bills one order on two lines (its
    // parts would leave stock twice), and writes nothing.
    void duasVezesNoFechamento_data()
    {
        QTest::addColumn<QStringList>("linhasDaVenda");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("twice") << QStringList{"\\1", "\\1"} << "Ordem 1 ja lancada nesta venda";
        QTest::newRow("twice, with zeros") << QStringList{"\\2", "\\1", "\\0002"} << "Ordem 2 ja lancada nesta venda";
        QTest::newRow("two orders") << QStringList{"\\1", "\\2"} << "";
    }
    void duasVezesNoFechamento()
    {
        QFETCH(QStringList, linhasDaVenda);
        QFETCH(QString, recusa);
        const auto conta = [&](const QString &sql) {
            return lojateste::Valor(v.logon->Conecta, "select count(*) from " + sql).toInt();
        };
        const int faturas = conta("FATURA");
        QString erro;
        QCOMPARE(grava(linhasDaVenda, 9, 0, &erro), recusa.isEmpty());
        QCOMPARE(erro, recusa);
        QCOMPARE(conta("FATURA"), faturas + (recusa.isEmpty() ? 1 : 0));
        QCOMPARE(conta("ESTFIC where NFISCAL = 10009") > 0, recusa.isEmpty());
        QCOMPARE(conta("RECARQ where NFISCAL = 10009"), recusa.isEmpty() ? 1 : 0);
    }

    // The commit looks the order up again: a sale that billed it since the
    // cashier was asked (or since the line went in without a question)
    // refuses the sale, naming that sale, and writes nothing; the sale the
    // cashier agreed to bill over does not.
    void commitLooksAgain_data()
    {
        QTest::addColumn<QList<int>>("antes");  // the counters of the sales that billed order 1 before
        QTest::addColumn<QString>("cancelada"); // one of them cancelled afterwards
        QTest::addColumn<qint64>("vista");      // the sale the cashier was asked about; 0 none
        QTest::addColumn<QString>("recusa");
        QTest::newRow("never billed") << QList<int>{} << "" << qint64(0) << "";
        QTest::newRow("the cashier said to bill it again") << QList<int>{7} << "" << qint64(10007) << "";
        QTest::newRow("billed after the line went in")
            << QList<int>{7} << "" << qint64(0) << "Ordem ja faturada na venda 10007";
        QTest::newRow("billed again after the cashier said yes")
            << QList<int>{7, 8} << "" << qint64(10007) << "Ordem ja faturada na venda 10008";
        QTest::newRow("the sale asked about cancelled since")
            << QList<int>{7} << "10007" << qint64(10007) << "";
        QTest::newRow("billed since, that sale cancelled") << QList<int>{7} << "10007" << qint64(0) << "";
    }
    void commitLooksAgain()
    {
        QFETCH(QList<int>, antes);
        QFETCH(QString, cancelada);
        QFETCH(qint64, vista);
        QFETCH(QString, recusa);
        // Each earlier sale billed it over the one before, as the cashier said.
        qint64 anterior = 0;
        for (int contador : antes) {
            QString erro;
            QVERIFY2(grava("\\1", contador, anterior, &erro), qPrintable(erro));
            anterior = 10000 + contador;
        }
        if (!cancelada.isEmpty())
            cancela(cancelada);
        const auto conta = [&](const QString &sql) {
            return lojateste::Valor(v.logon->Conecta, "select count(*) from " + sql).toInt();
        };
        const int faturas = conta("FATURA");
        QString erro;
        QCOMPARE(grava("\\1", 9, vista, &erro), recusa.isEmpty());
        QCOMPARE(erro, recusa);
        // Two parts, two services and the line itself; or nothing at all.
        QCOMPARE(conta("FATURA"), faturas + (recusa.isEmpty() ? 1 : 0));
        QCOMPARE(conta("ESTFIC where NFISCAL = 10009"), recusa.isEmpty() ? 5 : 0);
        QCOMPARE(conta("RECARQ where NFISCAL = 10009"), recusa.isEmpty() ? 1 : 0);
    }
};

MARVETTA_REGISTER_TEST(TestOrdemFaturada)
#include "tst_ordem_faturada.moc"
