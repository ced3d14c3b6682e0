#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "ui_UnitFatura.h"
#include "ui_UnitFecVenPraz.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>

// The sale model between the sale screen and the two closing screens: a
// sale billing a quote, with a return, a service order and a product, is
// handed over as numbers and written with the rows each closing writes.
class TestModeloFechamentos : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;

    // Quote 2 billed with the customer 2: the sugar given back, the demo's
    // service order 1 (91,00 of parts and services), two bags of rice.
    TFormFatura *vendaNaTela()
    {
        TFormFatura *f = m_a->abreFatura();
        Venda &t = VendaAberta();
        AmbienteVenda::linha(t, {1, "DEV#000001", "AÇÚCAR CRISTAL 1KG", 1, -5.49});
        AmbienteVenda::linha(t, {2, "\\1", "Ordem de Serviço N.\\1", 1, 0});
        AmbienteVenda::linha(t, {3, "000002", "ARROZ TIPO 1 5KG", 2, 27.90, 27.90});
        f->setCliente("2");
        f->AtualizaTotais();
        f->setPrevenda(2);
        const Venda v = f->Modelo();
        [&] {
            QCOMPARE(v.cliente, QString("2"));
            QCOMPARE(v.prevenda, 2.0);
            QCOMPARE(v.itens.size(), 3);
            QVERIFY(v.itens[0].Devolucao());
            QVERIFY(v.itens[1].OrdemServico());
            QCOMPARE(v.totais.liquido, -5.49 + 91.0 + 55.80);
            QCOMPARE(v.totais.descontos, 0.0);
        }();
        return f;
    }

    // The stock rows of the sale, with their histories: the return's entry,
    // the order's two parts and its two services with a quantity, the
    // order's line, the product.
    void confereEstoque(const QStringList &historicos)
    {
        const QList<QVariantMap> e = m_a->linhas("select HISTORICO, CODIGO, SAIDA, ENTRADA from ESTFIC where NFISCAL = "
                                                 "(select cast(NOTA as integer) from FATURA) order by ID");
        const QStringList codigos{"000001", "000021", "000022", "SERVICO", "SERVICO", "\\1", "000002"};
        QCOMPARE(e.size(), codigos.size());
        for (int i = 0; i < e.size(); ++i) {
            QCOMPARE(e[i]["CODIGO"].toString(), codigos[i]);
            QCOMPARE(e[i]["HISTORICO"].toString().trimmed(), historicos[i]);
        }
        QCOMPARE(e[0]["ENTRADA"].toDouble(), 1.0);
        QCOMPARE(e[6]["SAIDA"].toDouble(), 2.0);
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        QVERIFY(m_a->abreCaixa(3));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
    }

    void cleanup()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
    }

    void pelaVendaAVista()
    {
        TFormFatura *f = vendaNaTela();
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            aberta = true;
            QApplication::setActiveWindow(v);
            QCOMPARE(v->ValorVenda(), 141.31);
            QCOMPARE(v->ui->Label4->text(), QString("141,31"));
            QCOMPARE(v->ui->Edit2->text(), QString("141,31"));
            ui::queueClick("BitBtn2"); // "Deseja Imprimir cupom?" - Não
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(f, Qt::Key_F3);
        QVERIFY(aberta);
        QCOMPARE(m_a->valor("select VALOR from FATURA").toDouble(), 141.31);
        QCOMPARE(m_a->valor("select count(*) from RECARQ").toInt(), 1);
        QCOMPARE(m_a->valor("select VALOR from RECARQ").toDouble(), 141.31);
        confereEstoque({"DEV#Cli:2 Devolucao de Mercado", "OS: \\1", "OS: \\1", "OS:\\1 COM TROCA DAS ESCOVAS",
                        "OS:\\1 LIMPEZA E LUBRIFICAÇÃO", "Cli:2", "Cli:2"});
        // The sale is done: the model starts again empty, no quote billed.
        const Venda depois = f->Modelo();
        QVERIFY(depois.itens.isEmpty());
        QCOMPARE(depois.prevenda, 0.0);
        QCOMPARE(depois.totais.liquido, 0.0);
    }

    void pelaVendaAPrazo()
    {
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect(
            "insert into ContData (id,caixa,data,abertura,operador,numerador) values "
            "(Gen_ID(CONTDATA,1),'3','03/14/2025','100.000','MASTER','3')"));
        TFormFatura *f = vendaNaTela();
        bool aberta = false;
        double subtotal = 0;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormFecVenPraz *>(d);
            QVERIFY(v);
            aberta = true;
            QApplication::setActiveWindow(v);
            QCOMPARE(v->Total(), 141.31);
            QCOMPARE(v->ui->Label20->text(), QString("141,31"));
            // The quote's terms: three instalments; not its discount, which
            // billing the quote put into the lines' prices. A discount typed
            // here is the sale's own: 10 % off.
            QCOMPARE(v->ui->Edit7->text(), QString("0"));
            QCOMPARE(v->TabPrazo.RecordCount(), 3);
            v->ui->Edit26->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(v->ui->Edit26, "10");
            v->ui->Edit7->setFocus(Qt::TabFocusReason);
            QCOMPARE(v->ui->Edit7->text(), QString("14,13"));
            subtotal = regional::toDoubleDef(v->ui->Label16->text().trimmed(), 0);
            QCOMPARE(subtotal, 127.18);
            ui::queueClick("BitBtn2");
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(f, Qt::Key_F11);
        QVERIFY(aberta);
        QCOMPARE(m_a->valor("select VALOR from FATURA").toDouble(), 127.18);
        QCOMPARE(m_a->valor("select count(*) from RECARQ").toInt(), 3);
        QCOMPARE(m_a->valor("select sum(VALOR) from RECARQ").toDouble(), 127.18);
        QCOMPARE(m_a->valor("select VALOR from DESPLOJA").toDouble(), 14.13);
        // 14,13 off 141,31: every row notes the discount, the services' too.
        confereEstoque({"DEV#DSC:0,100  Cli:2 Devolucao de Merca", "DSC:0,100  OS: \\1", "DSC:0,100  OS: \\1",
                        "DSC:0,100  OS:\\1 COM TROCA DAS ESCOVAS", "DSC:0,100  OS:\\1 LIMPEZA E LUBRIFICAÇÃO",
                        "DSC:0,100  KIT: Ordem de Serviço N.\\1", "DSC:0,100  KIT: ARROZ TIPO 1 5KG"});
        QCOMPARE(f->Modelo().prevenda, 0.0);
    }
};

MARVETTA_REGISTER_TEST(TestModeloFechamentos)
#include "tst_modelo.moc"
