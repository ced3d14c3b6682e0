#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "sale/fechamento/CupomVenda.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>

// Amounts of money in cents: each line is rounded when it is made and every
// total sums the rounded lines, so the screen, the receipt, the stored sale,
// its payment and the closing report agree to the cent with the lines the
// customer reads, also where the unrounded sum would differ.
class TestCentavos : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;

    static double soma(const QList<double> &l)
    {
        double s = 0;
        for (double v : l)
            s += v;
        return s;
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

    void arredondar_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("centavos");
        QTest::newRow("half up") << 17.475 << 17.48;
        QTest::newRow("below half") << 8.1965 << 8.20;
        QTest::newRow("negative half away from zero") << -17.475 << -17.48;
        QTest::newRow("exact") << 27.90 << 27.90;
        QTest::newRow("tiny") << 0.004 << 0.0;
    }
    void arredondar()
    {
        QFETCH(double, valor);
        QFETCH(double, centavos);
        QCOMPARE(ArredondaCentavos(valor), centavos);
    }

    // A thousand lines of R$ 0,10 make R$ 100,00 exactly, on the screen's
    // totals and on the receipt (a floating sum drifts below it).
    void muitasLinhasSomamExato()
    {
        QList<ItemVenda> itens;
        for (int i = 0; i < 1000; ++i) {
            ItemVenda it;
            it.codigo = "000002";
            it.quantidade = 1;
            it.valor = it.semDesconto = 0.10;
            itens << it;
        }
        const TotaisVenda t = CalculaTotais(itens);
        QVERIFY2(t.liquido == 100.0, qPrintable(QString::number(t.liquido, 'g', 17)));
        QVERIFY(t.bruto == 100.0 && t.descontos == 0.0);
        SomasCupom somas;
        ItensDoCupom(itens, {}, somas);
        QVERIFY2(somas.subtotal == 100.0, qPrintable(QString::number(somas.subtotal, 'g', 17)));
    }

    void somasBatem_data()
    {
        QTest::addColumn<QList<AmbienteVenda::Item>>("itens");
        QTest::addColumn<QList<double>>("linhas"); // each line as printed
        QTest::addColumn<double>("semArredondar"); // what the lines summed to before
        QTest::addColumn<double>("vendas");        // the closing report's "Vendas": the ledger at its prices
        // "2", "3*7", the guaraná's barcode, "11" at 0,485 kg, "17" at 2,5 kg.
        QTest::newRow("weights and a quantity")
            << QList<AmbienteVenda::Item>{{1, "000002", "ARROZ TIPO 1 5KG", 1, 27.90, 27.90},
                                         {2, "000007", "LEITE INTEGRAL 1L", 3, 5.29, 5.29},
                                         {3, "000009", "REFRIGERANTE GUARANÁ 2L", 1, 8.49, 8.49},
                                         {4, "000011", "PÃO FRANCÊS KG", 0.485, 16.90, 16.90},
                                         {5, "000017", "BANANA PRATA KG", 2.5, 6.99, 6.99}}
            << QList<double>{27.90, 15.87, 8.49, 8.20, 17.48} << 77.9315 << 77.94;
        // A promotion reached on a weighed product: the line at its list
        // price less its discount, both in cents, is the weight at the
        // promotion's price (1,233 kg: 8,62 - 1,23 = 7,39); the ledger row
        // holds the 5,99 it was charged at, so the report counts 7,39 too.
        QTest::newRow("weighed promotion")
            << QList<AmbienteVenda::Item>{{1, "000011", "PÃO FRANCÊS KG", 0.333, 16.90, 16.90},
                                         {2, "000017", "BANANA PRATA KG", 1.233, 6.99, 6.99, "S", 5.99, 1}}
            << QList<double>{5.63, 8.62 - 1.23} << 0.333 * 16.90 + 1.233 * 5.99 << 5.63 + 7.39;
    }
    void somasBatem()
    {
        QFETCH(QList<AmbienteVenda::Item>, itens);
        QFETCH(QList<double>, linhas);
        QFETCH(double, semArredondar);
        QFETCH(double, vendas);
        const double total = soma(linhas);
        QVERIFY2(regional::formatFloat(u"0.00", semArredondar) != regional::formatFloat(u"0.00", total),
                 "the case must be one where rounding the sum differs");
        AmbienteVenda &a = *m_a;
        TFormFatura *f = a.abreFatura();
        for (const AmbienteVenda::Item &i : itens)
            AmbienteVenda::linha(VendaAberta(), i);
        f->AtualizaTotais();
        // The screen.
        const Venda v = f->Modelo();
        QCOMPARE(v.totais.liquido, total);
        QCOMPARE(f->TotalLiquido(), regional::formatFloat(u"0.00", total));
        for (int i = 0; i < linhas.size(); ++i)
            QCOMPARE(v.itens[i].Total(), linhas[i]);
        // The receipt: its total is the sum of its lines.
        DadosCupom d;
        d.itens = v.itens;
        const QStringList recibo = TextoCupomVenda(d);
        QString linhaTotal;
        for (const QString &l : recibo)
            if (l.startsWith("Total"))
                linhaTotal = l;
        QCOMPARE(linhaTotal.mid(26).trimmed(), regional::formatFloat(u"#,##0.00", total));
        // The sale, paid in cash, and its rows.
        ui::queueHandler([&](QDialog *d) {
            auto *p = qobject_cast<TFormVenRapida *>(d);
            QVERIFY(p);
            QApplication::setActiveWindow(p);
            QCOMPARE(p->ui->Label4->text(), regional::formatFloat(u"0.00", total));
            ui::queueClick("BitBtn2"); // "Deseja Imprimir cupom?" - Não
            QTest::keyClick(p->ui->Edit2, Qt::Key_F3);
            QVERIFY(!p->isVisible());
        });
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(a.valor("select VALOR from FATURA").toDouble(), total);
        QCOMPARE(a.valor("select sum(VALOR) from RECARQ where CAIXA = 3").toDouble(), total);
        // The closing report: "Vendas" sums its product lines, each sale's
        // line in cents at the ledger's price (the price charged, a
        // promotion's when the line reached it); the takings are the sale's.
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY2(r.Gera("3", "1", true), qPrintable(r.Erro()));
        QCOMPARE(ArredondaCentavos(r.Vendas), vendas);
        QCOMPARE(ArredondaCentavos(r.TotalVenda), total);
    }
};

MARVETTA_REGISTER_TEST(TestCentavos)
#include "tst_centavos.moc"
