// A quote billed into the sale screen of one terminal while another terminal
// of the shop works on the same database, both through a Firebird server on
// this machine. Whatever way the sale leaves the screen without selling the
// quote's lines (another quote loaded over it by "*" or from the open quotes,
// "Sair", the screen closed with the program), the quote is open again and
// the other terminal bills it; a quote sold stays billed. A sale in progress
// is replaced only after the cashier agrees. And a quote's discount reaches
// the ledger in cents: the sale's header, its ledger lines and the quote's
// own amount agree.
#include "core/nucleo/Sessao.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "core/nucleo/Telas.h"
#include "customers/TelasClientes.h"
#include "customers/orcamento/Orcamentos.h"
#include "customers/orcamento/UnitOrca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/ApoioTelas.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitFatura.h"
#include "ui_UnitOrca.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <QTest>

class TestPedidoDevolvido : public QObject {
    Q_OBJECT

    // Asked before a quote replaces a sale in progress, as delivery billing asks.
    const QString kPerguntaVenda = QStringLiteral("Venda em andamento no PDV será descartada. Confirma?");

    std::unique_ptr<FirebirdServer> m_servidor;
    std::unique_ptr<testsupport::TempRoot> m_raiz;
    std::unique_ptr<TLogon> m_logon;
    std::unique_ptr<TFormFatura> m_fatura;
    // The shop's other terminal: its own attachment through the server.
    std::unique_ptr<db::Connection> m_outro;

    QString enderecoPrincipal() const
    {
        return QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(m_servidor->port());
    }

    Ui::TFormFatura *tela() { return m_fatura->ui; }

    void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    QString faturado(int pedido)
    {
        const QVariant v = lojateste::Valor(
            *m_outro, QString("select coalesce(FATURADO, 'null') from ORCAPED where ID = %1").arg(pedido));
        return v.isValid() ? v.toString().trimmed() : QStringLiteral("?");
    }

    // The other terminal bills quote `pedido` as its sale screen would.
    ResultadoPedido outroFatura(int pedido)
    {
        PedidoReservado p;
        QString erro;
        const ResultadoPedido r = ReservaPedido(*m_outro, pedido, 0, false, &p, &erro);
        if (r == ResultadoPedido::Erro)
            qWarning("%s", qPrintable(erro));
        return r;
    }

    QStringList codigosNaVenda()
    {
        QStringList l;
        for (const ItemVenda &i : VendaAberta().itens)
            l << i.codigo.trimmed();
        return l;
    }

    // "*" and the number typed into the code field, Enter.
    void digitaPedido(int numero)
    {
        ativa(m_fatura.get());
        digitaEnter(tela()->Edit1, "*" + QString::number(numero));
        ativa(m_fatura.get());
    }

    // An item typed: its code, Enter in the code and in the quantity.
    void digitaItem(const QString &codigo)
    {
        ativa(m_fatura.get());
        digitaEnter(tela()->Edit1, codigo);
        QCOMPARE(foco(), static_cast<QWidget *>(tela()->Edit2));
        QTest::keyClick(tela()->Edit2, Qt::Key_Return);
    }

    // The open quotes screen: quote `numero` typed and F7, the question
    // answered when one is asked.
    void faturaPelaLista(int numero, const QString &resposta)
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *o = qobject_cast<TFormOrca *>(d);
            QVERIFY2(o, d->metaObject()->className());
            aberta = true;
            ativa(o);
            o->ui->DBEdit1->setFocus();
            o->ui->DBEdit1->selectAll();
            QTest::keyClicks(o->ui->DBEdit1, QString::number(numero));
            if (!resposta.isEmpty())
                ui::queueClick(resposta);
            QTest::keyClick(o->ui->DBEdit1, Qt::Key_F7);
            if (o->isVisible())
                o->BitBtn2Click();
        });
        tela()->SpeedButton25->click();
        QVERIFY(aberta);
        ativa(m_fatura.get());
    }

    // F3 and the payment screen paid in cash as it comes; a sale whose
    // payment type is cash is asked "Deseja Imprimir cupom?" (answered no).
    void vendeComF3(QString *mostrado = nullptr, bool perguntaCupom = false)
    {
        ativa(m_fatura.get());
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY2(v, d->metaObject()->className());
            aberta = true;
            ativa(v);
            if (mostrado)
                *mostrado = v->ui->Label4->text();
            v->ui->ComboBox1->setCurrentIndex(0);
            if (perguntaCupom)
                ui::queueClick("BitBtn2");
            v->ui->Edit13->setFocus(Qt::TabFocusReason);
            QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(m_fatura.get(), Qt::Key_F3);
        QVERIFY(aberta);
    }

private slots:
    void initTestCase()
    {
        m_servidor = std::make_unique<FirebirdServer>();
        QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
        QCOMPARE(lojateste::PreparaModelo(lojateste::Dados::Demo), QString());
    }

    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        m_raiz = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(lojateste::CopiaBancos(*m_raiz, lojateste::Dados::Demo), QString());
        // The server finds the shop's database below this test's root.
        qputenv("MARVETTA_SERVER_ROOT", m_raiz->path().toUtf8());
        m_logon = std::make_unique<TLogon>();
        const QString servidor = QString("127.0.0.1/%1").arg(m_servidor->port());
        m_logon->ServidorCliente = [servidor] { return servidor; };
        // No falling back to this PC's files: the test is about the server.
        m_logon->AbortaSemServidor = [] { return true; };
        QVERIFY2(m_logon->DataModuleCreate(), qPrintable(m_logon->ErroConexao()));
        QCOMPARE(m_logon->Conecta.database(), enderecoPrincipal());
        lojateste::SessaoMaster();
        lojateste::RegistraTelas();
        RegistraTelasClientes();
        m_raiz->write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\nNao Imprimir\r\n");
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        QVERIFY(m_logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 3"));
        m_logon->Valores.caixa = 3;
        QVERIFY(m_logon->ConLocal.ExecuteDirect(
            "insert into ContData (id,caixa,data,abertura,operador,numerador) values "
            "(Gen_ID(CONTDATA,1),'3','03/14/2025','100.000','MASTER','3')"));
        m_outro = std::make_unique<db::Connection>();
        m_outro->setDatabase(enderecoPrincipal());
        QVERIFY2(m_outro->Connect(), qPrintable(m_outro->LastError()));
        m_fatura = std::make_unique<TFormFatura>(SessaoDe(*m_logon));
        m_fatura->show();
        ativa(m_fatura.get());
    }

    void cleanup()
    {
        const int pendentes = ui::pendingHandlers();
        m_fatura.reset();
        ui::clearHandlers();
        m_outro.reset();
        m_logon.reset();
        m_raiz.reset();
        regional::Clock::reset();
        qunsetenv("MARVETTA_SERVER_ROOT");
        QCOMPARE(pendentes, 0);
    }

    void cleanupTestCase() { m_servidor.reset(); }

    // Quote 2 (demo: two lines, 10 % off) billed by "*2"; then the sale
    // leaves the screen one way or another. "antes": an item typed before
    // the quote, so that the question comes up already for quote 2.
    void caminhos_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("pergunta"); // the question's expected text, "" for none
        QTest::addColumn<QString>("resposta"); // the button clicked on it
        QTest::addColumn<QStringList>("naVenda"); // codes left on the sale screen
        QTest::addColumn<QString>("quote2");     // FATURADO of quote 2 afterwards
        QTest::addColumn<QString>("quote1");     // and of quote 1

        const QStringList doDois{"000019", "000020"};
        const QStringList doUm{"000001", "000004", "000012"};
        QTest::newRow("*1 over it, agreed")
            << "*1" << kPerguntaVenda << "BitBtn1" << doUm << "null" << "X";
        QTest::newRow("*1 over it, refused")
            << "*1" << kPerguntaVenda << "BitBtn2" << doDois << "X" << "null";
        QTest::newRow("open quotes' F7 over it, agreed")
            << "lista" << kPerguntaVenda << "BitBtn1" << doUm << "null" << "X";
        QTest::newRow("open quotes' F7 over it, refused")
            << "lista" << kPerguntaVenda << "BitBtn2" << doDois << "X" << "null";
        QTest::newRow("Sair, agreed") << "sair" << kMsgSairComItens << "BitBtn1" << QStringList() << "null"
                                      << "null";
        QTest::newRow("Sair, refused") << "sair" << kMsgSairComItens << "BitBtn2" << doDois << "X" << "null";
        QTest::newRow("the program closed") << "fecha" << "" << "" << QStringList() << "null" << "null";
        QTest::newRow("sold") << "vende" << "" << "" << QStringList() << "X" << "null";
        QTest::newRow("sold, then the program closed") << "vende, fecha" << "" << "" << QStringList() << "X"
                                                       << "null";
    }
    void caminhos()
    {
        QFETCH(QString, como);
        QFETCH(QString, pergunta);
        QFETCH(QString, resposta);
        QFETCH(QStringList, naVenda);
        QFETCH(QString, quote2);
        QFETCH(QString, quote1);

        digitaPedido(2);
        QCOMPARE(mensagensCaixa(), QStringList());
        QCOMPARE(codigosNaVenda(), (QStringList{"000019", "000020"}));
        QCOMPARE(m_fatura->prevenda(), 2.0);
        // Billed here: the other terminal is refused it.
        QCOMPARE(faturado(2), QString("X"));
        QCOMPARE(outroFatura(2), ResultadoPedido::JaFaturado);

        if (como == "*1") {
            ui::queueClick(resposta);
            digitaPedido(1);
        } else if (como == "lista") {
            faturaPelaLista(1, resposta);
        } else if (como == "sair") {
            ui::queueClick(resposta);
            tela()->SpeedButton3->click();
        } else if (como == "fecha") {
            m_fatura.reset();
        } else if (como.startsWith("vende")) {
            vendeComF3();
            QCOMPARE(lojateste::Valor(*m_outro, "select count(*) from FATURA").toInt(), 1);
            if (como.endsWith("fecha"))
                m_fatura.reset();
        }
        QCOMPARE(mensagensCaixa(), pergunta.isEmpty() ? QStringList() : QStringList{pergunta});
        if (m_fatura && m_fatura->isVisible())
            QCOMPARE(codigosNaVenda(), naVenda);
        QCOMPARE(faturado(2), quote2);
        QCOMPARE(faturado(1), quote1);
        // A quote open again is the other terminal's to bill, once.
        if (quote2 == "null") {
            QCOMPARE(outroFatura(2), ResultadoPedido::Faturado);
            QCOMPARE(faturado(2), QString("X"));
        } else {
            QCOMPARE(outroFatura(2), ResultadoPedido::JaFaturado);
        }
        // Still on the screen, the sale keeps the quote it shows.
        if (m_fatura && m_fatura->isVisible() && !naVenda.isEmpty())
            QCOMPARE(m_fatura->prevenda(), naVenda.first() == "000019" ? 2.0 : 1.0);
    }

    // The question comes for any sale in progress, a quote or items typed;
    // a refused quote asks nothing and leaves the sale as it was.
    void vendaEmAndamento_data()
    {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("naVenda");
        QTest::newRow("an open quote over typed items")
            << "2" << QStringList{kPerguntaVenda} << QStringList{"000019", "000020"};
        QTest::newRow("a quote billed elsewhere")
            << "outro" << QStringList{kMsgPedidoJaFaturado} << QStringList{"000001"};
        QTest::newRow("no such quote") << "99" << QStringList{kMsgPedidoNaoLocalizado} << QStringList{"000001"};
    }
    void vendaEmAndamento()
    {
        QFETCH(QString, pedido);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, naVenda);
        digitaItem("000001");
        QCOMPARE(codigosNaVenda(), QStringList{"000001"});
        if (pedido == "outro")
            QCOMPARE(outroFatura(2), ResultadoPedido::Faturado);
        ui::queueClick("BitBtn1");
        digitaPedido(pedido == "outro" ? 2 : pedido.toInt());
        QCOMPARE(mensagensCaixa(), mensagens);
        QCOMPARE(codigosNaVenda(), naVenda);
        QCOMPARE(faturado(2), pedido == "99" ? QString("null") : QString("X"));
        QCOMPARE(m_fatura->prevenda(), pedido == "2" ? 2.0 : 0.0);
    }

    // 6 x 8,49 and 3 x 5,49 at 10 % off: 7,641 and 4,941 a unit are charged
    // at the cent, 7,64 and 4,94, so the lines are 45,84 and 14,82 and the
    // sale 60,66 (worked out by hand); the sale's header, its payment, its
    // ledger lines and the quote's amount agree on it.
    void descontoEmCentavos()
    {
        for (const char *s : {
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PRAZO, DESCONTO, TABELA, NPARCELA) "
                 "values (3, 3, 1, 1, '2025-03-14', '01-DINHEIRO', 10, 'A VAREJO       ', 'AV')",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(30, 3, '000009', 'REFRIGERANTE GUARANÁ 2L', 6, 8.49)",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(31, 3, '000001', 'AÇÚCAR CRISTAL 1KG', 3, 5.49)",
             })
            QVERIFY(lojateste::Executa(*m_outro, QString::fromUtf8(s)));
        digitaPedido(3);
        QCOMPARE(m_fatura->TotalLiquido(), QString("60,66"));
        QString mostrado;
        vendeComF3(&mostrado, true);
        QCOMPARE(mostrado, QString("60,66"));
        QCOMPARE(qRound(lojateste::Valor(*m_outro, "select VALOR from FATURA").toDouble() * 100), 6066);
        QCOMPARE(qRound(lojateste::Valor(*m_outro, "select sum(VALOR) from RECARQ").toDouble() * 100), 6066);
        const QList<QVariantMap> saidas = lojateste::Linhas(
            *m_outro, "select CODIGO, SAIDA, VALOR from ESTFIC where NFISCAL is not null order by ID");
        QCOMPARE(saidas.size(), 2);
        QCOMPARE(qRound(saidas[0].value("VALOR").toDouble() * 1000), 7640);
        QCOMPARE(qRound(saidas[1].value("VALOR").toDouble() * 1000), 4940);
        qint64 soma = 0;
        for (const QVariantMap &s : saidas)
            soma += qRound64(s.value("SAIDA").toDouble() * s.value("VALOR").toDouble() * 100);
        QCOMPARE(soma, qint64(6066));
        // The quote's stored amount, as its screens write it, is that too.
        QString erro;
        QVERIFY2(RegravaValor(*m_outro, 3, 10, &erro), qPrintable(erro));
        QCOMPARE(qRound(lojateste::Valor(*m_outro, "select VALOR from ORCAPED where ID = 3").toDouble() * 100), 6066);
    }
};

MARVETTA_REGISTER_TEST(TestPedidoDevolvido)
#include "tst_orca_devolvido.moc"
