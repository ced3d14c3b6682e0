// The four payable listings: what each launch screen's choices select (a
// table of cases over the rules' query), each report read back from the PDF
// its preview exports, its day groups and totals held against sums the test
// makes in SQL, an empty period with its zeros; and the supplier's ledger
// card: only that supplier's titles, under its name, open ones as DEBITO and
// settled ones as CREDITO.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/pagar/RelatoriosPagar.h"
#include "finance/pagar/TelaRelatorioPagar.h"
#include "finance/pagar/UnitFicMovX.h"
#include "platform/db/Query.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "products/recebimento/EntradaNota.h"
#include "tests/finance/pagar/LojaPagar.h"
#include "tests/support/Leitores.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// Checks the payable reports at two levels: the composed query run directly against a seeded
// database, and the printed text obtained by driving a screen and reading back the PDF exported
// from its preview. init opens the shop and seeds six titles before every test row, and cleanup
// closes it, so no row depends on what another one changed. The report tests go through previa for
// the text, then tem looks for single lines and emOrdem for a sequence. For the four listings that
// sequence comes from esperado, which reads the same seeded table. The two enums are registered as
// metatypes because the data tables carry them as QFETCH columns.
Q_DECLARE_METATYPE(RelatorioPagar)
Q_DECLARE_METATYPE(SituacaoRelatorio)

namespace {

// A null date gives the blank mask instead of an empty string, so a row without a settlement date
// still has text in that column.
QString data(const QVariant &v)
{
    return v.isNull() ? QString("  /  /") : v.toDate().toString("dd/MM/yy");
}

// A date as the report prints it, as a pattern ("  /  /" for none).
QString padraoData(const QVariant &v)
{
    // Only the two slashes are certain for a blank date, since the number of spaces between them
    // may change when the PDF is turned into text.
    return v.isNull() ? QString("/\\s*/") : QRegularExpression::escape(data(v));
}

// Null counts as zero, which matters for titles without interest and for a sum over no rows. The
// padding to width 12 is trimmed because the patterns join the columns with \s+.
QString valor(const QVariant &v)
{
    return FormataValor("#,##0.00", 12, v.isNull() ? 0 : v.toDouble()).trimmed();
}

// MultilineOption lets ^ and $ match at each line of the page text, so a pattern can be tied to
// one printed row.
bool tem(const QString &texto, const QString &padrao)
{
    return QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).hasMatch();
}

// The patterns must appear in this order.
void emOrdem(const QString &t, const QStringList &padroes)
{
    // Starting at -1 makes the first search begin at offset 0. Later searches begin one character
    // after the start of the previous match, not after its end.
    int antes = -1;
    for (const QString &p : padroes) {
        // capturedStart is -1 when nothing matches, so a missing pattern and one found only
        // earlier in the text both fail the check below.
        const int aqui =
            int(QRegularExpression(p, QRegularExpression::MultilineOption).match(t, antes + 1).capturedStart());
        // QVERIFY2 returns from this helper only. The test is marked as failed, but the caller
        // carries on with its next statement.
        QVERIFY2(aqui > antes, qPrintable(p + "\n" + t));
        antes = aqui;
    }
}

} // namespace

class TestRelatoriosPagar : public QObject {
    Q_OBJECT
    LojaPagar loja;

    // Presses the report button; the preview's PDF as pdftotext reads it.
    QString previa(QPushButton *botao)
    {
        // The file is removed first so that an export that writes nothing cannot pass by reading
        // the PDF of an earlier call. The settled listing calls this method twice in one test.
        const QString arquivo = loja.root->file("previa.pdf");
        QFile::remove(arquivo);
        bool visto = false;
        // The handler has to be queued before the click, because it is what exports from the
        // preview and then closes it. The file path is likewise queued before the export action is
        // triggered.
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            ui::queueArquivo(arquivo);
            if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                a->trigger();
            d->accept();
        });
        botao->click();
        // No preview came up, for example because the screen showed a message instead. Handlers
        // still queued are dropped because this one refers to local variables that end with this
        // call, and the empty text tells the caller that nothing was printed.
        if (!visto) {
            ui::clearHandlers();
            return {};
        }
        QString erro;
        // Pages are joined by a form feed, which \s also matches. A read error is only logged, so
        // the test fails later on the text it does not find.
        const QString texto = testsupport::paginasPdf(arquivo, &erro).join("\f");
        if (!erro.isEmpty())
            qWarning() << erro;
        return texto;
    }

    // Each day's caption, its titles, its total, and the grand total, as
    // the test works them out in SQL.
    QStringList esperado(const QString &coluna, const QString &legenda, const QString &onde, const QString &de,
                         const QString &ate)
    {
        QStringList padroes;
        // One condition serves the days, their titles and the grand total, so the three cannot
        // drift apart. Both ends of the period are included, and onde adds a further "and ..." or
        // nothing.
        const QString w = QString(" from PAGARQ where %1 between '%2' and '%3' %4 ").arg(coluna, de, ate, onde);
        // Gives one row for each day that has titles, in date order. For the issued listing of
        // March, the first is 01/03 with P-1 and P-2: value 100 + 50.25 = 150.25, interest 2.5.
        const auto dias = loja.linhas("select " + coluna + " as DIA, sum(VALOR) as V, sum(coalesce(JUROS, 0)) as J" +
                                      w + "group by " + coluna + " order by " + coluna);
        for (const QVariantMap &dia : dias) {
            padroes << QRegularExpression::escape(legenda) + "\\s+" + data(dia["DIA"]) + "\\s*$";
            // Within a day the order is supplier code, then ID. emOrdem relies on this, so a
            // change of order in the report must be made here too.
            const auto titulos = loja.linhas("select DUPLICATA, CODIGO, VALOR, JUROS, EMISSAO, VENCIMENTO, BAIXA" + w +
                                             "and " + coluna + " = '" + dia["DIA"].toDate().toString(Qt::ISODate) +
                                             "' order by CODIGO, ID");
            // The supplier's name is left to .* because the report does not print the name stored
            // in the title. The closing \d+ stands for the type column, whose value is not
            // compared.
            for (const QVariantMap &t : titulos)
                padroes << "^\\s*" + QRegularExpression::escape(t["DUPLICATA"].toString()) + "\\s+" +
                               t["CODIGO"].toString() + "\\s.*" + padraoData(t["EMISSAO"]) + "\\s+" +
                               padraoData(t["VENCIMENTO"]) + "\\s+" + padraoData(t["BAIXA"]) + "\\s+" +
                               QRegularExpression::escape(valor(t["VALOR"])) + "\\s+" +
                               QRegularExpression::escape(valor(t["JUROS"])) + "\\s+\\d+\\s*$";
            padroes << "^\\s*TOTAL DO DIA\\s+" + QRegularExpression::escape(valor(dia["V"])) + "\\s+" +
                           QRegularExpression::escape(valor(dia["J"])) + "\\s*$";
        }
        // Summed separately from the days. For titles issued in March it gives 100 + 50.25 + 1000
        // + 20 = 1170.25, with interest 2.5 + 10 = 12.5. With no rows the sums are null and valor
        // turns them into zero.
        const QVariantMap total = loja.linhas("select sum(VALOR) as V, sum(coalesce(JUROS, 0)) as J" + w).value(0);
        padroes << "^\\s*TOTAL GERAL\\s+" + QRegularExpression::escape(valor(total["V"])) + "\\s+" +
                       QRegularExpression::escape(valor(total["J"])) + "\\s*$";
        return padroes;
    }

    // Builds the launch screen that belongs to a listing, so one test body can serve all four
    // through the shared base class.
    std::unique_ptr<TelaRelatorioPagar> tela(RelatorioPagar r)
    {
        switch (r) {
        case RelatorioPagar::Baixados:
            return std::make_unique<TFormRelBaixaX>(loja.c());
        case RelatorioPagar::Emitidos:
            return std::make_unique<TFormRelEmiX>(loja.c());
        case RelatorioPagar::Periodo:
            return std::make_unique<TFormRelPeriodoX>(loja.c());
        case RelatorioPagar::PorFornecedor:
            // Leaves the switch for the return after it, which gives the function a value on every
            // path.
            break;
        }
        return std::make_unique<TFormRelPorCliX>(loja.c());
    }

private slots:
    // Runs once, before any test. modelo reports failure as text, so an empty string means the
    // demo data is ready.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abreLoja();
        // This name must match the one relatorios looks for in the page heading.
        NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
        // Supplier 1 gets a name different from the "SOL ANTIGO" kept in its titles, so the
        // printed text shows which of the two a report used.
        QVERIFY(loja.sql("update FORNECEDOR set NOME = 'SOL NASCENTE NOVA' where CODIGO = 1"));
        //          id  number  sup  name         issue         due           value  settled   interest type
        loja.titulo(1, "P-1", 1, "SOL ANTIGO", "2025-03-01", "2025-03-10", 100, "2025-03-12", 2.5, 1);
        // An empty settlement date makes the title open. P-2, P-5 and P-6 are open; the others are
        // settled.
        loja.titulo(2, "P-2", 2, "ALVORADA", "2025-03-01", "2025-03-10", 50.25, "", 0, 0);
        loja.titulo(3, "P-3", 2, "ALVORADA", "2025-03-02", "2025-03-20", 1000, "2025-03-12", 10, 2);
        // Supplier 9 is expected to print without a name. P-4 is issued and settled in March but
        // due in April, so it belongs to the issued and settled listings and not to those by due
        // date.
        loja.titulo(4, "P-4", 9, "SUMIDO", "2025-03-03", "2025-04-05", 20, "2025-03-15", 0, 1);
        // Issued in February and due in March, the reverse case of P-4. It shares supplier and due
        // date with P-1, so only the ID decides which comes first.
        loja.titulo(5, "P-5", 1, "SOL ANTIGO", "2025-02-20", "2025-03-10", 7.5, "", 0, 0);
        // Issue and due dates both fall after March and there is no settlement, so no March
        // listing may show it.
        loja.titulo(6, "P-6", 1, "SOL ANTIGO", "2025-04-01", "2025-04-10", 300, "", 0, 0);
    }
    void cleanup() { loja.fecha(); }

    void filtros_data()
    {
        QTest::addColumn<RelatorioPagar>("relatorio");
        QTest::addColumn<SituacaoRelatorio>("situacao");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("titulos");
        // Short names keep each case of the table on one line.
        const auto B = RelatorioPagar::Baixados, E = RelatorioPagar::Emitidos, P = RelatorioPagar::Periodo,
                   F = RelatorioPagar::PorFornecedor;
        const auto A = SituacaoRelatorio::Abertos, S = SituacaoRelatorio::Baixados, T = SituacaoRelatorio::Todos;
        // The type arrives as the combo box text, with the code in front: "000" takes all types
        // and "001" only type 1. Being settled in March is what counts, whatever the due date.
        QTest::newRow("baixados, todos os tipos") << B << T << "" << "000 Todos" << QStringList{"P-1", "P-3", "P-4"};
        QTest::newRow("baixados, tipo 1") << B << T << "" << "001 CARTEIRA" << QStringList{"P-1", "P-4"};
        QTest::newRow("baixados, tipo 3") << B << T << "" << "003 DEPÓSITO EM CONTA" << QStringList{};
        // Supplier "0" means all suppliers. A text that is not a whole number, such as "2x" below,
        // has the same effect instead of being refused.
        QTest::newRow("emitidos") << E << T << "0" << "" << QStringList{"P-1", "P-2", "P-3", "P-4"};
        QTest::newRow("emitidos, fornecedor 2") << E << T << "2" << "" << QStringList{"P-2", "P-3"};
        QTest::newRow("emitidos, fornecedor com letras: todos") << E << T << "2x" << "" << QStringList{"P-1", "P-2", "P-3", "P-4"};
        // P-5 comes before P-2 although its ID is higher: both are due on 10/03, and supplier 1
        // sorts before supplier 2.
        QTest::newRow("periodo, abertos") << P << A << "0" << "" << QStringList{"P-5", "P-2"};
        QTest::newRow("periodo, baixados") << P << S << "0" << "" << QStringList{"P-1", "P-3"};
        // Due date, then supplier, then ID: P-1 and P-5 (10/03, supplier 1), P-2 (10/03, supplier
        // 2), P-3 (20/03). P-4 is due on 05/04 and stays out.
        QTest::newRow("periodo, todos") << P << T << "0" << "" << QStringList{"P-1", "P-5", "P-2", "P-3"};
        QTest::newRow("periodo, fornecedor 1") << P << T << "1" << "" << QStringList{"P-1", "P-5"};
        QTest::newRow("por fornecedor, abertos, 2") << F << A << "2" << "" << QStringList{"P-2"};
        QTest::newRow("por fornecedor, todos") << F << T << "0" << "" << QStringList{"P-1", "P-5", "P-2", "P-3"};
    }
    void filtros()
    {
        QFETCH(RelatorioPagar, relatorio);
        QFETCH(SituacaoRelatorio, situacao);
        QFETCH(QString, fornecedor);
        QFETCH(QString, tipo);
        QFETCH(QStringList, titulos);
        FiltroPagar f;
        f.relatorio = relatorio;
        f.situacao = situacao;
        f.fornecedor = fornecedor;
        f.tipo = tipo;
        f.de = "01/03/25";
        f.ate = "31/03/25";
        ConsultaRelatorio q;
        QString erro;
        QVERIFY2(ComporConsultaPagar(f, &q, &erro), qPrintable(erro));
        db::Query query(&loja.logon->Conecta);
        QVERIFY2(query.Abre(q.sql, q.valores, &erro), qPrintable(erro));
        QStringList lidos;
        for (query.First(); !query.Eof(); query.Next())
            lidos << query.FieldByName("DUPLICATA").AsString();
        // Comparing whole lists checks the order as well as the selection.
        QCOMPARE(lidos, titulos);
        // Dates and other choices must travel in q.valores as bound values. A year or a quote in
        // the SQL would mean that one was written into the text.
        QVERIFY(!q.sql.contains("2025") && !q.sql.contains("'"));
    }

    void recusas()
    {
        FiltroPagar f;
        ConsultaRelatorio q;
        QString erro;
        // 31 February has the right shape but does not exist, so the refusal must come from
        // checking the calendar and not just the mask.
        f.de = "31/02/25";
        f.ate = "31/03/25";
        QVERIFY(!ComporConsultaPagar(f, &q, &erro));
        QCOMPARE(erro, QString("|     Erro no relatório, verifique as datas     |"));
        // The dates are made valid so that the missing type is the only reason left to refuse. The
        // settled listing needs a type; the issued cases in filtros pass with an empty one.
        f.de = "01/03/25";
        f.relatorio = RelatorioPagar::Baixados;
        f.tipo = "";
        QVERIFY(!ComporConsultaPagar(f, &q, &erro));
        QCOMPARE(erro, QString("      Falta Escolher o Tipo      "));
    }

    // Each listing from its screen: title, shop, period, header, each day's
    // titles and totals, the grand total, as summed in SQL.
    void relatorios_data()
    {
        QTest::addColumn<RelatorioPagar>("relatorio");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("legenda");
        // An extra SQL condition for esperado. The two listings by due date expect open titles
        // only, which is what their screens select when the situation is left untouched.
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QString>("cabecalho");
        QTest::newRow("baixados") << RelatorioPagar::Baixados << "Contas a Pagar - Relatório de Baixa" << "BAIXA"
                                  << "DATA DA BAIXA" << "" << "FORNECEDOR";
        QTest::newRow("emitidos") << RelatorioPagar::Emitidos << "Contas a Pagar - Relatório de Titulos Emitidos"
                                  << "EMISSAO" << "DATA DA EMISSÃO" << "" << "FORNECEDOR";
        QTest::newRow("periodo") << RelatorioPagar::Periodo << "Contas a Pagar - Relatório de Titulos por Periodo"
                                 << "VENCIMENTO" << "DATA DO VENCIMENTO" << "and BAIXA is null" << "FORNECEDOR";
        QTest::newRow("por fornecedor") << RelatorioPagar::PorFornecedor << "Contas a Pagar - Relatório por Fornecedores"
                                        << "VENCIMENTO" << "DATA DO VENCIMENTO" << "and BAIXA is null" << "CLIENTE";
    }
    void relatorios()
    {
        QFETCH(RelatorioPagar, relatorio);
        QFETCH(QString, titulo);
        QFETCH(QString, coluna);
        QFETCH(QString, legenda);
        QFETCH(QString, onde);
        QFETCH(QString, cabecalho);
        auto t = tela(relatorio);
        // The expected rows assume the initial choice, so it is checked before anything is
        // printed.
        QVERIFY(t->RadioButton2->isChecked());
        t->MaskEdit1->setText("01/03/25");
        t->MaskEdit2->setText("31/03/25");
        const QString texto = previa(t->BitBtn1);
        // Without a preview, the messages shown by the screen are the best clue to the cause, so
        // they go into the failure text.
        QVERIFY2(!texto.isEmpty(), qPrintable(LojaFinanceiro::mensagens().join("\n")));
        QVERIFY2(texto.contains(titulo) && texto.contains("MERCADINHO BOA VISTA LTDA") &&
                     texto.contains("Periodo de 01/03/25 a 31/03/25") && texto.contains("Relatório emitido em :"),
                 qPrintable(texto));
        QVERIFY2(tem(texto, "TITULO\\s+CODIGO\\s+" + cabecalho + "\\s+EMISSÃO\\s+VENCIMENTO\\s+BAIXA\\s+VALOR\\s+JUROS\\s+TIPO"),
                 qPrintable(texto));
        emOrdem(texto, esperado(coluna, legenda, onde, "2025-03-01", "2025-03-31"));
        if (relatorio == RelatorioPagar::Baixados) {
            // The supplier's current name, empty when it is gone; the screen stays
            // and a second run gives the same totals.
            QVERIFY2(tem(texto, "^\\s*P-1\\s+1\\s+SOL NASCENTE NOVA\\s"), qPrintable(texto));
            // The issue date follows the code 9 directly, which proves that the name column is
            // empty and that the title is still listed.
            QVERIFY2(tem(texto, "^\\s*P-4\\s+9\\s+03/03/25\\s"), qPrintable(texto));
            QCOMPARE(t->result(), 0);
            // Only the TOTAL lines are compared, which leaves out the heading that says when the
            // report was issued.
            const auto totais = [](const QString &x) { return x.split('\n').filter("TOTAL"); };
            QCOMPARE(totais(previa(t->BitBtn1)), totais(texto));
        } else {
            QVERIFY2(tem(texto, "^\\s*P-2\\s+2\\s+ALVORADA\\s"), qPrintable(texto));
            // Unlike the settled listing, these three screens close as accepted once the preview
            // is done.
            QCOMPARE(t->result(), int(QDialog::Accepted));
        }
        // An open title must show a blank settlement date between its due date and its value.
        if (relatorio == RelatorioPagar::Periodo)
            QVERIFY2(tem(texto, "^\\s*P-2\\s.*10/03/25\\s+/\\s*/\\s+50,25"), qPrintable(texto));
    }

    // Each launch screen names its own listing: caption, heading, band.
    void legendas_data()
    {
        QTest::addColumn<RelatorioPagar>("relatorio");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("faixa");
        QTest::newRow("baixados") << RelatorioPagar::Baixados << "Listagem de Titulos  Baixados" << "Títulos Baixados"
                                  << "Listagem Titulos Baixados";
        QTest::newRow("emitidos") << RelatorioPagar::Emitidos << "Listagem de Titulos Emitidos" << "Títulos Emitidos"
                                  << "Listagem Titulos Emitidos";
        QTest::newRow("periodo") << RelatorioPagar::Periodo << "Listagem de Titulos por Periodo"
                                 << "Títulos por Período" << "Listagem Titulos por Periodo";
        QTest::newRow("por fornecedor") << RelatorioPagar::PorFornecedor << "Listagem por Fornecedor"
                                        << "Títulos por Fornecedor" << "Listagem Titulos por Fornecedor";
    }
    void legendas()
    {
        QFETCH(RelatorioPagar, relatorio);
        QFETCH(QString, janela);
        QFETCH(QString, titulo);
        QFETCH(QString, faixa);
        auto t = tela(relatorio);
        QCOMPARE(t->windowTitle(), janela);
        QCOMPARE(t->Label1->text(), titulo);
        // The band is looked up by object name, and findChild gives null when there is none, hence
        // the check before its text is read.
        auto *banda = t->findChild<QLabel *>("Panel2");
        QVERIFY(banda);
        QCOMPARE(banda->text(), faixa);
    }

    // A period without titles prints the headers and the zeros.
    void periodoVazio()
    {
        TFormRelEmiX t(loja.c());
        t.MaskEdit1->setText("01/01/24");
        t.MaskEdit2->setText("31/01/24");
        const QString texto = previa(t.BitBtn1);
        QVERIFY2(texto.contains("Contas a Pagar - Relatório de Titulos Emitidos"), qPrintable(texto));
        QVERIFY2(tem(texto, "^\\s*TOTAL GERAL\\s+0,00\\s+0,00\\s*$"), qPrintable(texto));
        // A day block exists only for a day with titles, so an empty period goes straight to the
        // grand total.
        QVERIFY(!texto.contains("TOTAL DO DIA"));
    }

    // A bad date: the message, the button enabled again, the screen stays.
    void dataInvalida()
    {
        TFormRelPeriodoX t(loja.c());
        t.MaskEdit1->setText("31/02/25");
        t.MaskEdit2->setText("31/03/25");
        // The answer to the message box is queued first, because the click that follows opens the
        // box and needs it closed to go on.
        ui::queueClick("BitBtn1");
        t.BitBtn1->click();
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({"|     Erro no relatório, verifique as datas     |"}));
        QVERIFY(t.BitBtn1->isEnabled());
        QCOMPARE(t.result(), 0);
    }

    // A title of the goods receipt listed among the issued ones.
    void tituloDaEntrada()
    {
        // Any existing product will do, so the lowest code is taken instead of relying on a fixed
        // one.
        const QString produto = loja.valor("select min(CODIGO) from PRODUTOS").toString();
        EntradaNota e(loja.logon->Conecta);
        QString erro;
        QCOMPARE(e.AdicionaLinha(produto, "2", "5", "9", &erro), EntradaNota::Resultado::Feito);
        QCOMPARE(e.AdicionaParcela("NF55/1", "20/03/25", "10", &erro), EntradaNota::Resultado::Feito);
        CabecalhoEntrada cab;
        cab.notaFiscal = "55";
        cab.data = "04/03/25";
        cab.fornecedor = "2";
        QCOMPARE(e.Processa(cab, &erro), EntradaNota::Resultado::Feito);
        TFormRelEmiX t(loja.c());
        // The same day at both ends still selects that day. No seeded title was issued on 04/03,
        // so the grand total is the receipt's 10,00 alone.
        t.MaskEdit1->setText("04/03/25");
        t.MaskEdit2->setText("04/03/25");
        const QString texto = previa(t.BitBtn1);
        QVERIFY2(tem(texto, "^\\s*NF55/1\\s+2\\s+CONFECÇÕES ALVORADA LTDA\\s+04/03/25\\s+20/03/25\\s+/\\s*/\\s+10,00\\s+0,00"),
                 qPrintable(texto));
        QVERIFY(tem(texto, "^\\s*TOTAL GERAL\\s+10,00\\s+0,00\\s*$"));
    }

    // The ledger card: supplier 1's titles of March only, under its current
    // name; open under DEBITO, settled under CREDITO.
    void fichaFornecedor()
    {
        loja.naTela<TFormFicMovX>("TFormFicMovX", [&](TFormFicMovX *f) {
            QCOMPARE(f->Edit1->text(), QString("0"));
            QVERIFY(f->RadioButton2->isChecked());
            f->Edit1->setText("1");
            // The card goes by issue date, so the period starts on 20/02 to take in P-5. P-6,
            // issued on 01/04, stays out, and P-2 belongs to another supplier.
            f->MaskEdit1->setText("20/02/25");
            f->MaskEdit2->setText("31/03/25");
            const QString texto = previa(f->BitBtn1);
            QVERIFY2(texto.contains("Contas a Pagar - Ficha de conta Corrente"), qPrintable(texto));
            QVERIFY2(tem(texto, "FORNECEDOR\\s+1\\s+-\\s+SOL NASCENTE NOVA"), qPrintable(texto));
            QVERIFY2(tem(texto, "PERIODO\\s+20/02/25 A 31/03/25"), qPrintable(texto));
            QVERIFY2(tem(texto, "DATA\\s+HISTORICO\\s+DEBITO\\s+CREDITO"), qPrintable(texto));
            // P-1 is dated by its issue, 01/03, and not by its settlement on 12/03. Its credit is
            // the bare value 100,00, without the 2,50 of interest.
            emOrdem(texto, {"^\\s*20/02/25\\s+P-5\\s+7,50\\s+0,00\\s*$", "^\\s*01/03/25\\s+P-1\\s+0,00\\s+100,00\\s*$"});
            QVERIFY(!texto.contains("P-2") && !texto.contains("P-6"));
        });
        // A bad date: the message, the screen stays.
        loja.naTela<TFormFicMovX>("TFormFicMovX", [&](TFormFicMovX *f) {
            // Only the first date is filled in, and the period is refused with the same message as
            // an impossible date.
            f->MaskEdit1->setText("01/01/25");
            ui::queueClick("BitBtn1");
            f->BitBtn1->click();
            QVERIFY(f->isVisible());
            QVERIFY(f->BitBtn1->isEnabled());
        });
        // Only the latest message is compared, so others recorded earlier in the test do not
        // matter.
        QCOMPARE(LojaFinanceiro::mensagens().last(), QString("|     Erro no relatório, verifique as datas     |"));
    }
};

// The .moc include below is required because a class with Q_OBJECT is defined in a .cpp file.
MARVETTA_REGISTER_TEST(TestRelatoriosPagar)
#include "tst_relatorios_pagar.moc"
