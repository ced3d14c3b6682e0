// How the parts dialog shows a product's price: money with two places,
// whatever the registry stores, and what is shown is what the line keeps.
#include "service/TelasServico.h"
#include "customers/TelasClientes.h"
#include "products/TelasProdutos.h"
#include "service/ordens/OrdensServico.h"
#include "service/ordens/UnitLinhasOrdem.h"
#include "platform/regional/Regional.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/service/ordens/ApoioTelasServico.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPushButton>

using namespace telaservico;

// Drives the parts dialog through typed input and compares both the displayed price and the saved
// order line with one data row. Qt Test calls init and cleanup around every row, so each price
// starts with a newly built environment. The dialog shares that environment's connection, which
// lets the test set the price beforehand and query the result afterwards.
class TestValoresPeca : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        RegistraTelasProdutos();
        RegistraTelasClientes();
        RegistraTelasServico();
        ui::clearShownLog();
    }

    void cleanup()
    {
        // Read before the handlers are cleared and compared last, because a failing QCOMPARE
        // returns at once and would skip the cleanup.
        const int pendentes = ui::pendingHandlers();
        ui::clearHandlers();
        m_a.reset();
        QCOMPARE(pendentes, 0);
    }

    // The product's code typed and left with Enter: the value field shows
    // the registry's price as money, and "Confimar" stores that price.
    void precoComDuasCasas_data()
    {
        QTest::addColumn<QString>("preco"); // PRODUTOS.VALOR as stored
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<double>("gravado");
        QTest::newRow("whole") << "2" << "2,00" << 2.0;
        QTest::newRow("one place") << "2.5" << "2,50" << 2.5;
        QTest::newRow("two places") << "8.49" << "8,49" << 8.49;
        QTest::newRow("thousands") << "1234.5" << "1234,50" << 1234.5;
        QTest::newRow("no price") << "null" << "0,00" << 0.0;
    }
    void precoComDuasCasas()
    {
        QFETCH(QString, preco);
        QFETCH(QString, mostrado);
        QFETCH(double, gravado);
        // The price is joined without quotes, so "8.49" becomes a numeric literal and "null" a
        // real SQL NULL.
        QVERIFY(m_a->principal("update PRODUTOS set VALOR = " + preco + " where CODIGO = '000021'"));
        TFormIncPeca p(m_a->logon->Conecta, 7);
        p.show();
        ativa(&p);
        digita(p.Edit1, "21");
        enter(p.Edit1);
        // Leaving the field pads the typed "21" to the six-digit code that the update above used.
        QCOMPARE(p.Edit1->text(), QString("000021"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.Edit2));
        QVERIFY(p.Label2->text() != "Nome do produto");
        QCOMPARE(p.Edit3->text(), mostrado);
        digita(p.Edit2, "1");
        enter(p.Edit2);
        // Nothing is typed into the price field, so the saved VALOR comes from what the dialog
        // filled in.
        enter(p.Edit3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.BitBtn1));
        p.BitBtn1->click();
        QVERIFY(!p.isVisible());
        const QList<QVariantMap> linhas =
            m_a->linhas("select CODPROD, QUANT, VALOR from ORDARQPROD where CODIGO = '" + servico::TextoNumeroOrdem(7) + "'");
        // Also guards linhas[0] below, since a failed comparison leaves the function.
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0]["CODPROD"].toString(), QString("000021"));
        QCOMPARE(linhas[0]["VALOR"].toDouble(), gravado);
        QCOMPARE(mensagensMostradas(), QStringList());
    }
};

MARVETTA_REGISTER_TEST(TestValoresPeca)
#include "tst_ordserv_valores.moc"
