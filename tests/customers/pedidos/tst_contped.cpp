// The order-control hub over the sale screen: its opener, each key opening
// its screen, the hub's keys silent while a screen it opened is in front,
// F5 billing a quote and leaving the hub closed with the quote on the sale
// screen; the quotes list read back from its PDF against SQL.
#include "core/nucleo/Telas.h"
#include "customers/TelasClientes.h"
#include "customers/orcamento/UnitOrca.h"
#include "customers/pedidos/ListaOrcamentos.h"
#include "customers/pedidos/UnitContped.h"
#include "sale/modelo/VendaAtual.h"
#include "customers/pedidos/UnitListOrc.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/report/Documento.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/UnitFatura.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/Leitores.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitContped.h"
#include "ui_UnitFatura.h"
#include "ui_UnitOrca.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestContped : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteVenda> m_a;
    QTemporaryDir m_dir;

    TFormFatura *fatura() { return m_a->fatura.get(); }

    static void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // A key pressed where the keyboard is, on that screen.
    static void pressiona(QWidget *tela, int k)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == tela ? foco : tela, Qt::Key(k));
    }

    // The sale screen's "Controle de Pedidos" with the hub given to `tela`.
    void abreHub(const std::function<void(TFormContped *)> &tela)
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *h = qobject_cast<TFormContped *>(d);
            QVERIFY2(h, d->metaObject()->className());
            aberta = true;
            ativa(h);
            tela(h);
        });
        QVERIFY(fatura()->ui->SpeedButton80->isEnabled());
        fatura()->ui->SpeedButton80->click();
        QVERIFY(aberta);
        ativa(fatura());
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        QVERIFY(m_a->abreCaixa(3));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        RegistraTelasClientes();
        m_a->abreFatura();
    }
    void cleanup()
    {
        const int pendentes = ui::pendingHandlers();
        m_a.reset();
        QCOMPARE(pendentes, 0);
    }

    void legendas()
    {
        abreHub([](TFormContped *h) {
            QCOMPARE(h->windowTitle(), QString(".: Controle de Pedido/Orçamento :."));
            QCOMPARE(h->ui->Label1->text(), QString("Controle de Pedidos"));
            const QStringList esperadas{"[F3] - Programar Pedido / Orçamento ",
                                        "[F7] - Altera/Consultar Pedido / Orçamento ", "[F6] - Romaneio Produção",
                                        "[F5] - Faturar Pedido programado / Orçamento ", "[F8] - Listagem de Pedidos",
                                        "Retornar"};
            const QList<QPushButton *> botoes{h->ui->BitBtn1, h->ui->BitBtn2, h->ui->BitBtn3,
                                              h->ui->BitBtn4, h->ui->BitBtn5, h->ui->BitBtn6};
            for (int i = 0; i < botoes.size(); ++i) {
                QCOMPARE(botoes[i]->text(), esperadas[i]);
                QVERIFY(botoes[i]->isEnabled());
            }
            h->ui->BitBtn6->click();
            QVERIFY(!h->isVisible());
        });
        QCOMPARE(fatura()->ui->SpeedButton80->text(), QString("Controle\nde Pedidos"));
    }

    // Screens not in the program are not offered: the sale screen's button
    // stays grey without the hub, the hub's buttons without their screens.
    void telasAusentes()
    {
        m_a.reset();
        m_a = std::make_unique<AmbienteVenda>(); // the core's and the sale's screens only
        m_a->abreFatura();
        QVERIFY(!fatura()->ui->SpeedButton80->isEnabled());
        RegistraForm<TFormOrca>(QStringLiteral("TFormOrca"));
        TFormContped h(m_a->logon->Conecta);
        const QList<QPushButton *> cinzas{h.ui->BitBtn1, h.ui->BitBtn2, h.ui->BitBtn3};
        for (QPushButton *b : cinzas)
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        for (QPushButton *b : {h.ui->BitBtn4, h.ui->BitBtn5, h.ui->BitBtn6})
            QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    }

    // Each key opens its screen (the real one); the hub stays open except
    // after F5.
    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("hubAberto");
        QTest::newRow("F3") << int(Qt::Key_F3) << "TFormOrcamento" << true;
        QTest::newRow("F7") << int(Qt::Key_F7) << "TFormAltOrcamento" << true;
        QTest::newRow("F6") << int(Qt::Key_F6) << "TFormRomanio" << true;
        QTest::newRow("F8") << int(Qt::Key_F8) << "report::Visualizador" << true;
        QTest::newRow("F5") << int(Qt::Key_F5) << "TFormOrca" << false;
    }
    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, classe);
        QFETCH(bool, hubAberto);
        abreHub([&](TFormContped *h) {
            QString aberta;
            ui::queueHandler([&](QDialog *d) {
                aberta = d->metaObject()->className();
                d->reject();
            });
            pressiona(h, tecla);
            QCOMPARE(aberta, classe);
            QCOMPARE(h->isVisible(), hubAberto);
            if (h->isVisible())
                h->ui->BitBtn6->click();
        });
    }

    // While a screen the hub opened is in front, the hub's keys do nothing;
    // once it has closed they act again.
    void teclasSoNoHub()
    {
        QMap<QString, int> aberturas;
        const QStringList classes{"TFormOrcamento", "TFormAltOrcamento", "TFormRomanio", "TFormOrca"};
        // The billing screen stands in for the one opened on the sale too.
        RegistraTelaNaVenda("TFormOrca", {});
        for (const QString &c : classes)
            RegistraTela(c, [&aberturas, c] {
                ++aberturas[c];
                if (aberturas[c] > 1)
                    return;
                // A screen in front of the hub, receiving every key.
                QDialog tela(QApplication::activeWindow());
                auto *campo = new QLineEdit(&tela);
                tela.show();
                ativa(&tela);
                campo->setFocus();
                for (int k : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
                    QTest::keyClick(campo, Qt::Key(k));
            });
        abreHub([&](TFormContped *h) {
            pressiona(h, Qt::Key_F3);
            ativa(h);
            pressiona(h, Qt::Key_F7);
            ativa(h);
            pressiona(h, Qt::Key_F3);
            ativa(h);
            pressiona(h, Qt::Key_F5);
            QVERIFY(!h->isVisible());
        });
        QCOMPARE(aberturas, (QMap<QString, int>{{"TFormOrcamento", 2}, {"TFormAltOrcamento", 1}, {"TFormOrca", 1}}));
    }

    // F5, quote 2 billed: the hub is closed and the sale screen holds the
    // quote; "Retornar" on the billing screen closes the hub as well.
    void f5Fatura()
    {
        bool hubVisivel = true;
        abreHub([&](TFormContped *h) {
            ui::queueHandler([&](QDialog *d) {
                auto *o = qobject_cast<TFormOrca *>(d);
                QVERIFY2(o, d->metaObject()->className());
                ativa(o);
                o->ui->DBEdit1->setFocus();
                o->ui->DBEdit1->selectAll();
                QTest::keyClicks(o->ui->DBEdit1, "2");
                QTest::keyClick(o->ui->DBEdit1, Qt::Key_F7);
                QVERIFY(!o->isVisible());
            });
            pressiona(h, Qt::Key_F5);
            hubVisivel = h->isVisible();
        });
        QVERIFY(!hubVisivel);
        QCOMPARE(fatura()->prevenda(), 2.0);
        QVERIFY(LinhasNaVenda() > 0);
        QCOMPARE(m_a->valor("select FATURADO from ORCAPED where ID = 2").toString(), QString("X"));

        abreHub([&](TFormContped *h) {
            ui::queueHandler([&](QDialog *d) {
                auto *o = qobject_cast<TFormOrca *>(d);
                QVERIFY2(o, d->metaObject()->className());
                ativa(o);
                QTest::keyClick(o->ui->DBEdit1, Qt::Key_F5);
            });
            h->ui->BitBtn4->click();
            hubVisivel = h->isVisible();
        });
        QVERIFY(!hubVisivel);
    }

    // The list: every quote with an order number, in number order, with its
    // customer's name or "Consumidor"; quotes without a number left out.
    void listaPdf()
    {
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PAGA, FATURADO) values "
                               "(30, 30, 999, 4, '2025-03-13', 'CHEQUE', 'X')"));
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA) values "
                               "(31, null, 2, 1, '2025-03-13')"));
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA) values "
                               "(32, 32, null, 2, '2025-03-14')"));
        TFormListOrc form(m_a->logon->Conecta);
        QCOMPARE(form.Erro(), QString());
        QCOMPARE(form.QuickRep1.prepara().exportacoes().value(0), QString("pdf"));
        const QString pdf = m_dir.filePath("lista.pdf");
        const report::Resultado r = form.QuickRep1.exporta(report::Formato::Pdf, pdf);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QString erro;
        const QString texto = testsupport::paginasPdf(pdf, &erro).join("\f");
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY(texto.contains("Relatório de Orçamentos"));
        QVERIFY2(texto.contains(QRegularExpression("Data +Orca. Ped +Cliente +Vendedor +Forma Paga")), qPrintable(texto));

        // What the list must hold, from SQL.
        db::Query q(&m_a->logon->Conecta);
        QVERIFY(q.Abre("select o.ID, o.DATA, o.VENDEDOR, o.PAGA, c.NOME from ORCAPED o left join CLIENTES c on "
                       "c.CODIGO = o.CODCLIENTE where o.CODIGO is not null order by o.ID"));
        QStringList linhas;
        for (const QString &l : texto.split('\n'))
            if (QRegularExpression("^\\s*\\d\\d/\\d\\d/\\d\\d\\s+\\d+\\s").match(l).hasMatch())
                linhas << l.simplified();
        QCOMPARE(linhas.size(), q.RecordCount());
        QVERIFY(q.RecordCount() >= 3);
        int i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            const QString nome = q.FieldByName("NOME").IsNull() ? QString("Consumidor") : q.FieldByName("NOME").AsString();
            QString esperado = (q.FieldByName("DATA").AsString() + " " + q.FieldByName("ID").AsString() + " " + nome + " "
                                + q.FieldByName("VENDEDOR").AsString() + " " + q.FieldByName("PAGA").AsString())
                                   .simplified();
            QCOMPARE(linhas[i], esperado);
        }
        QVERIFY(!texto.contains(QRegularExpression("\\s31\\s")));
        QVERIFY(texto.contains(QRegularExpression("13/03/25 +30 +Consumidor +4 +CHEQUE")));
    }
};

MARVETTA_REGISTER_TEST(TestContped)
#include "tst_contped.moc"
