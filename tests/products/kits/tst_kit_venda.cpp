// A kit from its screens to the counter and the stock: made on TFormKit and
// TFormKitItens (a component typed as 7), sold on the sale screen as "/" and
// its code and committed with F3, written off three times on
// TFormMovEstKit, and its technical sheet's total against the database's.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/TelasProdutos.h"
#include "products/kits/Kits.h"
#include "products/kits/UnitMovEstKit.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/products/kits/ApoioKits.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/Leitores.h"
#include "ui_UnitFatura.h"
#include "ui_UnitKit.h"
#include "ui_UnitKitItens.h"
#include "ui_UnitMovEstKit.h"
#include "ui_UnitVendaRapida.h"

#include <QRegularExpression>

using namespace apoiokits;

// Runs a single scenario in which each stage uses rows left by the one before: the kit typed on
// its screens gives the sale its price and the write-off its quantities. Every dialog is driven by
// a handler queued before the action that opens it, and a flag set in the handler proves later
// that it ran. The stages therefore can't be reordered or split without rebuilding the data they
// start from. init() builds a new environment under a fixed clock, and cleanup() checks that no
// handler was left waiting.
class TestKitVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;
    // The same day is spelled again in the ContData row, in the ESTFIC query and in the date typed
    // as 140325, so they all change together.
    const QDate hoje{2025, 3, 14};

    // A failed QVERIFY here returns from this helper only: the test is marked as failed, but the
    // caller goes on.
    void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(hoje, QTime(10, 30, 15)));
        QVERIFY(m_a->abreCaixa(3));
        // The row belongs to cash register 3, the one opened just above, and carries the fixed
        // clock's date.
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect(
            "insert into ContData (id,caixa,data,abertura,operador,numerador) values "
            "(Gen_ID(CONTDATA,1),'3','03/14/2025','100.000','MASTER','3')"));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        // The test opens screens by name through AbreTela, so the product screens are registered
        // beforehand.
        RegistraTelasProdutos();
        // A known balance of 10 for each product makes the stock left at the end plain arithmetic.
        QVERIFY(m_a->principal("update PRODUTOS set ESTGERAL = 10"));
    }

    void cleanup()
    {
        // Read before the teardown but compared last: a failed QCOMPARE returns at once and would
        // otherwise skip the two resets. A count above zero means that an expected dialog never
        // opened.
        const int pendentes = ui::pendingHandlers();
        m_a.reset();
        regional::Clock::reset();
        QCOMPARE(pendentes, 0);
    }

    void kitDaTelaAoEstoque()
    {
        // 1. The kit, typed on its screens.
        bool tela = false;
        // Filled inside the handler but checked after the screen has closed, when the database
        // total is at hand.
        QString ficha;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormKit *>(d);
            QVERIFY(f);
            tela = true;
            novoKit(f, "festa", "kit festa junina", "45,50");
            QCOMPARE(f->ui->DBEdit1->text(), QString("FESTA"));
            ui::queueHandler([&](QDialog *d2) {
                auto *k = qobject_cast<TFormKitItens *>(d2);
                QVERIFY(k);
                novoComponente(k, "7", "2");
                novoComponente(k, "000004", "0,5");
                // 2 x 3,95 for product 000007 plus 0,5 x 13,20 for 000004 is 7,90 + 6,60 = 14,50.
                QCOMPARE(k->ui->Label11->text(), QString("14,50"));
                k->ui->BitBtn2->click();
            });
            f->ui->BitBtn5->click();
            // The technical sheet of the kit, as a PDF's text.
            const QString pdf = m_a->root.file("ficha.pdf");
            // The document belongs to the preview, so it is exported while the preview is open;
            // accept() then lets the trigger() below return.
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            f->ImprimirComposicao1->trigger();
            QString erro;
            ficha = testsupport::paginasPdf(pdf, &erro).join('\f');
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            f->ui->BitBtn3->click();
        });
        QVERIFY(AbreTela("TFormKit"));
        // A QVERIFY that fails inside the handler leaves only the lambda, and a handler that never
        // ran checks nothing; this flag catches the second case.
        QVERIFY(tela);
        QCOMPARE(mensagens(), QStringList());
        const QList<QVariantMap> kit = m_a->linhas("select * from KITMASTER where CODIGO = 'FESTA'");
        QCOMPARE(kit.size(), 1);
        QCOMPARE(kit[0]["NOME"].toString(), QString("KIT FESTA JUNINA"));
        QCOMPARE(kit[0]["VALOT"].toDouble(), 45.5);
        QStringList comp;
        for (const QVariantMap &r : m_a->linhas("select CODPROD, QUANT from KITPROD where CODIGO = 'FESTA' order by ID"))
            comp << r["CODPROD"].toString() + " x" + regional::floatToStr(r["QUANT"].toDouble());
        QCOMPARE(comp, (QStringList{"000007 x2", "000004 x0,5"}));
        // The expected total is worked out in SQL from the stored rows, independently of the
        // screen and of the report.
        const double soma = m_a->valor("select sum(k.QUANT * p.CUSTO) from KITPROD k join PRODUTOS p "
                                       "on p.CODIGO = k.CODPROD where k.CODIGO = 'FESTA'")
                                .toDouble();
        const QString total = regional::formatFloat(u"#,##0.00", soma);
        // The total is escaped because a thousands point in it would otherwise match any
        // character.
        QVERIFY2(QRegularExpression("TOTAL GERAL\\s+" + QRegularExpression::escape(total)).match(ficha).hasMatch(),
                 qPrintable(ficha));
        QVERIFY(QRegularExpression("Preço para Venda\\s+45,50").match(ficha).hasMatch());

        // 2. Sold as "/FESTA" at its own price and committed with F3.
        TFormFatura *f = m_a->abreFatura();
        ativa(f);
        QLineEdit *codigo = f->ui->Edit1;
        codigo->setFocus();
        QTest::keyClicks(codigo, "/FESTA");
        QTest::keyClick(codigo, Qt::Key_Return);
        // Enter on the code fills in a quantity of 1 and the kit's own price, 45,50, not its
        // component cost of 14,50.
        QCOMPARE(f->ui->Edit2->text(), QString("1"));
        QCOMPARE(f->ui->Edit3->text(), QString("45,50"));
        QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
        const QList<ItemVenda> &t = VendaAberta().itens;
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].codigo, QString("/FESTA"));
        // Compared in whole cents, so a binary fraction can't upset the result.
        QCOMPARE(qRound(t[0].valor * 100), 4550);
        QCOMPARE(f->TotalLiquido(), QString("45,50"));
        bool paga = false;
        // The F3 below brings up two dialogs, answered in the order queued: first the payment,
        // then the receipt question.
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY2(v, d->metaObject()->className());
            paga = true;
            ativa(v);
            QCOMPARE(v->ui->Label4->text(), QString("45,50"));
            v->ui->Edit13->setFocus(Qt::TabFocusReason);
            QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        ui::queueClick("BitBtn2"); // no receipt
        QTest::keyClick(f, Qt::Key_F3);
        QVERIFY(paga);
        QCOMPARE(m_a->valor("select count(*) from FATURA").toInt(), 1);
        QCOMPARE(m_a->valor("select VALOR from FATURA").toDouble(), 45.5);
        // Only movements tied to an invoice are read, which leaves out other stock rows.
        const QList<QVariantMap> linhas = m_a->linhas("select * from ESTFIC where NFISCAL is not null");
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0]["CODIGO"].toString(), QString("/FESTA"));
        QCOMPARE(linhas[0]["SAIDA"].toDouble(), 1.0);
        QCOMPARE(linhas[0]["VALOR"].toDouble(), 45.5);
        // The sale itself moves no component.
        QCOMPARE(m_a->valor("select count(*) from ESTFIC where CODIGO in ('000007', '000004') and DATA = '2025-03-14'").toInt(), 0);
        m_a->fatura.reset();

        // 3. Three kits written off.
        bool baixa = false;
        ui::queueHandler([&](QDialog *d) {
            auto *m = qobject_cast<TFormMovEstKit *>(d);
            QVERIFY(m);
            baixa = true;
            m->ui->Edit1->setFocus();
            QTest::keyClicks(m->ui->Edit1, "FESTA");
            QTest::keyClick(m->ui->Edit1, Qt::Key_Return);
            QCOMPARE(m->ui->Label3->text(), QString("KIT FESTA JUNINA"));
            // The field has an input mask, so the cursor goes to its start for the six digits to
            // land as 14/03/25.
            m->ui->MaskEdit1->setCursorPosition(0);
            QTest::keyClicks(m->ui->MaskEdit1, "140325");
            QTest::keyClicks(m->ui->Edit2, "venda balcao");
            QTest::keyClicks(m->ui->Edit3, "3");
            m->ui->BitBtn1->click();
            // The emptied code box shows that the write-off went through; the screen stays open
            // until BitBtn2.
            QCOMPARE(m->ui->Edit1->text(), QString());
            m->ui->BitBtn2->click();
        });
        QVERIFY(AbreTela("TFormMovEstKit"));
        QVERIFY(baixa);
        QStringList saidas;
        for (const QVariantMap &r : m_a->linhas("select CODIGO, HISTORICO, SAIDA from ESTFIC where HISTORICO starting with 'Kit/' order by ID"))
            saidas << r["CODIGO"].toString() + " " + r["HISTORICO"].toString() + " " + regional::floatToStr(r["SAIDA"].toDouble());
        // Each component leaves as kits times quantity: 3 x 2 = 6 and 3 x 0,5 = 1,5. The typed
        // history is stored in capitals behind "Kit/".
        QCOMPARE(saidas, (QStringList{"000007 Kit/VENDA BALCAO 6", "000004 Kit/VENDA BALCAO 1,5"}));
        // 10 - 6 leaves 4 here, and 10 - 1,5 leaves 8,5 for the other component.
        QCOMPARE(m_a->valor("select ESTGERAL from PRODUTOS where CODIGO = '000007'").toDouble(), 4.0);
        QCOMPARE(m_a->valor("select ESTGERAL from PRODUTOS where CODIGO = '000004'").toDouble(), 8.5);
        // No message had appeared up to the kit's check, so the receipt question is the only one
        // of the whole run.
        QCOMPARE(mensagens(), QStringList{"Deseja Imprimir cupom?"});
    }
};

MARVETTA_REGISTER_TEST(TestKitVenda)
#include "tst_kit_venda.moc"
