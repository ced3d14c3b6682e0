// The bank book on its real screens: entries, accounts and codes, the
// statement and the totals per code read back from their exports.
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/banco/LivroCaixa.h"
#include "platform/regional/CampoDigitado.h"
#include "finance/banco/UnitBan.h"
#include "finance/banco/UnitCadBan.h"
#include "finance/banco/UnitImp.h"
#include "finance/banco/UnitLancamento.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/GuardaTeclas.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/ApoioTelas.h"
#include "tests/support/Leitores.h"

#include <QMainWindow>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QThread>

namespace {

const QString kSim = "BitBtn1"; // the message box's first button: "Sim" / "Ok"
const QString kNao = "BitBtn2";

// Formats an amount the way the reports print it, with any blanks around it removed, so that the
// text can be set into a search pattern between \s+ gaps.
QString dinheiro(double v)
{
    return FormataValor("#,##0.00", 12, v).trimmed();
}

} // namespace

// Drives the bank book through its own dialogs and then reads the database, the message log or an
// exported report. The dialogs are modal, so the steps for each one are queued before the click
// that opens it, and nested dialogs need nested handlers. A failing QVERIFY or QCOMPARE inside a
// handler leaves only that handler, though the test is still marked as failed. Checks placed after
// naBanco see what remains once the screen is closed.
class TestBanco : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // Stores the accounts with IDs counted from 1001 in list order. The names are pasted into the
    // SQL between quotes, so they must not contain an apostrophe.
    void contas(const QList<QPair<int, QString>> &lista)
    {
        int id = 1001;
        for (const auto &c : lista)
            QVERIFY(loja.sql(QString("insert into CONTA (ID, CONTA, NOME) values (%1, %2, '%3')").arg(id++).arg(c.first).arg(c.second)));
    }
    // Writes an entry directly, past the screens and their checks. The ID stored is 1000 plus the
    // one given, and a null desp becomes an SQL null. Amounts are inserted with arg's default
    // format, which keeps six significant digits: 1234.5 goes in whole, but 131072.01 would lose
    // its cents, so tests with large amounts have to store them another way. The history must not
    // contain an apostrophe.
    void lanca(int id, int conta, const QString &data, const QString &hist, double deb, double cred, const QVariant &desp)
    {
        QVERIFY(loja.sql(QString("insert into CAIXA (ID, CONTA, DATA, HISTORICO, DEBITO, CREDITO, DESP) values "
                                 "(%1, %2, '%3', '%4', %5, %6, %7)")
                             .arg(1000 + id).arg(conta).arg(data, hist).arg(deb).arg(cred)
                             .arg(desp.isNull() ? QString("null") : desp.toString())));
    }
    // Joins the table into one text, as in "1:TARIFA:12.50:0.00:3", with rows separated by ";" in
    // ID order. The inner select fixes that order, since list() has none of its own. History and
    // code are guarded against null because a single null would turn the joined row into null and
    // list() would leave it out. An empty table gives empty text.
    QString lancamentos()
    {
        return loja.valor("select list(CONTA || ':' || coalesce(HISTORICO, '') || ':' || cast(DEBITO as numeric(12,2)) "
                          "|| ':' || cast(CREDITO as numeric(12,2)) || ':' || coalesce(DESP, 'null'), ';') "
                          "from (select * from CAIXA order by ID)")
            .toString();
    }
    void naBanco(const std::function<void(TFormBan *)> &passos) { loja.naTela<TFormBan>("TFormBan", passos); }
    // The accounts' registry as "&5-Contas" opens it, on "&Nova Conta".
    static TFormCadBan *novaConta(QDialog *d)
    {
        // Returns null for a dialog of another kind and leaves the check to the caller, because
        // QVERIFY returns without a value and so can't be used in a function that has to return
        // one.
        auto *c = qobject_cast<TFormCadBan *>(d);
        if (!c)
            return nullptr;
        // Keyboard focus belongs to the active window, so the dialog is activated before the
        // button is clicked and before a test types into it or asks for the focused field.
        QApplication::setActiveWindow(c);
        c->BitBtn1->click();
        return c;
    }

    // Queues the answer to the report's preview: its export in that format.
    QString m_arquivo;
    // Set to true only when the dialog that answered was the report preview; previa() gives back
    // nothing while it is false.
    bool m_visto = false;
    // Has to be called before the click that produces the report. The old flag and any file left
    // by an earlier export are cleared first, so that previa() can't take an old report for the
    // new one.
    void esperaPrevia(const QString &acao)
    {
        m_arquivo = loja.root->file(acao == "ExportaPdf" ? "banco.pdf" : "banco.xlsx");
        QFile::remove(m_arquivo);
        m_visto = false;
        ui::queueHandler([this, acao](QDialog *d) {
            m_visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            // The file name is queued before the export action is triggered, because the action
            // asks for it while it runs.
            ui::queueArquivo(m_arquivo);
            if (QAction *a = d->findChild<QAction *>(acao))
                a->trigger();
            // The preview is closed whether or not the action was found; otherwise the click that
            // opened it would not return and the test would hang.
            d->accept();
        });
    }
    // The export, read back (empty when no preview came).
    QString previa(const QString &acao)
    {
        if (!m_visto)
            return {};
        QString erro;
        // PDF pages are joined with form feeds, and the spreadsheet is turned into lines with "|"
        // between the cells. The patterns in totaisPorCodigo rely on that separator.
        const QString texto = acao == "ExportaPdf" ? testsupport::paginasPdf(m_arquivo, &erro).join("\f")
                                                   : testsupport::le("xlsx2csv", {"-d", "|", m_arquivo}, &erro);
        // A reading error is only logged here; the tests notice it when the text they get is empty
        // or lacks the expected lines.
        if (!erro.isEmpty())
            qWarning() << erro;
        return texto;
    }

private slots:
    // A text other than the empty one fails this step, and Qt Test then runs none of the tests in
    // the class.
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    // Runs before each test and before each data row, so no case depends on what an earlier one
    // stored. The message log is emptied because many tests compare it whole. The fixed clock
    // makes the proposed date predictable: the entry dialog must open with 15/03/25.
    void init()
    {
        loja.abre(lojateste::Dados::Vazia);
        QVERIFY(loja.sql("delete from CAIXA"));
        QVERIFY(loja.sql("delete from CONTA"));
        QVERIFY(loja.sql("delete from DESPESA"));
        ui::clearShownLog();
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    }
    // Qt Test calls this after a failed test too, so the fixed clock and the open shop are not
    // carried into the next one.
    void cleanup()
    {
        regional::Clock::reset();
        loja.fecha();
    }

    // Only "D" makes a debit; the dialog stays open keeping date and type.
    void insereLancamentos()
    {
        contas({{1, "BANCO"}, {2, "COFRE"}});
        // Takes the place of the program's main window, whose title the bank book changes while it
        // is open and restores when it closes.
        QMainWindow principal;
        principal.setWindowTitle("Marvetta - MASTER");
        naBanco([&](TFormBan *f) {
            QCOMPARE(f->windowTitle(), QString(".: Controle de Caixa / C.Corrente :."));
            QCOMPARE(f->Label2->text(), QString("CONTA : 00001 - BANCO"));
            // The task bar's text is the main window's; no other caption
            // gets a suffix.
            QCOMPARE(principal.windowTitle(), QString("Conta Corrente / Kestrum - Firebird"));
            QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
            QStringList depois;
            // Queued before the click on BitBtn1 further down. The texts gathered in depois are
            // compared only after that click returns, when the dialog has closed.
            ui::queueHandler([&](QDialog *d) {
                auto *e = qobject_cast<TFormEntradax *>(d);
                QVERIFY(e);
                QCOMPARE(e->MaskEdit1->text(), QString("15/03/25"));
                QCOMPARE(e->Edit2->text(), QString("D"));
                // Four entries through one dialog: "D" is a debit, while "c" and an empty type are
                // stored as credits. The third is refused for its code of letters, so its unknown
                // type "X" is never stored and three rows remain.
                const struct {
                    const char *tipo, *hist, *codigo, *valor;
                } casos[] = {{"D", "TARIFA", "3", "12,5"}, {"c", "DEPOSITO", "0", "100"},
                             {"X", "ESTORNO", "ABC", "7,25"}, {"", "JUROS", "4", "1,10"}};
                for (const auto &c : casos) {
                    e->MaskEdit1->setText("10/03/25");
                    LojaFinanceiro::digita(e->Edit1, c.hist);
                    e->Edit2->setText(c.tipo);
                    e->Edit3->setText(c.codigo);
                    e->Edit4->setText(c.valor);
                    // A code of letters is refused by name, never ignored.
                    if (QString(c.codigo) == "ABC")
                        ui::queueClick("BitBtn1");
                    e->BitBtn1->click();
                    // Read right after each attempt. A stored entry leaves the date but clears the
                    // history and sets code and amount to 0; the refused one must still show
                    // ESTORNO, ABC and 7,25.
                    depois << e->MaskEdit1->text() + "|" + e->Edit1->text() + "|" + e->Edit3->text() + "|" +
                                  e->Edit4->text();
                }
                QVERIFY(e->isVisible());
                // Storing does not close this dialog, so the handler has to, or the click that
                // opened it would not return.
                e->reject();
            });
            f->BitBtn1->click();
            QCOMPARE(depois, QStringList({"10/03/25||0|0", "10/03/25||0|0", "10/03/25|ESTORNO|ABC|7,25", "10/03/25||0|0"}));
            QCOMPARE(f->DBGrid1->model()->rowCount(), 3);
        });
        QCOMPARE(lancamentos(), QString("1:TARIFA:12.50:0.00:3;1:DEPOSITO:0.00:100.00:0;1:JUROS:0.00:1.10:4"));
        // Just one message for four entries: the general text, then a line that names the code
        // field and quotes what was typed in it.
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList{kMsgErroPreenchimentoLancamento + "\n" + quantia::MsgNaoCodigo(kCampoCodigoLancamento, "ABC")});
        // Closed, the bank book gives the main window its title back.
        QCOMPARE(principal.windowTitle(), QString("Marvetta - MASTER"));
    }

    // The grid opens with the widths its columns declare, so a history
    // reads whole instead of ending in "...".
    void larguraDasColunas()
    {
        contas({{1, "BANCO"}});
        const QString historico = "DEPOSITO DINHEIRO CAIXA";
        lanca(1, 1, "2025-03-01", historico, 0, 1234.5, 2);
        naBanco([&](TFormBan *f) {
            QAbstractItemModel *m = f->DBGrid1->model();
            QCOMPARE(m->rowCount(), 1);
            const struct {
                const char *titulo;
                int largura;
            } colunas[] = {{"DATA    .", 80}, {"DESP", 60}, {"HISTORICO", 260}, {"CREDITO  .", 100}, {"DEBITO  .", 100}};
            // The count is compared first because the loop uses the grid's column number as an
            // index into the table of expected columns.
            QCOMPARE(m->columnCount(), int(std::size(colunas)));
            for (int c = 0; c < m->columnCount(); ++c) {
                QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), QString(colunas[c].titulo));
                QVERIFY2(f->DBGrid1->columnWidth(c) == colunas[c].largura,
                         qPrintable(QString("%1: %2 px").arg(colunas[c].titulo).arg(f->DBGrid1->columnWidth(c))));
            }
            const QModelIndex celula = m->index(0, 2);
            QCOMPARE(celula.data().toString(), historico);
            // The text plus the cell's margins on both sides.
            const int margem = f->DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f->DBGrid1) + 1;
            const int precisa = f->DBGrid1->fontMetrics().horizontalAdvance(historico) + 2 * margem;
            // Measures the cell as it is laid out, not the declared width, so a wider font or
            // style that no longer fits the text would fail here as well.
            QVERIFY2(f->DBGrid1->visualRect(celula).width() >= precisa,
                     qPrintable(QString("%1 px for %2 px of text").arg(f->DBGrid1->visualRect(celula).width()).arg(precisa)));
        });
    }

    // A debit changed into a credit moves the amount; deleting asks first.
    void alteraEExclui()
    {
        contas({{1, "BANCO"}});
        lanca(1, 1, "2025-03-01", "ALUGUEL", 100, 0, 5);
        // Neither a debit nor a credit, and without a code: the row that shows how the screens
        // treat an entry with no amount on either side.
        lanca(2, 1, "2025-03-02", "ZERADO", 0, 0, QVariant());
        naBanco([&](TFormBan *f) {
            QCOMPARE(f->DBGrid1->model()->data(f->DBGrid1->model()->index(0, 4)).toString(), QString("100,00"));
            // The dialogs work on the grid's current record, so the row is chosen before each
            // click: First() is ALUGUEL and Last() is ZERADO.
            f->Lancamentos.First();
            ui::queueHandler([](QDialog *d) {
                auto *a = qobject_cast<TFormAlterarx *>(d);
                QVERIFY(a);
                QCOMPARE(a->Edit2->text() + "|" + a->Edit4->text() + "|" + a->Edit3->text(), QString("D|100,00|5"));
                a->Edit2->setText("C");
                a->Edit4->setText("80,5");
                a->BitBtn1->click();
                // Unlike the dialog for new entries, this one closes by itself once the change is
                // stored, so the handler does not reject it.
                QVERIFY(!a->isVisible());
            });
            f->BitBtn2->click();
            // The debit of 100 is gone and the credit is 80.50: changing the type has to clear the
            // old column, or the entry would count on both sides.
            QCOMPARE(lancamentos(), QString("1:ALUGUEL:0.00:80.50:5;1:ZERADO:0.00:0.00:null"));
            // A row with nothing in either column shows as a credit of 0,00.
            f->Lancamentos.Last();
            ui::queueHandler([](QDialog *d) {
                auto *x = qobject_cast<TFormExcluirx *>(d);
                QVERIFY(x);
                QCOMPARE(x->Edit2->text() + "|" + x->Edit4->text(), QString("C|0,00"));
                QVERIFY(!x->Edit4->isEnabled());
                // The first attempt answers no to the question and both rows must remain; the
                // second, below, answers yes and removes one.
                ui::queueClick(kNao);
                x->BitBtn1->click();
            });
            f->BitBtn3->click();
            QCOMPARE(loja.valor("select count(*) from CAIXA").toInt(), 2);
            f->Lancamentos.Last();
            ui::queueHandler([](QDialog *d) {
                ui::queueClick(kSim);
                qobject_cast<TFormExcluirx *>(d)->BitBtn1->click();
            });
            f->BitBtn3->click();
            QCOMPARE(f->DBGrid1->model()->rowCount(), 1);
        });
        QCOMPARE(lancamentos(), QString("1:ALUGUEL:0.00:80.50:5"));
    }

    // An entry's amount as a clerk types it, stored as read, new or
    // changed: a "." the thousands separator.
    void centavos()
    {
        // Covers the two ways an amount is typed, in the change dialog and in the one for new
        // entries, with cents that have no exact binary form.
        contas({{1, "BANCO"}});
        lanca(1, 1, "2025-03-01", "ALUGUEL", 100, 0, 5);
        naBanco([&](TFormBan *f) {
            f->Lancamentos.First();
            ui::queueHandler([](QDialog *d) {
                auto *a = qobject_cast<TFormAlterarx *>(d);
                QVERIFY(a);
                a->Edit4->setText("1.080,51");
                a->BitBtn1->click();
            });
            f->BitBtn2->click();
            ui::queueHandler([](QDialog *d) {
                auto *e = qobject_cast<TFormEntradax *>(d);
                QVERIFY(e);
                // Later than the date of the changed entry, so the query ordered by DATA lists
                // ALUGUEL first and TARIFA second.
                e->MaskEdit1->setText("10/03/25");
                LojaFinanceiro::digita(e->Edit1, "TARIFA");
                e->Edit2->setText("C");
                e->Edit4->setText("0,13");
                e->BitBtn1->click();
                e->reject();
            });
            f->BitBtn1->click();
        });
        QVERIFY(LojaFinanceiro::mensagens().isEmpty());
        // Read to a ten-thousandth, where 80,505 and 0,125 would still show.
        QStringList l;
        // The column the amount does not belong to is read too and must be 0, which also shows
        // that 100 no longer stands as the debit of ALUGUEL.
        for (const QVariantMap &m : loja.linhas("select HISTORICO, cast(DEBITO as numeric(15, 4)) as D, "
                                                "cast(CREDITO as numeric(15, 4)) as C from CAIXA order by DATA"))
            l << m["HISTORICO"].toString() + "|" + m["D"].toString() + "|" + m["C"].toString();
        QCOMPARE(l, QStringList({"ALUGUEL|1080.51|0", "TARIFA|0|0.13"}));
    }

    // Amounts up to the largest an entry takes, typed as printed (those
    // single precision lost among them): each entry reads back as typed,
    // the grid shows it, and the statement and the totals per code carry it
    // to the cent.
    void valoresAltosComoDigitados()
    {
        contas({{1, "BANCO"}});
        // The totals are written back to the code's row in DESPESA, so code 5 has to exist for the
        // last check to find a value.
        QVERIFY(loja.sql("insert into DESPESA (ID, CODIGO, NOME) values (1001, 5, 'GERAL')"));
        // Near 131072 single precision moves in steps of 1/64, so 131072.01 would become
        // 131072.015625 and print as ,02. Near 9999999.99 the step is a whole unit and the cents
        // vanish altogether. The grid shows these amounts without a thousands separator, unlike
        // the way they are typed.
        const struct {
            const char *tipo, *valor;
            double lido;
            const char *grade;
        } casos[] = {{"C", "131.072,01", 131072.01, "131072,01"},
                     {"D", "1.234.567,89", 1234567.89, "1234567,89"},
                     {"C", "9.999.999,99", 9999999.99, "9999999,99"}};
        for (const auto &c : casos) {
            Lancamento l;
            l.conta = 1;
            QString erro;
            // The fields go in as date, history, type, code and amount, so the typed text passes
            // through the parsing step before it is stored.
            QVERIFY2(LeCampos({"10/03/25", "ENTRADA", c.tipo, "5", c.valor}, &l, &erro), qPrintable(erro));
            int id = 0;
            QVERIFY2(InsereLancamento(loja.c(), l, &id, &erro), qPrintable(erro));
            Lancamento lido;
            bool existe = false;
            QVERIFY2(LeLancamento(loja.c(), id, &lido, &existe, &erro) && existe, qPrintable(erro));
            QCOMPARE(lido.Tipo(), QChar::fromLatin1(c.tipo[0]));
            // Compared with == because QCOMPARE accepts doubles that are merely very close, and
            // here the value read back has to be the very same one.
            QVERIFY2(lido.Valor() == c.lido, qPrintable(QString::number(lido.Valor(), 'f', 6)));
        }
        naBanco([&](TFormBan *f) {
            QAbstractItemModel *m = f->DBGrid1->model();
            QCOMPARE(m->rowCount(), 3);
            QStringList grade;
            // Column 3 is the credit and column 4 the debit; the side that is not used must show
            // 0,00.
            for (int i = 0; i < 3; ++i)
                grade << m->data(m->index(i, 3)).toString() + "|" + m->data(m->index(i, 4)).toString();
            QCOMPARE(grade, QStringList({"131072,01|0,00", "0,00|1234567,89", "9999999,99|0,00"}));
        });

        ExtratoConta extrato;
        QString erro;
        QVERIFY2(MontaExtrato(loja.c(), 1, QDate(2025, 3, 1), QDate(2025, 3, 31), &extrato, &erro), qPrintable(erro));
        QCOMPARE(extrato.linhas.size(), 3);
        ::Centavos saldo;
        // Adds in cents: 131072.01 - 1234567.89 + 9999999.99 = 8896504.11.
        for (const LinhaExtratoBanco &l : extrato.linhas)
            saldo = saldo + ::Centavos::De(l.credito) - ::Centavos::De(l.debito);
        QCOMPARE(saldo.Reais(), 8896504.11);
        QVector<TotalCodigo> totais;
        QVERIFY2(TotaisPorCodigo(loja.c(), QDate(2025, 3, 1), QDate(2025, 3, 31), &totais, &erro), qPrintable(erro));
        // The totals per code add debits and credits instead of setting one against the other:
        // 131072.01 + 1234567.89 + 9999999.99 = 11365639.89.
        QVERIFY(loja.valor("select VALOR from DESPESA where CODIGO = 5").toDouble() == 11365639.89);
    }

    // Bad input: the Part's message with a line naming the field, nothing
    // written, the fields as typed. An entry moves money: 0,01 at least (a
    // debit is a "D", not a minus).
    void preenchimentoInvalido_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("detalhe");
        // The %1 takes the text as typed, so the message shows the clerk exactly what could not be
        // read.
        const QString naoValor = "Valor: '%1' não é um valor de ponto flutuante válido";
        const QString minimo = "Valor: informe um valor de 0,01 ou mais";
        QTest::newRow("data que não existe") << "31/02/25" << "10" << "Data: '31/02/25' não é uma data válida";
        QTest::newRow("data vazia") << "" << "10" << "Data: informe a data";
        // The second character is the letter O, not a zero.
        QTest::newRow("letras no valor") << "01/03/25" << "1O,00" << naoValor.arg("1O,00");
        // A "." is accepted only between groups of three digits, so 12.34,50 is refused and not
        // read as 1234,50.
        QTest::newRow("milhar mal agrupado") << "01/03/25" << "12.34,50" << naoValor.arg("12.34,50");
        QTest::newRow("só o sinal") << "01/03/25" << "-" << naoValor.arg("-");
        // The message quotes the first 20 digits followed by "...", so a huge input can't produce
        // a huge message box.
        QTest::newRow("40.000 algarismos") << "01/03/25" << QString(40000, '9') << naoValor.arg(QString(20, '9') + "...");
        QTest::newRow("acima do maior") << "01/03/25" << "10.000.000"
                                        << "Valor: '10.000.000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("valor zero") << "01/03/25" << "0" << minimo;
        // Refused with the same message as zero, since the rule is a lower limit of 0,01 and not a
        // check for the sign.
        QTest::newRow("valor negativo") << "01/03/25" << "-10" << minimo;
    }
    void preenchimentoInvalido()
    {
        QFETCH(QString, data);
        QFETCH(QString, valor);
        QFETCH(QString, detalhe);
        contas({{1, "BANCO"}});
        // Gives the change dialog a record to open, and lets the end of the test show that a
        // refused change left it as it was.
        lanca(1, 1, "2025-03-01", "ALUGUEL", 100, 0, 5);
        naBanco([&](TFormBan *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *e = qobject_cast<TFormEntradax *>(d);
                e->MaskEdit1->setText(data);
                e->Edit4->setText(valor);
                // Taken back from the field and not from the data row, because the comparison is
                // with what the field held before the click, even if it did not keep the text
                // exactly as given.
                const QString digitado = e->Edit4->text();
                ui::queueClick(kSim);
                e->BitBtn1->click();
                QVERIFY(e->isVisible());
                QCOMPARE(e->Edit4->text(), digitado);
                e->reject();
            });
            f->BitBtn1->click();
            // The same input goes through the change dialog, which must refuse it by the same
            // rules and also stay open.
            ui::queueHandler([&](QDialog *d) {
                auto *a = qobject_cast<TFormAlterarx *>(d);
                a->MaskEdit1->setText(data);
                a->Edit4->setText(valor);
                const QString digitado = a->Edit4->text();
                ui::queueClick(kSim);
                a->BitBtn1->click();
                QVERIFY(a->isVisible());
                QCOMPARE(a->Edit4->text(), digitado);
                a->reject();
            });
            f->BitBtn2->click();
        });
        // One identical message from each of the two dialogs, and no other.
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList(2, kMsgErroPreenchimentoLancamento + "\n" + detalhe));
        QCOMPARE(lancamentos(), QString("1:ALUGUEL:100.00:0.00:5"));
    }

    // Without an account the entry buttons refuse.
    void semConta()
    {
        naBanco([&](TFormBan *f) {
            // init() has emptied the table of accounts, so the screen opens with no current
            // account to show.
            QCOMPARE(f->Label2->text(), QString("CONTA : NAO CADASTRADO.."));
            for (QPushButton *b : {f->BitBtn1, f->BitBtn2, f->BitBtn3}) {
                // Each click brings up its own message box, so an answer is queued for each one.
                ui::queueClick(kSim);
                b->click();
            }
        });
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList(3, kMsgContaNaoSelecionada));
        QCOMPARE(loja.valor("select count(*) from CAIXA").toInt(), 0);
    }

    // "&Nova Conta" proposes the highest number plus one; a number above
    // five digits is refused; a new account chosen in the registry becomes
    // the bank book's current one.
    void contasDoBanco()
    {
        QFETCH(QList<int>, existentes);
        QFETCH(QString, proposta);
        QList<QPair<int, QString>> l;
        // The stored accounts are built from the numbers of the data row; an empty list leaves the
        // table empty and covers the proposal for the first account.
        for (int n : existentes)
            l << qMakePair(n, QString("CONTA %1").arg(n));
        contas(l);
        naBanco([&](TFormBan *f) {
            ui::queueHandler([&](QDialog *d) {
                TFormCadBan *c = novaConta(d);
                QVERIFY(c);
                QCOMPARE(c->Edit1->text(), proposta);
                QVERIFY(!c->Edit1->isReadOnly());
                // Six digits would be handed on cut to five: refused.
                c->Edit1->setText("100000");
                ui::queueClick(kSim);
                // Called directly in place of moving the focus away, which is what checks the
                // number and asks whether to register it.
                c->Edit1Exit();
                QCOMPARE(LojaFinanceiro::mensagens().value(0), kMsgCodigoInvalidoConta);
                c->Edit1->setText(proposta);
                ui::queueClick(kSim); // "Conta Nao cadastrada.. cadastra ?"
                c->Edit1Exit();
                // Typed in lower case on purpose: the stored name and the label must both read
                // CAIXINHA.
                LojaFinanceiro::digita(c->DBEdit1, "caixinha");
                c->BitBtn2->click();
                // The dialog hands back the account its record stands on, so the new one is
                // located before accept(); the bank book then has to show it as current.
                QVERIFY(c->Contas.Locate("CONTA", proposta.toInt()));
                c->accept();
            });
            f->BitBtn5->click();
            // The label pads the number with zeros to five digits, so 6 shows as 00006.
            QCOMPARE(f->Label2->text(), QString("CONTA : %1 - CAIXINHA").arg(proposta.toInt(), 5, 10, QChar('0')));
        });
        QCOMPARE(loja.valor("select count(*) from CONTA where CONTA > 99999").toInt(), 0);
        QCOMPARE(loja.valor(QString("select NOME from CONTA where CONTA = %1").arg(proposta)).toString(), QString("CAIXINHA"));
    }
    void contasDoBanco_data()
    {
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<QString>("proposta");
        // The free numbers 3 and 4 are not proposed; the proposal goes by the highest number, 5,
        // and not by the first gap.
        QTest::newRow("1, 2 e 5") << QList<int>{1, 2, 5} << "6";
        QTest::newRow("nenhuma") << QList<int>{} << "1";
    }

    // The clerk goes on typing the name right after Tab from "Conta", before
    // "Conta Nao cadastrada.. cadastra ?" comes up (slowly): those keys
    // answer nothing and leave nothing half-typed; the name typed once the
    // question is answered is the one stored.
    void nomeDigitadoAntesDaPergunta()
    {
        contas({{1, "BANCO"}});
        // The question's box takes longer to show than its hold on keys.
        const MostraLento lenta("TFormMensagem", ui::GuardaTeclasMs() + 40);
        naBanco([&](TFormBan *f) {
            ui::queueHandler([&](QDialog *d) {
                TFormCadBan *c = novaConta(d);
                QVERIFY(c);
                QCOMPARE(c->Edit1->text(), QString("2"));
                // The Tab sent below leaves this field, so the focus has to be here or the
                // question would not come up.
                QCOMPARE(QApplication::focusWidget(), c->Edit1);
                // Typed after the Tab, still waiting as the question opens.
                QList<int> nome;
                for (const QChar ch : QString("BANCO DO BRASIL"))
                    nome << ch.unicode();
                // The keys wait in the queue and are not delivered now; they arrive only when the
                // question's own event loop runs, which is the moment under test.
                teclasNaFila(nome);
                // Tells whether the question was still open when its handler ran. If one of the
                // waiting keys had answered it, the box would be hidden by then and this would
                // stay false.
                bool aberta = false;
                ui::queueHandler([&](QDialog *p) {
                    aberta = p->isVisible();
                    if (aberta)
                        p->findChild<QPushButton *>(kSim)->click();
                });
                // Leaving the field opens the question, and the call comes back only after it is
                // answered, so the checks that follow see the final state.
                QTest::keyClick(c->Edit1, Qt::Key_Tab);
                QVERIFY2(aberta, "a key typed before the question answered it");
                QCOMPARE(LojaFinanceiro::mensagens(), QStringList{kPerguntaCadastraConta});
                // After "Sim" the focus is on the name field, and the field is empty: the keys
                // typed too early were dropped and not passed on to it.
                QCOMPARE(c->focusWidget(), c->DBEdit1);
                QCOMPARE(c->DBEdit1->text(), QString());
                LojaFinanceiro::digita(c->DBEdit1, "banco do brasil");
                c->BitBtn2->click();
                c->accept();
            });
            f->BitBtn5->click();
        });
        QCOMPARE(loja.valor("select NOME from CONTA where CONTA = 2").toString(), QString("BANCO DO BRASIL"));
    }

    // "Não" to the question leaves the number locked; another terminal
    // storing the number first wins, and this one is told.
    void contaJaCadastrada()
    {
        contas({{1, "BANCO"}});
        int id = 0;
        bool jaExiste = false;
        QString erro;
        QVERIFY(CriaConta(loja.logon->Conecta, 2, "COFRE", &id, &jaExiste, &erro));
        QVERIFY(!jaExiste);
        // The call still returns true, because finding the number taken is not an error; jaExiste
        // is what tells the two outcomes apart. The account keeps its first row and no second one
        // is added.
        QVERIFY(CriaConta(loja.logon->Conecta, 2, "OUTRO", &id, &jaExiste, &erro));
        QVERIFY(jaExiste);
        QCOMPARE(loja.valor("select count(*) from CONTA where CONTA = 2").toInt(), 1);
        naBanco([&](TFormBan *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *c = qobject_cast<TFormCadBan *>(d);
                c->BitBtn1->click();
                c->Edit1->setText("9");
                ui::queueClick(kNao);
                c->Edit1Exit();
                QVERIFY(c->Edit1->isReadOnly());
                c->reject();
            });
            f->BitBtn5->click();
        });
        // Accounts 1 and 2 only: answering no for number 9 stored nothing.
        QCOMPARE(loja.valor("select count(*) from CONTA").toInt(), 2);
    }

    // Codes: a letter typed is dropped with the message; confirming a code
    // that exists renames it; "Ver" brings the chosen code into the entry.
    void codigos()
    {
        contas({{1, "BANCO"}});
        QVERIFY(loja.sql("insert into DESPESA (ID, CODIGO, NOME) values (1001, 10, 'LUZ')"));
        naBanco([&](TFormBan *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *e = qobject_cast<TFormEntradax *>(d);
                // Queued inside the entry dialog's handler, because the list of codes opens on top
                // of that dialog and is answered while its button click is still running.
                ui::queueHandler([&](QDialog *d2) {
                    auto *c = qobject_cast<TFormDespesas *>(d2);
                    QVERIFY(c);
                    QCOMPARE(c->Edit1->text() + "|" + c->Edit2->text(), QString("10|LUZ"));
                    QApplication::setActiveWindow(c);
                    c->Edit1->setFocus();
                    c->Edit1->clear();
                    // The answer has to be waiting before the keys are sent, since the "x" brings
                    // up the message in the middle of the typing. The "0" after it must still
                    // arrive, which leaves 20.
                    ui::queueClick(kSim);
                    QTest::keyClicks(c->Edit1, "2x0");
                    QCOMPARE(c->Edit1->text(), QString("20"));
                    LojaFinanceiro::digita(c->Edit2, "agua");
                    c->BitBtn3->click();
                    // Code 10 is already stored, so confirming it changes LUZ to ENERGIA and adds
                    // no second row; the code 20 confirmed before it was new.
                    c->Edit1->setText("10");
                    LojaFinanceiro::digita(c->Edit2, "energia");
                    c->BitBtn3->click();
                    // A name without a code is refused with the message for a required field, and
                    // SEM CODIGO must not appear among the stored codes.
                    c->Edit1->setText("");
                    c->Edit2->setText("SEM CODIGO");
                    ui::queueClick(kSim);
                    c->BitBtn3->click();
                    // The record the list stands on when it is accepted is the code that goes into
                    // the entry, so 20 is chosen here and expected in Edit3.
                    QVERIFY(c->Codigos.Locate("CODIGO", 20));
                    c->accept();
                });
                e->SpeedButton1->click();
                QCOMPARE(e->Edit3->text(), QString("20"));
                e->reject();
            });
            f->BitBtn1->click();
        });
        QCOMPARE(loja.valor("select list(CODIGO || '=' || NOME, ';') from (select * from DESPESA order by CODIGO)")
                     .toString(),
                 QString("10=ENERGIA;20=AGUA"));
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({kMsgSomenteCodigoNumerico,
                              kMsgErroCodigoDespesa + "\n" + quantia::MsgObrigatorio(kCampoCodigoDespesa)}));
    }

    // The statement: the entries before the period make the opening
    // balance; both bounds are listed; totals and final balance against
    // sums the test makes in SQL.
    void extrato()
    {
        contas({{1, "BANCO"}, {2, "COFRE"}});
        // The balance runs from 500.00 to 379.60 after the debit of 120.40, to 412.93 after the
        // credit of 33.33 and to 402.93 after the debit of 10.00. The entries on the 1st and the
        // 31st test both ends of the period; those of 28/02 and 01/04 lie one day outside it.
        lanca(1, 1, "2025-02-28", "ANTES", 0, 500, 1);
        lanca(2, 1, "2025-03-01", "NO PRIMEIRO DIA", 120.4, 0, 2);
        lanca(3, 1, "2025-03-10", "MEIO", 0, 33.33, QVariant());
        lanca(4, 1, "2025-03-31", "NO ULTIMO DIA", 10, 0, 2);
        lanca(5, 1, "2025-04-01", "DEPOIS", 999, 0, 2);
        lanca(6, 2, "2025-03-05", "OUTRA CONTA", 77, 0, 2);
        naBanco([&](TFormBan *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *i = qobject_cast<TFormImp *>(d);
                QVERIFY(i);
                QCOMPARE(i->ComboBox1->currentText(), QString("00001 - BANCO"));
                i->MaskEdit1->setText("01/03/25");
                i->MaskEdit2->setText("31/03/25");
                esperaPrevia("ExportaPdf");
                i->BitBtn2->click();
            });
            // The first action of the reports menu is the statement and the second is the totals
            // per code, so their order in the menu matters to these tests.
            f->MenuRelatorios->actions().at(0)->trigger();
            QCOMPARE(f->Label2->text(), QString("CONTA : 00001 - BANCO"));
        });
        const QString texto = previa("ExportaPdf");
        QVERIFY2(!texto.isEmpty(), "no preview");
        const double anterior =
            loja.valor("select sum(CREDITO - DEBITO) from CAIXA where CONTA = 1 and DATA < '2025-03-01'").toDouble();
        QCOMPARE(anterior, 500.0);
        QVERIFY(texto.contains("CONTA : 00001 - BANCO"));
        QVERIFY(texto.contains("PERIODO DE 01/03/25 A 31/03/25"));
        double saldo = anterior;
        // The balance printed on each line depends on the order of the entries, so this query has
        // to sort as the statement does: by date, then debit, then ID.
        const auto linhas = loja.linhas("select DATA, DESP, HISTORICO, DEBITO, CREDITO from CAIXA where CONTA = 1 and "
                                        "DATA between '2025-03-01' and '2025-03-31' order by DATA, DEBITO, ID");
        QCOMPARE(linhas.size(), 3);
        for (const QVariantMap &l : linhas) {
            // Rounded to cents at each step, so that small errors in the doubles don't add up and
            // change a printed figure.
            saldo = ArredondaCentavos(saldo + ArredondaCentavos(l["CREDITO"].toDouble()) - ArredondaCentavos(l["DEBITO"].toDouble()));
            // Looks for one printed line: date, code, history, credit, debit and the balance after
            // it. An entry without a code is expected to print as 0.
            const QString padrao = QString("%1\\s+%2\\s+%3\\s+%4\\s+%5\\s+%6")
                                       .arg(l["DATA"].toDate().toString("dd/MM/yy"), l["DESP"].isNull() ? "0" : l["DESP"].toString(),
                                            QRegularExpression::escape(l["HISTORICO"].toString()),
                                            dinheiro(l["CREDITO"].toDouble()), dinheiro(l["DEBITO"].toDouble()),
                                            dinheiro(saldo));
            QVERIFY2(QRegularExpression(padrao).match(texto).hasMatch(), qPrintable(padrao + "\n" + texto));
        }
        const QVariantMap t = loja.linhas("select sum(CREDITO) as C, sum(DEBITO) as D from CAIXA where CONTA = 1 and "
                                          "DATA between '2025-03-01' and '2025-03-31'").value(0);
        const QString total = QString("%1\\s+%2\\s+%3\\s*$").arg(dinheiro(t["C"].toDouble()), dinheiro(t["D"].toDouble()),
                                                              dinheiro(saldo));
        // The multiline option lets $ match at the end of a line, so the totals are found even if
        // more text follows them.
        QVERIFY2(QRegularExpression(total, QRegularExpression::MultilineOption).match(texto).hasMatch(), qPrintable(texto));
        // Entries outside the period must not be listed by name; the earlier one counts only
        // through the opening balance.
        QVERIFY(!texto.contains("ANTES"));
        QVERIFY(!texto.contains("DEPOIS"));
        QVERIFY(!texto.contains("OUTRA CONTA"));
    }

    // The statement's check: an account "00000" or a date that does not
    // exist is refused before anything is read.
    void extratoInvalido()
    {
        QVERIFY(loja.sql("insert into CONTA (ID, CONTA, NOME) values (1001, 0, 'SEM NUMERO')"));
        // Queued before showModal(), which does not return until the dialog is closed.
        ui::queueHandler([](QDialog *d) {
            auto *i = qobject_cast<TFormImp *>(d);
            i->MaskEdit1->setText("01/03/25");
            i->MaskEdit2->setText("31/03/25");
            ui::queueClick(kSim);
            i->BitBtn2->click();
            QCOMPARE(i->ComboBox1->currentText(), QString("00000 - SEM NUMERO"));
            i->reject();
        });
        // This screen is opened by itself, without the bank book, with account 0 as the only one
        // to choose from.
        TFormImp tela(loja.c());
        ui::showModal(&tela);
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({kMsgErroExtrato}));
        int conta = 0;
        QDate de, ate;
        QVERIFY(!ConfereExtratoBanco("00001 - BANCO", "31/02/25", "31/03/25", &conta, &de, &ate));
        // The same account with valid dates passes, so the refusal above is due to the 31st of
        // February. The account number comes from the start of the text: "00001 - BANCO" gives 1.
        QVERIFY(ConfereExtratoBanco("00001 - BANCO", "01/03/25", "31/03/25", &conta, &de, &ate));
        QCOMPARE(conta, 1);
    }

    // Totals per code: debits and credits added, every account, only the
    // codes with movement unless asked; the same figures in the PDF, the
    // spreadsheet and DESPESA.VALOR.
    void totaisPorCodigo_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("somenteComMovimento");
        // Two rows cover both formats and both states of the check box, paired and not in all four
        // combinations.
        QTest::newRow("pdf, com movimento") << "ExportaPdf" << true;
        QTest::newRow("xlsx, todos") << "ExportaXlsx" << false;
    }
    void totaisPorCodigo()
    {
        QFETCH(QString, acao);
        QFETCH(bool, somenteComMovimento);
        contas({{1, "BANCO"}, {2, "COFRE"}});
        // The old VALOR of 999 must be replaced and not added to: code 1 has to end at 130.
        QVERIFY(loja.sql("insert into DESPESA (ID, CODIGO, NOME, VALOR) values (1001, 1, 'ALUGUEL', 999)"));
        QVERIFY(loja.sql("insert into DESPESA (ID, CODIGO, NOME) values (1002, 2, 'VENDAS')"));
        QVERIFY(loja.sql("insert into DESPESA (ID, CODIGO, NOME) values (1003, 3, 'PARADO')"));
        lanca(1, 1, "2025-03-01", "A", 100, 0, 1);
        // Same code but another account, and a credit where the first was a debit; the two are
        // added, 100 + 30 = 130.
        lanca(2, 2, "2025-03-31", "B", 0, 30, 1);
        lanca(3, 1, "2025-03-10", "C", 0, 250.25, 2);
        // One day before the period and large enough to stand out if it were counted.
        lanca(4, 1, "2025-02-28", "FORA", 5000, 0, 1);
        // Code 9 has no row in DESPESA, so its 12 belongs to no line and not to the total either,
        // which is 130 + 250.25 = 380.25.
        lanca(5, 1, "2025-03-11", "SEM CODIGO", 12, 0, 9);
        naBanco([&](TFormBan *f) {
            ui::queueHandler([&](QDialog *d) {
                auto *m = qobject_cast<TFormMedia *>(d);
                QVERIFY(m);
                QVERIFY(m->CheckBox1->isChecked());
                m->CheckBox1->setChecked(somenteComMovimento);
                m->MaskEdit1->setText("01/03/25");
                m->MaskEdit2->setText("31/03/25");
                esperaPrevia(acao);
                m->BitBtn1->click();
                QCOMPARE(m->ProgressBar1->value(), 100);
            });
            f->MenuRelatorios->actions().at(1)->trigger();
        });
        const QString texto = previa(acao);
        QVERIFY2(!texto.isEmpty(), "no preview");
        // The dates are part of the join condition and not of a where clause; this keeps codes
        // without entries in the period, such as PARADO, with a sum of 0.
        const auto somas = loja.linhas("select d.CODIGO, d.NOME, coalesce(sum(c.DEBITO + c.CREDITO), 0) as V from DESPESA d "
                                       "left join CAIXA c on c.DESP = d.CODIGO and c.DATA between '2025-03-01' and "
                                       "'2025-03-31' group by d.CODIGO, d.NOME order by d.CODIGO");
        double total = 0;
        for (const QVariantMap &s : somas) {
            const double v = s["V"].toDouble();
            total += v;
            const bool pdf = acao == "ExportaPdf";
            // The PDF prints formatted money and the spreadsheet holds plain numbers, so 250.25 is
            // looked for as 250,25 in one and as 250.25 in the other. Both patterns are tied to a
            // whole line.
            const QString padrao = pdf ? QString("^\\s*%1\\s+%2\\s+%3\\s*$").arg(s["CODIGO"].toString(), s["NOME"].toString(), QRegularExpression::escape(dinheiro(v)))
                                       : QString("^%1\\|%2\\|%3\\|?$").arg(s["CODIGO"].toString(), s["NOME"].toString()).arg(v);
            // The match has to equal this flag, so the test also fails when a code without
            // movement is listed although only the others were asked for.
            const bool listado = !somenteComMovimento || v != 0;
            QVERIFY2(QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).hasMatch() == listado,
                     qPrintable(padrao + "\n" + texto));
            // Compared for all registered codes, including those the report leaves out.
            QCOMPARE(loja.valor(QString("select VALOR from DESPESA where CODIGO = %1").arg(s["CODIGO"].toInt())).toDouble(), v);
        }
        QCOMPARE(loja.valor("select VALOR from DESPESA where CODIGO = 1").toDouble(), 130.0);
        // In the spreadsheet TOTAL may be followed by empty cells before its amount, hence one or
        // more "|".
        const QString soma = acao == "ExportaPdf" ? QString("TOTAL\\s+%1").arg(QRegularExpression::escape(dinheiro(total)))
                                                  : QString("TOTAL\\|+%1").arg(total);
        QVERIFY2(QRegularExpression(soma).match(texto).hasMatch(), qPrintable(texto));
    }

    // One entry moves the bar to its end; no entries too.
    void progresso()
    {
        QVERIFY(loja.sql("insert into DESPESA (ID, CODIGO, NOME) values (1001, 1, 'X')"));
        // Zero entries come first, on the table init() left empty, and the single entry is added
        // only in the second round.
        for (int n : {0, 1}) {
            if (n)
                lanca(1, 1, "2025-03-01", "A", 1, 0, 1);
            QList<int> passos;
            QVector<TotalCodigo> totais;
            QString erro;
            QVERIFY(TotaisPorCodigo(loja.logon->Conecta, QDate(2025, 3, 1), QDate(2025, 3, 31), &totais, &erro,
                                    [&](int p) { passos << p; }));
            // Takes the last step reported, so at least one has to arrive even when there is
            // nothing to add up; a bar moved only per entry would stay at its start.
            QCOMPARE(passos.last(), 100);
            for (int p : passos)
                QVERIFY(p >= 0 && p <= 100);
        }
    }
};

MARVETTA_REGISTER_TEST(TestBanco)
#include "tst_banco.moc"
