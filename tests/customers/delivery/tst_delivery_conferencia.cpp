// The delivery screen's F7 against the sale it makes, on the real sale and
// payment screens: an order changed while the payment screen is up is
// refused there (the message, the screen kept, nothing written) and billed
// again whole; the amount handed over is the sum of the sale's lines as
// rounded, joined or not, so header, titles and stock rows agree; a
// delivery without a courier is listed with the session's deliveries. The
// district registry refuses a fee or a name it cannot store, naming the
// field, and writes nothing.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Sessao.h"
#include "customers/delivery/UnitEntregador.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "customers/delivery/UnitRelDelivery.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/customers/delivery/CaixaDelivery.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/ApoioTelas.h"
#include "ui_UnitVendaRapida.h"
#include "ui_UnitVisao.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

class TestConferenciaDelivery : public QObject, CaixaDelivery {
    Q_OBJECT
    QString reais(const QString &sql) { return regional::formatFloat(u"0.00", m_a->valor(sql).toDouble()); }

    // An order of phone 33334444 with its lines, courier and district (0: none).
    int pedido(const QList<QPair<QString, QString>> &linhas, int entregador, int local)
    {
        return CaixaDelivery::pedido(33334444, "MARIA DA SILVA", linhas, entregador, local);
    }
    // F7, with `acao` on the payment screen.
    void fatura(const std::function<void(TFormVenRapida *)> &acao)
    {
        ui::queueHandler([=](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY2(v, d->metaObject()->className());
            acao(v);
        });
        QTest::keyClick(m_tela->GridPedidos, Qt::Key_F7);
    }
    static void pagaEmDinheiro(TFormVenRapida *v)
    {
        v->ui->ComboBox1->setCurrentIndex(0);
        v->ui->Edit13->setFocus(Qt::TabFocusReason);
        QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
    }
    // The newest sale's header amount, titles and stock rows (each row
    // quantity x price in cents, as the ledger's reports add them).
    QString ultimaNota() { return m_a->valor("select first 1 NOTA from FATURA order by ID desc").toString(); }
    QStringList somasDaVenda()
    {
        const QString nota = ultimaNota();
        const QString filtro = QString(" where NFISCAL = %1 and CAIXA = 3").arg(nota);
        qint64 estoque = 0;
        for (const QVariantMap &r : m_a->linhas("select SAIDA, VALOR from ESTFIC" + filtro))
            estoque += qRound64(r.value("SAIDA").toDouble() * r.value("VALOR").toDouble() * 100);
        return {reais(QString("select VALOR from FATURA where NOTA = %1 and CAIXA = 3").arg(nota)),
                reais("select sum(VALOR) from RECARQ" + filtro), regional::formatFloat(u"0.00", estoque / 100.0)};
    }

private slots:
    void init() { abreCaixaDelivery(); }
    void cleanup() { fechaCaixaDelivery(); }

    // While the payment screen shows the order, another terminal changes
    // it: F3 is refused with the message and the screen stays with nothing
    // written; after "Sair" the order is there as changed, and F7 again
    // sells it as it now stands, every line in the ledger.
    void alteradoNoPagamento_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("estoque");
        QTest::addColumn<QString>("entregador");
        QTest::newRow("2 x 000003 added") << "inclui" << "69,28"
                                          << QStringList{"000002 1", "000004 1", "000003 2", "JOAO 1"} << "JOAO";
        QTest::newRow("another courier") << "entregador" << "51,30" << QStringList{"000002 1", "000004 1", "PEDRO 1"}
                                         << "PEDRO";
    }
    void alteradoNoPagamento()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, total);
        QFETCH(QStringList, estoque);
        QFETCH(QString, entregador);
        const int id = pedido({{"000002", "1"}, {"000004", "1"}}, m_joao, m_centro);
        TFormPedDelivery *t = abreTela(id);
        const int faturas = conta("select count(*) from FATURA");
        const int movimentos = conta("select count(*) from ESTFIC");
        const int titulos = conta("select count(*) from RECARQ");
        fatura([&](TFormVenRapida *v) {
            QCOMPARE(v->ui->Label4->text(), QString("51,30"));
            QString erro;
            if (mudanca == "inclui")
                QCOMPARE(int(IncluiItem(c(), id, "000003", "2", "", &erro)), int(InclusaoItem::Incluido));
            else
                QVERIFY(AtribuiEntregador(c(), id, m_pedro, &erro));
            pagaEmDinheiro(v);
            QVERIFY(v->isVisible());
            QCOMPARE(mensagensCaixa(), QStringList{kMsgPedidoEntregaAlterado});
            v->ui->SpeedButton4->click();
        });
        QCOMPARE(conta("select count(*) from FATURA"), faturas);
        QCOMPARE(conta("select count(*) from ESTFIC"), movimentos);
        QCOMPARE(conta("select count(*) from RECARQ"), titulos);
        QCOMPARE(conta("select count(*) from DELIVERE"), 1);
        QCOMPARE(conta("select count(*) from DELIITEM"), mudanca == "inclui" ? 3 : 2);
        QCOMPARE(t->PedidoAtual(), id);
        QCOMPARE(t->LbTotal->text(), total);

        fatura([&](TFormVenRapida *v) {
            QCOMPARE(v->ui->Label4->text(), total);
            pagaEmDinheiro(v);
        });
        QCOMPARE(conta("select count(*) from DELIVERE"), 0);
        QCOMPARE(conta("select count(*) from DELIITEM"), 0);
        QStringList vendido;
        for (const QVariantMap &r :
             m_a->linhas(QString("select CODIGO, SAIDA from ESTFIC where NFISCAL = %1 and CAIXA = 3 order by ID").arg(ultimaNota())))
            vendido << r.value("CODIGO").toString().trimmed() + " " + regional::formatFloat(u"0.###", r.value("SAIDA").toDouble());
        QStringList esperado = estoque;
        esperado.replaceInStrings("JOAO", QString::number(m_joao)).replaceInStrings("PEDRO", QString::number(m_pedro));
        QCOMPARE(vendido, esperado);
        QCOMPARE(somasDaVenda(), (QStringList{total, total, total}));
        QCOMPARE(conta("select first 1 DELYENTREGA from FATURA order by ID desc"), entregador == "JOAO" ? m_joao : m_pedro);
    }

    // 2 x 0,333 kg at 9,99: joined into one line of 0,666 (6,65) the sale
    // charges 6,65; kept apart (JUNTAR "N") two lines of 3,33. The order's
    // screen and the payment screen show what the lines add up to, and
    // header, titles and stock rows agree with it.
    void centavos_data()
    {
        QTest::addColumn<QString>("juntar");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("valor");
        QTest::newRow("joined") << "S" << 1 << "6,65";
        QTest::newRow("kept apart") << "N" << 2 << "6,66";
    }
    void centavos()
    {
        QFETCH(QString, juntar);
        QFETCH(int, linhas);
        QFETCH(QString, valor);
        QVERIFY(m_a->principal("update PRODUTOS set VALOR = 9.99 where CODIGO = '000011'"));
        QVERIFY(m_a->principal("update EMPRESA set JUNTAR = '" + juntar + "'"));
        const int id = pedido({{"000011", "0,333"}, {"000011", "0,333"}}, 0, 0);
        TFormPedDelivery *t = abreTela(id);
        // The order's total as its screen shows and stores it is what the sale charges.
        QCOMPARE(t->LbTotal->text(), valor);
        QCOMPARE(reais(QString("select VALOR from DELIVERE where ID = %1").arg(id)), valor);
        QString mostrado;
        int naLista = 0;
        fatura([&](TFormVenRapida *v) {
            mostrado = v->ui->Label4->text();
            naLista = LinhasNaVenda();
            pagaEmDinheiro(v);
        });
        QCOMPARE(naLista, linhas);
        QCOMPARE(mostrado, valor);
        QCOMPARE(conta("select count(*) from DELIVERE"), 0);
        QCOMPARE(somasDaVenda(), (QStringList{valor, valor, valor}));
    }

    // With a district and no courier the sale keeps courier 0 and the fee,
    // and "Relação Venda Delivery" lists it with the session's other
    // deliveries; a counter sale stays out.
    void semEntregador()
    {
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect(
            "insert into CONTDATA (ID, CAIXA, DATA) values (Gen_ID(CONTDATA,1), 3, '03/14/2025')"));
        QVERIFY(m_a->principal("insert into FATURA (ID, NOTA, DATA, CAIXA, TERMINAL, CLIENTE, VALOR) "
                               "values (GEN_ID(FATURA,1), 30999, '03/14/2025', 3, 1, 'BALCAO', 10)"));
        const int id = pedido({{"000002", "1"}}, 0, m_centro);
        abreTela(id);
        fatura(pagaEmDinheiro);
        QCOMPARE(m_a->linhas("select CLIENTE, VALOR, DELYENTREGA, DELYTAXA from FATURA where DELYTAXA is not null"),
                 (QList<QVariantMap>{{{"CLIENTE", "MARIA DA SILVA"}, {"VALOR", 33.40}, {"DELYENTREGA", 0}, {"DELYTAXA", 5.5}}}));
        const qint64 nota = m_a->valor("select NOTA from FATURA where DELYTAXA is not null").toLongLong();

        QList<VendaEntrega> vendas;
        QString erro;
        QVERIFY2(VendasDelivery(c(), 3, Logon->Valores.terminal, &vendas, &erro), qPrintable(erro));
        QCOMPARE(vendas.size(), 1);
        QCOMPARE(vendas.first().nota, nota);
        QCOMPARE(vendas.first().entregador, 0);
        QCOMPARE(vendas.first().nomeEntregador, QString());

        TFormVenDiaDely tela(sessao());
        tela.CbCaixa->setCurrentIndex(tela.CbCaixa->findData(3));
        QString previa;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY2(v, d->metaObject()->className());
            previa = v->ui->imptarvo->toPlainText();
            d->reject();
        });
        tela.ImprimirClick();
        const QStringList l = previa.split('\n');
        QVERIFY2(l.contains(QString::number(nota).rightJustified(6, ' ') + " MARIA DA SILVA" + QString(6, ' ') + "    27,90"),
                 qPrintable(previa));
        QVERIFY2(l.contains("VALOR ENTREGAS" + QString(13, ' ') + "     5,50"), qPrintable(previa));
        QVERIFY2(l.contains("TOTAL" + QString(22, ' ') + "    33,40"), qPrintable(previa));
        QVERIFY(!previa.contains("BALCAO"));
    }

    // "Confirme" with a fee or a name the registry cannot take: the message
    // names the field, the cursor goes there, and nothing is written.
    void localRecusado_data()
    {
        QTest::addColumn<QString>("bairro");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::newRow("negative fee") << "JARDIM" << "-1" << kMsgTaxaEntregaInvalida << "EdTaxa";
        QTest::newRow("letters") << "JARDIM" << "SEIS" << kMsgTaxaEntregaInvalida << "EdTaxa";
        QTest::newRow("huge fee") << "JARDIM" << "10000" << kMsgTaxaEntregaInvalida << "EdTaxa";
        QTest::newRow("exponent") << "JARDIM" << "1E300" << kMsgTaxaEntregaInvalida << "EdTaxa";
        QTest::newRow("40,000 characters") << "JARDIM" << QString(40000, '9') << kMsgTaxaEntregaInvalida << "EdTaxa";
        QTest::newRow("an existing district at -0,01") << "CENTRO" << "-0,01" << kMsgTaxaEntregaInvalida << "EdTaxa";
        QTest::newRow("blank name") << "" << "5" << kMsgBairroObrigatorio << "EdBairro";
        QTest::newRow("name of blanks") << "     " << "5" << kMsgBairroObrigatorio << "EdBairro";
        QTest::newRow("name of 21") << QString(21, 'X') << "5" << kMsgBairroLongo << "EdBairro";
    }
    void localRecusado()
    {
        QFETCH(QString, bairro);
        QFETCH(QString, taxa);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        const QList<QVariantMap> antes = m_a->linhas("select ID, BAIRRO, TAXA from ENTREGA order by ID");
        TFormTaxaEnt t(c());
        t.show();
        QApplication::setActiveWindow(&t);
        t.NovoClick();
        t.EdBairro->setText(bairro);
        t.EdTaxa->setText(taxa);
        t.ConfirmeClick();
        QCOMPARE(mensagensCaixa(), QStringList{mensagem});
        QCOMPARE(m_a->linhas("select ID, BAIRRO, TAXA from ENTREGA order by ID"), antes);
        QVERIFY(t.focusWidget());
        QCOMPARE(t.focusWidget()->objectName(), campo);
        // What was typed stays there to be corrected.
        QCOMPARE(t.EdBairro->text(), bairro.left(t.EdBairro->maxLength()));
        QCOMPARE(t.EdTaxa->text(), taxa.left(t.EdTaxa->maxLength()));
    }

    // The fees the registry takes, stored as read (a point is the comma; a
    // blank fee is none).
    void localGravado_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<double>("gravada");
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("blank") << "" << 0.0;
        QTest::newRow("comma") << "4,5" << 4.5;
        QTest::newRow("thousands") << "1.004,5" << 1004.5;
        QTest::newRow("largest") << "9999,99" << 9999.99;
    }
    void localGravado()
    {
        QFETCH(QString, taxa);
        QFETCH(double, gravada);
        TFormTaxaEnt t(c());
        t.NovoClick();
        t.EdBairro->setText("JARDIM");
        t.EdTaxa->setText(taxa);
        t.ConfirmeClick();
        QCOMPARE(mensagensCaixa(), QStringList());
        QCOMPARE(m_a->valor("select TAXA from ENTREGA where BAIRRO = 'JARDIM'").toDouble(), gravada);
    }
};

MARVETTA_REGISTER_TEST(TestConferenciaDelivery)
#include "tst_delivery_conferencia.moc"
