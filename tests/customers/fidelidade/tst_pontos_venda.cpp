// The points a sale adds, through the real cash and term commits, by the
// customer code as it reaches them: the anonymous customer earns nothing
// however its code is written, and a customer without any balance yet starts
// from 0. Then a redemption from such a customer on the redemption screen.
#include "core/impressao/UnitVisao.h"
#include "customers/fidelidade/Fidelidade.h"
#include "customers/fidelidade/UnitPontos.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "ui_UnitPontos.h"
#include "ui_UnitVisao.h"

// Each data row opens the demo store, sets known balances and runs one case. The accrual test
// commits a whole sale through the cash or the term function and then reads the points back from
// CLIENTES. The redemption test opens the points screen for customer 3 and works it from handlers
// queued beforehand, because the call returns only after the dialogs have been answered.
class TestPontosDaVenda : public QObject {
    Q_OBJECT
    LojaClientes loja;

    QVariant pontos(int codigo) { return loja.valor(QString("select PONTOS from CLIENTES where CODIGO = %1").arg(codigo)); }

    // A sale of 100,00 (a base of 10: 10 points) by the customer code given.
    QString vende(bool prazo, const QString &cliente)
    {
        // 4 x 25,00 makes the 100,00 that both closings below declare as their total.
        ItemVenda item;
        item.linha = 1;
        item.codigo = "000002";
        item.nome = "ARROZ TIPO 1 5KG";
        item.quantidade = 4;
        item.valor = item.semDesconto = 25;
        const QDateTime momento(QDate(2025, 3, 14), QTime(10, 20, 30));
        Venda v;
        v.cliente = cliente;
        v.vendedor = "1";
        v.itens = {item};
        QString erro;
        // Both branches use the same date, cash session, terminal and total, so a difference in
        // points can only come from the kind of closing. The result is empty on success and the
        // commit's message otherwise, which lets the caller's QCOMPARE print the reason.
        if (prazo) {
            FechamentoPrazo f;
            f.caixa = 3;
            f.terminal = 1;
            f.momento = momento;
            f.total = f.subtotal = 100;
            // A single instalment for the whole amount, due 30 days later, on 13 April 2025.
            f.parcelas << ParcelaPrazo{"0613000101", momento.date().addDays(30), 100};
            bool aberta = false;
            if (!GravaVendaPrazo(loja.c(), v, f, MontaNumeroVenda(3, 1), &aberta, &erro))
                return erro;
        } else {
            FechamentoVista f;
            f.caixa = 3;
            f.terminal = 1;
            f.momento = momento;
            f.valor = 100;
            f.pagamentos = {{"01S - DINHEIRO", 100}};
            if (!GravaVendaVista(loja.c(), v, f, MontaNumeroVenda(3, 1), &erro))
                return erro;
        }
        return QString();
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        RegistraTelasClientes();
        QVERIFY(loja.sql("update EMPRESA set PONTOS = 10"));
        QVERIFY(loja.sql("update CLIENTES set PONTOS = 40 where CODIGO = 2"));
        QVERIFY(loja.sql("update CLIENTES set PONTOS = null where CODIGO = 3"));
        // The anonymous customer gets a balance of its own, so that points earned by mistake would
        // show as 15 instead of 5.
        QVERIFY(loja.sql("update CLIENTES set PONTOS = 5 where CODIGO = 1"));
    }
    void cleanup() { loja.fecha(); }

    void acumulo_data()
    {
        QTest::addColumn<bool>("prazo");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<double>("depois");
        // "cliente" is the text handed to the sale and "codigo" the row it must reach, so "02" has
        // to find customer 2. "depois" is the starting balance plus 10 points: 40 becomes 50 and
        // null becomes 10, while customer 1 stays at 5.
        for (const bool prazo : {false, true}) {
            const char *tipo = prazo ? "term sale" : "cash sale";
            QTest::addRow("%s, anonymous customer", tipo) << prazo << "1" << 1 << 5.0;
            QTest::addRow("%s, anonymous customer as 01", tipo) << prazo << "01" << 1 << 5.0;
            QTest::addRow("%s, anonymous customer as 0001", tipo) << prazo << "0001" << 1 << 5.0;
            QTest::addRow("%s, customer 2", tipo) << prazo << "2" << 2 << 50.0;
            QTest::addRow("%s, customer 2 as 02", tipo) << prazo << "02" << 2 << 50.0;
            QTest::addRow("%s, a customer without points yet", tipo) << prazo << "3" << 3 << 10.0;
        }
    }
    void acumulo()
    {
        QFETCH(bool, prazo);
        QFETCH(QString, cliente);
        QFETCH(int, codigo);
        QFETCH(double, depois);
        QCOMPARE(vende(prazo, cliente), QString());
        QCOMPARE(pontos(codigo).toDouble(), depois);
        // The other customers keep theirs.
        for (const auto &[outro, saldo] : {std::pair{1, 5.0}, std::pair{2, 40.0}})
            if (outro != codigo)
                QCOMPARE(pontos(outro).toDouble(), saldo);
        if (codigo != 3)
            QVERIFY(pontos(3).isNull());
        // Every sale still dates the customer's last purchase.
        QCOMPARE(loja.valor(QString("select ULTCOMPRA from CLIENTES where CODIGO = %1").arg(codigo)).toDate(),
                 QDate(2025, 3, 14));
    }

    // A customer who never had a balance holds 0 points: 0 can be redeemed
    // (the slip says so), anything more is above the balance.
    void resgateSemSaldo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("one") << "1" << "Valor superior ao pontos obtidos";
    }
    void resgateSemSaldo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QString mostrado, slip;
        // Queued before AbrePontos opens the screen; what it notes in "mostrado" and "slip" is
        // compared after the call has returned.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormPontos *>(d);
            QVERIFY2(f, d->metaObject()->className());
            mostrado = f->ui->Label3->text();
            f->ui->Edit1->setText(digitado);
            // The click on BitBtn2 opens a second dialog, so its answer must be waiting already:
            // for 0 the preview with the slip, whose text is kept before it is rejected, and for 1
            // the message box.
            if (mensagem.isEmpty())
                ui::queueHandler([&](QDialog *v) {
                    auto *p = qobject_cast<TFormVisao *>(v);
                    QVERIFY2(p, v->metaObject()->className());
                    slip = p->ui->imptarvo->toPlainText();
                    v->reject();
                });
            else
                LojaClientes::responde(true);
            f->ui->BitBtn2->click();
            // A screen still open after the answer is left through BitBtn1, so that AbrePontos can
            // return.
            if (f->isVisible())
                f->ui->BitBtn1->click();
        });
        QVERIFY(AbrePontos(SessaoDoPrograma(), 3));
        QCOMPARE(mostrado, QString("0"));
        QCOMPARE(LojaClientes::mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Works in both directions: after a refusal no preview was opened, "slip" is still empty
        // and contains() must be false.
        QCOMPARE(slip.contains(" PONTOS RESGATADOS (0000)"), mensagem.isEmpty());
        // Nothing was taken: the balance is still none, or 0.
        QCOMPARE(pontos(3).toDouble(), 0.0);
    }
};

MARVETTA_REGISTER_TEST(TestPontosDaVenda)
#include "tst_pontos_venda.moc"
