// The entries, exits and returns reports over ledger rows of the real
// writers (the stock movement, the goods receipt, a cash sale with a "DEV#"
// return), from the ribbon to the PDF of their preview; totals against the
// database's sums; the refusals of bad input.
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/estoque/MovimentoEstoque.h"
#include "products/listagens/UnitEntrada.h"
#include "products/listagens/UnitRelMDev.h"
#include "products/listagens/UnitRelSai.h"
#include "products/recebimento/EntradaNota.h"
#include "tests/products/listagens/LojaListagens.h"
#include "tests/products/listagens/VendasTeste.h"
#include "tests/support/ApoioTelas.h"
#include "tests/support/Leitores.h"
#include "ui_TelaMovimento.h"

#include <QRegularExpression>
#include <functional>
#include <QTest>

namespace {

// The detail lines of the pages: those that begin with a product code.
QStringList linhasDeProduto(const QString &texto)
{
    QStringList l;
    for (const QString &linha : texto.split('\n')) {
        // This shrinks the column padding to single blanks and drops a form feed at the start of a
        // page, so a line can be compared as plain text such as "000001 10/03/25 ARROZ 5,50 1,00".
        const QString s = linha.simplified();
        if (QRegularExpression("^0000\\d\\d ").match(s).hasMatch())
            l << s;
    }
    return l;
}

// Takes the first number after "Total". The marker returned when there is none differs from "0,0",
// so an absent total is not mistaken for an empty period.
QString totalImpresso(const QString &texto)
{
    const QRegularExpression re("Total\\s+(-?[\\d.,]+)");
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1) : QString("<sem total>");
}

} // namespace

// Before each data row init fills a shop and escreveLedger writes its ESTFIC rows. The report
// tests get their text from relatorio and compare it with written-out lines, and entradas and
// saidas also check the total against somaSql. The refusal tests drive the screen themselves, as
// no preview may open there.
class TestMovimentos : public QObject {
    Q_OBJECT
    LojaListagens loja;

    // Values are passed as text the way a user types them: day first in dates, comma in decimals.
    // A failed check returns from this helper alone, and escreveLedger carries on with the next
    // row.
    void movimento(const QString &codigo, const QString &data, const QString &historico, const QString &nota,
                   bool entrada, const QString &quantidade, const QString &custo = "0")
    {
        MovimentoDigitado m;
        m.codigo = codigo;
        m.data = data;
        m.historico = historico;
        m.notaFiscal = nota;
        // "1" brings stock in and "0" takes it out.
        m.direcao = entrada ? "1" : "0";
        m.quantidade = quantidade;
        m.custo = custo;
        m.venda = "12,5";
        const ResultadoMovimento r = MovimentoEstoque(loja.c()).Confirma(m);
        QVERIFY2(r.situacao == ResultadoMovimento::Situacao::Gravado, qPrintable(r.mensagem));
    }

    // The ledger of the tests, through the writers that make it in a shop.
    void escreveLedger()
    {
        // Stock movements: ARROZ received on the 10th under invoice 100
        // twice at one cost and once at another; one entry before the
        // period; OLEO and SAL leaving on the 12th.
        movimento("1", "01/03/25", "ESTOQUE ANTERIOR", "", true, "50", "9");
        // This entry guards the start of the period: if it leaked into the report, its 50 x 9 =
        // 450 would raise the total from 63,5 to 513,5.
        movimento("1", "10/03/25", "COMPRA", "100", true, "2", "10");
        movimento("1", "10/03/25", "COMPRA", "100", true, "3", "10");
        // The counter's return on the 13th is expected at 5,50, the cost of this entry, and not at
        // the 6 the product was inserted with. Changing the cost here changes that data row as
        // well.
        movimento("1", "10/03/25", "COMPRA", "100", true, "1", "5,5");
        // Same product, day and text as the next row, so the report adds them into one line of 2 +
        // 1 = 3; QUEBRA stays a line of its own.
        movimento("3", "12/03/25", "VENDA BALCAO", "", false, "2");
        movimento("3", "12/03/25", "VENDA BALCAO", "", false, "1");
        movimento("3", "12/03/25", "QUEBRA", "", false, "1");
        // The text has 39 characters, so the report's cut to 30 is seen: it prints up to "CONTA".
        movimento("4", "12/03/25", "AJUSTE DE INVENTARIO POR CONTAGEM GERAL", "", false, "2");
        // Goods receipt: FEIJAO on the 11th.
        EntradaNota nota(loja.c());
        QString erro;
        // Quantity 4 at cost 2, which the entries report shows as "2,00 4,00" and adds to the
        // total as 8. The line is only gathered here; Processa below then records it under the
        // invoice header.
        QCOMPARE(nota.AdicionaLinha("2", "4", "2", "8", &erro), EntradaNota::Resultado::Feito);
        CabecalhoEntrada cab;
        cab.notaFiscal = "200";
        cab.data = "11/03/25";
        cab.fornecedor = "3";
        QCOMPARE(nota.Processa(cab, &erro), EntradaNota::Resultado::Feito);
        // A cash sale on the 13th: SAL sold, ARROZ returned at the counter.
        VendaTeste v;
        v.cliente = "2";
        v.nomeCliente = "JOSE DA SILVA";
        v.caixa = 3;
        v.dia = QDate(2025, 3, 13);
        // The "DEV#" before the code marks a return, and its price is negative. 3 x 10 less 2 x
        // 12,5 leaves 5, which has to agree with the amount and the cash paid below.
        v.itens = {{"000004", "SAL", 3, 10}, {"DEV#000001", "ARROZ", 2, -12.5}};
        v.valor = 5;
        v.dinheiro = 5;
        QVERIFY2(GravaVendaTeste(loja.c(), v, &erro), qPrintable(erro));
    }

    // Runs the ribbon item with the fields `prepara` sets: the text of the
    // previewed document's pages (as PDF).
    template <class Tela>
    QString relatorio(const QString &item, const std::function<void(Tela *)> &prepara, QString *titulo = nullptr)
    {
        const QString pdf = loja.root->file("movimento.pdf");
        // Removed first so that the text read at the end can only come from this run.
        QFile::remove(pdf);
        bool previu = false;
        // Handler for the launch screen. It queues the one for the preview before clicking, since
        // the preview opens inside the click.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Tela *>(d);
            QVERIFY(f);
            // Runs before the print button is clicked, so a signal connected in it, as saidas
            // does, is in place when the screen closes.
            prepara(f);
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                previu = true;
                if (titulo)
                    *titulo = vis->windowTitle();
                // Exported while the viewer is still open, as the document is reached through it.
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            f->ui->BitBtn1->click();
            QVERIFY(!f->isVisible());
        });
        TFormPrincipal w(SessaoDoPrograma());
        // Wrapped in a void lambda because QVERIFY returns without a value and this function
        // returns text.
        [&] { QVERIFY(w.ClicaItem(item)); }();
        if (!previu)
            return QString();
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        return paginas.join("\f");
    }

    // Sets the dates as given, without ordering them; recusas relies on this to enter a start
    // after the end.
    static void periodo(TelaMovimento *f, const QDate &de, const QDate &ate)
    {
        f->ui->DateTimePicker1->setDate(de);
        f->ui->DateTimePicker2->setDate(ate);
    }

    // The database's sum over the period's ledger rows, as the report prints it.
    QString somaSql(const QString &expressao, const QDate &de, const QDate &ate, const QString &extra = QString())
    {
        // Both end dates are included. Without rows sum gives null, and coalesce turns it into 0,
        // so that an empty period compares as "0,0". The texts are pasted into the statement as
        // they are, so extra has to begin with "and".
        const double s = loja.valor(QString("select coalesce(sum(%1), 0) from ESTFIC where DATA between '%2' and '%3' %4")
                                        .arg(expressao, de.toString(Qt::ISODate), ate.toString(Qt::ISODate), extra))
                             .toDouble();
        // Same form as the printed total: one decimal with a comma, so 63.5 becomes "63,5".
        return regional::formatFloat(u"0.0", s);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        // The start dates of the screens are counted from this day, so the dates checked in the
        // tests hold only with the clock fixed.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre();
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'"));
        // The supplier named by the goods receipt in escreveLedger.
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (1, 3, 'CEREALISTA')"));
        // FEIJAO is in group 1 and ARROZ in group 2, so the order by group differs from the order
        // by code. MILHO has no ledger rows at first; devolucoes adds one and then deletes the
        // product.
        const char *produtos[] = {
            "('000001', 'ARROZ', 2, 'KG', 6, 10)",
            "('000002', 'FEIJAO', 1, 'KG', 5, 8)",
            "('000003', 'OLEO', 1, 'LT', 4, 7)",
            "('000004', 'SAL', 2, 'KG', 1, 2)",
            "('000006', 'MILHO', 2, 'KG', 1, 2)",
        };
        for (const char *p : produtos)
            QVERIFY(loja.sql(QString("insert into PRODUTOS (CODIGO, NOME, CLASSE, UNIDADE, CUSTO, VALOR) values ") + p));
        // Comes last because the writers refer to the products and the supplier inserted above.
        escreveLedger();
    }
    void cleanup() { loja.fecha(); }

    // The total is quantity times cost, not a count of units. For the whole period it is 4 x 2 + 1
    // x 5,5 + 5 x 10 = 63,5.
    void entradas_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("total");
        // By group and name: FEIJAO (group 1) before ARROZ (group 2); ARROZ's
        // two costs on one day and invoice are two lines, each cost's
        // quantities summed; OLEO and SAL only left the stock.
        QTest::newRow("periodo") << QDate(2025, 3, 10) << QDate(2025, 3, 12) << ""
                                 << QStringList{"000002 11/03/25 FEIJAO 2,00 4,00", "000001 10/03/25 ARROZ 5,50 1,00",
                                                "000001 10/03/25 ARROZ 10,00 5,00"}
                                 << "63,5";
        // FEIJAO came under invoice 200 and drops out, which leaves 5,5 + 50 = 55,5.
        QTest::newRow("uma nota") << QDate(2025, 3, 10) << QDate(2025, 3, 12) << "100"
                                  << QStringList{"000001 10/03/25 ARROZ 5,50 1,00", "000001 10/03/25 ARROZ 10,00 5,00"}
                                  << "55,5";
        // The counter's return comes in as an entry at the product's cost.
        QTest::newRow("devolucao") << QDate(2025, 3, 13) << QDate(2025, 3, 13) << ""
                                   << QStringList{"000001 13/03/25 ARROZ 5,50 2,00"} << "11,0";
        // On the 12th stock only left. The report is still previewed, with a total of 0,0 and no
        // lines.
        QTest::newRow("sem entradas") << QDate(2025, 3, 12) << QDate(2025, 3, 12) << "" << QStringList{} << "0,0";
    }
    void entradas()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QString, nota);
        QFETCH(QStringList, linhas);
        QFETCH(QString, total);
        QString titulo;
        const QString t = relatorio<TFormEntrada>(
            "Relatorio de Entrada",
            [&](TFormEntrada *f) {
                QCOMPARE(f->windowTitle(), QString("Listagem de Entrada no estoque"));
                // The screen starts with the last 30 days: 12 February to 14 March 2025.
                QCOMPARE(f->ui->DateTimePicker1->date(), QDate(2025, 2, 12));
                QCOMPARE(f->ui->DateTimePicker2->date(), QDate(2025, 3, 14));
                // The three reports share the fields of TelaMovimento: Edit1 takes the invoice and
                // Edit2 the product code. This report hides the code, the returns report hides the
                // invoice.
                QVERIFY(f->ui->Edit2->isHidden());
                periodo(f, de, ate);
                f->ui->Edit1->setText(nota);
            },
            &titulo);
        QCOMPARE(titulo, QString("Controle de Estoque - Relatorio de Entradas"));
        QVERIFY2(t.contains("MERCADINHO BOA VISTA LTDA"), qPrintable(t));
        QVERIFY2(t.contains("PERIODO DE " + regional::dateToStr(de) + " a " + regional::dateToStr(ate)), qPrintable(t));
        QVERIFY(QRegularExpression("CODIGO\\s+DATA\\s+PRODUTO\\s+Custo\\s+Entrada").match(t).hasMatch());
        QCOMPARE(linhasDeProduto(t), linhas);
        QCOMPARE(totalImpresso(t), total);
        // The expected totals are written by hand; this second check ties the printed one to the
        // rows in the database. The invoice goes in without quotes, as a number.
        QCOMPARE(totalImpresso(t), somaSql("ENTRADA * CUSTO", de, ate, nota.isEmpty() ? QString() : "and NFISCAL = " + nota));
    }

    void saidas_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("total");
        // Two exits with one text are one line; another text another line;
        // the text cut to 30; ARROZ and FEIJAO only came in.
        const QStringList todas{"000003 12/03/25 OLEO QUEBRA 1,0", "000003 12/03/25 OLEO VENDA BALCAO 3,0",
                                "000004 12/03/25 SAL AJUSTE DE INVENTARIO POR CONTA 2,0"};
        // The total counts units: 3 + 1 of OLEO and 2 of SAL make 6.
        QTest::newRow("todos") << "" << "" << todas << "6,0";
        // The code is filled up to "000003", in the field as well as in the search. The first two
        // of the lines above are OLEO's, 1 + 3 = 4.
        QTest::newRow("codigo sem zeros") << "3" << "000003" << todas.mid(0, 2) << "4,0";
        // A code that is not a number is not refused: the field is emptied and the report covers
        // all products.
        QTest::newRow("codigo com letras") << "3X" << "" << todas << "6,0";
    }
    void saidas()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QStringList, linhas);
        QFETCH(QString, total);
        const QDate de(2025, 3, 10), ate(2025, 3, 12);
        QString campoDepois;
        const QString t = relatorio<TFormRelSai>("Relatorio de Saida", [&](TFormRelSai *f) {
            QCOMPARE(f->windowTitle(), QString("Relatorio de Saida"));
            QCOMPARE(f->ui->DateTimePicker1->date(), QDate(2025, 3, 14));
            QCOMPARE(f->ui->DateTimePicker2->date(), QDate(2025, 3, 14));
            // The period has to be set here, because this screen starts with today alone and the
            // exits are from the 12th.
            periodo(f, de, ate);
            f->ui->Edit2->setText(codigo);
            // The field is read as the screen closes, after the print button has had its chance to
            // rewrite the code.
            connect(f, &QDialog::finished, f, [&, f] { campoDepois = f->ui->Edit2->text(); });
        });
        QCOMPARE(campoDepois, campo);
        QVERIFY2(t.contains("Controle de Estoque - Relatorio de Saidas"), qPrintable(t));
        QVERIFY(QRegularExpression("CODIGO\\s+DATA\\s+PRODUTO\\s+Historico\\s+Saidas").match(t).hasMatch());
        QCOMPARE(linhasDeProduto(t), linhas);
        QCOMPARE(totalImpresso(t), total);
        // The filter uses the code as the screen left it: none for "3X", and '000003' for "3".
        QCOMPARE(totalImpresso(t), somaSql("SAIDA", de, ate, campo.isEmpty() ? QString() : "and CODIGO = '" + campo + "'"));
    }

    void devolucoes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("linhas");
        // The printed text joins the ledger text, the invoice and the price, which keeps its sign:
        // the sale wrote -12,5, while the row inserted by hand has 3 and prints R$3,00. The
        // quantity comes last.
        const QString arroz = "000001 13/03/25 ARROZ DEV#Cli:2 Devolucao de Mercado NF:30001 / VLR: -R$12,50 2,0";
        QTest::newRow("todos") << "" << QStringList{arroz, "000006 13/03/25 DEV#Cli:2 Devolucao de Mercado NF:30001 / VLR: R$3,00 1,0"};
        // Blanks around the code are ignored.
        QTest::newRow("um produto") << " 000001 " << QStringList{arroz};
        // Unlike the exits report, this one does not fill up the code with zeros, so "1" finds
        // nothing and the pages come out without lines.
        QTest::newRow("codigo sem zeros") << "1" << QStringList{};
    }
    void devolucoes()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, linhas);
        // A second return, of a product deleted since: listed without name.
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, NFISCAL) values "
                         "(0, '000006', '2025-03-13', 'DEV#Cli:2 Devolucao de Mercado', 1, 0, 3, 30001)"));
        // Deleted after its ledger row is in place. The row must still be listed, with the text
        // following directly after the date where the name would be.
        QVERIFY(loja.sql("delete from PRODUTOS where CODIGO = '000006'"));
        QString titulo;
        const QString t = relatorio<TFormRelMDev>(
            "Relatório mercadorias devolvidas",
            [&](TFormRelMDev *f) {
                QCOMPARE(f->windowTitle(), QString(".: Relatório de mercadorias devolvidas :."));
                // The period is left as the screen proposes it, and it takes in the returns of the
                // 13th.
                QCOMPARE(f->ui->DateTimePicker1->date(), QDate(2025, 2, 12));
                QCOMPARE(f->ui->DateTimePicker2->date(), QDate(2025, 3, 14));
                QVERIFY(f->ui->Edit1->isHidden());
                f->ui->Edit2->setText(codigo);
            },
            &titulo);
        QCOMPARE(titulo, QString("Controle de Estoque - Relatorio de Saidas"));
        QVERIFY2(QRegularExpression("CODIGO\\s+DATA\\s+PRODUTO\\s+Historico\\s+Devolução").match(t).hasMatch(),
                 qPrintable(t));
        QVERIFY(t.contains("PERIODO DE 12/02/25 a 14/03/25"));
        QCOMPARE(linhasDeProduto(t), linhas);
    }

    // Bad input is refused with a message; nothing is previewed and the
    // screen stays with what was typed.
    void recusas_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("invertidas");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("entradas datas invertidas") << "Relatorio de Entrada" << true << "" << "|     Erro no relatório, verifique as datas     |";
        QTest::newRow("entradas nota com letras") << "Relatorio de Entrada" << false << "10A" << "|     Nota Fiscal deve ser um número inteiro     |";
        QTest::newRow("saidas datas invertidas") << "Relatorio de Saida" << true << "" << "|     Erro no relatório, verifique as datas     |";
        // A decimal is refused like letters are, since the invoice must be a whole number.
        QTest::newRow("saidas nota decimal") << "Relatorio de Saida" << false << "1,5" << "|     Nota Fiscal deve ser um número inteiro     |";
        QTest::newRow("devolucoes datas invertidas") << "Relatório mercadorias devolvidas" << true << "" << "|     Erro no relatório, verifique as datas     |";
    }
    void recusas()
    {
        QFETCH(QString, item);
        QFETCH(bool, invertidas);
        QFETCH(QString, nota);
        QFETCH(QString, mensagem);
        // The log outlives a data row, so it is emptied to leave just this row's message for the
        // comparison at the end.
        ui::clearShownLog();
        bool ficou = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TelaMovimento *>(d);
            QVERIFY(f);
            if (invertidas)
                periodo(f, QDate(2025, 3, 12), QDate(2025, 3, 10));
            f->ui->Edit1->setText(nota);
            // Queued first because the message box opens during the click on the next line and
            // needs this answer to close.
            ui::queueClick("BitBtn1");
            f->ui->BitBtn1->click();
            // Read after the refusal and before the screen is closed: it must still be open, ready
            // for another try, and hold the invoice as typed.
            ficou = f->isVisible() && f->ui->BitBtn1->isEnabled() && f->ui->Edit1->text() == nota;
            // The refusal leaves the screen open, so the test has to close it with the other
            // button for ClicaItem to come back.
            f->ui->BitBtn2->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem(item));
        // Also fails if the handler never ran or met another kind of dialog, as ficou then keeps
        // its first value.
        QVERIFY(ficou);
        // The whole list is compared, so a second message would fail the test too.
        QCOMPARE(mensagensCaixa(), QStringList{mensagem});
    }
};

MARVETTA_REGISTER_TEST(TestMovimentos)
#include "tst_movimentos.moc"
