// The daily expenses typed on the demo shop: rows inserted, changed and
// deleted (every column against a hand-made table), "&Retornar"'s clean-up,
// an amount that is no number refused with a message, the session closed
// meanwhile refused; the receipt line for line on a pseudo-terminal port;
// the round trip into the session's closing report with a sale's discount;
// and the expense report by cost centre against SQL sums.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/despesas/Despesas.h"
#include "finance/despesas/UnitDesp.h"
#include "finance/despesas/UnitRelDesp.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/finance/pagar/LojaPagar.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/Leitores.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

// The shop both test classes start from: fixed clock, session 7 open, three known centres and no
// expenses. The helpers write rows past the screen or read them back as text, so a test can set up
// and compare states the screen itself would not show.
class LojaDespesas : public LojaFinanceiro {
public:
    void abreLoja()
    {
        LojaTela::abre(lojateste::Dados::Demo, [] { RegistraForm<TFormDesp>(QStringLiteral("TFormDesp")); });
        // New expenses and the receipt take their date from this clock, so the expected rows can
        // name 2026-12-13.
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
        caixa(7);
        cupom("Visualizar");
        QVERIFY(sql("delete from CENTROCUSTO"));
        QVERIFY(sql("delete from DESPLOJA"));
        for (const char *c : {"(1, 1, 'ALUGUEL')", "(2, 4, 'LIMPEZA')", "(3, 12, 'TRANSPORTE')"})
            QVERIFY(sql(QString("insert into CENTROCUSTO (ID, CODIGO, NOME) values %1").arg(c)));
        // The first expense entered on the screen gets ID 101. Rows put in by hand use IDs below
        // 100 and so come first when ordered by ID.
        QVERIFY(sql("set generator DESPESAS to 100"));
    }
    // The clock and the port override are not part of the shop's database, so closing the shop
    // would not undo them; they are reset here to keep them out of the next test.
    void fechaLoja()
    {
        regional::Clock::reset();
        files::clearPortOverrides();
        fecha();
    }
    // Sets the session number in the local database, 0 meaning none open. It can be called while a
    // screen is up, which is how the tests close or change a session behind it.
    void caixa(int n)
    {
        QVERIFY(lojateste::Executa(logon->ConLocal, QString("update CONTCAIXA set CAIXA = %1").arg(n)));
    }
    // Writes a receipt configuration of sixteen lines in which position matters: index 9 is the
    // destination and index 14 the port. Lines not set stay empty but must be there, or the later
    // ones would move up.
    void cupom(const QString &destino, const QString &porta = QString())
    {
        QStringList l(16);
        l[8] = "1";
        l[9] = destino;
        l[10] = "9";
        l[14] = porta;
        l[15] = "3";
        root->write("c/kestrum/tamsa/cupom.ini", l.join("\r\n").toLatin1() + "\r\n");
    }
    // Every expense as one line of text, columns in a fixed order. Null is spelled out, so a
    // centre that is null and one that is 0 compare as different.
    QStringList despesas()
    {
        QStringList out;
        for (const QVariantMap &m : linhas("select * from DESPLOJA order by ID")) {
            QStringList l;
            for (const char *c : {"ID", "DATA", "CAIXA", "HISTORICO", "TERMINAL", "CCUSTO", "VALOR"}) {
                const QVariant v = m.value(c);
                l << (v.isNull() ? QString("null")
                      : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                       : v.toString());
            }
            out << l.join("|");
        }
        return out;
    }
    // Inserts a row directly, skipping the screen's checks, so other terminals, closed sessions
    // and zero amounts can be set up. The centre is text and goes in unquoted: "null" becomes an
    // SQL null.
    void despesa(int id, int caixa, int terminal, const QString &historico, const QString &ccusto, double valor,
                 const QString &data = "2026-12-13")
    {
        QVERIFY(sql(QString("insert into DESPLOJA (ID, DATA, CAIXA, HISTORICO, TERMINAL, CCUSTO, VALOR) values "
                            "(%1, '%2', %3, '%4', %5, %6, %7)")
                        .arg(id)
                        .arg(data)
                        .arg(caixa)
                        .arg(historico)
                        .arg(terminal)
                        .arg(ccusto)
                        .arg(valor)));
    }
};

// Fills the three fields as a clerk would. The centre is a position in the list, not a code: 0 is
// code 1, 2 is code 12 and -1 leaves none chosen.
void tipa(TFormDesp *f, const QString &historico, const QString &valor, int centro)
{
    LojaFinanceiro::digita(f->Edit1, historico);
    LojaFinanceiro::digita(f->Edit2, valor);
    f->ComboBox1->setCurrentIndex(centro);
}

} // namespace

// Most tests compare the whole DESPLOJA table afterwards, so a row written by mistake shows up as
// well as one that is missing. Messages are compared as a complete list for the same reason.
class TestDesp : public QObject {
    Q_OBJECT
    LojaDespesas loja;

    void naTela(const std::function<void(TFormDesp *)> &passos) { loja.naTela<TFormDesp>("TFormDesp", passos); }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init() { loja.abreLoja(); }
    void cleanup() { loja.fechaLoja(); }

    // New expenses (description upper case, "*" when empty, no centre: 0),
    // a change keeping date, session and terminal, a deletion; the list
    // shows this terminal's session only.
    void lancaAlteraExclui()
    {
        loja.despesa(50, 7, 2, "OUTRO TERMINAL", "1", 9);
        loja.despesa(51, 6, 1, "OUTRO CAIXA", "1", 8);
        // The one row of this terminal's session, dated a day before the clock and without a
        // centre, to show what a later change keeps and what it fills in.
        loja.despesa(52, 7, 1, "Desconto Cupom070012", "null", 1.5, "2026-12-12");
        naTela([&](TFormDesp *f) {
            QCOMPARE(f->windowTitle(), QString("Despesas Diarias"));
            QCOMPARE(f->Label5->text(), QString("7"));
            QCOMPARE(f->ComboBox1->count(), 3);
            QCOMPARE(f->ComboBox1->itemText(2), QString("012  TRANSPORTE"));
            QCOMPARE(f->ComboBox1->currentIndex(), 0);
            QCOMPARE(f->MaskEdit1->text(), QString("13/12/26"));
            QCOMPARE(f->DBGrid1->rowCount(), 1);
            QCOMPARE(f->DBGrid1->horizontalHeaderItem(0)->text(), QString("DATA     ."));

            f->BitBtn1->click();
            tipa(f, "conta de luz", "120,35", 2);
            f->BitBtn6->click();
            // Saving empties the fields and the centre, so the next expense does not inherit
            // anything from the one before.
            QVERIFY(f->Edit1->text().isEmpty() && f->Edit2->text().isEmpty());
            QCOMPARE(f->ComboBox1->currentIndex(), -1);
            tipa(f, "", "15", -1);
            f->BitBtn6->click();
            // The discount row and the two just entered. The third is deleted further down, which
            // is why ID 102 is absent from the table at the end.
            QCOMPARE(f->DBGrid1->rowCount(), 3);

            // The discount row changed with no centre chosen: 0.
            f->DBGrid1->setCurrentCell(0, 0);
            f->BitBtn2->click();
            // Loading for a change sets the text without typing it, so the mixed case survives and
            // the final table still has it.
            QCOMPARE(f->Edit1->text(), QString("Desconto Cupom070012"));
            QCOMPARE(f->Edit2->text(), QString("1,50"));
            QCOMPARE(f->ComboBox1->currentIndex(), -1);
            f->Edit2->setText("2");
            f->BitBtn6->click();
            // Selecting a row picks its centre.
            f->DBGrid1->setCurrentCell(1, 0);
            f->BitBtn2->click();
            QCOMPARE(f->ComboBox1->currentText(), QString("012  TRANSPORTE"));
            // "&Excluir" deletes the current row at once.
            f->DBGrid1->setCurrentCell(2, 0);
            f->BitBtn3->click();
            QCOMPARE(f->DBGrid1->rowCount(), 2);
        });
        // Row 52 keeps its own date, 2026-12-12, and goes from a null centre to 0, while the new
        // row 101 takes the clock's date. The rows of the other terminal and the other session are
        // as inserted.
        QCOMPARE(loja.despesas(),
                 QStringList({"50|2026-12-13|7|OUTRO TERMINAL|2|1|9", "51|2026-12-13|6|OUTRO CAIXA|1|1|8",
                              "52|2026-12-12|7|Desconto Cupom070012|1|0|2",
                              "101|2026-12-13|7|CONTA DE LUZ|1|12|120.35"}));
        QVERIFY(LojaFinanceiro::mensagens().isEmpty());
    }

    // An amount of 0 writes nothing and says why; letters or a "." get a
    // message; with the session closed meanwhile nothing is written.
    void recusas()
    {
        naTela([&](TFormDesp *f) {
            tipa(f, "cafe", "0", 0);
            ui::queueClick("BitBtn1");
            f->BitBtn6->click();
            QCOMPARE(f->Edit1->text(), QString("CAFE"));
            QCOMPARE(f->Edit2->text(), QString("0"));
            // In these fields the point groups thousands, so "1.000" is a thousand. "12.50" is no
            // valid group and is refused, since taking it as 1250 or as 12,50 would be a guess.
            tipa(f, "cafe", "12.50", 0);
            ui::queueClick("BitBtn1");
            f->BitBtn6->click();
            QCOMPARE(f->Edit2->text(), QString("12.50"));
            tipa(f, "cafe", "doze", 0);
            ui::queueClick("BitBtn1");
            f->BitBtn6->click();
            // Just the database changes; the screen still shows session 7. The refusal therefore
            // proves that the session is read again when the expense is confirmed.
            loja.caixa(0);
            tipa(f, "cafe", "12", 0);
            ui::queueClick("BitBtn1");
            f->BitBtn6->click();
        });
        QVERIFY(loja.despesas().isEmpty());
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({"Valor: informe um valor de 0,01 ou mais",
                              "Valor: '12.50' não é um valor válido. Use a vírgula para os centavos (12,50).",
                              "Valor: 'doze' não é um valor válido. Use a vírgula para os centavos (12,50).",
                              " caixa fechado... abra primeiro um caixa"}));
    }

    // Amounts that cannot be an expense, new or changed: the message naming
    // the field, nothing written, the fields as typed. An expense of 0 or
    // less would take nothing from the drawer, or put money in it.
    void valorRecusado_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        const QString virgula = "Valor: '%1' não é um valor válido. Use a vírgula para os centavos (12,50).";
        const QString minimo = "Valor: informe um valor de 0,01 ou mais";
        QTest::newRow("negativo") << "-15" << minimo;
        // An empty amount counts as 0 here, so it gets the message about the minimum and not the
        // one about a malformed number.
        QTest::newRow("vazio") << "" << minimo;
        // Refused for its third decimal before any rounding, which would have turned it into 0.
        QTest::newRow("meio centavo") << "0,004" << "Valor: '0,004' passa das casas decimais aceitas (2)";
        QTest::newRow("só o sinal") << "-" << virgula.arg("-");
        QTest::newRow("milhar mal agrupado") << "12.34,50" << virgula.arg("12.34,50");
        QTest::newRow("letra no lugar do zero") << "45,0O" << virgula.arg("45,0O");
        // The message quotes the first 20 digits and an ellipsis, so it stays readable however
        // much was pasted into the field.
        QTest::newRow("40.000 algarismos") << QString(40000, '9') << virgula.arg(QString(20, '9') + "...");
        // Correctly grouped and a real number, so it passes the format check and is stopped by the
        // upper limit, with a message of its own.
        QTest::newRow("acima do maior") << "2.000.000.000" << "Valor: '2.000.000.000' passa do maior valor aceito (9.999.999,99)";
    }
    void valorRecusado()
    {
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        // The stored expense that the second pass tries to change. It is the grid's one row, since
        // the first pass writes nothing.
        loja.despesa(70, 7, 1, "FRETE", "4", 30);
        const QStringList antes = loja.despesas();
        naTela([&](TFormDesp *f) {
            // A new expense, then the stored one changed.
            for (bool altera : {false, true}) {
                if (altera) {
                    f->DBGrid1->setCurrentCell(0, 0);
                    f->BitBtn2->click();
                    QCOMPARE(f->Edit1->text(), QString("FRETE"));
                } else {
                    LojaFinanceiro::digita(f->Edit1, "cafe");
                }
                f->Edit2->setText(valor);
                // Read back from the field and not taken from the table, because the field may
                // alter what it is given; what has to survive the refusal is what the clerk sees.
                const QString digitado = f->Edit2->text();
                const QString historico = f->Edit1->text();
                ui::queueClick("BitBtn1");
                f->BitBtn6->click();
                // The first pass leaves message 0 and the second message 1. value() gives an empty
                // string when the message is missing, so the comparison fails instead of the
                // access.
                QCOMPARE(LojaFinanceiro::mensagens().value(altera ? 1 : 0), mensagem);
                QCOMPARE(f->Edit2->text(), digitado);
                QCOMPARE(f->Edit1->text(), historico);
                QCOMPARE(loja.despesas(), antes);
            }
        });
        QCOMPARE(LojaFinanceiro::mensagens().size(), 2);
    }

    // An amount as a clerk types it, stored as read, new or changed (a
    // third decimal is refused, valorRecusado).
    void centavos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("centavos") << "25,56" << "25.56";
        QTest::newRow("um centavo") << "0,01" << "0.01";
        // A point followed by three digits groups thousands: 1000, not 1.
        QTest::newRow("mil") << "1.000" << "1000";
        QTest::newRow("milhar como impresso") << "1.000,50" << "1000.5";
    }
    void centavos()
    {
        QFETCH(QString, valor);
        QFETCH(QString, gravado);
        loja.despesa(70, 7, 1, "FRETE", "4", 30);
        naTela([&](TFormDesp *f) {
            tipa(f, "cafe", valor, 0);
            f->BitBtn6->click();
            // Row 70 is first in the grid although the new one was just added, as that got ID 101.
            f->DBGrid1->setCurrentCell(0, 0);
            f->BitBtn2->click();
            QCOMPARE(f->Edit1->text(), QString("FRETE"));
            f->Edit2->setText(valor);
            f->BitBtn6->click();
        });
        QVERIFY2(LojaFinanceiro::mensagens().isEmpty(), qPrintable(LojaFinanceiro::mensagens().join('\n')));
        // The same text gives the same amount on both paths. The changed expense keeps centre 4,
        // which loading selected in the list, while the new one has code 1 from list position 0.
        QCOMPARE(loja.despesas(), QStringList({"70|2026-12-13|7|FRETE|1|4|" + gravado,
                                               "101|2026-12-13|7|CAFE|1|1|" + gravado}));
    }

    // Only an expense of the session open on this terminal is changed or
    // deleted, the session read at that moment: a closed session's figures
    // stay as they were closed, another terminal's are its own. Nothing
    // written on a refusal, and the message says why.
    void soDoCaixaAberto_data()
    {
        QTest::addColumn<int>("caixa");    // the expense's
        QTest::addColumn<int>("terminal"); // the expense's
        QTest::addColumn<int>("aberto");   // the session open on terminal 1 when written
        QTest::addColumn<QString>("mensagem"); // empty: written
        const QString fechado = "Esta despesa é do caixa 5, já fechado: só as despesas do caixa aberto (7) podem "
                                "ser alteradas ou excluídas";
        QTest::newRow("do caixa aberto") << 7 << 1 << 7 << QString();
        QTest::newRow("de caixa fechado") << 5 << 1 << 7 << fechado;
        // Session numbers are counted per terminal here, so the same number 7 on terminal 2 is
        // another session and is refused with its own message.
        QTest::newRow("de outro terminal, mesmo caixa")
            << 7 << 2 << 7
            << "Esta despesa é do terminal 2: só as despesas do caixa aberto deste terminal podem ser alteradas ou "
               "excluídas";
        QTest::newRow("sem caixa aberto") << 7 << 1 << 0 << " caixa fechado... abra primeiro um caixa";
    }
    void soDoCaixaAberto()
    {
        QFETCH(int, caixa);
        QFETCH(int, terminal);
        QFETCH(int, aberto);
        QFETCH(QString, mensagem);
        loja.despesa(80, caixa, terminal, "LUZ", "1", 100);
        const QStringList antes = loja.despesas();
        // The ID makes this a change of expense 80 and not a new one. No centre is given, so an
        // accepted change stores 0 in place of the 1 the row had.
        CamposDespesa f;
        f.id = 80;
        f.historico = "LUZ";
        f.valor = "90";
        // The open session is passed as a function and not as a number, so it can be asked for at
        // the time of writing. The terminal is 1 in every case; the expense's own comes from its
        // row.
        const ResultadoDespesa r = ConfirmaDespesa(loja.c(), f, 1, QDate(2026, 12, 13), [&] { return aberto; });
        QCOMPARE(r.erro, mensagem);
        // When accepted, the row keeps its session and terminal and takes the new amount of 90;
        // when refused, the table has to be identical to the copy made before.
        QCOMPARE(loja.despesas(),
                 mensagem.isEmpty() ? QStringList{QString("80|2026-12-13|%1|LUZ|%2|0|90").arg(caixa).arg(terminal)}
                                    : antes);
        QString erro;
        // Deletion runs on the same row straight after and must give the same verdict and the same
        // text as the change did.
        QCOMPARE(ExcluiDespesa(loja.c(), 80, 1, [&] { return aberto; }, &erro), mensagem.isEmpty());
        QCOMPARE(erro, mensagem);
        QCOMPARE(loja.despesas().isEmpty(), mensagem.isEmpty());
    }

    // The screen opened with session 5, which closes while it is up and
    // session 7 opens: session 5's expense shown on it is neither changed
    // nor deleted; the message says why and the screen follows session 7.
    void caixaFechadoNaTela()
    {
        // Has to be set before the screen opens, so that it starts on session 5 with that
        // session's expense in the grid.
        loja.caixa(5);
        loja.despesa(80, 5, 1, "LUZ", "1", 100);
        loja.despesa(81, 7, 1, "AGUA", "1", 40);
        const QStringList antes = loja.despesas();
        naTela([&](TFormDesp *f) {
            QCOMPARE(f->Label5->text(), QString("5"));
            loja.caixa(7);
            f->DBGrid1->setCurrentCell(0, 0);
            // The grid still shows session 5's row although 7 is now open, so the refusal has to
            // come from the session read at the click. The row stays listed.
            f->BitBtn3->click();
            QCOMPARE(f->DBGrid1->rowCount(), 1);
            f->DBGrid1->setCurrentCell(0, 0);
            f->BitBtn2->click();
            // Loading the expense into the fields is still allowed; the check comes when the
            // change is confirmed.
            QCOMPARE(f->Edit1->text(), QString("LUZ"));
            f->Edit2->setText("1000");
            f->BitBtn6->click();
            // After the refused change the screen moves to session 7: its number, its one expense
            // and empty fields, so the amount of 1000 cannot be saved to the wrong row by a second
            // click.
            QCOMPARE(f->Label5->text(), QString("7"));
            QCOMPARE(f->DBGrid1->rowCount(), 1);
            QCOMPARE(f->DBGrid1->item(0, 2)->text(), QString("AGUA"));
            QVERIFY(f->Edit2->text().isEmpty());
        });
        const QString msg = "Esta despesa é do caixa 5, já fechado: só as despesas do caixa aberto (7) podem ser "
                            "alteradas ou excluídas";
        // The same text twice, once for the deletion and once for the change.
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({msg, msg}));
        QCOMPARE(loja.despesas(), antes);
    }

    // "&Imprimir" prints no receipt of 0,00 for an amount typed wrong: the
    // field is named; an empty amount still prints its 0,00.
    void reciboComValorErrado()
    {
        naTela([&](TFormDesp *f) {
            tipa(f, "FRETE", "45,O", 0);
            ui::queueClick("BitBtn1");
            f->BitBtn4->click();
            // The amount is checked before the question about the receipt, so no receipt text has
            // been put together at this point.
            QVERIFY(f->UltimoRecibo().isEmpty());
            QCOMPARE(f->Edit2->text(), QString("45,O"));
            tipa(f, "FRETE", "", 0);
            ui::queueClick("BitBtn2"); // "Não" to the question: no receipt either
            f->BitBtn4->click();
        });
        // One entry per click: the malformed amount stops before the question, the empty one gets
        // as far as being asked.
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({"Valor: '45,O' não é um valor válido. Use a vírgula para os centavos (12,50).",
                              "Deseja Imprimir Recibo do pagamento?"}));
    }

    // "&Retornar" removes the zero rows of every session; the heading's
    // close button leaves them.
    void retornar()
    {
        loja.despesa(60, 7, 1, "ZERO", "0", 0);
        // A zero row of another session and another terminal, to show that the clean-up is not
        // limited to what this screen lists.
        loja.despesa(61, 3, 2, "ZERO OUTRO", "0", 0);
        loja.despesa(62, 7, 1, "UM", "0", 1);
        // Runs first because it must leave the zero rows in place for the second closing to
        // remove.
        naTela([](TFormDesp *f) { f->BotaoFechar->click(); });
        QCOMPARE(loja.despesas().size(), 3);
        naTela([](TFormDesp *f) { f->BitBtn5->click(); });
        QCOMPARE(loja.despesas(), QStringList({"62|2026-12-13|7|UM|1|0|1"}));
    }

    // The receipt on a port, line for line, then the drawer kick.
    void reciboNaPorta()
    {
        PortaPty porta;
        QVERIFY(porta.aberta());
        // The configuration names COM3 and the override leads that name to the pseudo-terminal, so
        // the printing code writes to a port as usual and the test reads the other end.
        files::setPortOverride("COM3", porta.nome());
        loja.cupom("Informa porta", "COM3");
        naTela([&](TFormDesp *f) {
            tipa(f, "FRETE", "45,5", 0);
            ui::queueClick("BitBtn1");
            f->BitBtn4->click();
        });
        const QByteArray recebido = porta.le("\r\n");
        const QString t = QString::fromLatin1(recebido);
        const QString tracos(39, '-');
        // The typed "45,5" is printed with two decimals, both in the padded amount and in the line
        // for the session. The empty strings are blank lines of paper and count in the comparison.
        const QStringList esperado{"MERCADINHO BOA VISTA LTDA", "CONTROLE DE DESPESAS", "", "COMPROVANTE DE DESPESAS",
                                   "", "", tracos, "", "VALOR......:        45,50", "", "DESCRICAO..: FRETE", "",
                                   "CAIXA......: 45,50", "", "DATA.......: 13/12/26", "", tracos, "", "",
                                   "SÃO PAULO ,  13/12/26", "", "", tracos, "                 CAIXA", ".", ".", "."};
        // Compared as Latin-1 bytes, since that is what goes down the port: the "Ã" of the city is
        // one byte, not two.
        QByteArray linhas;
        for (const QString &l : esperado)
            linhas += l.toLatin1() + "\r\n";
        QVERIFY2(recebido.startsWith(linhas), recebido.constData());
        // Looked for after the receipt's own bytes, which proves that the drawer opens once the
        // text is out and not before.
        QVERIFY(recebido.mid(linhas.size()).contains("\x1bv"));
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({"Deseja Imprimir Recibo do pagamento?"}));
    }

    // An expense entered here and a sale's discount reach the session's
    // closing report: one under "Despesas Gerais", the other under "Descontos".
    void fechamentoDoCaixa()
    {
        // A cash sale of 30,00 with 3,00 off, paid with 27,00, on session 7 of terminal 1: the
        // same session the expense screen shows, so both rows end up in one closing report.
        Venda v;
        FechamentoVista f;
        v.cliente = "1";
        v.nomeCliente = "CONSUMIDOR";
        v.vendedor = "1";
        f.caixa = 7;
        f.terminal = 1;
        f.momento = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        f.valor = 30;
        f.desconto = 3;
        f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 27}};
        ItemVenda item;
        item.linha = 1;
        item.codigo = QStringLiteral("000002");
        item.nome = QStringLiteral("ARROZ");
        item.quantidade = 1;
        item.valor = 30;
        v.itens = {item};
        QString erro;
        // Uses the real commit because the discount reaches DESPLOJA through it; a row inserted by
        // hand would not prove that link.
        QVERIFY2(GravaVendaVista(loja.c(), v, f, MontaNumeroVenda(7, 45), &erro), qPrintable(erro));
        naTela([](TFormDesp *f) {
            QCOMPARE(f->DBGrid1->rowCount(), 1); // the discount
            tipa(f, "GAS", "25,4", 0);
            f->BitBtn6->click();
        });
        FechamentoCaixa r(Logon->Conecta, Logon->ConLocal, 1);
        QVERIFY2(r.Gera("7", "1", false), qPrintable(r.Erro()));
        const QStringList l = r.Linhas();
        // Positions of the two headings, -1 when one is missing. The discounts have to come after
        // the expenses for the slices below to hold one section each.
        const int despesas = int(l.indexOf("Despesas Gerais"));
        const int descontos = int(l.indexOf("Descontos"));
        QVERIFY(despesas >= 0 && descontos > despesas);
        // Searches between the two headings, so the expense must be listed there exactly once and
        // a line elsewhere in the report does not count.
        QVERIFY2(l.mid(despesas, descontos - despesas).filter(QRegularExpression("^GAS\\s+25,40$")).size() == 1,
                 qPrintable(l.join("\n")));
        QVERIFY2(l.mid(descontos).filter(QRegularExpression("^\\S*\\s+3,00$")).size() >= 1, qPrintable(l.join("\n")));
        // Both amounts are rows of the same table, but the totals keep them apart: 25,40 does not
        // include the 3,00.
        QCOMPARE(regional::formatFloat(u"0.00", r.Despesas), QString("25,40"));
        QCOMPARE(regional::formatFloat(u"0.00", r.Descontos), QString("3,00"));
    }
};

// Builds the report screen directly and reads its exported PDF through previa(). The expected
// names and sums come from SQL over rows inserted by hand, so the test covers grouping, order and
// filtering together.
class TestRelDesp : public QObject {
    Q_OBJECT
    LojaDespesas loja;

    // Prints with the fields as they stand and gives the PDF's text. The result is empty when no
    // preview opens, and then the callers' pattern checks fail.
    QString previa(TFormRelDesp &tela)
    {
        const QString arquivo = loja.root->file("previa.pdf");
        QFile::remove(arquivo);
        bool visto = false;
        // Queued before the click that opens the preview; if none opens it is cleared below, as it
        // refers to locals of this call.
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            ui::queueArquivo(arquivo);
            if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                a->trigger();
            d->accept();
        });
        tela.BitBtn1->click();
        if (!visto) {
            ui::clearHandlers();
            return {};
        }
        QString erro;
        return testsupport::paginasPdf(arquivo, &erro).join("\f");
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init() { loja.abreLoja(); }
    void cleanup() { loja.fechaLoja(); }

    // Sessions 1 to 2 of this terminal, a group per session and centre (the
    // discounts without a centre, and a centre gone, with an empty name), each
    // total and the grand total as SQL sums them; other terminals and sessions
    // left out.
    void relatorio()
    {
        // Five groups are expected: in session 1 no centre with 2,00, centre 1 with 150,75 and
        // centre 4 with 12,00; in session 2 centre 1 with 1.500,00 and centre 99 with 7,00.
        // Together they make 1.671,75. Rows 7 and 8 lie outside the terminal and the range.
        loja.despesa(1, 1, 1, "LUZ", "1", 100.5);
        loja.despesa(2, 1, 1, "AGUA", "1", 50.25);
        loja.despesa(3, 1, 1, "VASSOURA", "4", 12);
        loja.despesa(4, 1, 1, "Desconto Cupom010003", "null", 2);
        loja.despesa(5, 2, 1, "ALUGUEL", "1", 1500);
        loja.despesa(6, 2, 1, "ANTIGO", "99", 7);
        loja.despesa(7, 2, 2, "OUTRO TERMINAL", "1", 999);
        loja.despesa(8, 3, 1, "OUTRO CAIXA", "1", 888);
        TFormRelDesp tela(SessaoDoPrograma());
        tela.Edit1->setText("1");
        tela.Edit2->setText("2");
        const QString t = previa(tela);
        QVERIFY2(t.contains("Controle de Despesas") && t.contains("MERCADINHO BOA VISTA LTDA") &&
                     t.contains("Caixas de N. 1 a 2"),
                 qPrintable(t));
        QStringList padroes;
        // The order matters as much as the sums, because the patterns built from these groups are
        // matched in sequence. Discounts without a centre come first within their session.
        const auto grupos = loja.linhas("select CAIXA, CCUSTO, sum(VALOR) as V from DESPLOJA where TERMINAL = 1 and "
                                        "CAIXA between 1 and 2 group by CAIXA, CCUSTO order by CAIXA, CCUSTO nulls first");
        QCOMPARE(grupos.size(), 5);
        for (const QVariantMap &g : grupos) {
            // A null centre is looked up as -1, which no centre has, so it gives an empty name
            // just as the missing code 99 does.
            const QString nome = loja.valor(QString("select NOME from CENTROCUSTO where CODIGO = %1")
                                                .arg(g["CCUSTO"].isNull() ? -1 : g["CCUSTO"].toInt()))
                                     .toString();
            padroes << "^\\s*Centro de Custo\\s*" + QRegularExpression::escape(nome) + "\\s*$";
            padroes << "^\\s*TOTAL CENTRO DE CUSTO\\s+" +
                           QRegularExpression::escape(FormataValor("#,##0.00", 12, g["V"].toDouble()).trimmed()) +
                           "\\s*$";
        }
        padroes << "^\\s*TOTAL GERAL\\s+" +
                       QRegularExpression::escape(
                           FormataValor("#,##0.00", 12,
                                        loja.valor("select sum(VALOR) from DESPLOJA where TERMINAL = 1 and CAIXA "
                                                   "between 1 and 2")
                                            .toDouble())
                               .trimmed()) +
                       "\\s*$";
        // Each search starts just after the place where the previous pattern matched. Centre 1
        // heads a group in both sessions, so without this the second heading could be satisfied by
        // the first. A failed match gives -1 and fails the check.
        int antes = -1;
        for (const QString &p : padroes) {
            const int aqui =
                int(QRegularExpression(p, QRegularExpression::MultilineOption).match(t, antes + 1).capturedStart());
            QVERIFY2(aqui > antes, qPrintable(p + "\n" + t));
            antes = aqui;
        }
        QVERIFY(QRegularExpression("^\\s*13/12/26\\s+LUZ\\s+100,50\\s+1\\s*$", QRegularExpression::MultilineOption)
                    .match(t)
                    .hasMatch());
        QVERIFY(!t.contains("OUTRO TERMINAL") && !t.contains("OUTRO CAIXA"));
        // Printing also closes the screen as accepted.
        QCOMPARE(tela.result(), int(QDialog::Accepted));
    }

    // A range without expenses still opens a preview, with a grand total of 0,00, and is not
    // refused.
    void vazio()
    {
        TFormRelDesp tela(SessaoDoPrograma());
        tela.Edit1->setText("40");
        tela.Edit2->setText("41");
        const QString t = previa(tela);
        QVERIFY2(QRegularExpression("^\\s*TOTAL GERAL\\s+0,00\\s*$", QRegularExpression::MultilineOption).match(t).hasMatch(),
                 qPrintable(t));
    }
};

MARVETTA_REGISTER_TEST(TestDesp)
MARVETTA_REGISTER_TEST(TestRelDesp)
#include "tst_despesas.moc"
