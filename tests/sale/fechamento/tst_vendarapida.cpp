#include "core/admin/ImagemLoja.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitAcessos.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/LojaNoServidor.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>

// The payment screen: its figures (recalculation and checks, worked out
// without widgets) and the screen itself driven through its fields and keys.
class TestVendaRapida : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;

    // Opens the payment screen as the sale screen's F3 does, runs `age` on it
    // while it is shown.
    // `con`: the shop's database it writes to (the sale screen's when null).
    void paga(const QString &valor, const QString &cliente, const std::optional<double> &credito,
              const std::function<void(TFormVenRapida *)> &age, db::Connection *con = nullptr)
    {
        TLogon &logon = *m_a->logon;
        const Sessao sessao(con ? *con : logon.Conecta, logon.ConLocal, logon.Valores);
        auto *v = new TFormVenRapida(sessao, m_a->fatura.get(), m_a->fatura.get());
        v->setValorVenda(ValorTexto(valor));
        v->setCliente(cliente, credito);
        ui::queueHandler([&](QDialog *) {
            QApplication::setActiveWindow(v);
            age(v);
        });
        ui::showModal(v);
        m_vendeu = v->Vendeu();
        delete v;
    }
    bool m_vendeu = false; // what the last payment screen answered

    // Types into an amount field and leaves it.
    static void digita(TFormVenRapida *v, QLineEdit *campo, const QString &texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->setText(texto);
        v->ui->Edit13->setFocus(Qt::TabFocusReason);
    }

    static void assinatura(const QString &usuario, const QString &senha)
    {
        ui::queueHandler([usuario, senha](QDialog *d) {
            auto *f = qobject_cast<TFormAcessos *>(d);
            QVERIFY(f);
            if (usuario.isEmpty()) {
                f->BitBtn2Click();
                return;
            }
            f->ui->Edit1->setText(usuario);
            f->ui->Edit2->setText(senha);
            f->BitBtn1Click();
        });
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        QVERIFY(m_a->abreCaixa(3));
        m_a->abreFatura();
    }

    void cleanup()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
    }

    // The figures themselves are rules: tst_pagamento.cpp.

    // --- The screen -------------------------------------------------------------------

    void abre()
    {
        m_a->fatura->setFpagto("3");
        QImage pix(40, 40, QImage::Format_RGB32);
        pix.fill(Qt::black);
        QVERIFY(QDir().mkpath(m_a->root.file("c/kestrum/tamsa/imagens")));
        QVERIFY(pix.save(ImagemPix.caminho(), "JPG"));
        paga("100,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            QCOMPARE(v->windowTitle(), QString("Venda Rapida"));
            QCOMPARE(v->ui->Label6->text(), QString("VENDA RÁPIDA"));
            QCOMPARE(v->ui->Edit2->text(), QString("100,00"));
            // The subtotal agrees with the amount before any field is left.
            QCOMPARE(v->ui->Label7->text(), QString("100,00"));
            QVERIFY(v->ui->Edit2->hasFocus());
            QCOMPARE(v->ui->ComboBox1->count(), 6);
            QCOMPARE(v->ui->ComboBox1->itemText(0), QString("01S - DINHEIRO"));
            QCOMPARE(v->ui->ComboBox1->itemText(5), QString("06N - A PRAZO"));
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("03S - CARTÃO DE CRÉDITO"));
            QCOMPARE(v->ui->ComboBox2->currentText(), QString("02S - CHEQUE"));
            QCOMPARE(v->ui->ComboBox3->currentText(), QString("03S - CARTÃO DE CRÉDITO"));
            QCOMPARE(v->ui->ComboBox4->currentText(), QString("04S - CARTÃO DE DÉBITO"));
            for (QLineEdit *e : {v->ui->Edit3, v->ui->Edit4, v->ui->Edit5, v->ui->Edit14, v->ui->Edit15})
                QCOMPARE(e->text(), QString("0"));
            QVERIFY(!v->ui->Edit1->isEnabled());
            QVERIFY(!v->ui->Edit12->isEnabled());
            QCOMPARE(v->ui->Panel4->text(), QString("   Troco"));
            QCOMPARE(v->ui->Label5->text(), QString("0,00"));
            QVERIFY(!v->ui->Image1->pixmap().isNull());
            QVERIFY(!v->ui->Edit24->isVisible());
            // The sale screen does not react to keys while this is shown.
            QVERIFY(!m_a->fatura->TeclasAtivas());
            QTest::keyClick(v->ui->Edit2, Qt::Key_Escape);
        });
        QVERIFY(m_a->fatura->TeclasAtivas());
        QVERIFY(!m_vendeu);
    }

    // Esc in an open type list closes the list only: the screen stays, with
    // its figures and the sale's customer, and no "SEM VENDAS" is left.
    void escNumaListaAbertaFechaSoALista()
    {
        paga("100,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            QComboBox *tipo = v->ui->ComboBox2;
            tipo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tipo, Qt::Key_Down, Qt::AltModifier);
            QVERIFY(tipo->view()->isVisible());
            QWidget *lista = QApplication::activePopupWidget();
            QVERIFY(lista);
            QTest::keyClick(lista->focusWidget() ? lista->focusWidget() : lista, Qt::Key_Escape);
            QVERIFY(!tipo->view()->isVisible());
            QVERIFY(v->isVisible());
            QVERIFY(!v->Vendeu());
            QCOMPARE(tipo->currentText(), QString("02S - CHEQUE"));
            QCOMPARE(v->ui->Edit24->text(), QString("1"));
            // Esc again, on the screen itself, leaves it as before.
            QTest::keyClick(tipo, Qt::Key_Escape);
        });
        QVERIFY(!m_vendeu);
    }

    // Enter in an amount works the change out and moves on, as Tab does.
    void enterNoValorCalculaETroca_data()
    {
        QTest::addColumn<int>("linha"); // 0..3: Edit2..Edit5
        QTest::addColumn<QString>("proximo");
        QTest::newRow("cash, first line") << 0 << "ComboBox2";
        QTest::newRow("second line") << 1 << "ComboBox3";
        QTest::newRow("last line") << 3 << "Edit13";
    }
    void enterNoValorCalculaETroca()
    {
        QFETCH(int, linha);
        QFETCH(QString, proximo);
        paga("100,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            QLineEdit *campo = QList<QLineEdit *>{v->ui->Edit2, v->ui->Edit3, v->ui->Edit4, v->ui->Edit5}.at(linha);
            campo->setFocus(Qt::TabFocusReason);
            campo->clear();
            QTest::keyClicks(campo, "150");
            QTest::keyClick(campo, Qt::Key_Return);
            QCOMPARE(campo->text(), QString("150,00"));
            QCOMPARE(v->ui->Panel4->text(), QString("   TROCO"));
            QCOMPARE(v->ui->Label5->text(), linha == 0 ? QString("50,00") : QString("150,00"));
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), proximo);
            QVERIFY(v->isVisible());
            v->SpeedButton4Click();
        });
    }

    void tresTiposDeixamALinhaQuatroVazia()
    {
        QVERIFY(m_a->principal("delete from FORMAPAGA where CD > 3"));
        m_a->fatura->setFpagto("9"); // no such type: the first box starts empty
        paga("10,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            QCOMPARE(v->ui->ComboBox1->currentIndex(), -1);
            QCOMPARE(v->ui->ComboBox3->currentText(), QString("03S - CARTÃO DE CRÉDITO"));
            QCOMPARE(v->ui->ComboBox4->currentIndex(), -1);
            QVERIFY(!v->ui->Edit5->isEnabled());
            QVERIFY(v->ui->ComboBox4->isEnabled());
            v->ui->ComboBox4->setCurrentIndex(0);
            QVERIFY(v->ui->Edit5->isEnabled());
            v->SpeedButton4Click();
        });
        QVERIFY(!m_vendeu);
    }

    // A quote hands over its terms' code with a leading zero.
    void tipoDoOrcamentoComZero()
    {
        m_a->fatura->setFpagto("03");
        paga("10,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("03S - CARTÃO DE CRÉDITO"));
            v->SpeedButton4Click();
        });
    }

    void faltaEF2()
    {
        paga("100,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            digita(v, v->ui->Edit2, "50");
            digita(v, v->ui->Edit3, "30");
            QCOMPARE(v->ui->Panel4->text(), QString("   FALTA"));
            QCOMPARE(v->ui->Label5->text(), QString("20,00"));
            ui::queueClick("BitBtn1");
            QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
            QCOMPARE(mensagensMostradas(), QStringList{"Faltando informar valores"});
            QVERIFY(v->isVisible());
            // F2 copies the missing amount into the field being typed.
            QApplication::setActiveWindow(v);
            v->ui->Edit4->setFocus(Qt::TabFocusReason);
            QTest::keyClick(v->ui->Edit4, Qt::Key_F2);
            QCOMPARE(v->ui->Edit4->text(), QString("20,00"));
            v->ui->Edit13->setFocus(Qt::TabFocusReason);
            QCOMPARE(v->ui->Panel4->text(), QString("   TROCO"));
            QCOMPARE(v->ui->Label5->text(), QString("0,00"));
            // With nothing missing F2 copies nothing.
            v->ui->Edit5->setFocus(Qt::TabFocusReason);
            QTest::keyClick(v->ui->Edit5, Qt::Key_F2);
            QCOMPARE(v->ui->Edit5->text(), QString("0,00"));
            QTest::keyClick(v->ui->Edit5, Qt::Key_Escape);
        });
    }

    void trocoMaiorQueODinheiro()
    {
        paga("100,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            digita(v, v->ui->Edit2, "10");
            digita(v, v->ui->Edit3, "200");
            QCOMPARE(v->ui->Panel4->text(), QString("   TROCO"));
            QCOMPARE(v->ui->Label5->text(), QString("110,00"));
            ui::queueClick("BitBtn1");
            v->ui->BitBtn1->click();
            QCOMPARE(mensagensMostradas(), QStringList{"Valor informado para Dinheiro inferior ao troco"});
            QVERIFY(v->isVisible());
            v->SpeedButton4Click();
        });
        QCOMPARE(m_a->valor("select count(*) from FATURA").toInt(), 0);
    }

    // An amount typed and confirmed with F3 at once, without leaving its
    // field, is checked as typed.
    void f3ConfereOQueFoiDigitado()
    {
        paga("100,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            v->ui->Edit2->setFocus(Qt::TabFocusReason);
            v->ui->Edit2->setText("50");
            ui::queueClick("BitBtn1");
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
            QCOMPARE(mensagensMostradas(), QStringList{"Faltando informar valores"});
            QCOMPARE(v->ui->Panel4->text(), QString("   FALTA"));
            v->SpeedButton4Click();
        });
        QCOMPARE(m_a->valor("select count(*) from RECARQ").toInt(), 0);
    }

    void taxa()
    {
        paga("80,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            digita(v, v->ui->Edit15, "5");
            QCOMPARE(v->ui->Edit14->text(), QString("4,00"));
            QCOMPARE(v->ui->Label7->text(), QString("84,00"));
            QCOMPARE(v->ui->Edit2->text(), QString("80,00")); // until the fee itself is left
            QCOMPARE(v->ui->Panel4->text(), QString("   FALTA"));
            digita(v, v->ui->Edit14, "4");
            QCOMPARE(v->ui->Edit2->text(), QString("84,00"));
            QCOMPARE(v->ui->Panel4->text(), QString("   TROCO"));
            QCOMPARE(v->ui->Label5->text(), QString("0,00"));
            // A percentage that is not a number is said by the field's name,
            // kept as typed with the cursor in it, and the fee stays.
            v->ui->Edit15->setFocus(Qt::TabFocusReason);
            v->ui->Edit15->setText("cinco");
            mensagensMostradas();
            QTest::keyClick(v->ui->Edit15, Qt::Key_Return);
            const QStringList ditas = mensagensMostradas();
            QCOMPARE(ditas.size(), 1);
            QVERIFY2(ditas.first().startsWith("Taxa adicional %: 'cinco'"), qPrintable(ditas.first()));
            QApplication::setActiveWindow(v); // back from the message box
            QTRY_VERIFY(v->ui->Edit15->hasFocus());
            QCOMPARE(v->ui->Edit15->text(), QString("cinco"));
            QCOMPARE(v->ui->Edit14->text(), QString("4,00"));
            // Put right, Enter moves on to the fee.
            v->ui->Edit15->setText("10");
            QTest::keyClick(v->ui->Edit15, Qt::Key_Return);
            QVERIFY(v->ui->Edit14->hasFocus());
            QCOMPARE(v->ui->Edit14->text(), QString("8,00"));
            v->SpeedButton4Click();
        });
    }

    void desconto_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("liberado");
        QTest::addColumn<QString>("primeira");
        QTest::newRow("F4, supervisor") << int(Qt::Key_F4) << "MASTER" << "10" << true << "90,00";
        QTest::newRow("F5, 10 per cent") << int(Qt::Key_F5) << "MASTER" << "10" << true << "90,00";
        QTest::newRow("F4, a user without the right") << int(Qt::Key_F4) << "ESTOQUE" << "" << false << "100,00";
        QTest::newRow("F4, cancelled") << int(Qt::Key_F4) << "" << "" << false << "100,00";
    }
    void desconto()
    {
        QFETCH(int, tecla);
        QFETCH(QString, usuario);
        QFETCH(QString, digitado);
        QFETCH(bool, liberado);
        QFETCH(QString, primeira);
        // A stock clerk: products and stock movements only.
        QVERIFY(m_a->principal("insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (3, 'ESTOQUE', '2222', 'N', 72)"));
        MascaraAcesso = 6147;
        const QString senha = usuario == "MASTER" ? "1234" : "2222";
        paga("100,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            assinatura(usuario, senha);
            // The screen takes the key before the focused field (a combo box
            // would open its list on F4).
            v->ui->ComboBox2->setFocus(Qt::TabFocusReason);
            QTest::keyClick(v->ui->ComboBox2, Qt::Key(tecla));
            QApplication::setActiveWindow(v);
            QCOMPARE(MascaraAcesso, 6147); // the signature covered this discount only
            QCOMPARE(v->ui->Edit12->isEnabled(), liberado);
            if (!liberado) {
                QVERIFY(v->ui->Edit2->hasFocus());
                QCOMPARE(v->ui->Edit2->text(), primeira);
                v->SpeedButton4Click();
                return;
            }
            if (tecla == Qt::Key_F5) {
                QVERIFY(v->ui->Edit1->hasFocus());
                QCOMPARE(v->ui->Edit12->text(), QString());
                v->ui->Edit1->setText(digitado);
                v->ui->Edit2->setFocus(Qt::TabFocusReason);
                QVERIFY(v->ui->Edit12->hasFocus());
                QCOMPARE(v->ui->Edit12->text(), QString("10,00"));
            } else {
                QVERIFY(v->ui->Edit12->hasFocus());
                v->ui->Edit12->setText(digitado);
            }
            // Enter in the discount goes to the F3 button; leaving locks it again.
            QTest::keyClick(v->ui->Edit12, Qt::Key_Return);
            QVERIFY(v->ui->BitBtn1->hasFocus());
            QVERIFY(!v->ui->Edit12->isEnabled());
            QVERIFY(!v->ui->Edit1->isEnabled());
            QCOMPARE(v->ui->Edit2->text(), primeira);
            QCOMPARE(v->ui->Panel4->text(), QString("   TROCO"));
            QCOMPARE(v->ui->Label5->text(), QString("0,00"));
            v->SpeedButton4Click();
        });
    }

    void limiteDeCredito_data()
    {
        QTest::addColumn<std::optional<double>>("credito");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("above the available credit") << std::optional<double>(200) << false;
        QTest::newRow("limit used up") << std::optional<double>(0) << false;
        QTest::newRow("no limit") << std::optional<double>() << true;
    }
    void limiteDeCredito()
    {
        QFETCH(std::optional<double>, credito);
        QFETCH(bool, aceita);
        Venda &t = VendaAberta();
        AmbienteVenda::linha(t, {1, "000002", "ARROZ TIPO 1 5KG", 10, 30.00, 30.00});
        m_a->fatura->setCliente("2");
        paga("300,00", "2", credito, [&](TFormVenRapida *v) {
            // What the screen shows is not what it checks: the credit label
            // made to read "no limit" changes nothing.
            QCOMPARE(v->ui->Label3->text(), TextoCredito(credito));
            v->ui->Label3->setText("0");
            v->ui->ComboBox1->setCurrentIndex(5); // 06N - A PRAZO
            // The refusal, or the receipt's question of a cash-type sale screen.
            ui::queueClick(aceita ? "BitBtn2" : "BitBtn1");
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
            if (!aceita) {
                QCOMPARE(mensagensMostradas(), QStringList{"Verifique limite de credito para venda crediario"});
                v->SpeedButton4Click();
            }
        });
        QCOMPARE(m_a->valor("select count(*) from FATURA").toInt(), aceita ? 1 : 0);
        if (aceita)
            QVERIFY(m_a->valor("select BAIXA from RECARQ").isNull());
    }

    // F3 on a shop's database reached through a server: the link goes with
    // the commit, whose answer is lost, and the server stays out of reach
    // for the runner's whole time limit. The screen says nobody can tell,
    // keeps the sale with its payment frozen as sent, and asks before
    // leaving. F3 again once the server is back: the first try had landed,
    // so the screen says so, writes nothing more, and ends as after the
    // commit: the receipt offered, the sale made.
    void segundoF3DepoisDeDesfechoIncerto()
    {
        LojaNoServidor loja;
        QCOMPARE(loja.abre(), QString());
        ProxyTcp &proxy = *loja.proxy;
        db::Connection &c = loja.c, &olhar = loja.olhar;
        const auto conta = [&olhar](const QString &sql) {
            db::Query q(&olhar);
            return q.Abre(sql, {}) ? q.Fields(0).AsFloat() : -1.0;
        };
        const QString estoque = "select sum(coalesce(ENTRADA, 0) - coalesce(SAIDA, 0)) from ESTFIC where CODIGO = '000002'";
        const double antes = conta(estoque);

        Venda &t = VendaAberta();
        AmbienteVenda::linha(t, {1, "000002", "ARROZ TIPO 1 5KG", 2, 30.00, 30.00});
        m_a->fatura->setFpagto("1");
        paga("60,00", "1", std::nullopt, [&](TFormVenRapida *v) {
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("01S - DINHEIRO"));
            db::AntesDeConfirmar([&proxy] {
                proxy.armaCorte(ProxyTcp::Corte::EntregaSemResposta);
                proxy.recusaLigacoes(true);
            });
            QTest::keyClick(v->ui->Edit2, Qt::Key_F3);
            db::AntesDeConfirmar({});
            QCOMPARE(mensagensMostradas().size(), 1);
            QVERIFY2(mensagensMostradas().first().startsWith(db::kMsgDesfechoIncerto),
                     qPrintable(mensagensMostradas().first()));
            QVERIFY(v->isVisible());
            // The payment as it was sent; no discount either.
            for (QWidget *w : std::initializer_list<QWidget *>{v->ui->Edit2, v->ui->Edit3, v->ui->ComboBox1,
                                                               v->ui->Edit14, v->ui->Edit15})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            QVERIFY(v->ui->BitBtn1->isEnabled());
            QTest::keyClick(v->ui->BitBtn1, Qt::Key_F4);
            QVERIFY(!v->ui->Edit12->isEnabled());
            // Leaving is asked, the box opening on "Não".
            QTest::keyClick(v->ui->BitBtn1, Qt::Key_Escape);
            QVERIFY(v->isVisible());
            QCOMPARE(mensagensMostradas().last(), kMsgSairVendaIncerta);

            proxy.recusaLigacoes(false);
            ui::clearShownLog();
            QTest::keyClick(v->ui->BitBtn1, Qt::Key_F3);
            QCOMPARE(mensagensMostradas(), (QStringList{db::kMsgJaGravado, "Deseja Imprimir cupom?"}));
        }, &c);
        QVERIFY(m_vendeu);
        QCOMPARE(conta("select count(*) from FATURA"), 1.0);
        QCOMPARE(conta(estoque), antes - 2);
    }
};

MARVETTA_REGISTER_TEST(TestVendaRapida)
#include "tst_vendarapida.moc"
