// The screens whose confirmation writes money or stock, on a shop served
// through a relay: the commit's answer lost and the server then out of reach
// ("não foi possível saber se foi gravado"), the clerk presses the same
// confirmation again once it is back. A first try that landed is said to be
// written and nothing is written again; one that did not land is written
// once. The screen keeps what was typed between the two.
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "customers/fidelidade/UnitPontos.h"
#include "customers/orcamento/UnitOrcamento.h"
#include "finance/banco/UnitLancamento.h"
#include "finance/cheques/UnitContChe.h"
#include "finance/despesas/UnitDesp.h"
#include "finance/funcionarios/UnitDebCreFunc.h"
#include "finance/pagar/UnitCadDupX.h"
#include "finance/receber/UnitCadDup.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "products/estoque/UnitMovEst.h"
#include "products/kits/UnitMovEstKit.h"
#include "sale/caixa/UnitAbrFec.h"
#include "sale/caixa/UnitSangria.h"
#include "service/ordens/UnitLinhasOrdem.h"
#include "sale/vendidas/UnitExcMovCai.h"
#include "tests/support/ApoioTelas.h"
#include "tests/support/LojaNoServidor.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Looks a widget up by object name and type among all the dialog's descendants, so a widget of
// another class under that name counts as absent. It then returns null after the warning: texto,
// enter and clica skip their step on null, while the rows that use the result directly need the
// widget to be there.
template <typename T>
T *campo(QDialog *d, const char *nome)
{
    T *w = d->findChild<T *>(QString::fromLatin1(nome));
    if (!w)
        qWarning("campo %s não existe em %s", nome, d->metaObject()->className());
    return w;
}

// A box closed under the offscreen platform hands the activation back to no
// one, as a window manager would: the screen is made active again first.
void texto(QDialog *d, const char *nome, const QString &t)
{
    if (auto *e = campo<QLineEdit>(d, nome)) {
        QApplication::setActiveWindow(d);
        digita(e, t);
    }
}

// Types into the field and leaves it with Enter.
void enter(QDialog *d, const char *nome, const QString &t)
{
    if (auto *e = campo<QLineEdit>(d, nome)) {
        QApplication::setActiveWindow(d);
        digitaEnter(e, t);
    }
}

// Uses click() rather than a mouse event, so it needs no position or active window. Qt ignores
// click() on a disabled button, and then nothing is confirmed.
void clica(QDialog *d, const char *nome)
{
    if (auto *b = campo<QAbstractButton>(d, nome))
        b->click();
}

// A screen of the table: how it is made on the session, filled, and
// confirmed, and the rows its one confirmation writes.
struct Tela {
    // Returns a new dialog without a parent; the caller owns it and must keep the Sessao alive
    // longer than it.
    std::function<QDialog *(const Sessao &)> cria;
    // Called once per run, after the dialog is shown. The second press gets no refill.
    std::function<void(QDialog *)> preenche;
    // Called twice on the same dialog, so anything it queues is queued again for each press.
    std::function<void(QDialog *)> confirma;
    // Must select a single number, since only the first field of the first row is read.
    QString linhas; // a figure one confirmation changes: a count of rows, a balance
    // Signed: a confirmation that deletes rows or lowers a balance has a negative step, such as -2
    // for "exclusao de caixa".
    double porVez = 1; // by how much
    // Runs before the starting figure is read and before the screen is made, so the seeded rows
    // belong to the baseline and are there when the screen opens.
    QStringList prepara = {}; // run on the shop's database first
    // The write goes to the terminal's own database (served, too, through
    // the relay), where the figure and `prepara` are, too.
    bool doTerminal = false;
};

// Each branch must match a name listed in pressionadaDeNovo_data. Fields left out of a braced
// return keep the defaults of Tela: a step of 1, nothing to prepare, the shop's database.
Tela tela(const QString &nome)
{
    if (nome == "sangria")
        return {[](const Sessao &s) { return new TFormSangria(s); },
                [](QDialog *d) {
                    texto(d, "Edit2", "120,5");
                    texto(d, "Edit3", "1");
                    texto(d, "Edit4", "deposito");
                },
                [](QDialog *d) { clica(d, "BitBtn1"); }, "select count(*) from SANGRIA"};
    if (nome == "despesa")
        return {[](const Sessao &s) { return new TFormDesp(s); },
                [](QDialog *d) {
                    clica(d, "BitBtn1");
                    texto(d, "Edit1", "conta de luz");
                    texto(d, "Edit2", "120,35");
                },
                [](QDialog *d) { clica(d, "BitBtn6"); }, "select count(*) from DESPLOJA"};
    if (nome == "livro caixa")
        return {[](const Sessao &s) { return new TFormEntradax(s.Principal(), 1); },
                [](QDialog *d) {
                    texto(d, "MaskEdit1", "10/03/25");
                    texto(d, "Edit1", "TARIFA");
                    texto(d, "Edit2", "D");
                    texto(d, "Edit3", "3");
                    texto(d, "Edit4", "12,5");
                },
                [](QDialog *d) { clica(d, "BitBtn1"); }, "select count(*) from CAIXA"};
    if (nome == "vale de funcionario")
        return {[](const Sessao &s) { return new TFormDebCreFunc(s.Principal()); },
                [](QDialog *d) {
                    auto *c = campo<QComboBox>(d, "ComboBox1");
                    QVERIFY(c && c->count() > 0);
                    c->setCurrentIndex(0);
                    texto(d, "Edit1", "vale");
                    texto(d, "Edit2", "100");
                },
                [](QDialog *d) {
                    // Queued ahead of the press, because a modal question holds the click until it
                    // is answered. This happens on both presses, and the test ends by requiring
                    // that no queued click is left over.
                    ui::queueClick("BitBtn2"); // no receipt, when it is written
                    clica(d, "BitBtn1");
                },
                "select count(*) from VALES"};
    if (nome == "movimento de estoque")
        return {[](const Sessao &s) { return new TFormMovEst(s.Principal()); },
                [](QDialog *d) {
                    digitaEnter(campo<QLineEdit>(d, "Edit1"), "000002");
                    digitaEnter(campo<QLineEdit>(d, "MaskEdit1"), "14/03/25");
                    digitaEnter(campo<QLineEdit>(d, "Edit2"), "ajuste");
                    digitaEnter(campo<QLineEdit>(d, "Edit7"), "1");
                    digitaEnter(campo<QLineEdit>(d, "MaskEdit2"), "1");
                    digitaEnter(campo<QLineEdit>(d, "Edit3"), "20");
                    // Edit4 and Edit5 are filled only when the screen shows them. isVisible() is
                    // true only if the dialog itself is shown, so this depends on the test calling
                    // show() before preenche.
                    if (campo<QLineEdit>(d, "Edit4")->isVisible()) {
                        digitaEnter(campo<QLineEdit>(d, "Edit4"), "6");
                        digitaEnter(campo<QLineEdit>(d, "Edit5"), "9");
                    }
                },
                [](QDialog *d) { clica(d, "SpeedButton6"); }, "select count(*) from ESTFIC"};
    // Measured by balance, as a redemption is seen in the client's points. The balance is set to
    // 40 and 10 are redeemed, so one write leaves 30 and a repeated one would leave 20.
    if (nome == "resgate de pontos")
        return {[](const Sessao &s) { return new TFormPontos(s, 2); },
                [](QDialog *d) { campo<QLineEdit>(d, "Edit1")->setText("10"); },
                [](QDialog *d) { clica(d, "BitBtn2"); }, "select PONTOS from CLIENTES where CODIGO = 2", -10,
                {"update CLIENTES set PONTOS = 40 where CODIGO = 2"}};
    if (nome == "cheque novo")
        return {[](const Sessao &s) { return new TFormContChe(s.Principal()); },
                [](QDialog *d) {
                    // The cast relies on cria of this same entry having made a TFormContChe; the
                    // two must be changed together.
                    auto *f = static_cast<TFormContChe *>(d);
                    f->RadioGroup1[5]->setChecked(true);
                    f->BitBtn6->click();
                },
                [](QDialog *d) { clica(d, "Button1"); }, "select count(*) from CHEQUES"};
    // The figure counts cheques that match the new values. The seeded one, ANA with 100, does not
    // match, so the edit moves the figure up by 1. The name is typed as "carla" and looked for as
    // "CARLA", so the match also needs the field to turn it into capitals.
    if (nome == "cheque alterado")
        return {[](const Sessao &s) { return new TFormContChe(s.Principal()); },
                [](QDialog *d) {
                    auto *f = static_cast<TFormContChe *>(d);
                    f->RadioGroup1[4]->setChecked(true);
                    f->BitBtn6->click();
                    // A failed QVERIFY leaves only this lambda; the test itself stops at its
                    // currentTestFailed check after preenche.
                    QVERIFY(f->Cheques.Locate("ID", 1));
                    digita(f->DBEdit4, "carla");
                    digita(f->DBEdit7, "77,7");
                },
                [](QDialog *d) { clica(d, "BitBtn1"); },
                "select count(*) from CHEQUES where NOMEEMITENTE = 'CARLA' and VALOR = 77.7", 1,
                {"insert into CHEQUES (ID, BANCO, CHEQUE, CONTA, EMISSAO, VENCIMENTO, VALOR, CODCLI, NOMEEMITENTE) "
                 "values (1, 237, 1001, 555, '2025-03-01', '2025-04-01', 100, 5, 'ANA')"}};
    if (nome == "titulo a receber novo")
        return {[](const Sessao &s) { return new TFormCadDup(s); },
                [](QDialog *d) {
                    // Has to be queued before the first Enter, since a modal question would
                    // otherwise block the typing with nobody to answer it.
                    ui::queueClick("BitBtn1"); // "Cadastra?": yes
                    enter(d, "Edit1", "nf-77");
                    enter(d, "Edit2", "3");
                    enter(d, "MaskEdit1", "011226");
                    enter(d, "MaskEdit2", "311226");
                    enter(d, "Edit4", "1");
                    enter(d, "Edit6", "250,5");
                    enter(d, "Edit8", "1");
                },
                [](QDialog *d) { clica(d, "BitBtn2"); }, "select count(*) from RECARQ"};
    // The title is seeded without BAIXA, so it is outside the count until the confirmation settles
    // it. The number typed in Edit1 must equal the seeded DUPLICATA.
    if (nome == "titulo a receber baixado")
        return {[](const Sessao &s) { return new TFormCadDup(s); },
                [](QDialog *d) {
                    enter(d, "Edit1", "01.000009001");
                    clica(d, "BitBtn1");
                    enter(d, "Edit7", "3,30");
                },
                [](QDialog *d) { clica(d, "BitBtn2"); },
                "select count(*) from RECARQ where BAIXA is not null", 1,
                {"insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, VENDEDOR, CAIXA, "
                 "TERMINAL) values (9001, '01.000009001', 2, 'MARIA', '2025-02-01', '2025-03-20', 100, 2, 5, 3)"}};
    if (nome == "titulo a pagar novo")
        return {[](const Sessao &s) { return new TFormCadDupX(s.Principal()); },
                [](QDialog *d) {
                    ui::queueClick("BitBtn1"); // "Cadastra?": yes
                    enter(d, "Edit1", "nf-77");
                    enter(d, "Edit2", "2");
                    texto(d, "MaskEdit1", "011226");
                    // The dot separates thousands and the comma decimals: 1250.5.
                    texto(d, "Edit6", "1.250,5");
                    texto(d, "Edit8", "boleto 3/5");
                },
                [](QDialog *d) { clica(d, "BitBtn2"); }, "select count(*) from PAGARQ"};
    // Seeded open, like the receivable above: BAIXA is null until the confirmation, and then the
    // count rises by 1.
    if (nome == "titulo a pagar baixado")
        return {[](const Sessao &s) { return new TFormCadDupX(s.Principal()); },
                [](QDialog *d) {
                    enter(d, "Edit1", "A-10");
                    clica(d, "BitBtn1");
                    texto(d, "MaskEdit3", "121226");
                    texto(d, "Edit7", "4,5");
                },
                [](QDialog *d) { clica(d, "BitBtn2"); },
                "select count(*) from PAGARQ where BAIXA is not null", 1,
                {"insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) values (9010, 'A-10', 1, "
                 "'SOL NASCENTE', '2026-11-10', '2026-12-10', 300)"}};
    // The step is 2 because the seeded kit has two KITPROD components and the confirmation writes
    // one ESTFIC row for each. Adding a component to the seed means raising the step with it.
    if (nome == "baixa de kit")
        return {[](const Sessao &s) { return new TFormMovEstKit(s.Principal()); },
                [](QDialog *d) {
                    enter(d, "Edit1", "festa");
                    enter(d, "MaskEdit1", "140325");
                    enter(d, "Edit2", "festa junina");
                    enter(d, "Edit3", "3");
                },
                [](QDialog *d) { clica(d, "BitBtn1"); }, "select count(*) from ESTFIC", 2,
                {"insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (10, 'FESTA', 'KIT FESTA', 45.5)",
                 "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (10, 'FESTA', '000007', 2)",
                 "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (11, 'FESTA', '000004', 0.5)"}};
    // The only entry whose write goes to the terminal's database. Its preparation puts CAIXA back
    // to 0 over the 3 that the test sets for every screen, so it has to run after that update.
    if (nome == "abertura de caixa")
        return {[](const Sessao &s) { return new TFormAbrFec(s); },
                [](QDialog *d) {
                    clica(d, "BitBtn1");
                    texto(d, "Edit1", "150");
                },
                [](QDialog *d) { clica(d, "BitBtn4"); }, "select count(*) from CONTDATA", 1,
                {"update CONTCAIXA set CAIXA = 0"}, true};
    if (nome == "linha de orcamento")
        return {[](const Sessao &s) { return new TFormOrcamento(s.Principal()); },
                [](QDialog *d) {
                    enter(d, "EditCodigo", "000002");
                    texto(d, "EditQuantidade", "2");
                },
                [](QDialog *d) { clica(d, "BtConfirmar"); }, "select count(*) from ORCAITEM"};
    // Both seeded rows carry CAIXA 7 and TERMINAL 2, the numbers typed in Edit1 and Edit2, and one
    // confirmation removes the two together: hence -2. Their IDs come from the generator, which
    // keeps them clear of rows numbered the same way.
    if (nome == "exclusao de caixa")
        return {[](const Sessao &s) { return new TFormExcMovCai(s); },
                [](QDialog *d) {
                    texto(d, "Edit1", "7");
                    texto(d, "Edit2", "2");
                },
                [](QDialog *d) { clica(d, "BitBtn1"); }, "select count(*) from SANGRIA where CAIXA = 7", -2,
                {"insert into SANGRIA (ID, CAIXA, VALOR, DC, HISTORICO, TERMINAL) values (GEN_ID(SANGRIA, 1), 7, 10, "
                 "'D', 'deposito', 2)",
                 "insert into SANGRIA (ID, CAIXA, VALOR, DC, HISTORICO, TERMINAL) values (GEN_ID(SANGRIA, 1), 7, 20, "
                 "'C', 'troco', 2)"}};
    // One confirmation adds two ORDARQSERV rows here, with one of the Outras lines filled besides
    // the service itself.
    if (nome == "servico da ordem")
        return {[](const Sessao &s) { return new TFormIncServ(s.Principal(), 2); },
                [](QDialog *d) {
                    auto *f = static_cast<TFormIncServ *>(d);
                    digita(f->Edit2, "REVISAO DE MOTOR");
                    digita(f->Outras[0], "com troca das escovas");
                    digita(f->Edit7, "2");
                    digita(f->Edit8, "45");
                },
                [](QDialog *d) { static_cast<TFormIncServ *>(d)->BitBtn1->click(); },
                "select count(*) from ORDARQSERV", 2};
    // An unknown name gives empty functions, and calling one of those throws
    // std::bad_function_call.
    return {};
}

// Texts of the message boxes shown since the log was last cleared, in log order. Other kinds of
// dialog, such as questions and receipts, are left out, so last() is the latest message and not
// the latest window.
QStringList caixasDeMensagem()
{
    QStringList l;
    for (const ui::Shown &s : ui::shownLog())
        if (s.kind == QLatin1String("TFormMensagem"))
            l << s.text;
    return l;
}

} // namespace

// Runs one scenario over every screen of the table. tela() supplies the screen-specific steps, the
// relay breaks the first commit, and a connection that bypasses the relay reads the figure before
// the first press, after it and after the second. A new screen needs a branch in tela() and its
// name in the data function.
class TestGravacaoTelas : public QObject {
    Q_OBJECT

private slots:
    // Holds "today" at 14/03/25, the date the stock and kit entries type, so the result does not
    // depend on the day of the run.
    void init() { regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15))); }
    void cleanup()
    {
        // A failed check returns early from the test with the hook still set, and the hook refers
        // to a proxy that is gone by then. Clearing it here keeps it from running in the next row.
        db::AntesDeConfirmar({});
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    // Crosses the 17 screens with the two fates of the first commit, giving 34 rows.
    void pressionadaDeNovo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("chegou"); // the first try's commit reached the server
        for (const char *t : {"sangria", "despesa", "livro caixa", "vale de funcionario", "movimento de estoque",
                              "resgate de pontos", "cheque novo", "cheque alterado",
                              "titulo a receber novo", "titulo a receber baixado", "titulo a pagar novo",
                              "titulo a pagar baixado", "baixa de kit", "abertura de caixa", "linha de orcamento",
                              "exclusao de caixa", "servico da ordem"}) {
            QTest::addRow("%s, first try landed", t) << t << true;
            QTest::addRow("%s, first try lost", t) << t << false;
        }
    }
    void pressionadaDeNovo()
    {
        QFETCH(QString, nome);
        QFETCH(bool, chegou);
        const Tela t = tela(nome);
        testsupport::TempRoot raiz;
        raiz.write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\nNao Imprimir\r\n");
        // The terminal reaches the shop's database through the relay; its
        // own database and the look at what was written go straight.
        LojaNoServidor loja;
        QCOMPARE(loja.abre(), QString());
        ProxyTcp &proxy = *loja.proxy;
        db::Connection &c = loja.c, &local = loja.local, &olhar = loja.olhar;
        QVERIFY2(local.ExecuteDirect("update CONTCAIXA set CAIXA = 3, NUMEDADOR = 3"), qPrintable(local.LastError()));
        LoginNome = "MASTER";
        LoginMaster = "S";
        MascaraAcesso = 3839;
        ValoresSessao valores{LoginNome, LoginMaster, 1, 3};
        db::Connection localPeloRele;
        if (t.doTerminal) {
            localPeloRele.setDatabase(
                QStringLiteral("127.0.0.1/%1:%2").arg(proxy.porta()).arg(local.database().section(':', 1)));
            QVERIFY2(localPeloRele.Connect(), qPrintable(localPeloRele.LastError()));
            localPeloRele.setPrazoTransacao(std::chrono::seconds(2));
        }
        const Sessao sessao(c, t.doTerminal ? localPeloRele : local, valores);
        // The figure is read on a direct connection in both cases, so it can be checked while the
        // relay is still refusing links.
        db::Connection &onde = t.doTerminal ? local : olhar;
        for (const QString &sql : t.prepara)
            QVERIFY2(onde.ExecuteDirect(sql), qPrintable(onde.LastError()));
        // Answers -1e9 when the query fails, a value no real figure here comes near. A failed
        // reading thus fails the comparison instead of passing for a count of 0.
        const auto linhas = [&] {
            db::Query q(&onde);
            q.SQL().Add(t.linhas);
            return q.Open() ? q.Fields(0).AsFloat() : -1e9;
        };
        const double antes = linhas();
        QVERIFY(antes > -1e9);

        // Declared after sessao and the connections, so it is destroyed before them.
        std::unique_ptr<QDialog> d(t.cria(sessao));
        d->show();
        QApplication::setActiveWindow(d.get());
        t.preenche(d.get());
        // QVERIFY inside preenche returns from the lambda only. Without this check a half-filled
        // screen would go on to be confirmed.
        if (QTest::currentTestFailed())
            return;
        // Drops whatever was shown while filling, so the checks below judge the first press alone.
        ui::clearShownLog();
        // 1. The commit's answer lost (or the commit itself), and no new link
        // taken for a while.
        db::AntesDeConfirmar([&proxy, chegou] {
            // Armed only when the commit is about to go out, so the screen's earlier queries and
            // writes pass untouched. EntregaSemResposta lets the commit through and loses the
            // answer; NaoEntrega loses the commit itself.
            proxy.armaCorte(chegou ? ProxyTcp::Corte::EntregaSemResposta : ProxyTcp::Corte::NaoEntrega);
            // With new links refused, the screen cannot reconnect to find out what became of the
            // commit, and has to report the outcome as unknown.
            proxy.recusaLigacoes(true);
        });
        t.confirma(d.get());
        // Taken off before the second press, whose commit must go through uncut.
        db::AntesDeConfirmar({});
        // A count of 0 would mean that the confirmation stopped before its commit, for instance
        // over a field it refused, and the scenario never took place.
        QCOMPARE(proxy.cortes(), 1);
        // Told, in the screen's own words around it or alone, never as a
        // fault of what was typed nor as nothing written.
        QVERIFY2(!caixasDeMensagem().isEmpty() && caixasDeMensagem().last().contains(db::kMsgDesfechoIncerto),
                 qPrintable(caixasDeMensagem().join(" | ")));
        // The stem "não foi gravad" matches both gravado and gravada.
        for (const char *errado : {"preenchimento", "não foi gravad"})
            QVERIFY2(!caixasDeMensagem().last().contains(QString::fromUtf8(errado), Qt::CaseInsensitive),
                     qPrintable(caixasDeMensagem().last()));
        // For the points screen, 30 if the commit landed and still 40 if it did not, while the
        // message is the same in both cases.
        QCOMPARE(linhas(), chegou ? antes + t.porVez : antes);

        // 2. The server back, the same confirmation pressed again.
        proxy.recusaLigacoes(false);
        // The message about the unknown outcome is still in the log from the first press and would
        // fail the last check on messages.
        ui::clearShownLog();
        QApplication::setActiveWindow(d.get());
        t.confirma(d.get());
        // Both fates must end on the same figure. Starting from 0 withdrawals, a landed first try
        // reads 1 and then 1, a lost one 0 and then 1.
        QCOMPARE(linhas(), antes + t.porVez);
        // QStringList::contains compares whole texts, so the "already written" message must be
        // alone in its box, unlike the unknown-outcome one, which may sit inside the screen's own
        // words. It must also be absent when the first try was lost, since the second press then
        // does the writing.
        QCOMPARE(caixasDeMensagem().contains(db::kMsgJaGravado), chegou);
        QVERIFY2(!caixasDeMensagem().join(" ").contains(db::kMsgDesfechoIncerto),
                 qPrintable(caixasDeMensagem().join(" | ")));
        QCOMPARE(ui::pendingHandlers(), 0);
    }
};

// The .moc include that follows has to stay after the class: Q_OBJECT is used in a .cpp, and its
// generated code needs the full definition.
MARVETTA_REGISTER_TEST(TestGravacaoTelas)

#include "tst_gravacao_telas.moc"
