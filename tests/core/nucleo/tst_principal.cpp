/*
 * Drives the login, the signature dialog, the main window and the counter launcher through their
 * own widgets, on one temporary shop shared by the whole class. Modal dialogs block the call that
 * opens them, so each test queues its answers first, in the order the dialogs will appear, and
 * then reads the shown log. Back-office screens are replaced by fakes that record their class and
 * the rights in force, which shows both that a screen opened and under whose mask. The operator,
 * the mask, the ended flag and the count of failed logins are global to the process: init resumes
 * the program, and tests set the others as they need them. Some tests also change shop rows, and
 * put back those that later tests rely on.
 */
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnSenha.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBalcao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/files/Paths.h"
#include "platform/files/LinesFile.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ribbon.h"
#include "tests/support/TestSupport.h"
#include "ui_UnSenha.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitBalcao.h"

#include <QApplication>
#include <QScreen>
#include <QImage>
#include <QPushButton>
#include <QToolButton>

namespace {

// Screens that keep what the routing table made them with.
struct Recebido {
    // Null means "not given", which is how the test tells a screen made with one connection from a
    // screen made with the session.
    db::Connection *principal = nullptr;
    db::Connection *local = nullptr;
};
Recebido g_recebido;

class TelaComSessao : public QDialog {
public:
    TelaComSessao(const Sessao &sessao, QWidget *parent) : QDialog(parent)
    {
        // Only addresses are kept, since the screen is gone by the time the test compares them
        // with the data module's own connections.
        g_recebido = {&sessao.Principal(), &sessao.Local()};
    }
};

class TelaComConexao : public QDialog {
public:
    TelaComConexao(db::Connection &con, QWidget *parent) : QDialog(parent) { g_recebido = {&con, nullptr}; }
};

} // namespace

// The login, the rights and the main window, driven through their widgets.
class TestPrincipal : public QObject {
    Q_OBJECT

    testsupport::TempRoot *m_root = nullptr;
    TLogon *m_logon = nullptr;

    // The first column of the first row `sql` reads.
    QString valor(const char *sql)
    {
        db::Query q(&m_logon->Conecta);
        // A failed query gives a text no column holds, so the comparison fails visibly instead of
        // passing for an empty value.
        return q.Abre(QString::fromUtf8(sql)) ? q.Fields(0).AsString() : QStringLiteral("(erro)");
    }
    QStringList m_abertas; // screens opened, with the rights in force then

    void registraTelaFalsa(const QString &classe)
    {
        // The class name is captured by value because the opener runs long after this call. The
        // mask is read when the screen opens, not when it is registered, so "TFormManSen:3839"
        // tells whose rights were in force at that moment.
        RegistraTela(classe, [this, classe] { m_abertas << QString("%1:%2").arg(classe).arg(MascaraAcesso); });
    }

    // Answers the next restricted-operation dialog with a name and password
    // (empty name: Cancela).
    static void assina(const QString &nome, const QString &senha)
    {
        // Name and password are copied into the handler, which runs only when the dialog appears,
        // after this function has returned.
        ui::queueHandler([nome, senha](QDialog *d) {
            auto *f = qobject_cast<TFormAcessos *>(d);
            QVERIFY(f);
            if (nome.isEmpty()) {
                f->ui->BitBtn2->click();
                return;
            }
            // The name goes in key by key, as an operator would type it, so tests may pass
            // "master" in small letters.
            QTest::keyClicks(f->ui->Edit1, nome);
            f->ui->Edit2->setText(senha);
            f->ui->BitBtn1->click();
        });
    }

    // Puts an operator in place without the login dialog. The globals and the session object are
    // set together, so code that reads either one sees the same operator.
    static void entraComo(const QString &nome, int mascara, const QString &master)
    {
        LoginNome = nome;
        LoginMaster = master;
        SessaoDoPrograma().DefineOperador(nome, master);
        MascaraAcesso = mascara;
    }

    // A refused attempt shows a message before the click returns, so the caller must queue an
    // answer for it first. The dialog is never executed; its result alone tells whether the login
    // was accepted.
    static bool tenta(TFormProtecao &f, const QString &nome, const QString &senha)
    {
        f.ui->Edit1->setText(nome);
        f.ui->Edit2->setText(senha);
        f.ui->BitBtn1->click();
        return f.result() == QDialog::Accepted;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the database files must exist before the data module opens them, and
        // the registry is emptied before the real screens and then the fakes go in. TFormbalcao
        // gets no fake, so restrictedModes meets the real launcher.
        m_root = new testsupport::TempRoot;
        QCOMPARE(testsupport::createShopDatabases(*m_root),
                 QString());
        m_logon = new TLogon;
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
        LimpaTelas();
        RegistraTelasCore();
        for (const char *c : {"TFormFatura", "TFormAbrFec", "TFormDesp", "TFormManSen", "TFormProd", "TFormCR2",
                              "TFormOrcamento"})
            registraTelaFalsa(QString::fromLatin1(c));
    }

    void cleanupTestCase()
    {
        LimpaTelas();
        // The data module holds connections to files under the root, so it goes first.
        delete m_logon;
        delete m_root;
    }

    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        m_abertas.clear();
        // Several tests end the program on purpose. Without this the flag would stay up and the
        // later checks that the program still runs would fail; it also runs between the rows of a
        // data-driven test.
        RetomaPrograma();
    }

    void temPermissao_data()
    {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("resposta");
        QTest::newRow("4097 bit 1") << 4097 << 1 << "S";
        // 4097 is 4096 + 1, so the bits 1 and 4096 answer "S" and the bit 2 answers "N".
        QTest::newRow("4097 bit 2") << 4097 << 2 << "N";
        QTest::newRow("4097 bit 4096") << 4097 << 4096 << "S";
        QTest::newRow("0 bit 1") << 0 << 1 << "N";
        // 16383 is 2^14 - 1, all fourteen bits set, and the largest mask that is still answered;
        // 16384 below is one past it.
        QTest::newRow("all bits 8192") << 16383 << 8192 << "S";
        // In two's complement -1 has every bit set, so a bare bitwise test would grant the right;
        // a mask below zero must be refused before the bits are looked at.
        QTest::newRow("negative mask") << -1 << 1 << "N";
        QTest::newRow("mask too large") << 16384 << 1 << "N";
        // 3 is 1 + 2, two rights at once. The mask holds both, yet the answer is "N" because the
        // question must name a single power of two.
        QTest::newRow("not a weight") << 3 << 3 << "N";
    }
    void temPermissao()
    {
        QFETCH(int, mascara);
        QFETCH(int, bit);
        QFETCH(QString, resposta);
        QCOMPARE(TemPermissao(mascara, bit), resposta);
    }

    // A screen that takes the session is made with this run's: both
    // connections of its data module; one that takes a connection gets the
    // main one.
    void registryGivesTheSession()
    {
        RegistraForm<TelaComSessao>("TelaComSessao");
        RegistraForm<TelaComConexao>("TelaComConexao");
        const struct {
            const char *classe;
            db::Connection *principal, *local;
        } casos[] = {{"TelaComSessao", &m_logon->Conecta, &m_logon->ConLocal},
                     {"TelaComConexao", &m_logon->Conecta, nullptr}};
        for (const auto &c : casos) {
            // Cleared for each case, so that connections left by the previous screen cannot make
            // this one pass.
            g_recebido = {};
            ui::queueHandler([](QDialog *d) { d->accept(); });
            QVERIFY(AbreTela(c.classe));
            QCOMPARE(g_recebido.principal, c.principal);
            QCOMPARE(g_recebido.local, c.local);
        }
    }

    void loginWithDemoUsers()
    {
        // Failures are counted across dialogs for the whole run, so a test that depends on the
        // count starts from zero.
        TFormProtecao::ZeraFalhas();
        // Case and blanks around are ignored.
        TFormProtecao f(m_logon->Conecta);
        QVERIFY(tenta(f, "caixa ", " 1111"));
        QCOMPARE(LoginOk, QString("S"));
        QCOMPARE(LoginNome, QString("CAIXA"));
        QCOMPARE(LoginMaster, QString("N"));
        // 6147 is 4096 + 2048 + 2 + 1. The master's mask used elsewhere here, 3839, is 4095 - 256:
        // the twelve low bits except 256.
        QCOMPARE(MascaraAcesso, 6147);
        QCOMPARE(NomeEmpresa, QString("MERCADINHO BOA VISTA LTDA"));
        QVERIFY(ui::shownLog().isEmpty());
        // The fields turn typing into capitals.
        TFormProtecao g(m_logon->Conecta);
        QTest::keyClicks(g.ui->Edit1, "master");
        QCOMPARE(g.ui->Edit1->text(), QString("MASTER"));
    }

    void threeFailuresThenRightOneFourthEnds()
    {
        TFormProtecao::ZeraFalhas();
        TFormProtecao f(m_logon->Conecta);
        for (int i = 0; i < 3; ++i) {
            // One answer for each refusal message; a third failure still leaves the program
            // running.
            ui::queueClick("BitBtn1");
            QVERIFY(!tenta(f, "MASTER", "errada"));
            QCOMPARE(ui::shownLog().last().text, kLoginInvalido);
            QVERIFY(!ProgramaEncerrado());
        }
        QVERIFY(tenta(f, "MASTER", "1234"));
        QCOMPARE(LoginMaster, QString("S"));

        TFormProtecao g(m_logon->Conecta); // the count is for the whole run
        ui::clearShownLog();
        ui::queueClick("BitBtn1");
        // The fourth failure shows two boxes, so two answers are queued: the usual refusal and
        // then the one about the attempts. The right login in between did not reset the count,
        // otherwise this would be a first failure with a single box.
        ui::queueClick("BitBtn1");
        QVERIFY(!tenta(g, "NINGUEM", "x"));
        QCOMPARE(ui::shownLog().size(), 2);
        QCOMPARE(ui::shownLog().last().text, kLoginTentativas);
        QVERIFY(ProgramaEncerrado());
    }

    void priceTableNamesOnlyWhenEmpty()
    {
        TFormProtecao::ZeraFalhas();
        // The names are emptied so that the next login has to fill them.
        QVERIFY(m_logon->Conecta.ExecuteDirect("update EMPRESA set CHAVE = ''"));
        TFormProtecao f(m_logon->Conecta);
        QVERIFY(tenta(f, "MASTER", "1234"));
        // Each name is padded to 13 characters, 39 in all: "Varejo" with 7 blanks, "Atacado" with
        // 6, "Promocao" with 5. The shop's own names set below keep the same widths, and a login
        // must leave them alone.
        QCOMPARE(valor("select CHAVE from EMPRESA"), QString("Varejo       Atacado      Promocao     "));
        QVERIFY(m_logon->Conecta.ExecuteDirect("update EMPRESA set CHAVE = 'Loja         Revenda      Oferta       '"));
        TFormProtecao g(m_logon->Conecta);
        QVERIFY(tenta(g, "MASTER", "1234"));
        QVERIFY(valor("select CHAVE from EMPRESA").startsWith("Loja"));
    }

    // Each window's caption is its own: no program name appended to them all.
    void captionsAreTheScreensOwn()
    {
        entraComo("MASTER", 3839, "S");
        TFormPrincipal w(SessaoDoPrograma());
        // Qt falls back to the application name while no display name is set, and on many
        // platforms it appends a display name that was set to every window title. Equality here
        // means that none was set.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        // The whole screen before anything is centred on it, window manager or not.
        QCOMPARE(w.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    }

    void signatureCoversOneOperation()
    {
        entraComo("CAIXA", 6147, "N");
        TFormPrincipal w(SessaoDoPrograma());
        // A supervisor signs: the screen opens under the supervisor's rights...
        assina("master", "1234");
        // The signature is queued before the click, as the click returns only after the dialog and
        // the screen have both closed.
        QVERIFY(w.ClicaItem("Manutenção de senhas"));
        QCOMPARE(m_abertas, QStringList({"TFormManSen:3839"}));
        QCOMPARE(UsuarioAutorizador, QString("MASTER"));
        // ...and afterwards the cashier's own rights are back.
        QCOMPARE(MascaraAcesso, 6147);
        // The next operation asks again; a cancelled signature refuses it and
        // leaves the cashier's rights as they were.
        assina("", "");
        // Two dialogs follow the click: the signature, cancelled by the empty name, and then the
        // refusal message, which this click answers.
        ui::queueClick("BitBtn1");
        // ClicaItem is true for a refused item too, so the check that nothing opened is the
        // unchanged size of the list.
        QVERIFY(w.ClicaItem("Manutenção de senhas"));
        QCOMPARE(m_abertas.size(), 1);
        QCOMPARE(ui::shownLog().last().text, QString("Usuario não autorizado"));
        QCOMPARE(MascaraAcesso, 6147);
        // A signer without the bit is refused too.
        assina("CAIXA", "1111");
        ui::queueClick("BitBtn1");
        QVERIFY(w.ClicaItem("Abrir Mov Caixa"));
        QCOMPARE(m_abertas, QStringList({"TFormManSen:3839", "TFormAbrFec:6147"}));
        QCOMPARE(MascaraAcesso, 6147);
    }

    // The operator's own rights stay readable while a signature is asked
    // (mask 0), while one is in force (the signer's mask), and inside a
    // second signature asked during a signed operation.
    void operatorsOwnMaskThroughSignatures()
    {
        entraComo("CAIXA", 6147, "N");
        QCOMPARE(MascaraOperador(), 6147);
        // No mask is -1, so a value still at -1 afterwards would mean that the dialog never came
        // up.
        int noDialogo = -1;
        ui::queueHandler([&](QDialog *d) {
            noDialogo = MascaraOperador();
            QCOMPARE(MascaraAcesso, 0);
            static_cast<TFormAcessos *>(d)->ui->BitBtn2->click();
        });
        {
            // The mask is back at 6147 while the refused object is still in scope: a refusal
            // restores the rights at once and does not wait for the destructor.
            Autorizacao recusada = Autorizacao::PedeSupervisor();
            QVERIFY(!recusada.Concedida());
            QCOMPARE(MascaraAcesso, 6147);
        }
        QCOMPARE(noDialogo, 6147);
        QCOMPARE(Autorizacao::EmCurso(), 0);
        {
            assina("master", "1234");
            // From here the global holds the signer's mask, and MascaraOperador still gives the
            // cashier's. Code that needs the operator's own rights during a signature must ask for
            // the latter.
            Autorizacao a = Autorizacao::PedeSupervisor();
            QVERIFY(a.Concedida());
            QCOMPARE(MascaraAcesso, 3839);
            QCOMPARE(MascaraOperador(), 6147);
            {
                // Moved, it is still one signature.
                Autorizacao b = std::move(a);
                // A second signature is asked inside the first. The count of 2 is the moved one
                // plus this one; had the move counted as a signature of its own, it would be 3.
                assina("master", "1234");
                Autorizacao dentro = Autorizacao::PedeDireito(Direito::CancelarItem);
                QVERIFY(dentro.Concedida());
                QCOMPARE(Autorizacao::EmCurso(), 2);
                QCOMPARE(MascaraOperador(), 6147);
            }
            // Leaving the inner block destroys "dentro" first and "b" after it, so the masks are
            // undone in the reverse order of signing. "a" is still in scope but gave its signature
            // away, which is why the cashier's mask is already back here.
            QCOMPARE(MascaraAcesso, 6147);
        }
        QCOMPARE(Autorizacao::EmCurso(), 0);
        QCOMPARE(MascaraAcesso, 6147);
        // Outside any signature it is the mask in force.
        MascaraAcesso = 16383;
        // With no signature in force there is no saved mask, so the value of the global comes
        // straight through.
        QCOMPARE(MascaraOperador(), 16383);
        MascaraAcesso = 6147;
    }

    void wrongSignatureKeepsDialogOpen()
    {
        entraComo("CAIXA", 6147, "N");
        TFormAcessos f(m_logon->Conecta);
        f.ui->Edit1->setText("MASTER");
        f.ui->Edit2->setText("0000");
        // Queued first, because the handler called next shows its message before it returns.
        ui::queueClick("BitBtn1");
        f.BitBtn1Click();
        QCOMPARE(ui::shownLog().last().text, QString("Usuário ou Senha -> Está Incorreta"));
        // The dialog was made directly and not through an Autorizacao, so nothing restores the
        // mask after it; the test does that itself below.
        QCOMPARE(MascaraAcesso, 0);
        QVERIFY(f.result() != QDialog::Accepted);
        MascaraAcesso = 6147;
    }

    void refusedAndAbsentItems()
    {
        entraComo("CAIXA", 6147, "N");
        TFormPrincipal w(SessaoDoPrograma());
        ui::queueClick("BitBtn1");
        QVERIFY(w.ClicaItem("Cadastro produtos"));
        QVERIFY(m_abertas.isEmpty());
        QCOMPARE(ui::shownLog().last().text, QString("Usuario não autorizado"));
        // The plain system message of one item.
        QVERIFY(w.ClicaItem("Baixar varios titulos c/Juros"));
        // Nothing was queued for this message, unlike the refusal before it, which needed a click
        // on its button.
        QCOMPARE(ui::shownLog().last().text, QString("         Acesso não autorizado          "));
        // A screen nobody registered is not offered.
        QVERIFY(!w.Itens().contains("Balancete Mensal"));
        QVERIFY(w.Itens().contains("Remover Acentos"));
        // Nine tabs, each ending with the way out.
        QCOMPARE(w.dxRibbon->count(), 9);
        // Tabs count from zero, so 4 is the fifth.
        QCOMPARE(w.dxRibbon->tabTitle(4), QString("Cadastros"));
        for (int i = 0; i < 9; ++i)
            QCOMPARE(w.dxRibbon->tab(i)->groups().last()->buttons().last()->accessibleName(), QString("Sair do Sistema"));
    }

    void closedSessionBlocksExpenses()
    {
        entraComo("MASTER", 3839, "S");
        TFormPrincipal w(SessaoDoPrograma());
        ui::queueClick("BitBtn1");
        QVERIFY(w.ClicaItem("Controle de Despesas"));
        QCOMPARE(ui::shownLog().last().text, QString("Caixa Fechado, Abrir primeiro o caixa"));
        // A session number other than zero counts as an open cash session. It goes back to 0 at
        // the end, since the database is shared with the tests that follow.
        QVERIFY(m_logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 5"));
        QVERIFY(w.ClicaItem("Controle de Despesas"));
        QCOMPARE(m_abertas, QStringList({"TFormDesp:3839"}));
        QVERIFY(m_logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 0"));
    }

    void restrictedModes_data()
    {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("tela"); // "" : the main window
        QTest::newRow("sale only") << 4096 << "N" << "TFormFatura";
        QTest::newRow("counter only") << 8192 << "N" << "TFormbalcao";
        // The mask is 12288 and holds both restricting bits; the sale is tested first, so the
        // counter never opens.
        QTest::newRow("both: sale wins") << (4096 | 8192) << "N" << "TFormFatura";
        // Only "S" lifts the restriction. Any other flag, "B" included, leaves the operator
        // confined to the sale, as the next row shows by contrast.
        QTest::newRow("blocked master flag B") << 4096 << "B" << "TFormFatura";
        QTest::newRow("supervisor with the bit") << 4096 << "S" << "";
        QTest::newRow("back office") << 4 << "N" << "";
    }
    void restrictedModes()
    {
        QFETCH(int, mascara);
        QFETCH(QString, master);
        QFETCH(QString, tela);
        entraComo("OPERADOR", mascara, master);
        TFormPrincipal w(SessaoDoPrograma());
        bool balcao = false;
        // The launcher is the one real dialog among these rows, so a handler is queued only for
        // it; in the other rows it would stay unused.
        if (tela == "TFormbalcao")
            ui::queueHandler([&](QDialog *d) {
                balcao = qobject_cast<TFormbalcao *>(d) != nullptr;
                d->accept();
            });
        // FormShow is true when the main window is to stay. In a restricted mode it runs the
        // single screen, ends the program once that screen closes, and returns false.
        const bool principal = w.FormShow();
        QCOMPARE(principal, tela.isEmpty());
        QCOMPARE(ProgramaEncerrado(), !tela.isEmpty());
        // The recorded mask is the operator's own: the sale opens without any signature.
        if (tela == "TFormFatura")
            QCOMPARE(m_abertas, QStringList({QString("TFormFatura:%1").arg(mascara)}));
        QCOMPARE(balcao, tela == "TFormbalcao");
    }

    void terminalNumber()
    {
        entraComo("MASTER", 3839, "S");
        // The file is read as it stands, without padding: "7" comes back as "7". Only the command
        // further down writes two digits.
        m_root->write("programa/terminal.ini", "7\r\n");
        QCOMPARE(TFormPrincipal::LeTerminal(), QString("7"));
        CodTerminal = "7";
        // LeTerminal only returns the number, so the test fills in both places that keep it. The
        // panel then shows it with three digits, 7 as 007.
        Logon->Valores.terminal = 7;
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.FormShow());
        QVERIFY(w.PainelTexto->text().endsWith("Terminal de Caixa N. 007 | "));

        // A number that is not one: terminal 01, and a message says so.
        m_root->write("programa/terminal.ini", "abc\r\n");
        QString aviso;
        // The fallback is returned and the reason goes to the caller through the pointer; without
        // a pointer, as in the call above, only the number comes back.
        QCOMPARE(TFormPrincipal::LeTerminal(&aviso), QString("01"));
        QVERIFY(aviso.contains("abc"));

        // The command: a supervisor signs, 7 becomes 07, the program ends.
        assina("MASTER", "1234");
        // Three answers stand in line for one command, in this order: the signature, the form with
        // the number, and the closing message. Queued in another order, each would meet the wrong
        // dialog.
        ui::queueHandler([](QDialog *d) {
            auto *edit = d->findChild<QLineEdit *>("Edit1");
            edit->setText("7");
            d->findChild<QPushButton *>("BitBtn1")->click();
        });
        ui::queueClick("BitBtn1");
        w.ConfiguraTerminal();
        QCOMPARE(CodTerminal, QString("07"));
        QCOMPARE(files::LinesFile::openReal(m_root->file("programa/terminal.ini")).lines(), QStringList({"07"}));
        QVERIFY(ProgramaEncerrado());
        // The signature covered only the command, and the operator's mask is in force again.
        QCOMPARE(MascaraAcesso, 3839);
    }

    void backgroundPicture_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("gravada");
        // Pictures are reduced to fit 1024 x 768. Here the width ratio is exactly 2, and half of
        // 1536 is just 768.
        QTest::newRow("large") << QSize(2048, 1536) << QSize(1024, 768);
        // Only the height is over: 1600 / 768 is about 2.08, taken as 2, so the width becomes 1000
        // / 2 = 500 and not the 480 of an exact scale.
        QTest::newRow("tall") << QSize(1000, 1600) << QSize(500, 768);
        QTest::newRow("small") << QSize(640, 480) << QSize(640, 480);
        // Both limits crossed with ratios that round to 1: the width is not
        // taken back from the loaded picture.
        QTest::newRow("wide and tall") << QSize(1400, 1000) << QSize(1024, 768);
        // The width is cut to 1024 first and the height is still over 768, so a second reduction
        // by 2 takes the width to 512. Keeping the exact 3:4 shape would have given 576.
        QTest::newRow("tall after narrowing") << QSize(3000, 4000) << QSize(512, 768);
    }
    void backgroundPicture()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, gravada);
        entraComo("MASTER", 3839, "S");
        TFormPrincipal w(SessaoDoPrograma());
        QImage img(original, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString arquivo = m_root->file("foto.png");
        QVERIFY(img.save(arquivo));
        ui::queueArquivo(arquivo);
        w.AlteraImagem();
        QCOMPARE(ui::ultimaPastaOferecida(), files::mapPath("C:\\kestrum\\tamsa\\imagens"));
        QImage salva(m_root->file("c/kestrum/tamsa/imagens/templogo.jpg"));
        QCOMPARE(salva.size(), gravada);
        // The path is stored in DOS form and with capitals, while the file on disk is in small
        // letters; the path mapping joins the two.
        QCOMPARE(files::LinesFile::readLine("c:\\kestrum\\tamsa\\templogo.ini", 0),
                 QString("c:\\kestrum\\tamsa\\imagens\\TempLogo.jpg"));
    }

    void unreadablePictureLosesNothing()
    {
        entraComo("MASTER", 3839, "S");
        TFormPrincipal w(SessaoDoPrograma());
        m_root->write("quebrada.jpg", "isto não é uma imagem");
        // Read beforehand instead of compared with a fixed text, because its content depends on
        // whether a picture was stored by an earlier test.
        const QString antes = files::LinesFile::readLine("c:\\kestrum\\tamsa\\templogo.ini", 0);
        ui::queueArquivo(m_root->file("quebrada.jpg"));
        ui::queueClick("BitBtn1");
        w.AlteraImagem();
        QVERIFY(ui::shownLog().last().text.contains("quebrada.jpg"));
        QCOMPARE(files::LinesFile::readLine("c:\\kestrum\\tamsa\\templogo.ini", 0), antes);
        // Cancelling the file dialog does nothing.
        ui::queueArquivo(QString());
        w.AlteraImagem();
    }

    // The question opens on "Não": Enter rewrites nothing.
    void upperCaseNamesAsksFirst()
    {
        entraComo("MASTER", 3839, "S");
        QVERIFY(m_logon->Conecta.ExecuteDirect(QString::fromUtf8("update CLIENTES set NOME = 'joão da silva' where CODIGO = 2")));
        TFormPrincipal w(SessaoDoPrograma());
        // Enter goes to whichever widget has the focus, not to a named button, so the test fails
        // if the question ever opens on "Sim". The window is activated first because the focus
        // depends on it.
        ui::queueHandler([](QDialog *d) {
            QApplication::setActiveWindow(d);
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        });
        w.RemoverAcentos();
        // One box only: after "Não" there is no closing message.
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().text, QString("Remover acentos dos Cadastros?"));
        QCOMPARE(valor("select NOME from CLIENTES where CODIGO = 2"), QString::fromUtf8("joão da silva"));
    }

    void upperCaseNames()
    {
        entraComo("MASTER", 3839, "S");
        QVERIFY(m_logon->Conecta.ExecuteDirect(QString::fromUtf8("update CLIENTES set NOME = 'joão da silva' where CODIGO = 2")));
        TFormPrincipal w(SessaoDoPrograma());
        ui::queueClick("BitBtn1"); // "Sim"
        w.RemoverAcentos();
        QCOMPARE(valor("select count(*) as n from PRODUTOS where NOME <> upper(NOME)"), QString("0"));
        // Accents stay: "joão" becomes "JOÃO", the letters only turning into capitals.
        QCOMPARE(valor("select NOME from CLIENTES where CODIGO = 2"), QString::fromUtf8("JOÃO DA SILVA"));
    }

    void counterLauncherButtons()
    {
        NomeEmpresa = "LOJA";
        TFormbalcao b;
        QVERIFY(b.windowTitle().endsWith("LOJA"));
        QVERIFY(b.ui->BitBtn1->isEnabled()); // TFormOrcamento registered above
        QVERIFY(!b.ui->BitBtn5->isEnabled()); // the product search is not built yet
        b.ui->BitBtn1->click();
        QCOMPARE(m_abertas.size(), 1);
        // Only the class is compared, since the mask after the colon is whatever the previous test
        // left in force.
        QVERIFY(m_abertas.first().startsWith("TFormOrcamento"));
        b.show();
        b.ui->BitBtn2->click();
        QVERIFY(!b.isVisible());
        QCOMPARE(TFormbalcao::TelaDoBotao("BitBtn6"), QString("TFormOrdServ"));
    }
};

MARVETTA_REGISTER_TEST(TestPrincipal)

#include "tst_principal.moc"
