// The commission report on its real screen, read back from the PDF its
// preview exports and held against sums the test makes in SQL.
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/comissoes/Comissoes.h"
#include "finance/comissoes/UnitComissao.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/Leitores.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Gives the amount the way the report prints it, as a pattern fragment. FormataValor may pad to
// the width of 10, so the spaces are trimmed and the callers' \s+ takes up the gap; the escape
// keeps the separators literal.
QString dinheiro(double v)
{
    return QRegularExpression::escape(FormataValor("0.00", 10, v).trimmed());
}

} // namespace

// Each test starts from the rows init() writes, sets the screen's fields through relatorio() and
// matches regular expressions against the PDF's text. totais() compares sums with SQL over the
// same rows, linhas() fixes single lines by hand, and dataInvalida() takes the path on which no
// preview opens.
class TestComissoes : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // Runs "Imprimir" with the fields the steps set; the PDF's text, or
    // empty when no preview came.
    QString relatorio(const std::function<void(TFormComissao *)> &campos)
    {
        const QString arquivo = loja.root->file("comissao.pdf");
        // A PDF left by an earlier run would otherwise be read as the result of this one when the
        // export fails.
        QFile::remove(arquivo);
        bool visto = false;
        loja.naTela<TFormComissao>("TFormComissao", [&](TFormComissao *f) {
            campos(f);
            // The handler has to wait in the queue before BitBtn1 is clicked, because the preview
            // opens during that click. It closes the dialog itself, and the export's file question
            // is answered by the name queued just before the action is triggered.
            ui::queueHandler([&](QDialog *d) {
                visto = qobject_cast<report::Visualizador *>(d) != nullptr;
                ui::queueArquivo(arquivo);
                if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                    a->trigger();
                d->accept();
            });
            f->BitBtn1->click();
            // A failed check in here leaves the lambda, not relatorio(). The button must be
            // enabled again after a refused run as well, which is how dataInvalida() proves that
            // it comes back.
            QVERIFY(f->BitBtn1->isEnabled());
        });
        // With no preview the handler is still queued. It would answer some later dialog, and it
        // holds references to locals of this call, so it is dropped before returning.
        if (!visto) {
            ui::clearHandlers();
            return {};
        }
        QString erro;
        // Pages are joined by a form feed, which \s matches, so a pattern may run across a page
        // break.
        const QString texto = testsupport::paginasPdf(arquivo, &erro).join("\f");
        if (!erro.isEmpty())
            qWarning() << erro;
        return texto;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Vazia);
        ui::clearShownLog();
        for (const char *s : {
                 "delete from ESTFIC", "delete from FATURA", "delete from PRODUTOS", "delete from VENDEDOR",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (1, 1, 'ANA MARIA DE SOUZA FILHA')",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (2, 2, 'BRUNO')",
                 "insert into PRODUTOS (ID, CODIGO, NOME, COMISSAO) values (1, '100', 'CAMISA POLO AZUL MARINHO', 5)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, COMISSAO) values (2, '200', 'BONE', 12.5)",
                 // Sale 10 of session 1 (discount 20 of 200), sale 10 again in
                 // session 2, a sale with a discount and no total.
                 "insert into FATURA (ID, NOTA, CAIXA, TERMINAL, VALOR, DESCONTOS) values (1, 10, 1, 1, 200, 20)",
                 "insert into FATURA (ID, NOTA, CAIXA, TERMINAL, VALOR, DESCONTOS) values (2, 10, 2, 1, 50, 0)",
                 "insert into FATURA (ID, NOTA, CAIXA, TERMINAL, VALOR, DESCONTOS) values (3, 11, 1, 1, 0, 5)",
             })
            QVERIFY(loja.sql(s));
        // One string per row: ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, VENDEDOR and
        // CAIXA; the insert below adds terminal 1. Row 6 has no sale number and row 7 falls in
        // April, so a March report holds six lines: two of seller 1, three of seller 2 and one of
        // seller 3, who is not registered.
        const char *linhas[] = {
            "1, '100', '2025-03-01', 'VENDA', 2, 50, 10, 1, 1",
            "2, '200', '2025-03-02', 'DSC:0,100  VENDA', 2, 50, 12, 1, 1",
            "3, '100', '2025-03-03', 'VENDA', 1, 50, 10, 2, 2",
            "4, '/5', '2025-03-04', 'KIT PRESENTE ESPECIAL DE NATAL', 1, 30, 11, 2, 1",
            "5, '100', '2025-03-05', 'ENTRADA', 0, 50, 13, 3, 1",
            "6, '100', '2025-03-06', 'SEM NOTA', 1, 10, 0, 1, 1",
            "7, '100', '2025-04-01', 'DEPOIS', 1, 10, 14, 1, 1",
            "8, '200', '2025-03-31', 'DSC:0.100  VENDA', 1, 40, 15, 2, 1",
        };
        for (const char *l : linhas)
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, VENDEDOR, "
                                     "CAIXA, TERMINAL) values (%1, 1)").arg(QString::fromLatin1(l))));
    }
    void cleanup() { loja.fecha(); }

    // Each seller's and the whole report's totals equal the figures worked
    // out in SQL, for the typed percentage and the product's, one seller
    // and all.
    void totais_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<int>("vendedor"); // list index: 0 all
        // At 10 % seller 1 comes to 180,00 with 19,00 of commission (10,00 + 9,00) and seller 2 to
        // 116,00 with 11,60 (5,00 + 3,00 + 3,60). Seller 3 adds nothing, so the report ends on
        // 296,00 and 30,60.
        QTest::newRow("10 %, todos") << 0 << "10" << 0;
        QTest::newRow("do produto, todos") << 1 << "10" << 0;
        QTest::newRow("10 %, vendedor 2") << 0 << "10" << 2;
        // A percentage that is no number counts as 0: the values are printed and the commissions
        // are 0,00.
        QTest::newRow("percentual que não é número") << 0 << "dez" << 0;
    }
    void totais()
    {
        QFETCH(int, tipo);
        QFETCH(QString, percentual);
        QFETCH(int, vendedor);
        const QString texto = relatorio([&](TFormComissao *f) {
            QCOMPARE(f->ComboBox1->itemText(0), QString("000000 TODOS"));
            QCOMPARE(f->ComboBox1->itemText(1), QString("000001 ANA MARIA DE SOUZA FILHA"));
            f->MaskEdit1->setText("01/03/25");
            f->MaskEdit2->setText("31/03/25");
            f->ComboBox1->setCurrentIndex(vendedor);
            f->ComboBox2->setCurrentIndex(tipo);
            f->Edit1->setText(percentual);
        });
        QVERIFY2(!texto.isEmpty(), "no preview");
        // The session fields are left alone and the heading shows 0 to 0, yet lines of sessions 1
        // and 2 are expected: that range does not narrow the report.
        QVERIFY(texto.contains("Caixa do periodo de:0 a 0"));
        // The line's own discount is the five characters after "DSC:". From 'DSC:0,100  VENDA'
        // this takes '0,100', turns the comma into a point and gives 0.1; a history without the
        // prefix gives 0.
        const QString r = "iif(e.HISTORICO starting with 'DSC', cast(replace(substring(e.HISTORICO from 5 for 5), ',', '.') "
                          "as double precision), 0)";
        const QString linha = "e.SAIDA * e.VALOR * (1 - " + r + ")";
        // With the product's percentage the typed 10 has no effect, and a line whose code is no
        // product, such as '/5', earns 0.
        const QString pct = tipo == 1 ? "coalesce(p.COMISSAO, 0)" : (percentual == "10" ? "10" : "0");
        const QString sql = "select e.VENDEDOR, sum(" + linha +
                            " * iif(f.DESCONTOS > 0 and f.VALOR <> 0, 1 - f.DESCONTOS / f.VALOR, 1)) as V, "
                            "sum(round(" + linha + " * " + pct + " / 100, 2)) as C, count(*) as N "
                            "from ESTFIC e left join FATURA f on f.NOTA = e.NFISCAL and f.CAIXA = e.CAIXA and "
                            "f.TERMINAL = e.TERMINAL left join PRODUTOS p on p.CODIGO = e.CODIGO "
                            "where e.DATA between '2025-03-01' and '2025-03-31' and e.NFISCAL > 0 " +
                            (vendedor ? QString("and e.VENDEDOR = %1 ").arg(vendedor) : QString()) +
                            "group by e.VENDEDOR order by e.VENDEDOR";
        double v = 0, c = 0;
        int n = 0;
        for (const QVariantMap &s : loja.linhas(sql)) {
            // Starts at the seller's heading and skips lazily over the lines, page breaks
            // included, to a TOTAL with both figures. Letter case matters: the seller's total is
            // in capitals, the report's is "Total".
            const QString padrao = QString("Codigo Vendedor\\s+:\\s+%1\\n[\\s\\S]*?TOTAL\\s+%2\\s+%3")
                                       .arg(s["VENDEDOR"].toString(), dinheiro(s["V"].toDouble()), dinheiro(s["C"].toDouble()));
            QVERIFY2(QRegularExpression(padrao).match(texto).hasMatch(), qPrintable(padrao + "\n" + texto));
            v += s["V"].toDouble();
            c += s["C"].toDouble();
            n += s["N"].toInt();
        }
        const QString total = QString("Total\\s+%1\\s+%2").arg(dinheiro(v), dinheiro(c));
        QVERIFY2(QRegularExpression(total).match(texto).hasMatch(), qPrintable(total + "\n" + texto));
        // Counts printed lines by their leading number and March date: six for all sellers, three
        // for seller 2. A row that SQL leaves out but the report prints would show here even if
        // its value were 0.
        QCOMPARE(int(texto.count(QRegularExpression("^[ \\t]*\\d+\\s+\\d\\d/03/25\\s", QRegularExpression::MultilineOption))), n);
    }

    // The lines themselves: the sale discount of session 1 does not reach
    // sale 10 of session 2; a seller no longer registered prints blank but
    // counts; a "/" line shows its history.
    void linhas()
    {
        const QString texto = relatorio([](TFormComissao *f) {
            f->MaskEdit1->setText("01/03/25");
            f->MaskEdit2->setText("31/03/25");
            f->Edit1->setText("10");
        });
        // Columns are session, date, sale, seller, product, value, quantity, percentage and
        // commission. Seller names are cut at 15 characters and products at 18. The first two
        // lines share the value 90,00, but the sale's discount leaves 10,00 of commission while
        // the line's own leaves 9,00.
        const QStringList esperadas{
            "1\\s+01/03/25\\s+10\\s+ANA MARIA DE SO\\s+CAMISA POLO AZUL M\\s+90,00\\s+2\\s+10\\s+10,00",
            "1\\s+02/03/25\\s+12\\s+ANA MARIA DE SO\\s+BONE\\s+90,00\\s+2\\s+10\\s+9,00",
            "2\\s+03/03/25\\s+10\\s+BRUNO\\s+CAMISA POLO AZUL M\\s+50,00\\s+1\\s+10\\s+5,00",
            "1\\s+04/03/25\\s+11\\s+BRUNO\\s+KIT PRESENTE ESPEC\\s+30,00\\s+1\\s+10\\s+3,00",
            "1\\s+05/03/25\\s+13\\s+CAMISA POLO AZUL M\\s+0,00\\s+0\\s+10\\s+0,00",
        };
        for (const QString &e : esperadas)
            QVERIFY2(QRegularExpression(e).match(texto).hasMatch(), qPrintable(e + "\n" + texto));
    }

    // A date that does not exist stops the run with the conversion's text;
    // the button comes back for the corrected date.
    void dataInvalida()
    {
        const QString texto = relatorio([](TFormComissao *f) {
            f->MaskEdit1->setText("31/02/25");
            f->MaskEdit2->setText("31/03/25");
            // Queued from inside the field step, so it stands ahead of the preview handler that
            // relatorio() adds and is the one that answers the message.
            ui::queueClick("BitBtn1");
        });
        QVERIFY(texto.isEmpty());
        const QStringList m = LojaFinanceiro::mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains("31/02/25"), qPrintable(m.first()));
    }
};

MARVETTA_REGISTER_TEST(TestComissoes)
#include "tst_comissoes.moc"
