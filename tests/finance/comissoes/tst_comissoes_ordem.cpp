// The commission report over sales written by the real commits: a service
// order billed with a product, cash and on term, with and without a
// discount. Each sold value counts once, whatever rows the commit leaves
// for the order (its parts, its services and the order line itself); the
// figures are worked out by hand.
#include "finance/comissoes/UnitComissao.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/Leitores.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

class TestComissaoOrdemServico : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // The day of these sales: no other sale of the demo shop falls on it.
    static QDateTime momento() { return QDateTime(QDate(2027, 6, 15), QTime(11, 0, 0)); }

    static ItemVenda item(int linha, const QString &codigo, const QString &nome, double quantidade, double valor)
    {
        ItemVenda i;
        i.linha = linha;
        i.codigo = codigo;
        i.nome = nome;
        i.quantidade = quantidade;
        i.valor = i.semDesconto = valor;
        return i;
    }

    // Order 900 (one part of 40,00 and a service of 60,00, as the sale
    // screen adds it: quantity 1, value 0) and a product of 30,00.
    static QList<ItemVenda> itens()
    {
        return {item(1, "\\900", "Ordem de Serviço N.\\900", 1, 0), item(2, "000002", "ARROZ TIPO 1 5KG", 1, 30)};
    }

    // What both commits take alike: customer 2, seller 1, session 5 of terminal 1.
    static Venda venda()
    {
        Venda v;
        v.cliente = "2";
        v.nomeCliente = "MARIA APARECIDA DOS SANTOS";
        v.vendedor = "1";
        v.itens = itens();
        return v;
    }
    static void daSessao(FechamentoVenda &f)
    {
        f.caixa = 5;
        f.terminal = 1;
        f.momento = momento();
    }

    void vendaAVista(double desconto)
    {
        FechamentoVista f;
        daSessao(f);
        f.valor = 130;
        f.desconto = desconto;
        f.pagamentos = {{"01S - DINHEIRO", 130 - desconto}};
        QString erro;
        QVERIFY2(GravaVendaVista(loja.c(), venda(), f, MontaNumeroVenda(5, 21), &erro), qPrintable(erro));
    }

    void vendaAPrazo(double desconto)
    {
        FechamentoPrazo f;
        daSessao(f);
        f.total = 130;
        f.desconto = desconto;
        f.subtotal = 130 - desconto;
        f.parcelas << ParcelaPrazo{"0615000210", momento().date().addDays(30), f.subtotal};
        bool aberta = false;
        QString erro;
        QVERIFY2(GravaVendaPrazo(loja.c(), venda(), f, MontaNumeroVenda(5, 21), &aberta, &erro), qPrintable(erro));
    }

    // The report of the sales' day at 10 %, through its screen; the text of
    // the PDF its preview exports.
    QString relatorio()
    {
        const QString arquivo = loja.root->file("comissao-ordem.pdf");
        QFile::remove(arquivo);
        loja.naTela<TFormComissao>("TFormComissao", [&](TFormComissao *f) {
            f->MaskEdit1->setText("15/06/27");
            f->MaskEdit2->setText("15/06/27");
            f->ComboBox2->setCurrentIndex(0);
            f->Edit1->setText("10");
            ui::queueHandler([&](QDialog *d) {
                QVERIFY(qobject_cast<report::Visualizador *>(d));
                ui::queueArquivo(arquivo);
                if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                    a->trigger();
                d->accept();
            });
            f->BitBtn1->click();
        });
        QString erro;
        const QString texto = testsupport::paginasPdf(arquivo, &erro).join("\f");
        if (!erro.isEmpty())
            qWarning() << erro;
        return texto;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        ui::clearShownLog();
        for (const char *s : {
                 "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS) "
                 "values (900, 900, 2, 'MARIA APARECIDA DOS SANTOS', '4')",
                 "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (900, '900', '000021', 2, 20)",
                 "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (900, '900', 'MAO DE OBRA', 1, 60)",
             })
            QVERIFY(loja.sql(s));
    }
    void cleanup() { loja.fecha(); }

    // Order 100,00 + product 30,00 at 10 %: the commission is on the line
    // before the sale's discount (a cash sale keeps it in FATURA.DESCONTOS),
    // on the line less its share when a term sale's lines carry it ("DSC:").
    void umaVezCada_data()
    {
        QTest::addColumn<bool>("prazo");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("comissao");
        QTest::newRow("cash sale") << false << 0.0 << "130,00" << "13,00";
        QTest::newRow("cash sale, 13,00 off") << false << 13.0 << "117,00" << "13,00";
        QTest::newRow("term sale") << true << 0.0 << "130,00" << "13,00";
        QTest::newRow("term sale, 10 % off") << true << 13.0 << "117,00" << "11,70";
    }
    void umaVezCada()
    {
        QFETCH(bool, prazo);
        QFETCH(double, desconto);
        QFETCH(QString, valor);
        QFETCH(QString, comissao);
        if (prazo)
            vendaAPrazo(desconto);
        else
            vendaAVista(desconto);
        const QString texto = relatorio();
        QVERIFY2(!texto.isEmpty(), "no preview");
        const QString total = QString("\\bTotal\\s+%1\\s+%2").arg(QRegularExpression::escape(valor),
                                                                 QRegularExpression::escape(comissao));
        QVERIFY2(QRegularExpression(total).match(texto).hasMatch(), qPrintable(total + "\n" + texto));
        // The seller's total says the same.
        const QString vendedor = QString("TOTAL\\s+%1\\s+%2").arg(QRegularExpression::escape(valor),
                                                                 QRegularExpression::escape(comissao));
        QVERIFY2(QRegularExpression(vendedor).match(texto).hasMatch(), qPrintable(vendedor + "\n" + texto));
    }
};

MARVETTA_REGISTER_TEST(TestComissaoOrdemServico)
#include "tst_comissoes_ordem.moc"
