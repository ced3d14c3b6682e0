// A quote of twelve instalments on a shop's database brought from older
// releases, whose PARCELA the upgrade of those days added 255 wide: the
// program's start upgrades it, then the quote screen stores the whole plan
// and prints it.
#include "core/nucleo/Sessao.h"
#include "customers/orcamento/Orcamentos.h"
#include "customers/orcamento/UnitOrcamento.h"
#include "platform/regional/Regional.h"
#include "products/TelasProdutos.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "ui_UnitOrcamento.h"

#include <QApplication>
#include <QTableWidget>

// The fixture rebuilds the whole shop for each test, because the upgrade at the program's start
// can be seen once on a given database.
class TestOrcamentoAnterior : public QObject {
    Q_OBJECT
    LojaClientes loja;

private slots:
    void init()
    {
        // Answers queued by an earlier test would otherwise be spent on this one's dialogs.
        ui::clearHandlers();
        ui::clearShownLog();
        loja.root = std::make_unique<testsupport::TempRoot>();
        QCOMPARE(testsupport::createPreviousDatabases(loja.root->file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                                      loja.root->file("c/kestrum/tamsa/dovralocal22.fdb")),
                 QString());
        {
            // The braces end this connection before the data module opens the same file, so the
            // program finds the old column already in place.
            db::Connection c;
            c.setDatabase(kBancoPrincipal);
            QVERIFY(c.Connect());
            // The column is dropped and added again because the test needs the old width of 255,
            // and POSITION 10 sets its place among the columns. Product 500 is priced so that the
            // plan divides evenly: 8 x 15 = 120, and 120 / 12 = 10,00.
            for (const char *s : {"ALTER TABLE ORCAPED DROP PARCELA", "ALTER TABLE ORCAPED ADD PARCELA VARCHAR(255)",
                                  "ALTER TABLE ORCAPED ALTER PARCELA POSITION 10",
                                  "INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) VALUES "
                                  "(500, '000050', 'CADERNO 96 FOLHAS', 15, 14, 13)"})
                QVERIFY2(c.ExecuteDirect(s), qPrintable(c.LastError()));
        }
        // The program's start: the data module opens and upgrades.
        QCOMPARE(lojateste::AbreModulos(loja.logon), QString());
        lojateste::SessaoMaster();
        lojateste::RegistraTelas();
        RegistraTelasClientes();
        RegistraTelasProdutos();
        RegistraAbrePontos({});
        setFormatoImpressaoOrcamento(QString());
    }
    void cleanup()
    {
        // The mask is a global that outlives the fixture, so it goes back to the master's 3839.
        MascaraAcesso = 3839;
        loja.fecha();
    }

    void dozeParcelasNoBancoAtualizado()
    {
        auto f = std::make_unique<TFormOrcamento>(loja.c());
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        Ui::TFormOrcamento *ui = f->ui;
        const int n = f->Numero();
        ui->EditCodigo->setFocus();
        QTest::keyClicks(ui->EditCodigo, "50");
        QTest::keyClick(ui->EditCodigo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui->EditQuantidade));
        // Selecting first makes the 8 replace whatever quantity the field offers; typed after it,
        // the total would be different.
        ui->EditQuantidade->selectAll();
        QTest::keyClicks(ui->EditQuantidade, "8");
        QTest::keyClick(ui->EditQuantidade, Qt::Key_Return);
        QTest::keyClick(ui->EditValor, Qt::Key_Return);
        QCOMPARE(loja.mensagens(), QStringList());

        ui->ComboParcelas->setCurrentText("12");
        ui->BtImpA4->click();
        // The panel of the plan is up with its twelve dates and amounts.
        QVERIFY2(loja.mensagens().isEmpty(), qPrintable(loja.mensagens().join('\n')));
        QVERIFY(ui->PanelParcelas->isVisible());
        QCOMPARE(ui->GridParcelas->rowCount(), 6);
        const QString parcela = loja.valor(QString("select PARCELA from ORCAPED where ID = %1").arg(n)).toString();
        // Twelve slots of 22 characters make 264, nine more than the old column could hold, so
        // this length proves that the upgrade widened it.
        QCOMPARE(parcela.size(), 264);
        // The twelfth slot starts at 11 x 22 = 242. Its date is 12 x 30 = 360 days ahead and takes
        // 8 characters; the padded amount takes the other 14.
        QCOMPARE(parcela.mid(11 * 22, 22), regional::dateToStr(regional::Clock::today().addDays(360)) + "     10,00    ");

        // "Confirmar" prints the A4 page: its preview comes up, no error.
        QString janela;
        // The handler must be queued before the click, since the preview is modal and the click
        // returns only once it is closed. The class name it keeps is the proof that a window came
        // up.
        ui::queueHandler([&janela](QDialog *d) {
            janela = d->metaObject()->className();
            d->reject();
        });
        ui->BtConfirmaParcelas->click();
        QVERIFY(!ui->PanelParcelas->isVisible());
        QVERIFY(!janela.isEmpty());
        QCOMPARE(loja.mensagens(), QStringList());
        QCOMPARE(FormatoImpressaoOrcamento(), QString("2"));
        ui->BtSair->click();
    }
};

MARVETTA_REGISTER_TEST(TestOrcamentoAnterior)

#include "tst_orcamento_anterior.moc"
