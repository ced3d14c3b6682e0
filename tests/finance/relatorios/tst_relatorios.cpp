/*
 * Checks the receivable title reports at two levels against one small set of titles. The lower
 * level turns a filter into a statement, opens it and compares the title numbers in order. The
 * upper level fills in a launch screen, presses its button, exports the preview to a file, reads
 * that back as text and looks for line patterns worked out in SQL from the same table. The shop is
 * opened anew before each test and each data row, and answers to dialogs must be queued before the
 * click that opens them. The printing test goes through a CUPS scheduler of its own instead of the
 * preview.
 */
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/relatorios/RelatoriosReceber.h"
#include "finance/relatorios/UnitRelBaixa.h"
#include "finance/relatorios/UnitRelEmi.h"
#include "finance/relatorios/UnitRelPeriodo.h"
#include "platform/db/Query.h"
#include "platform/print/Impressoras.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/CupsLocal.h"
#include "tests/support/Leitores.h"
#include "ui_TelaRelatorioTitulos.h"

#include <QAction>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cups/cups.h>
#include <unistd.h>

// Lets the three enums travel in the test tables, whose columns hold values of registered types.
// The macro has to stand outside any namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(RelatorioReceber)
Q_DECLARE_METATYPE(OrdemRelatorio)
Q_DECLARE_METATYPE(SituacaoRelatorio)

namespace {

// The bare shop with a month of titles of every kind: sale titles of types
// 01, 02 and 12, a complement of a type-01 title, a title typed by hand
// ("0123"), two customer-account entries ("1234" a debit, "9" a credit
// without due date), one title of April, sellers 1 and 2.
class LojaRelatorios : public LojaFinanceiro {
public:
    // Order matters: the shop must be open before any statement runs, and the payment types are
    // emptied before the three known ones go in. A QVERIFY that fails here returns from this
    // method alone.
    void abreComTitulos()
    {
        abre(lojateste::Dados::Vazia);
        QVERIFY(sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA'"));
        // The table and the program's variable are given the same name, which the reports must
        // print.
        NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
        QVERIFY(sql("delete from FORMAPAGA"));
        QVERIFY(sql("insert into FORMAPAGA (ID, CD, NOME, BX) values (1, 1, 'DINHEIRO', 'S')"));
        // ID and code differ on purpose of the data: ID 2 is code 12, while code 2 has ID 3. A
        // filter that mixed the two up would select the wrong titles.
        QVERIFY(sql("insert into FORMAPAGA (ID, CD, NOME, BX) values (2, 12, 'CREDIARIO', 'N')"));
        QVERIFY(sql("insert into FORMAPAGA (ID, CD, NOME, BX) values (3, 2, 'CHEQUE', 'S')"));
        // Each text is a value list in the column order of the insert below. Five titles have a
        // settlement date in March and add up to 1125; title 8 falls outside March by issue and by
        // due date. Changing an amount or a date here changes literals in filtros_data(),
        // colunasDeData(), planilha() and impressora().
        const char *titulos[] = {
            "1, '01.000000001', 5, 'ANA', '2025-03-01', '2025-03-10', null, 100, null, null, '01/03/25 09:15:00', 1",
            "2, '01-0000002', 5, 'ANA', '2025-03-01', '2025-03-10', '2025-03-05', 50, 2.5, 3, null, 1",
            "3, '02.000000003', 3, 'BRUNO', '2025-03-01', '2025-04-01', null, 30, null, null, '01/03/25 10:00:00', 2",
            "4, '0123', 7, 'CARLA', '2025-03-02', '2025-03-05', '2025-03-06', 40, -1, null, '  ', 2",
            "5, '1234', 5, 'DEBITO EM CONTA', '2025-03-02', '2025-03-02', null, 12, null, null, null, 1",
            "6, '12.000000006', 9, 'EDUARDO', '2025-03-03', '2025-03-10', '2025-03-06', 1000, 10, 1, "
            "'03/03/25 11:00:00', 1",
            "7, '01.000000007', 3, 'BRUNO', '2025-03-03', '2025-03-05', '2025-03-06', 20, 0, null, null, 2",
            "8, '01.000000008', 2, 'FABIO', '2025-04-01', '2025-04-10', null, 77, null, null, null, 1",
            "9, '9', 5, 'CREDITO EM CONTA', '2025-03-04', null, '2025-03-04', 15, null, null, null, 1",
        };
        for (const char *t : titulos)
            QVERIFY(sql(QStringLiteral("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, "
                                       "VALOR, JUROS, TIPO, HORA, VENDEDOR) values (%1)")
                            .arg(QString::fromLatin1(t))));
    }
};

QString data(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDate().toString("dd/MM/yy");
}

// Formats as the reports print: 1000 gives "1.000,00" and a null interest gives "0,00". The trim
// drops the padding to 12, as the patterns allow for blanks themselves.
QString valor(const QVariant &v)
{
    return FormataValor("#,##0.00", 12, v.isNull() ? 0 : v.toDouble()).trimmed();
}

// With the multiline option ^ and $ match at each line's ends, so a pattern can pin down one
// printed line within the whole text.
bool tem(const QString &texto, const QString &padrao)
{
    return QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).hasMatch();
}

} // namespace

// The three receivable title reports: what each launch screen's choices
// select (a table of cases over the rules' query), the reports read back
// from the PDF the preview exports and held against sums the test makes in
// SQL, one of them as a spreadsheet, and the dates that stop them.
class TestRelatoriosReceber : public QObject {
    Q_OBJECT

    LojaRelatorios loja;

    // Presses "&Imprimir"; the previewed report exported in that format
    // (PDF: the pages as pdftotext reads them). Empty when no preview came.
    QString previa(TelaRelatorioTitulos &tela, const QString &acao = "ExportaPdf")
    {
        const QString arquivo = loja.root->file(acao == "ExportaPdf" ? "previa.pdf" : "previa.xlsx");
        // The same file name serves each call, so an earlier export must go first or it could be
        // read as the new one.
        QFile::remove(arquivo);
        bool visto = false;
        // Runs while the preview is up, inside the click below. The file name is queued before the
        // export action is triggered, as the answer to its file dialog, and accept() then closes
        // the preview so that the click can return.
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            ui::queueArquivo(arquivo);
            if (QAction *a = d->findChild<QAction *>(acao))
                a->trigger();
            d->accept();
        });
        tela.ui->BitBtn1->click();
        // With no preview the handler may still be queued; left there, it would catch a dialog of
        // a later step.
        if (!visto) {
            ui::clearHandlers();
            return {};
        }
        QString erro;
        // Both readers work on the exported file, not on the report in memory. "|" separates the
        // spreadsheet's cells so that commas inside values cannot be taken for separators.
        const QString texto = acao == "ExportaPdf" ? testsupport::paginasPdf(arquivo, &erro).join("\f")
                                                   : testsupport::le("xlsx2csv", {"-d", "|", arquivo}, &erro);
        if (!erro.isEmpty())
            qWarning() << erro;
        return texto;
    }

    // The rows, day groups and totals the report must print, worked out in
    // SQL by the test: each group's caption and date, each title's number,
    // customer, value and interest in order, the day's sums, the grand sums.
    QStringList esperado(const QString &coluna, const QString &legenda, const QString &onde)
    {
        QStringList padroes;
        // The month is fixed here, so callers must fill the screen with 01/03/25 to 31/03/25. Rows
        // with a null in the chosen column drop out, since between is not true for null.
        const QString w = QString(" from RECARQ where %1 between '2025-03-01' and '2025-03-31' %2 ").arg(coluna, onde);
        const auto dias = loja.linhas("select " + coluna + " as DIA, sum(VALOR) as V, sum(coalesce(JUROS, 0)) as J" +
                                      w + "group by " + coluna + " order by " + coluna);
        for (const QVariantMap &dia : dias) {
            padroes << QRegularExpression::escape(legenda) + "\\s+" + data(dia["DIA"]) + "\\s*$";
            const auto titulos = loja.linhas("select DUPLICATA, CODIGO, NOME, VALOR, JUROS" + w + "and " + coluna +
                                             " = '" + dia["DIA"].toDate().toString(Qt::ISODate) +
                                             "' order by CODIGO, ID");
            // The dates between name and amount are skipped by "\s.*\s", because their form
            // differs between reports. The optional number at the end is the TIPO column, empty
            // for titles without one.
            for (const QVariantMap &t : titulos)
                padroes << "^\\s*" + QRegularExpression::escape(t["DUPLICATA"].toString()) + "\\s+" +
                               t["CODIGO"].toString() + "\\s+" + QRegularExpression::escape(t["NOME"].toString()) +
                               "\\s.*\\s" + QRegularExpression::escape(valor(t["VALOR"])) + "\\s+" +
                               QRegularExpression::escape(valor(t["JUROS"])) + "(\\s+\\d+)?\\s*$";
            padroes << "^\\s*TOTAL DO DIA\\s+" + QRegularExpression::escape(valor(dia["V"])) + "\\s+" +
                           QRegularExpression::escape(valor(dia["J"])) + "\\s*$";
        }
        // With no title selected this is the only pattern left, with both null sums formatted as
        // zero.
        const QVariantMap total = loja.linhas("select sum(VALOR) as V, sum(coalesce(JUROS, 0)) as J" + w).value(0);
        padroes << "^\\s*TOTAL GERAL\\s+" + QRegularExpression::escape(valor(total["V"])) + "\\s+" +
                       QRegularExpression::escape(valor(total["J"])) + "\\s*$";
        return padroes;
    }

    static void preenche(TelaRelatorioTitulos &tela, const QString &de, const QString &ate)
    {
        tela.ui->MaskEdit1->setText(de);
        tela.ui->MaskEdit2->setText(ate);
    }

private slots:
    // Qt Test calls this before each row of a data table too, so no row sees changes made by
    // another.
    void init() { loja.abreComTitulos(); }
    void cleanup() { loja.fecha(); }

    // What each choice selects, in the order printed (by the period's date,
    // then customer code, then ID).
    void filtros_data()
    {
        // Each row gives only the first date; filtros() derives the last one from it.
        QTest::addColumn<RelatorioReceber>("relatorio");
        QTest::addColumn<OrdemRelatorio>("ordem");
        QTest::addColumn<SituacaoRelatorio>("situacao");
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QStringList>("titulos");
        const auto E = RelatorioReceber::Emitidos, P = RelatorioReceber::Periodo, B = RelatorioReceber::Baixados;
        const auto Em = OrdemRelatorio::Emissao, Ve = OrdemRelatorio::Vencimento, Ne = OrdemRelatorio::Nenhuma;
        const auto T = SituacaoRelatorio::Todos;
        // On 01/03 customer 3 comes before customer 5, whose two titles follow by ID; on 02/03
        // customer 5's "1234" comes before customer 7's "0123". Title 8, issued in April, is out.
        const QStringList porEmissao = {"02.000000003", "01.000000001", "01-0000002", "1234", "0123",
                                        "01.000000007", "12.000000006", "9"};
        // Due on 02/03, then 05/03 (customers 3 and 7), then 10/03 (customer 5 twice, then 9).
        // "02.000000003" is due in April and "9" has no due date, so both are missing.
        const QStringList porVencimento = {"1234", "01.000000007", "0123", "01.000000001", "01-0000002",
                                           "12.000000006"};
        QTest::newRow("issued, every seller and type") << E << Em << T << "0" << kTodosOsTipos << "01/03/25"
                                                        << porEmissao;
        QTest::newRow("seller 2") << E << Em << T << "2" << kTodosOsTipos << "01/03/25"
                                  << QStringList{"02.000000003", "0123", "01.000000007"};
        QTest::newRow("seller not a number: all") << E << Em << T << "x1" << kTodosOsTipos << "01/03/25"
                                                  << porEmissao;
        QTest::newRow("open only") << E << Em << SituacaoRelatorio::Abertos << "0" << kTodosOsTipos << "01/03/25"
                                   << QStringList{"02.000000003", "01.000000001", "1234"};
        // The status only picks the titles; the order is still by issue date, so "01-0000002" of
        // 01/03 leads even though "9" was settled earlier.
        QTest::newRow("settled only") << E << Em << SituacaoRelatorio::Baixados << "0" << kTodosOsTipos << "01/03/25"
                                      << QStringList{"01-0000002", "0123", "01.000000007", "12.000000006", "9"};
        // The type matches its two digits followed by "." or "-". "0123" starts with 01 too, but
        // its third character is a digit.
        QTest::newRow("type 01: sale titles and complements, not 0123")
            << E << Em << T << "0" << "01-DINHEIRO" << "01/03/25"
            << QStringList{"01.000000001", "01-0000002", "01.000000007"};
        QTest::newRow("type 12: not the account entry 1234")
            << E << Em << T << "0" << "12-CREDIARIO" << "01/03/25" << QStringList{"12.000000006"};
        QTest::newRow("issued by due date") << E << Ve << T << "0" << kTodosOsTipos << "01/03/25" << porVencimento;
        QTest::newRow("one day") << E << Em << T << "0" << kTodosOsTipos << "02/03/25"
                                 << QStringList{"1234", "0123"};
        // With no order chosen the period report falls back to the due date: 05/03 comes first,
        // then the two titles due on 10/03.
        QTest::newRow("period, no order: due date") << P << Ne << T << "0" << "01-DINHEIRO" << "01/03/25"
                                                    << QStringList{"01.000000007", "01.000000001", "01-0000002"};
        QTest::newRow("period by issue date") << P << Em << T << "0" << "Todos" << "01/03/25" << porEmissao;
        QTest::newRow("period, typed T: every type") << P << Ve << T << "0" << "T" << "01/03/25" << porVencimento;
        // Settled on 04/03, 05/03 and 06/03; the three of the last day follow customers 3, 7 and
        // 9.
        QTest::newRow("settled, by settlement date") << B << Ne << T << "0" << kTodosOsTipos << "01/03/25"
                                                     << QStringList{"9", "01-0000002", "01.000000007", "0123",
                                                                    "12.000000006"};
        // Asking for open titles would leave nothing here if the status were applied, as this
        // report selects by settlement date.
        QTest::newRow("settled ignores a status") << B << Ne << SituacaoRelatorio::Abertos << "0" << kTodosOsTipos
                                                  << "01/03/25"
                                                  << QStringList{"9", "01-0000002", "01.000000007", "0123",
                                                                 "12.000000006"};
        QTest::newRow("settled, type 01") << B << Ne << T << "0" << "01-DINHEIRO" << "01/03/25"
                                          << QStringList{"01-0000002", "01.000000007"};
    }
    void filtros()
    {
        QFETCH(RelatorioReceber, relatorio);
        QFETCH(OrdemRelatorio, ordem);
        QFETCH(SituacaoRelatorio, situacao);
        QFETCH(QString, vendedor);
        QFETCH(QString, tipo);
        QFETCH(QString, de);
        QFETCH(QStringList, titulos);
        FiltroRelatorio f;
        f.relatorio = relatorio;
        f.ordem = ordem;
        f.situacao = situacao;
        f.vendedor = vendedor;
        f.tipo = tipo;
        f.de = de;
        // Only the row "one day" starts on 02/03/25, so that date stands for a period of a single
        // day. A new row with this start would get one day as well.
        f.ate = de == "02/03/25" ? de : "31/03/25"; // a day, or the month
        ConsultaRelatorio q;
        QString erro;
        QVERIFY(ComporConsulta(f, &q, &erro));
        db::Query query;
        QVERIFY2(AbreTitulos(loja.c(), q, query, &erro), qPrintable(erro));
        QStringList lidos;
        // Reads the numbers in the order of the cursor; the comparison below therefore checks the
        // sorting along with the selection.
        for (query.First(); !query.Eof(); query.Next())
            lidos << query.FieldByName("DUPLICATA").AsString();
        QCOMPARE(lidos, titulos);
        // No value is part of the statement.
        QVERIFY(!q.sql.contains("2025") && !q.sql.contains("'"));
    }

    // Each report from its launch screen: the title, the shop, the period,
    // each day's caption and date, its titles, "TOTAL DO DIA" and "TOTAL
    // GERAL" as the test sums them in SQL.
    void relatorios_data()
    {
        // The last three columns feed esperado(): the date column the report groups by, the
        // caption of its groups and the extra condition that repeats the screen's starting choices
        // in SQL.
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("onde");
        QTest::newRow("settled") << "TFormRelBaixa" << "Contas a Receber - Relatório de Baixa"
                                 << "PERIODO 01/03/25 A 31/03/25" << "BAIXA" << "DATA DA BAIXA" << "";
        QTest::newRow("issued") << "TFormRelEmi" << "Contas a Receber - Relatório de Titulos Emitidos"
                                << "EMITIDA NO PERIODO DE 01/03/25 A 31/03/25" << "EMISSAO" << "DATA DA EMISSÃO"
                                << "";
        // This screen starts on open titles of type 01, which the condition spells out. Of the
        // titles due in March only "01.000000001" is left: "01-0000002" and "01.000000007" are
        // settled, and "0123" has no separator after 01.
        QTest::newRow("by period") << "TFormRelPeriodo" << "Contas a Receber - Relatório de Titulos por Periodo"
                                   << "PERIODO 01/03/25 A 31/03/25" << "VENCIMENTO" << "DATA DO VENCIMENTO"
                                   << "and BAIXA is null and (DUPLICATA starting with '01.' or DUPLICATA starting with '01-')";
    }
    void relatorios()
    {
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        QFETCH(QString, periodo);
        QFETCH(QString, coluna);
        QFETCH(QString, legenda);
        QFETCH(QString, onde);
        // Held by the common base, so that preenche() and previa() serve all three screens. A
        // class name other than the first two ends up as the period report.
        std::unique_ptr<TelaRelatorioTitulos> tela;
        if (classe == "TFormRelBaixa")
            tela = std::make_unique<TFormRelBaixa>(loja.c());
        else if (classe == "TFormRelEmi")
            tela = std::make_unique<TFormRelEmi>(loja.c());
        else
            tela = std::make_unique<TFormRelPeriodo>(loja.c());
        preenche(*tela, "01/03/25", "31/03/25");
        if (classe == "TFormRelPeriodo") {
            // Starts printing at once, open titles only, on the first type:
            // previewed here.
            QVERIFY(tela->ui->RadioButton1->isChecked());
            QCOMPARE(tela->ui->ComboBox1->currentText(), QString("01-DINHEIRO"));
            tela->ui->RadioButton2->setChecked(true);
        }
        const QString t = previa(*tela);
        // An empty text means no preview or nothing readable; the messages shown meanwhile go into
        // the failure.
        QVERIFY2(!t.isEmpty(), qPrintable(LojaFinanceiro::mensagens().join("\n")));
        QVERIFY2(t.contains(titulo) && t.contains("EMPRESA") && t.contains("MERCADINHO BOA VISTA LTDA") &&
                     t.contains(periodo),
                 qPrintable(t));
        QVERIFY2(tem(t, "TITULO\\s+CODIGO\\s+CLIENTE\\s+EMISSÃO\\s+VENCIMENTO\\s+BAIXA\\s+VALOR\\s+JUROS\\s+TIPO"),
                 qPrintable(t));
        // Starting at -1 makes one comparison do two jobs: a pattern not found gives -1, which is
        // never greater, and one found too early fails as out of order.
        int antes = -1;
        const QStringList padroes = esperado(coluna, legenda, onde);
        // One day with one title already gives four patterns: caption, title, day's total and
        // grand total. Fewer would mean that the SQL selected nothing and the comparison proved
        // little.
        QVERIFY(padroes.size() > 3);
        for (const QString &p : padroes) {
            // Searches from the top each time, so it finds the first match. That works because no
            // two days in these titles have the same pair of sums; new titles must keep it so.
            const int aqui = int(QRegularExpression(p, QRegularExpression::MultilineOption).match(t).capturedStart());
            QVERIFY2(aqui > antes, qPrintable(p + "\n" + t));
            antes = aqui;
        }
        QCOMPARE(tela->result(), int(QDialog::Accepted));
    }

    // The issued report's issue-date column: the sale's date and time when
    // the title has it, its issue date otherwise; empty dates as "  /  /".
    void colunasDeData()
    {
        TFormRelEmi tela(loja.c());
        preenche(tela, "01/03/25", "31/03/25");
        const QString t = previa(tela);
        // Title 1 has a stored time, so date and time print together; its missing settlement
        // leaves just the slashes, and its null interest prints as 0,00.
        QVERIFY2(tem(t, "^\\s*01\\.000000001\\s+5\\s+ANA\\s+01/03/25 09:15:00\\s+10/03/25\\s+/\\s+/\\s+100,00\\s+0,00\\s*$"),
                 qPrintable(t));
        QVERIFY(tem(t, "^\\s*01-0000002\\s+5\\s+ANA\\s+01/03/25\\s+10/03/25\\s+05/03/25\\s+50,00\\s+2,50\\s+3\\s*$"));
        // The stored time of this title is two blanks, which counts as none: the issue date is
        // printed alone. Its negative interest keeps the sign.
        QVERIFY(tem(t, "^\\s*0123\\s+7\\s+CARLA\\s+02/03/25\\s+05/03/25\\s+06/03/25\\s+40,00\\s+-1,00\\s*$"));
        QVERIFY(tem(t, "^\\s*9\\s+5\\s+CREDITO EM CONTA\\s+04/03/25\\s+/\\s+/\\s+04/03/25\\s+15,00\\s+0,00\\s*$"));
        QVERIFY(tem(t, "^\\s*12\\.000000006\\s+9\\s+EDUARDO\\s+03/03/25 11:00:00\\s.*1\\.000,00\\s+10,00\\s+1\\s*$"));
        // The period report shows the dates as stored.
        TFormRelPeriodo p(loja.c());
        preenche(p, "01/03/25", "31/03/25");
        // RadioButton2 asks for the preview, without which previa() would return nothing, and
        // RadioButton7 takes open and settled titles alike.
        p.ui->RadioButton2->setChecked(true);
        p.ui->RadioButton7->setChecked(true);
        p.ui->ComboBox1->setEditText("TT");
        const QString tp = previa(p);
        // The same title without the time of day, and with nothing at all between due date and
        // amount where the issued report prints slashes.
        QVERIFY2(tem(tp, "^\\s*01\\.000000001\\s+5\\s+ANA\\s+01/03/25\\s+10/03/25\\s+100,00\\s+0,00\\s*$"), qPrintable(tp));
    }

    // Ordered by due date, the issued report groups by due date: one
    // "TOTAL DO DIA" per due date, not one per change of issue date.
    void grupoSegueOrdem()
    {
        TFormRelEmi tela(loja.c());
        preenche(tela, "01/03/25", "31/03/25");
        tela.ui->RadioButton4->setChecked(true);
        const QString t = previa(tela);
        QVERIFY2(t.contains("DATA DO VENCIMENTO") && !t.contains("DATA DA EMISSÃO"), qPrintable(t));
        // Due dates 02/03, 05/03 and 10/03 make three totals. In that order the issue dates run
        // 02, 03, 02, 01, 01, 03, so breaking on them would print five.
        QCOMPARE(int(t.count("TOTAL DO DIA")),
                 loja.valor("select count(distinct VENCIMENTO) from RECARQ where VENCIMENTO between '2025-03-01' and "
                            "'2025-03-31'")
                     .toInt());
        int antes = -1;
        for (const QString &p : esperado("VENCIMENTO", "DATA DO VENCIMENTO", "")) {
            const int aqui = int(QRegularExpression(p, QRegularExpression::MultilineOption).match(t).capturedStart());
            QVERIFY2(aqui > antes, qPrintable(p + "\n" + t));
            antes = aqui;
        }
    }

    // The spreadsheet of the settled report: each title a row with its
    // amounts as numbers, the day totals and the grand total.
    void planilha()
    {
        TFormRelBaixa tela(loja.c());
        preenche(tela, "01/03/25", "31/03/25");
        const QString csv = previa(tela, "ExportaXlsx");
        QVERIFY2(!csv.isEmpty(), qPrintable(LojaFinanceiro::mensagens().join("\n")));
        const QStringList linhas = csv.split('\n');
        // Gives the first line that starts with the text, or an empty one, on which the check that
        // follows fails.
        auto linha = [&](const QString &inicio) {
            for (const QString &l : linhas)
                if (l.startsWith(inicio))
                    return l;
            return QString();
        };
        // The prefix fixes title, customer, name and the three dates. "|1000" without a thousands
        // point shows that the amount was stored as a number, not as the text "1.000,00".
        QVERIFY2(linha("12.000000006|9|EDUARDO|03/03/25|10/03/25|06/03/25|").contains("|1000"), qPrintable(csv));
        QVERIFY2(csv.contains("TOTAL DO DIA"), qPrintable(csv));
        const double total = loja.valor("select sum(VALOR) from RECARQ where BAIXA between '2025-03-01' and "
                                        "'2025-03-31'")
                                 .toDouble();
        // Ties the sum of the test's titles, 15+50+20+40+1000, to the literal in the next pattern,
        // so a changed title is noticed here first.
        QCOMPARE(total, 1125.0);
        QVERIFY2(tem(csv, "TOTAL GERAL.*1\\.?125"), qPrintable(csv));
    }

    // Empty or impossible dates: the message, no report, the screen stays
    // and prints once the dates are right. A seller that is not a number
    // becomes "0".
    void datasErradas_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::newRow("empty") << "" << "31/03/25";
        QTest::newRow("both empty") << "" << "";
        QTest::newRow("no such day") << "31/02/25" << "31/03/25";
        QTest::newRow("month 13") << "01/03/25" << "01/13/25";
    }
    void datasErradas()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        TFormRelEmi tela(loja.c());
        preenche(tela, de, ate);
        tela.ui->Edit1->setText("abc");
        ui::clearShownLog();
        // Counts the commands sent so far. The same count after the failed attempt shows that the
        // dates are checked before the database is asked anything.
        const qint64 comandos = loja.c().Comandos();
        // Must come before previa(), which queues its own handler: the message takes this click,
        // and the handler left waiting for a preview is then dropped by previa().
        ui::queueClick("BitBtn1");
        QVERIFY(previa(tela).isEmpty());
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{kMsgErroRelatorio});
        QCOMPARE(loja.c().Comandos(), comandos);
        QCOMPARE(tela.ui->Edit1->text(), QString("0"));
        QVERIFY(tela.ui->BitBtn1->isEnabled());
        // The same screen is used again, to show that the failed attempt left it in working order.
        preenche(tela, "01/03/25", "31/03/25");
        QVERIFY(previa(tela).contains("TOTAL GERAL"));
    }

    // "Impressora" (where the period report starts) prints at once to the
    // default queue, with no preview: the printer receives the report's
    // pages. A queue that refuses the job: what CUPS says, and the screen
    // stays for another try.
    void impressora()
    {
        CupsLocal cups;
        // Without a scheduler the test is skipped for an ordinary user but fails for root.
        if (!cups.inicia()) {
            if (::geteuid() != 0)
                QSKIP(qPrintable("no CUPS scheduler of our own here: " + cups.erro()));
            QFAIL(qPrintable(cups.erro()));
        }
        // The environment serves the CUPS programs started from here, while cupsSetServer() tells
        // the library in this process. PRINTER and LPDEST are removed because either would take
        // precedence over the default queue set below.
        qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (cups.pasta() + "/root").toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        cupsSetServer(cups.socket().toLocal8Bit().constData());
        // A guard, because a failed check returns from the middle of the test; without it later
        // tests would go on talking to this scheduler.
        auto restaura = qScopeGuard([] {
            qunsetenv("CUPS_SERVER");
            qunsetenv("CUPS_SERVERROOT");
            cupsSetServer(nullptr);
            print::setEsperaTrabalho(5000);
        });
        Receptor impressora;
        // The queue sends to the port where the receiver listens. "raw" passes the document on
        // unfiltered, so the bytes that arrive are those the report sent, and "-E" makes the queue
        // accept and print jobs.
        QCOMPARE(cups.admin("lpadmin", {"-p", "padrao", "-v", QString("socket://127.0.0.1:%1").arg(impressora.porta()),
                                        "-m", "raw", "-E"}),
                 QString());
        QCOMPARE(cups.admin("lpadmin", {"-d", "padrao"}), QString());
        print::setEsperaTrabalho(15000);

        TFormRelPeriodo tela(loja.c());
        preenche(tela, "01/03/25", "31/03/25");
        QVERIFY(tela.ui->RadioButton1->isChecked());
        ui::clearShownLog();
        tela.ui->BitBtn1->click();
        // No dialog at all may have come up: neither a preview nor a message.
        QCOMPARE(ui::shownLog().size(), 0);
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        // Takes what came through the queue; it is written to a file because the PDF reader works
        // on a path, and closed so that all of it is on disk before reading.
        const QByteArray documento = impressora.proximo();
        QVERIFY2(documento.startsWith("%PDF-"), documento.left(100).constData());
        const QString arquivo = loja.root->file("impresso.pdf");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(documento);
        f.close();
        QString erro;
        const QString t = testsupport::paginasPdf(arquivo, &erro).join("\f");
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The screen keeps its starting choices, open titles of type 01, so the paper has one
        // title and a grand total of 100,00.
        QVERIFY2(t.contains("Contas a Receber - Relatório de Titulos por Periodo") &&
                     tem(t, "^\\s*01\\.000000001\\s+5\\s+ANA\\s") && tem(t, "^\\s*TOTAL GERAL\\s+100,00\\s+0,00\\s*$"),
                 qPrintable(t));

        // The queue now turns jobs away with this reason, which the message to the user must
        // repeat.
        QCOMPARE(cups.admin("cupsreject", {"-r", "Sem papel", "padrao"}), QString());
        // A new screen, as the first was closed as accepted by its successful print.
        TFormRelPeriodo outra(loja.c());
        preenche(outra, "01/03/25", "31/03/25");
        ui::queueClick("BitBtn1");
        outra.ui->BitBtn1->click();
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY2(ui::shownLog().first().text.contains("Sem papel"), qPrintable(ui::shownLog().first().text));
        QVERIFY(outra.ui->BitBtn1->isEnabled());
        // Zero is the result a dialog has before it is accepted, so the failed print did not
        // finish the screen.
        QCOMPARE(outra.result(), 0);
    }

    // The three screens as the ribbon opens them, with their starting
    // choices.
    void telas_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("impressora");
        QTest::addColumn<bool>("temOrdem");
        QTest::addColumn<QString>("vendedor");
        QTest::newRow("settled") << "TFormRelBaixa" << kTodosOsTipos << false << false << "Vendedor";
        QTest::newRow("issued") << "TFormRelEmi" << kTodosOsTipos << false << true << "Vendedor";
        QTest::newRow("period") << "TFormRelPeriodo" << "01-DINHEIRO" << true << true << "Vendedor [0] todos";
    }
    void telas()
    {
        QFETCH(QString, classe);
        QFETCH(QString, tipo);
        QFETCH(bool, impressora);
        QFETCH(bool, temOrdem);
        QFETCH(QString, vendedor);
        // Opened through the shop rather than constructed, because visibility and focus can only
        // be checked on a screen that is shown.
        loja.naTela<TelaRelatorioTitulos>(classe, [&](TelaRelatorioTitulos *f) {
            // QCOMPARE compares two C strings by their text, not by their pointers.
            QCOMPARE(f->metaObject()->className(), qPrintable(classe));
            QCOMPARE(f->ui->ComboBox1->currentText(), tipo);
            // Three payment types, plus the entry for all of them on two of the screens. The
            // period report lacks that entry, so there every type is asked for by typing, as the
            // "T" row of filtros_data() does.
            QCOMPARE(f->ui->ComboBox1->count(), classe == "TFormRelPeriodo" ? 3 : 4);
            QCOMPARE(f->ui->RadioButton1->isChecked(), impressora);
            QCOMPARE(f->ui->GroupBox2->isVisible(), temOrdem);
            QCOMPARE(f->ui->Label4->text(), vendedor);
            QCOMPARE(f->ui->Edit1->text(), QString("0"));
            if (classe == "TFormRelEmi")
                QVERIFY(f->ui->RadioButton3->isChecked() && f->ui->RadioButton7->isChecked());
            // No order is marked at the start, the case in which this report goes by due date, and
            // RadioButton5 stands for open titles only.
            if (classe == "TFormRelPeriodo")
                QVERIFY(!f->ui->RadioButton3->isChecked() && !f->ui->RadioButton4->isChecked() &&
                        f->ui->RadioButton5->isChecked());
            // Enter walks the period, the seller (not on the settled
            // report) and reaches "&Imprimir".
            f->ui->MaskEdit1->setFocus();
            QTest::keyClick(f->ui->MaskEdit1, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f->ui->MaskEdit2);
            QTest::keyClick(f->ui->MaskEdit2, Qt::Key_Return);
            // On the settled report Enter goes straight from the last date to the button, so
            // expecting the seller field there would fail.
            if (classe != "TFormRelBaixa") {
                QCOMPARE(QApplication::focusWidget(), f->ui->Edit1);
                QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            }
            QCOMPARE(QApplication::focusWidget(), f->ui->BitBtn1);
        });
    }
};

MARVETTA_REGISTER_TEST(TestRelatoriosReceber)
#include "tst_relatorios.moc"
