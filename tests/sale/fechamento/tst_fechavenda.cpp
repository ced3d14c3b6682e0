#include "core/nucleo/Sessao.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/FechaVenda.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "ui_UnitFatura.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>

// Closing a sale from the sale screen (F3 and F11): the checks in their
// order, what the closing screen is handed, and the screen afterwards.
class TestFechaVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;

    // What the payment screen was given when it opened; it is left at once.
    struct Aberta {
        bool abriu = false;
        bool vendeu = true;
        QString valor, cliente, credito;
    };
    static void esperaPagamento(Aberta *a)
    {
        ui::queueHandler([a](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            a->abriu = true;
            a->valor = v->ui->Label4->text();
            a->cliente = v->ui->Edit24->text();
            a->credito = v->ui->Label3->text();
            v->SpeedButton4Click();
            a->vendeu = v->Vendeu();
        });
    }

    TFormFatura *comItens()
    {
        TFormFatura *f = m_a->abreFatura();
        Venda &t = VendaAberta();
        AmbienteVenda::linha(t, {1, "000002", "ARROZ TIPO 1 5KG", 2, 27.90, 27.90});
        AmbienteVenda::linha(t, {2, "000015", "DETERGENTE LÍQUIDO 500ML", 4, 2.49, 2.49, "S", 1.99, 3});
        AmbienteVenda::linha(t, {5, "000019", "CAMISETA BÁSICA ALGODÃO", 3, 30.00, 30.00});
        f->AtualizaTotais(); // 55,80 + 7,96 + 90,00 = 153,76
        return f;
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        QVERIFY(m_a->abreCaixa(3));
    }

    void cleanup()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        RegistraFechamentoPrazo({});
        m_a.reset();
    }


    void entregaEDepois()
    {
        TFormFatura *f = comItens();
        f->setCliente("2");
        f->setTabelaPreco(2);
        Aberta aberta;
        esperaPagamento(&aberta);
        QTest::keyClick(f, Qt::Key_F3);
        QVERIFY(aberta.abriu);
        QCOMPARE(aberta.valor, QString("153,76"));
        QCOMPARE(aberta.cliente, QString("2"));
        QCOMPARE(aberta.credito, QString("500,00"));
        // Left without a sale: the items stay with their totals, ready to go on.
        QVERIFY(!aberta.vendeu);
        QCOMPARE(LinhasNaVenda(), 3);
        QCOMPARE(f->TotalLiquido(), QString("153,76"));
        QCOMPARE(f->TabelaPreco(), 0);
        // Numbering goes on after the highest line kept, so the next line does
        // not share a number with one already in the list.
        QCOMPARE(VendaAberta().seqItem, 5);
        QCOMPARE(f->ui->Edit1->text(), QString());
        QCOMPARE(f->ui->Edit2->text(), QString("1"));
        QVERIFY(f->ui->Edit1->isEnabled() && f->ui->Edit3->isEnabled());
        QVERIFY(f->TeclasAtivas());
        // The reset puts the first customer back.
        QCOMPARE(f->Cliente(), QString("1"));
        // And F3 works again.
        esperaPagamento(&aberta);
        aberta.abriu = false;
        f->SpeedButton10Click();
        QVERIFY(aberta.abriu);
    }

    // The close works on the sale's values: the credit the customer's look-up
    // found is a number handed on, and what the screens show is never read
    // back. A credit label made to read "no limit" still refuses the account,
    // the change shown is not what is written, and the name written is the
    // customer's, without the note the sale screen shows after it.
    void fechamentoPelosValores()
    {
        QVERIFY(m_a->principal("update CLIENTES set LIMITE = 100 where CODIGO = 2"));
        TFormFatura *f = comItens(); // 153,76
        f->setCliente("2");
        f->setFpagto("1");
        const double antes = m_a->valor("select coalesce(sum(VALOR), 0) from RECARQ").toDouble();
        ui::queueHandler([](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            QApplication::setActiveWindow(v);
            QCOMPARE(v->ui->Label3->text(), QString("100,00"));
            v->ui->Label3->setText("0");
            v->ui->ComboBox1->setCurrentIndex(5); // 06N - A PRAZO, the whole amount
            ui::queueClick("BitBtn1");
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
            QCOMPARE(mensagensMostradas(), QStringList{"Verifique limite de credito para venda crediario"});
            QVERIFY(v->isVisible());
            v->ui->ComboBox1->setCurrentIndex(0); // 01S - DINHEIRO
            v->ui->Edit2->setText("200");
            v->somaClick();
            QCOMPARE(v->ui->Label5->text(), QString("46,24"));
            v->ui->Label5->setText("0,00");
            v->ui->Panel4->setText("   FALTA");
            ui::queueClick("BitBtn2"); // the receipt's question
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
        });
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(ui::pendingHandlers(), 0);
        const QList<QVariantMap> faturas = m_a->linhas("select distinct CLIENTE from FATURA");
        QCOMPARE(faturas.size(), 1);
        QCOMPARE(faturas.first().value("CLIENTE").toString().trimmed(), QString("MARIA APARECIDA DOS SANTOS"));
        // The cash line less the change worked out: 200,00 - 46,24.
        QCOMPARE(m_a->valor("select coalesce(sum(VALOR), 0) from RECARQ").toDouble() - antes, 153.76);
    }

    void verificacoes_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("fpagto");
        QTest::addColumn<double>("limite");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("itens");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<bool>("zera");
        QTest::newRow("over the limit") << "2" << "3" << 100.0 << "S" << "" << true
                                        << "Verificar o Limite e valor da compra " << false << false;
        QTest::newRow("over the limit, cash") << "2" << "1" << 100.0 << "S" << "" << true << "" << true << true;
        QTest::newRow("limit rounds to 0") << "2" << "3" << 0.4 << "S" << "" << true << "" << true << true;
        QTest::newRow("letters as payment type") << "2" << "ABC" << 100.0 << "S" << "" << true << "" << true << true;
        QTest::newRow("consumer, account type") << "1" << "6" << 0.0 << "S" << "" << true
                                                << "Forma de Pagamento não permitida  para venda consumidor " << false
                                                << false;
        QTest::newRow("customer, account type") << "2" << "6" << 500.0 << "S" << "" << true << "" << true << true;
        QTest::newRow("operator may not close") << "2" << "1" << 0.0 << "B" << "" << true
                                                << "|     Fechamento da venda - Não autorizado       |" << false << true;
        QTest::newRow("an item still typed") << "2" << "1" << 0.0 << "S" << "  000001 " << true
                                             << "|       Concluir Venda Primeiro...       |" << false << true;
        QTest::newRow("no items") << "2" << "1" << 0.0 << "S" << "" << false << "         Não Houve Venda           "
                                  << false << true;
    }
    void verificacoes()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, fpagto);
        QFETCH(double, limite);
        QFETCH(QString, master);
        QFETCH(QString, codigo);
        QFETCH(bool, itens);
        QFETCH(QString, mensagem);
        QFETCH(bool, abre);
        QFETCH(bool, zera);
        QVERIFY(m_a->principal(QString("update CLIENTES set LIMITE = %1 where CODIGO = 2").arg(limite)));
        TFormFatura *f = itens ? comItens() : m_a->abreFatura();
        Logon->Valores.operadorMaster = master;
        f->setCliente(cliente);
        f->setFpagto(fpagto);
        f->ui->Edit1->setText(codigo);
        Aberta aberta;
        if (abre)
            esperaPagamento(&aberta);
        if (!mensagem.isEmpty())
            ui::queueClick("BitBtn1");
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(aberta.abriu, abre);
        QCOMPARE(mensagensMostradas(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QVERIFY(f->TeclasAtivas());
        QCOMPARE(LinhasNaVenda(), itens ? 3 : 0);
        if (fpagto == "ABC")
            QCOMPARE(f->fpagto(), QString("1"));
        if (!codigo.isEmpty())
            QCOMPARE(f->ui->Edit1->text(), QString("000001"));
        // A refusal of the credit checks leaves the screen as it was; the
        // others end with the reset (the first customer back).
        QCOMPARE(f->Cliente(), zera ? QString("1") : cliente);
    }

    void prazo()
    {
        // Without a term-sale screen F11 is not offered.
        RegistraFechamentoPrazo({});
        TFormFatura *f = comItens();
        QVERIFY(!f->ui->SpeedButton11->isEnabled());
        m_a->fatura.reset();

        EntregaPrazo recebida;
        bool abriu = false;
        RegistraFechamentoPrazo([&](const Sessao &, VendaAtual &, const EntregaPrazo &e) {
            abriu = true;
            recebida = e;
        });
        f = comItens();
        QVERIFY(f->ui->SpeedButton11->isEnabled());
        f->setCliente("2");
        QTest::keyClick(f, Qt::Key_F11);
        QVERIFY(abriu);
        QCOMPARE(recebida.total, 153.76);
        QCOMPARE(recebida.cliente, QString("2"));
        QCOMPARE(recebida.vendedor, QString("1"));
        QCOMPARE(recebida.nomeCliente, QString("MARIA APARECIDA DOS SANTOS  (L R$ 500,00 )"));
        QCOMPARE(recebida.nomeVendedor, QString("JOÃO BATISTA DA SILVA"));
        QCOMPARE(VendaAberta().seqItem, 5);
        QVERIFY(f->TeclasAtivas());
    }

    // Closing works on the sale's own rows: neither F3 nor F11 loads the
    // product table whole (a shop holds 100,000 products, and after a bulk
    // update that read also pays for the rows' old versions).
    void semCarregarOsProdutos_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("F3") << int(Qt::Key_F3);
        QTest::newRow("F11") << int(Qt::Key_F11);
    }
    void semCarregarOsProdutos()
    {
        QFETCH(int, tecla);
        bool abriuPrazo = false;
        RegistraFechamentoPrazo([&](const Sessao &, VendaAtual &, const EntregaPrazo &) { abriuPrazo = true; });
        TFormFatura *f = comItens();
        Aberta aberta;
        if (tecla == Qt::Key_F3)
            esperaPagamento(&aberta);
        lojateste::Comandos enviados(m_a->logon->Conecta);
        QTest::keyClick(f, Qt::Key(tecla));
        QVERIFY(tecla == Qt::Key_F3 ? aberta.abriu : abriuPrazo);
        QVERIFY2(!enviados.LeuInteira("PRODUTOS"),
                 qPrintable("the product table was read whole:\n" + enviados.Lidos().join('\n')));
    }
};

MARVETTA_REGISTER_TEST(TestFechaVenda)
#include "tst_fechavenda.moc"
