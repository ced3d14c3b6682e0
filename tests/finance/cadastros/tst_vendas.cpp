// What the finance registries change at the counter: a payment type's BX in
// the titles of a real cash sale, a new seller in the sale screen's picker,
// a settlement type in the next sale number, the payment-type picker behind
// F8.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "finance/TelasFinanceiro.h"
#include "finance/cadastros/UnitBuscaFpagto.h"
#include "finance/cadastros/UnitFPaga.h"
#include "finance/cadastros/UnitTipBaixa.h"
#include "finance/cadastros/UnitVendedor.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/UnitBuscaVendedor.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/modelo/VendaAtual.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "ui_UnitBuscaFpagto.h"
#include "ui_UnitBuscaVendedor.h"
#include "ui_UnitFPaga.h"
#include "ui_UnitFatura.h"
#include "ui_UnitTipBaixa.h"
#include "ui_UnitVendaRapida.h"
#include "ui_UnitVendedor.h"

#include <QApplication>

class TestCadastrosNaVenda : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteVenda> m_a;
    const QDate m_hoje{2025, 3, 14};

    // A screen of the registries opened from the routing table (as the ribbon
    // does), the steps run on it, then closed.
    template <typename Form>
    void naTela(const QString &classe, const std::function<void(Form *)> &passos)
    {
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Form *>(d);
            QVERIFY(f);
            QApplication::setActiveWindow(f);
            passos(f);
            f->reject();
        });
        QVERIFY(AbreTela(classe));
        QApplication::setActiveWindow(m_a->fatura.get());
    }

    // One coffee sold to the customer in that payment type, closed with F3 on
    // the payment screen; what its first payment box showed.
    QString vende(const QString &cliente, const QString &tipo)
    {
        TFormFatura *f = m_a->fatura.get();
        AmbienteVenda::linha(VendaAberta(), {1, "000004", "CAFÉ TORRADO E MOÍDO 500G", 1, 17.90, 17.90});
        f->setCliente(cliente);
        f->setFpagto(tipo);
        f->AtualizaTotais();
        QString mostrado;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(v);
            QApplication::setActiveWindow(v);
            mostrado = v->ui->ComboBox1->currentText();
            QCOMPARE(v->ui->Edit2->text(), QString("17,90"));
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(f, Qt::Key_F3);
        QApplication::setActiveWindow(f);
        return mostrado;
    }

private slots:
    void initTestCase() { QCOMPARE(lojateste::PreparaModelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        RegistraTelasFinanceiro();
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        QVERIFY(m_a->abreCaixa(3));
        regional::Clock::setFixed(QDateTime(m_hoje, QTime(10, 30)));
        m_a->abreFatura();
    }
    void cleanup()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
        LimpaTelas();
    }

    // A type made with BX "S" settles its sale's title at once; changed to
    // "N", the next sale's title stays open on the customer's account.
    void baixaAutomatica()
    {
        naTela<TFormFPaga>("TFormFPaga", [](TFormFPaga *f) {
            f->ui->BitBtn1->click();
            QCOMPARE(f->ui->Edit1->text(), QString("7"));
            QTest::keyClicks(f->ui->Edit2, "crediario");
            QTest::keyClicks(f->ui->Edit3, "s");
            f->ui->BitBtn4->click();
            QCOMPARE(f->ui->Edit1->text(), QString("07"));
        });
        QCOMPARE(vende("2", "7"), QString("07S - CREDIARIO"));

        naTela<TFormFPaga>("TFormFPaga", [](TFormFPaga *f) {
            f->ui->Edit1->setFocus();
            f->ui->Edit1->setText("7");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(f->ui->Edit2->text(), QString("CREDIARIO"));
            f->ui->Edit3->setText("N");
            f->ui->BitBtn4->click();
        });
        QCOMPARE(vende("2", "7"), QString("07N - CREDIARIO"));

        const QList<QVariantMap> t
            = m_a->linhas("select DUPLICATA, CODIGO, VALOR, EMISSAO, BAIXA, NFISCAL from RECARQ order by ID");
        QCOMPARE(t.size(), 2);
        QVERIFY2(t[0]["DUPLICATA"].toString().startsWith("07."), qPrintable(t[0]["DUPLICATA"].toString()));
        QVERIFY2(t[1]["DUPLICATA"].toString().startsWith("07."), qPrintable(t[1]["DUPLICATA"].toString()));
        QCOMPARE(t[0]["BAIXA"].toDate(), m_hoje);
        QVERIFY(t[1]["BAIXA"].isNull());
        for (const QVariantMap &r : t) {
            QCOMPARE(r["CODIGO"].toInt(), 2);
            QCOMPARE(r["VALOR"].toDouble(), 17.90);
            QCOMPARE(r["EMISSAO"].toDate(), m_hoje);
        }
        QCOMPARE(t[0]["NFISCAL"].toInt(), 30004);
        QCOMPARE(t[1]["NFISCAL"].toInt(), 30005);
    }

    // A settlement type draws its ID from the sale counter: the next sale's
    // number is one higher than it would have been.
    void numeroDaVenda()
    {
        QCOMPARE(m_a->gerador("TIPBAIXA"), 3); // the next sale would be 030004
        naTela<TFormTipBaixa>("TFormTipBaixa", [](TFormTipBaixa *f) {
            f->ui->BitBtn1->click();
            QTest::keyClicks(f->ui->Edit2, "BOLETO");
            f->ui->BitBtn2->click();
            QCOMPARE(f->ui->Edit1->text(), QString("4"));
        });
        QCOMPARE(m_a->valor("select ID from TIPBAIXA where CODIGO = 4").toInt(), 4);
        vende("1", "3");
        QCOMPARE(m_a->valor("select NOTA from FATURA").toInt(), 30005);
    }

    // A seller made in the registry is offered by the sale screen's picker.
    void vendedorNaVenda()
    {
        naTela<TFormVendedor>("TFormVendedor", [](TFormVendedor *f) {
            f->ui->BitBtn1->click();
            QCOMPARE(f->ui->Edit1->text(), QString("3"));
            ui::queueClick("BitBtn1"); // "Deseja cadastrar este Vendedor ?" - Sim
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QTest::keyClicks(f->ui->DBEdit1, "roberto nunes");
            f->ui->BitBtn5->click();
        });
        TFormFatura *f = m_a->fatura.get();
        QVERIFY(f->ui->SpeedButton27->isEnabled());
        ui::queueHandler([](QDialog *d) {
            auto *b = qobject_cast<TFormBuscaVendedor *>(d);
            QVERIFY(b);
            QTest::keyClicks(b->ui->Edit1, "rob");
            QCOMPARE(b->ui->DBGrid1->model()->rowCount(), 1);
            QTest::keyClick(b->ui->Edit1, Qt::Key_Return);
        });
        QTest::keyClick(f, Qt::Key_F7);
        QCOMPARE(f->Vendedor(), QString("3"));
        QCOMPARE(f->NomeVendedor(), QString("ROBERTO NUNES"));
    }

    // F8 opens the payment-type picker; the type chosen there comes into the
    // sale screen's field.
    void f8()
    {
        TFormFatura *f = m_a->fatura.get();
        QVERIFY(f->ui->SpeedButton7->isEnabled());
        QCOMPARE(f->fpagto(), QString("1"));
        ui::queueHandler([](QDialog *d) {
            auto *b = qobject_cast<TFormBuscaFpagto *>(d);
            QVERIFY(b);
            QTest::keyClicks(b->ui->Edit1, "cart");
            QCOMPARE(b->ui->DBGrid1->model()->rowCount(), 2); // crédito, débito
            QTest::keyClick(b->ui->DBGrid1, Qt::Key_Down);
            QTest::keyClick(b->ui->DBGrid1, Qt::Key_Return);
        });
        QTest::keyClick(f, Qt::Key_F8);
        QCOMPARE(f->fpagto(), QString("4"));
        QCOMPARE(f->Nomefpagto(), QString("CARTÃO DE DÉBITO"));
        QCOMPARE(vende("1", f->fpagto()), QString("04S - CARTÃO DE DÉBITO"));
        QVERIFY(m_a->valor("select DUPLICATA from RECARQ").toString().startsWith("04."));
    }
};

MARVETTA_REGISTER_TEST(TestCadastrosNaVenda)

#include "tst_vendas.moc"
