/*
 * Drives the sale screen as a cashier would, on copies of real databases, and checks its fields,
 * messages, sale lines and drawn receipt. init gives each test a new folder, database pair and
 * logon; what the screen reads while opening has to be in place before abre builds it. Keys go
 * through digita or the widgets, while sale lines go straight into the sale's data with linha,
 * followed by AtualizaTotais where totals or receipt are checked. Dialogs block, so their answer
 * is queued before the action that raises them, and cleanup fails a test that leaves an answer
 * unused.
 */
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/UnitPrincipal.h"
#include "core/impressao/UnitSetCup.h"
#include "platform/files/LinesFile.h"
#include "platform/ui/Modal.h"
#include "sale/TelasVenda.h"
#include "sale/entrada/UnitFatura.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitFatura.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>

// The sale screen on a real database: its start, the cash state it shows,
// the customer, seller and payment-type fields, the reset, the on-screen
// receipt and the contract the closing screens use.
class TestFatura : public QObject {
    Q_OBJECT

    QTemporaryDir m_modelo; // databases made once, copied for each test
    // Members are destroyed in reverse order of declaration: screen, then logon, then the folder
    // with the database files. Keep this order, which is the one cleanup follows by hand.
    std::unique_ptr<testsupport::TempRoot> m_root;
    std::unique_ptr<TLogon> m_logon;
    std::unique_ptr<TFormFatura> m_f;

    // Path inside the current test's root, so it works only after init has made m_root. An empty
    // name gives the database folder itself, which init uses to create it.
    QString banco(const QString &nome) const { return m_root->file("c/kestrum/tamsa/" + nome); }

    // Runs one statement on the main connection and hands the result back for the caller's
    // QVERIFY. CONTCAIXA is reached through ConLocal instead.
    bool principal(const QString &sql) { return m_logon->Conecta.ExecuteDirect(sql); }

    // Opens the screen as its launcher shows it.
    TFormFatura *abre()
    {
        // The new screen is built before the assignment destroys an older one still in m_f, so a
        // test that opens twice resets m_f first. The returned pointer does not own the screen and
        // dies with m_f.
        m_f = std::make_unique<TFormFatura>(SessaoDe(*m_logon));
        m_f->show();
        return m_f.get();
    }

    // A widget reports hasFocus() only while its window is the active one. Call this again after a
    // dialog has been up, before checking where the cursor went.
    void ativa()
    {
        QApplication::setActiveWindow(m_f.get());
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
    }

    // Types into a field and presses Enter, which moves the cursor on; leaving
    // the field runs its look-up.
    void digita(QLineEdit *campo, const QString &texto)
    {
        ativa();
        campo->setFocus();
        QVERIFY(campo->hasFocus());
        // Replaces whatever default the reset left in the field, so the look-up sees exactly this
        // text, the empty one included.
        campo->setText(texto);
        QTest::keyClick(campo, Qt::Key_Return);
        // The look-up hangs on the field losing focus, so a cursor that stayed here would leave
        // the old values to be compared. A failing QVERIFY returns from this helper only; the
        // calling test goes on.
        QVERIFY(!campo->hasFocus());
    }

    // Texts of the dialogs shown since init cleared the log, in the order of the log, so one
    // comparison checks wording, number and order together.
    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            l << s.text;
        return l;
    }

    // One item line as item entry writes it.
    static void linha(Venda &t, int n, const QString &codigo, const QString &nome, double q, double valor,
                      double tabela = 0, const QString &unidade = QString(), const QString &promocao = QString(),
                      double precoPromocao = 0, int limite = 0)
    {
        // The item has a gross price and a charged price: valor is what the line asks, tabela goes
        // to semDesconto, the price before a typed discount.
        ItemVenda i;
        i.linha = n;
        i.codigo = codigo;
        i.nome = nome;
        i.unidade = unidade;
        i.quantidade = q;
        i.valor = valor;
        i.semDesconto = tabela;
        // The names cross over here: the parameter promocao is the flag, "S" when the promotion is
        // active, while the item's field promocao holds the promotional price.
        i.ativaProm = promocao;
        i.promocao = precoPromocao;
        i.limite = limite;
        // This writes to the sale's data and does not pass through the code field, so tests that
        // check totals or the receipt call AtualizaTotais afterwards.
        t.AcrescentaLinha(i);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_modelo.isValid());
        // createDatabases answers with a text, and the empty one means success. Comparing it with
        // QString() puts any other text into the failure report.
        QCOMPARE(testsupport::createDatabases(m_modelo.filePath("dovrakestrum22.fdb"),
                                              m_modelo.filePath("dovralocal22.fdb")),
                 QString());
    }

    // The order counts: the root folder first, then the database copies in it, then the logon that
    // opens them. The login, rights and company globals are set again for each test because tests
    // such as leaving and openedFromTheMainWindow change them.
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
        m_root = std::make_unique<testsupport::TempRoot>();
        QDir().mkpath(banco(QString()));
        // QFile::copy neither creates folders nor overwrites a file, so the folder is made just
        // above and each test needs its own new root.
        for (const char *n : {"dovrakestrum22.fdb", "dovralocal22.fdb"})
            QVERIFY(QFile::copy(m_modelo.filePath(n), banco(n)));
        m_logon = std::make_unique<TLogon>();
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
        LoginNome = QStringLiteral("MASTER");
        LoginMaster = QStringLiteral("S");
        // Valores takes copies of the two login globals, so a test that changes LoginMaster later
        // has to change the copy as well, as openedFromTheMainWindow does. The numbers are
        // terminal 1 and cash session 0.
        m_logon->Valores = {LoginNome, LoginMaster, 1, 0};
        // 3839 is 4095 - 256: the low twelve bits without 256, the one that locks the price field.
        // Tests of other rights overwrite the mask before opening the screen.
        MascaraAcesso = 3839;
        NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
        // Screen registrations outlive a test, and pickers puts its own in place of a picker, so
        // the standard set is registered anew each time.
        LimpaTelas();
        RegistraTelasCore();
        RegistraTelasVenda();
        // Receipt set-up done, so opening the screen asks nothing.
        m_root->write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\n");
    }

    void cleanup()
    {
        // The screen goes first because it was built on the logon's session, and the logon goes
        // before the folder that holds its open database files.
        m_f.reset();
        // An answer still queued means that an expected dialog did not appear. Without this check
        // such a test could pass, as its other comparisons may hold anyway.
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        m_logon.reset();
        m_root.reset();
        RetomaPrograma();
    }

    // --- Start ---------------------------------------------------------------------

    void cashState_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("sessao");
        // Session 0 reads as closed and another number as open. The terminal is padded to three
        // digits and the session to six: terminal 3 gives T:003, session 12 gives 000012.
        QTest::newRow("closed, terminal 1") << 0 << 1 << "CAIXA FECHADO!  [T:001]" << "[Cx N. 000000]";
        QTest::newRow("session 12, terminal 3") << 12 << 3 << "CAIXA LIVRE!  [T:003]" << "[Cx N. 000012]";
    }
    void cashState()
    {
        QFETCH(int, caixa);
        QFETCH(int, terminal);
        QFETCH(QString, estado);
        QFETCH(QString, sessao);
        QVERIFY(m_logon->ConLocal.ExecuteDirect(QString("update CONTCAIXA set CAIXA = %1").arg(caixa)));
        Logon->Valores.terminal = terminal;
        // Neither row uses -1, so the comparison after opening holds only if the screen itself
        // loaded the number from CONTCAIXA into the session values.
        Logon->Valores.caixa = -1;
        TFormFatura *f = abre();
        QCOMPARE(Logon->Valores.caixa, caixa);
        QCOMPARE(f->ui->Label15->text(), estado);
        QCOMPARE(f->ui->Label4->text(), sessao);
        QCOMPARE(f->ui->Label7->text(), QString("Operador :MASTER"));
        QCOMPARE(f->windowTitle(), QString("Marvetta 25 / MERCADINHO BOA VISTA LTDA"));
    }

    void opensEmptyAndReady()
    {
        // Lines left by an earlier use of the screen are not part of this sale.
        linha(abre()->Dados(), 1, "000001", "ARROZ", 1, 10);
        // A counter of 5 beside a single line is a state that adding lines did not produce, so the
        // check for 0 below shows that opening resets the counter as well as the lines.
        VendaAberta().seqItem = 5;
        // Closes the first screen before the second is built. Left to the assignment in abre, the
        // old one would be destroyed after the new one had opened and could disturb what it had
        // registered.
        m_f.reset();
        TFormFatura *f = abre();
        QCOMPARE(TelaDeVendaAberta(), f);
        QCOMPARE(LinhasNaVenda(), 0);
        QCOMPARE(VendaAberta().seqItem, 0);
        QCOMPARE(f->prevenda(), 0.0);
        QCOMPARE(f->ui->Edit1->text(), QString());
        QCOMPARE(f->ui->Edit2->text(), QString("1"));
        QCOMPARE(f->VendedorItens(), QString("1"));
        QCOMPARE(f->TotalBruto(), QString("0,00"));
        QCOMPARE(f->TotalLiquido(), QString("0,00"));
        QCOMPARE(f->ui->Label18->text(), QString("Digite Codigo,Referência ou nome ou (0)zero p/pesquisa"));
        // Defaults of the reset: first customer, seller and payment type by code.
        QCOMPARE(f->Cliente(), QString("1"));
        QCOMPARE(f->NomeCliente(), QString("CONSUMIDOR"));
        QVERIFY(!f->CreditoDisponivel());
        QCOMPARE(f->Vendedor(), QString("1"));
        QCOMPARE(f->NomeVendedor(), QString("JOÃO BATISTA DA SILVA"));
        QCOMPARE(f->fpagto(), QString("1"));
        QCOMPARE(f->Nomefpagto(), QString("DINHEIRO"));
        // Price tables named from the shop's row, the first one chosen.
        QCOMPARE(f->TabelaPreco(), 0);
        // The trailing blanks belong to the expected caption: each of the three names is filled to
        // 13 characters, VAREJO with seven blanks and PROMOCAO with five.
        QCOMPARE(f->ui->RadioGroup1_0->text(), QString("VAREJO       "));
        QCOMPARE(f->ui->RadioGroup1_1->text(), QString("ATACADO      "));
        QCOMPARE(f->ui->RadioGroup1_2->text(), QString("PROMOCAO     "));
        QCOMPARE(f->ui->cxPageControl1->currentIndex(), 0);
        // The command captions.
        QCOMPARE(f->ui->SpeedButton10->text(), QString("(F3) Fechar\nvenda\nrápida"));
        QCOMPARE(f->ui->SpeedButton16->text(), QString("(F5) Excluir\nItem"));
        QCOMPARE(f->ui->Panel4->pos(), QPoint(40, 230));
        QVERIFY(!f->ui->Panel4->isVisible() && !f->ui->Panel6->isVisible() && !f->ui->Label25->isVisible());
        // The two fixed choices are looked up from the end, so the test does not depend on how
        // many entries stand before them.
        QCOMPARE(f->ui->ComboBox4->itemText(f->ui->ComboBox4->count() - 1), QString("Visualizar"));
        QCOMPARE(f->ui->ComboBox4->itemText(f->ui->ComboBox4->count() - 2), QString("Nao Imprimir"));
    }

    void windowFillsTheScreen()
    {
        TFormFatura *f = abre();
        // The flags are only a request to the window manager. That is why the test also tries Esc,
        // close() and a forced minimise further down.
        const Qt::WindowFlags flags = f->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        // No minimise button asked of the window manager.
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(f->windowState() & Qt::WindowMaximized);
        QCOMPARE(f->geometry().size(), QGuiApplication::primaryScreen()->availableGeometry().size());
        // The offscreen display is 800 wide: drawn size, no scaling.
        QVERIFY(!f->Escala().escala());
        // Esc and the window's close do not leave a sale.
        QTest::keyClick(f, Qt::Key_Escape);
        // close() asks the dialog and may be refused. The screen has to stay both visible and
        // registered as the open sale, since other screens reach it through TelaDeVendaAberta.
        f->close();
        QVERIFY(f->isVisible());
        QCOMPARE(TelaDeVendaAberta(), f);
        // A window manager that minimises it anyway (openbox offers it to
        // every window) does not leave the cashier before an inert main
        // window: the screen comes straight back.
        f->setWindowState(f->windowState() | Qt::WindowMinimized);
        // Lets pending events run, so that the screen has had its chance to come back before its
        // state is read.
        QCoreApplication::processEvents();
        QVERIFY(!(f->windowState() & Qt::WindowMinimized));
        QVERIFY(f->windowState() & Qt::WindowMaximized);
    }

    void scaleFactor_data()
    {
        // The expected factor follows the height and not the width: 1280 x 800 gets 1016, more
        // than the 975 of the wider but lower 1366 x 768. The 800-wide screen stays at 800, which
        // means no scaling.
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<int>("m");
        QTest::newRow("800 wide: as drawn") << QSize(800, 600) << 800;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << 975;
        QTest::newRow("1280 x 800") << QSize(1280, 800) << 1016;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1371;
    }
    void scaleFactor()
    {
        QFETCH(QSize, tela);
        QFETCH(int, m);
        // The factor is the fraction m / d with d fixed at 800, so 975 stands for 975 / 800 =
        // 1.21875. Equal parts mean that escala() is false and the form is left as drawn.
        const EscalaTela e = FatorEscala(tela);
        QCOMPARE(e.m, m);
        QCOMPARE(e.d, 800);
        QCOMPARE(e.escala(), m != 800);
    }

    void scalesFontsSizesAndPlaces()
    {
        QWidget form;
        QFont f("Arial");
        f.setPointSize(8);
        form.setFont(f);
        auto *grade = new QGridLayout(&form);
        grade->setContentsMargins(8, 8, 8, 8);
        grade->setSpacing(4);
        auto *propria = new QLabel("Total");
        QFont grande("Arial");
        grande.setPointSize(20);
        propria->setFont(grande);
        propria->setMinimumSize(100, 40);
        // Sets no font of its own and takes the form's. If the scaling also set a font here, 8
        // points would become 9.75 through the parent and then about 11.88.
        auto *herdada = new QLabel("x");
        grade->addWidget(propria, 0, 0);
        grade->addWidget(herdada, 1, 0);
        // Placed by hand and outside the grid, so no layout moves it and its geometry has to be
        // scaled directly. The screen's Panel4 is checked at the same position, 40,230.
        auto *solto = new QLabel("painel", &form);
        solto->setGeometry(40, 230, 300, 110);
        // The form and its children have to be complete at this point: the checks below cover
        // fonts, minimum sizes, margins and free geometry changed by this one call.
        EscalaForm(&form, FatorEscala(QSize(1366, 768)));
        QCOMPARE(form.font().pointSizeF(), 8.0 * 975 / 800);
        QCOMPARE(propria->font().pointSizeF(), 20.0 * 975 / 800);
        // An inherited font follows its parent once, not twice.
        QCOMPARE(herdada->font().pointSizeF(), 8.0 * 975 / 800);
        // Whole pixels are cut, not rounded: 100 x 1.21875 = 121.875 gives 121 and 40 x 1.21875 =
        // 48.75 gives 48. Fonts keep their fraction, as 9.75 points for 8.
        QCOMPARE(propria->minimumSize(), QSize(121, 48));
        // The margin of 8 becomes 9.75 and is cut to 9.
        QCOMPARE(grade->contentsMargins(), QMargins(9, 9, 9, 9));
        // Position and size are scaled one by one and cut: 40 to 48, 230 to 280, 300 to 365 and
        // 110 to 134.
        QCOMPARE(solto->geometry(), QRect(48, 280, 365, 134));
    }

    void receiptSettings_data()
    {
        QTest::addColumn<QByteArray>("arquivo"); // empty: no file
        QTest::addColumn<bool>("configura");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("estoque");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("modo");
        // Without a file the screen falls back on built-in values and does not open the set-up. A
        // file that exists but is unfinished does open it, as the last row shows.
        QTest::newRow("no file: defaults") << QByteArray() << false << "M" << "N" << "N" << "N" << "1";
        // The type is read from the third line without its blanks, so " J " gives J. A mode of 3
        // is not kept and reads as 1, while the 2 of the next row is.
        QTest::newRow("set up, mode 3 taken as 1")
            << QByteArray("S\r\nS\r\n J \r\nV\r\nS\r\n15\r\nS\r\nS\r\n3\r\n") << false << "J" << "S" << "S" << "S"
            << "1";
        // The fourth line is blank here and holds V in the row above. The set-up dialog is
        // expected for this row only.
        QTest::newRow("not set up: the set-up opens once")
            << QByteArray("S\r\nS\r\nF\r\n\r\nN\r\n15\r\nN\r\nS\r\n2\r\n") << true << "F" << "N" << "N" << "S" << "2";
    }
    void receiptSettings()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(bool, configura);
        QFETCH(QString, tipo);
        QFETCH(QString, estoque);
        QFETCH(QString, layout);
        QFETCH(QString, cliente);
        QFETCH(QString, modo);
        // init has already written a finished cupom.ini. Removing it first lets the empty row run
        // with no file at all, not with a leftover or an empty one.
        QFile::remove(m_root->file("c/kestrum/tamsa/cupom.ini"));
        if (!arquivo.isEmpty())
            m_root->write("c/kestrum/tamsa/cupom.ini", arquivo);
        int configuracoes = 0;
        // The set-up comes up while the screen is opening, so its handler has to be queued before
        // abre.
        if (configura)
            ui::queueHandler([&](QDialog *d) {
                // Adds one only when the dialog really is the set-up form, so another dialog
                // taking this handler would leave the count at 0 and fail the test.
                configuracoes += qobject_cast<TFormSetCup *>(d) != nullptr;
                // Whatever the set-up saves now, the screen keeps what it read.
                files::LinesFile c = files::LinesFile::open(kCupomIni);
                // Indexes count from 0: this changes the type line from F to B and the next one
                // fills the blank line with V. The row still expects F, so a second reading of the
                // file by the screen would be noticed.
                c.setLine(2, "B");
                c.setLine(3, "V");
                QVERIFY(c.save());
                // Ends the modal dialog; without it the opening of the screen would wait here.
                d->reject();
            });
        TFormFatura *f = abre();
        QCOMPARE(configuracoes, configura ? 1 : 0);
        QCOMPARE(f->Cupom.TipoImpressora, tipo);
        QCOMPARE(f->Cupom.VerificaEstoque, estoque);
        QCOMPARE(f->Cupom.LayoutCupom, layout);
        QCOMPARE(f->Cupom.ImprimeCliente, cliente);
        QCOMPARE(f->Cupom.ModoCupom, modo);
    }

    void barcodeOptions_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<bool>("automatica");
        QTest::addColumn<bool>("confirma");
        // The first line of the file drives CheckBox1 and the second CheckBox2. Only a capital S
        // ticks a box, and both stay clear when the file is missing.
        QTest::newRow("no file") << QByteArray() << false << false;
        QTest::newRow("S N") << QByteArray("S\r\nN\r\n") << true << false;
        QTest::newRow("N S, LF only") << QByteArray("N\nS\n") << false << true;
        QTest::newRow("lower case is not S") << QByteArray("s\r\ns\r\n") << false << false;
    }
    void barcodeOptions()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(bool, automatica);
        QFETCH(bool, confirma);
        if (!arquivo.isEmpty())
            m_root->write("c/kestrum/tamsa/cbarra.ini", arquivo);
        TFormFatura *f = abre();
        QCOMPARE(f->ui->CheckBox1->isChecked(), automatica);
        QCOMPARE(f->ui->CheckBox2->isChecked(), confirma);
        QVERIFY(f->ui->CheckBox1->toolTip().contains("leitor de codigo de barra"));
    }

    void priceLockedByRights_data()
    {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<bool>("editavel");
        QTest::newRow("master") << 3839 << true;
        // Setting 256 on top of 3839 gives 4095, all low twelve bits. The bit takes a right away,
        // so the user with more bits set is the one who cannot edit the price.
        QTest::newRow("bit 256 locks the price") << (3839 | 256) << false;
    }
    void priceLockedByRights()
    {
        QFETCH(int, mascara);
        QFETCH(bool, editavel);
        MascaraAcesso = mascara;
        TFormFatura *f = abre();
        QCOMPARE(f->ui->Edit3->isEnabled(), editavel);
    }

    // --- Customer, seller, payment type ---------------------------------------------

    void customerLookup_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<double>("credito");
        QTest::addColumn<bool>("limite");
        QTest::addColumn<bool>("aviso");
        // A customer who is found comes back with the code as a plain number, so 01 turns into 1.
        // A failed look-up writes the fixed text 01 instead, which is how the rows below tell the
        // fallback from customer 1.
        QTest::newRow("01 reads back as 1") << "01" << "1" << "CONSUMIDOR  (L R$ 0 )" << 0.0 << false << false;
        // The limit of 500 less the open titles of 120 and 80, plus the 50 counted back: 500 - 200
        // + 50 = 350. The settled 999 would push it far below zero if it were read.
        QTest::newRow("limit minus open titles")
            << "7" << "7" << "CLIENTE COM DEBITO  (L R$ 350,00 )" << 350.0 << true << false;
        // 100 - 100 = 0, yet the customer has a limit: the note reads 0,00 here and a bare 0 for a
        // customer without one.
        QTest::newRow("limit used up exactly")
            << "8" << "8" << "CLIENTE NO LIMITE  (L R$ 0,00 )" << 0.0 << true << false;
        QTest::newRow("limit without titles")
            << "2" << "2" << "MARIA APARECIDA DOS SANTOS  (L R$ 500,00 )" << 500.0 << true << false;
        QTest::newRow("unknown code") << "99" << "01" << "CONSUMIDOR  (L R$ 0 )" << 0.0 << false << true;
        QTest::newRow("letters") << "ABC" << "01" << "CONSUMIDOR  (L R$ 0 )" << 0.0 << false << true;
        QTest::newRow("quote") << "1' or '1'='1" << "01" << "CONSUMIDOR  (L R$ 0 )" << 0.0 << false << true;
        QTest::newRow("empty") << "" << "01" << "CONSUMIDOR  (L R$ 0 )" << 0.0 << false << true;
    }
    void customerLookup()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(double, credito);
        QFETCH(bool, limite);
        QFETCH(bool, aviso);
        QVERIFY(principal("insert into CLIENTES (ID, CODIGO, NOME, LIMITE) values (7, 7, 'CLIENTE COM DEBITO', 500)"));
        QVERIFY(principal("insert into CLIENTES (ID, CODIGO, NOME, LIMITE) values (8, 8, 'CLIENTE NO LIMITE', 100)"));
        // Customer 7: open titles of 120 and 80, a settled entry of 50 without
        // due date (counted back), and a title settled in time (not read).
        const char *titulos[] = {
            "(GEN_ID(RECARQ,1), '01.000000001', 7, 120, '2025-03-01', '2025-04-01', null)",
            "(GEN_ID(RECARQ,1), '01.000000002', 7, 80, '2025-03-02', '2025-04-02', null)",
            "(GEN_ID(RECARQ,1), '01.000000003', 7, 50, '2025-03-03', null, '2025-03-03')",
            "(GEN_ID(RECARQ,1), '01.000000004', 7, 999, '2025-03-04', '2025-04-04', '2025-03-10')",
            "(GEN_ID(RECARQ,1), '01.000000005', 8, 100, '2025-03-04', '2025-04-04', null)",
        };
        for (const char *t : titulos)
            QVERIFY(principal(QString("insert into RECARQ (ID, DUPLICATA, CODIGO, VALOR, EMISSAO, VENCIMENTO, BAIXA) "
                                      "values %1").arg(t)));
        TFormFatura *f = abre();
        // The message blocks until its button is pressed, so the click is queued before digita
        // raises it. Rows without a message queue nothing, as cleanup rejects an unused click.
        if (aviso)
            ui::queueClick("BitBtn1");
        digita(f->ui->Cliente, digitado);
        QCOMPARE(f->Cliente(), codigo);
        // The screen shows the name with the credit after it; the sale keeps
        // the name and the credit as a number.
        QCOMPARE(f->ui->NomeCliente->text(), nome);
        // Builds the displayed text again from the two stored parts, which proves that the name
        // kept for the sale does not carry the credit note.
        QCOMPARE(f->NomeCliente() + NotaDeCredito(f->CreditoDisponivel()), nome);
        QCOMPARE(f->ClienteTemLimite(), limite);
        // value_or(0) makes no credit figure and a credit of exactly 0 look alike, so the limit
        // flag above is needed to tell the two apart.
        QCOMPARE(f->CreditoDisponivel().value_or(0), credito);
        QCOMPARE(mensagens(), aviso ? QStringList{" Cliente não Localizado.... "} : QStringList());
        ativa(); // back from the message
        QVERIFY(f->ui->Vendedor->hasFocus());
        // Text that reached the database as SQL would have changed this.
        db::Query clientes(&m_logon->Conecta);
        QVERIFY(clientes.Abre("select count(*) as N from CLIENTES"));
        // Two customers were inserted above and three came with the copied database, which makes
        // 5.
        QCOMPARE(clientes.FieldByName("N").AsInteger(), 5);
    }

    void sellerAndPaymentLookup_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("seller 02") << "Vendedor" << "02" << "2" << "ANA PAULA FERREIRA" << "";
        // Unknown sellers fall back to 01 LOJA with a message. Unknown payment types fall back to
        // 01 DINHEIRO silently, so their rows leave the message column empty and no click is
        // queued.
        QTest::newRow("unknown seller") << "Vendedor" << "99" << "01" << "LOJA" << " Vendedor não Localizado.... ";
        QTest::newRow("seller with a quote")
            << "Vendedor" << "2'--" << "01" << "LOJA" << " Vendedor não Localizado.... ";
        QTest::newRow("payment type 3") << "fpagto" << "3" << "3" << "CARTÃO DE CRÉDITO" << "";
        QTest::newRow("unknown payment type: no message") << "fpagto" << "77" << "01" << "DINHEIRO" << "";
        QTest::newRow("payment type in letters") << "fpagto" << "PIX" << "01" << "DINHEIRO" << "";
    }
    void sellerAndPaymentLookup()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, aviso);
        TFormFatura *f = abre();
        // One body serves both fields; this flag picks the field, the values read back and the
        // field that should hold the cursor afterwards.
        const bool vendedor = campo == "Vendedor";
        if (!aviso.isEmpty())
            ui::queueClick("BitBtn1");
        digita(vendedor ? f->ui->Vendedor : f->ui->fpagto, digitado);
        QCOMPARE(vendedor ? f->Vendedor() : f->fpagto(), codigo);
        QCOMPARE(vendedor ? f->NomeVendedor() : f->Nomefpagto(), nome);
        QCOMPARE(mensagens(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        // Enter goes on: seller to payment type, payment type to the code field.
        ativa();
        QVERIFY((vendedor ? f->ui->fpagto : f->ui->Edit1)->hasFocus());
    }

    void resetKeepsSellerAndPayment()
    {
        // The three codes typed here differ from the defaults 1, 1 and 1. The reset is expected to
        // bring back the customer's default and to leave the other two alone, so both effects
        // show.
        TFormFatura *f = abre();
        digita(f->ui->Cliente, "3");
        digita(f->ui->Vendedor, "2");
        digita(f->ui->fpagto, "5");
        QCOMPARE(f->Cliente(), QString("3"));
        f->ui->Zerar->click();
        QCOMPARE(f->Cliente(), QString("1"));
        QCOMPARE(f->NomeCliente(), QString("CONSUMIDOR"));
        QVERIFY(!f->CreditoDisponivel());
        QCOMPARE(f->Vendedor(), QString("2"));
        QCOMPARE(f->NomeVendedor(), QString("ANA PAULA FERREIRA"));
        QCOMPARE(f->fpagto(), QString("5"));
        QCOMPARE(f->Nomefpagto(), QString("PIX"));
        // A design text left in the payment field is no payment type.
        f->setFpagto("fpagto");
        f->ui->Zerar->click();
        QCOMPARE(f->fpagto(), QString("1"));
        QCOMPARE(f->Nomefpagto(), QString("DINHEIRO"));
    }

    void resetFallsBackOnEmptyTables()
    {
        // The tables are emptied before the screen opens, because its first reset reads the
        // defaults from them. With no rows it uses fixed texts and the code 01, where a row that
        // was read gives 1.
        QVERIFY(principal("delete from CLIENTES"));
        QVERIFY(principal("delete from VENDEDOR"));
        QVERIFY(principal("delete from FORMAPAGA"));
        TFormFatura *f = abre();
        QCOMPARE(f->Cliente(), QString("01"));
        QCOMPARE(f->NomeCliente(), QString("VENDA COMSUMIDOR"));
        QVERIFY(!f->CreditoDisponivel());
        QCOMPARE(f->Vendedor(), QString("01"));
        QCOMPARE(f->NomeVendedor(), QString("LOJA"));
        QCOMPARE(f->fpagto(), QString("01"));
        QCOMPARE(f->Nomefpagto(), QString("DINHEIRO"));
        // The fallback at opening is silent, unlike a failed look-up of a typed customer or
        // seller, which shows a message.
        QVERIFY(ui::shownLog().isEmpty());
    }

    void pickers_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("customer chosen") << int(Qt::Key_F6) << "TFormBusca" << "2" << "2"
                                         << "MARIA APARECIDA DOS SANTOS";
        // An empty answer means that nothing was chosen. For the customer the current one stays,
        // whereas for the seller the same answer ends in the fallback 01 LOJA two rows below.
        QTest::newRow("customer not chosen: stays") << int(Qt::Key_F6) << "TFormBusca" << "" << "1" << "CONSUMIDOR";
        // The picker may return a code that has no row. 55 ends as 01 CONSUMIDOR without a
        // message, while 99 typed into the field does show one.
        QTest::newRow("customer gone") << int(Qt::Key_F6) << "TFormBusca" << "55" << "01" << "CONSUMIDOR";
        QTest::newRow("seller chosen") << int(Qt::Key_F7) << "TFormBuscaVendedor" << "2" << "2"
                                       << "ANA PAULA FERREIRA";
        QTest::newRow("seller not chosen") << int(Qt::Key_F7) << "TFormBuscaVendedor" << "" << "01" << "LOJA";
        QTest::newRow("payment type chosen") << int(Qt::Key_F8) << "TFormBuscaFpagto" << "6" << "6" << "A PRAZO";
        // A payment type that is not found after picking goes to 1, the first row of the table,
        // and not to the fixed 01 that a typed unknown code gives.
        QTest::newRow("payment type gone") << int(Qt::Key_F8) << "TFormBuscaFpagto" << "9" << "1" << "DINHEIRO";
    }
    void pickers()
    {
        QFETCH(int, tecla);
        QFETCH(QString, tela);
        QFETCH(QString, escolha);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        int aberturas = 0;
        // A picker hands its choice back to the screen that opened it.
        RegistraTela(tela, AbreTelaEmFn([&](const QString &) {
            ++aberturas;
            return escolha;
        }));
        TFormFatura *f = abre();
        // From the code field, as the cashier presses it.
        QTest::keyClick(f->ui->Edit1, Qt::Key(tecla));
        QCOMPARE(aberturas, 1);
        // F6, F7 and F8 belong to customer, seller and payment type in that order, here and for
        // the name below.
        const QString codigoVisto = tecla == Qt::Key_F6 ? f->Cliente() : tecla == Qt::Key_F7 ? f->Vendedor() : f->fpagto();
        const QString nomeVisto =
            tecla == Qt::Key_F6 ? f->NomeCliente() : tecla == Qt::Key_F7 ? f->NomeVendedor() : f->Nomefpagto();
        QCOMPARE(codigoVisto, codigo);
        QCOMPARE(nomeVisto, nome);
        // While a closing screen is up the sale screen's keys are silent.
        f->setTeclasAtivas(false);
        QTest::keyClick(f, Qt::Key(tecla));
        QCOMPARE(aberturas, 1);
    }

    void pickersNotThereAreNotOffered()
    {
        TFormFatura *f = abre();
        // The customer and payment pickers are not among the screens that init registers, so their
        // buttons are off, and F6 has to do nothing rather than fail or show a message.
        QVERIFY(!f->ui->SpeedButton28->isEnabled());
        QVERIFY(!f->ui->SpeedButton7->isEnabled());
        // The seller picker is this folder's own.
        QVERIFY(f->ui->SpeedButton27->isEnabled());
        QTest::keyClick(f, Qt::Key_F6);
        QCOMPARE(f->Cliente(), QString("1"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    // --- Totals and the on-screen receipt ----------------------------------------------

    void totals_data()
    {
        // In each row the net is the gross less the discounts. The columns from quantidade to
        // limite describe the line, and the last three are what AtualizaTotais has to return.
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("tabela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("promocao");
        QTest::addColumn<int>("limite");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<double>("descontos");
        QTest::addColumn<double>("liquido");
        QTest::newRow("table price") << 2.0 << 9.0 << 9.0 << "000001" << "" << 0 << 18.0 << 0.0 << 18.0;
        // The gross goes by the table price and the net by the typed one: 2 x 9 = 18 gross, 2 x 8
        // = 16 net, and the 2 between them is the discount.
        QTest::newRow("price typed down") << 2.0 << 8.0 << 9.0 << "000001" << "" << 0 << 18.0 << 2.0 << 16.0;
        // Two units do not reach the quantity of 3, so the normal price holds even though the
        // promotion is active.
        QTest::newRow("promotion below its quantity") << 2.0 << 10.0 << 10.0 << "000001" << "S" << 3 << 20.0 << 0.0
                                                      << 20.0;
        // 3 x 10,00 shown, charged 3 x 7,00: the 9,00 off is a discount.
        QTest::newRow("promotion reached") << 3.0 << 10.0 << 10.0 << "000001" << "S" << 3 << 30.0 << 9.0 << 21.0;
        // The quantity is reached but the flag is N. Both conditions are needed before the
        // promotional price counts.
        QTest::newRow("promotion not active") << 3.0 << 10.0 << 10.0 << "000001" << "N" << 3 << 30.0 << 0.0 << 30.0;
        // A return has a negative price and no table price. The gross has to follow valor here, or
        // the line would add 0 and the sale would not go down by 10.
        QTest::newRow("return line") << 1.0 << -10.0 << 0.0 << "DEV#000001" << "" << 0 << -10.0 << 0.0 << -10.0;
        // The line itself has price 0. Its code, a backslash and the order number, leads to the
        // order's rows, and 1 x 50 + 2 x 10 + 1 x 30 = 100 becomes the amount.
        QTest::newRow("service order: parts and services") << 1.0 << 0.0 << 0.0 << "\\123" << "" << 0 << 100.0
                                                            << 0.0 << 100.0;
    }
    void totals()
    {
        QFETCH(double, quantidade);
        QFETCH(double, valor);
        QFETCH(double, tabela);
        QFETCH(QString, codigo);
        QFETCH(QString, promocao);
        QFETCH(int, limite);
        QFETCH(double, bruto);
        QFETCH(double, descontos);
        QFETCH(double, liquido);
        // Order 123: parts 1 x 50 and 2 x 10, a service 1 x 30.
        QVERIFY(principal("insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (GEN_ID(ORDARQPROD,1), '123', '000001', 1, 50)"));
        QVERIFY(principal("insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (GEN_ID(ORDARQPROD,1), '123', '000002', 2, 10)"));
        QVERIFY(principal("insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (GEN_ID(ORDARQSERV,1), '123', 'MAO DE OBRA', 1, 30)"));
        TFormFatura *f = abre();
        // The promotional price is fixed at 7 for all rows. It changes a total only when the flag
        // is S and the quantity has reached limite.
        linha(f->Dados(), 1, codigo, "ITEM", quantidade, valor, tabela, "UN", promocao, 7, limite);
        const TotaisVenda t = f->AtualizaTotais();
        QCOMPARE(t.bruto, bruto);
        QCOMPARE(t.descontos, descontos);
        QCOMPARE(t.liquido, liquido);
        QCOMPARE(f->TotalBruto(), FormataValor("0.00", 1, bruto));
        QCOMPARE(f->Descontos(), FormataValor("0.00", 1, descontos));
        QCOMPARE(f->TotalLiquido(), FormataValor("0.00", 1, liquido));
        QCOMPARE(f->ui->Label11->text(), QString("Qtd Itens : 1"));
        // A closing left without a sale: the reset shows the same amount to
        // pay, promotions and service orders included.
        f->ui->Zerar->click();
        QCOMPARE(f->TotalLiquido(), FormataValor("0.00", 1, liquido));
        QCOMPARE(f->TotalBruto(), FormataValor("0.00", 1, bruto));
        // The reset puts back the customer but does not drop the lines. Those are cleared by
        // VendaConcluida or by opening the screen anew.
        QCOMPARE(f->Itens().size(), 1);
    }

    void receiptSizes_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("titulo");
        // The sizes grow with the receipt's width from 7 and 9 at 452. At 950 they are 7 x 950 /
        // 452 = 14.7 and 9 x 950 / 452 = 18.9, rounded to 15 and 19.
        QTest::newRow("as drawn") << 452 << 7 << 9;
        QTest::newRow("twice as wide") << 904 << 14 << 18;
        QTest::newRow("1366 x 768") << 950 << 15 << 19;
    }
    void receiptSizes()
    {
        QFETCH(int, largura);
        QFETCH(int, item);
        QFETCH(int, titulo);
        const MedidasCupom m = MedidasDoCupom(largura);
        QCOMPARE(m.item, item);
        QCOMPARE(m.titulo, titulo);
        // The header takes one title size and four item sizes: 9 + 4 x 7 = 37 at the drawn width,
        // the limit that boxGrowth works with.
        QCOMPARE(m.cabecalho(), titulo + 4 * item);
    }

    void receiptShowsTheItems()
    {
        TFormFatura *f = abre();
        QCOMPARE(f->ui->RichEdit1->toPlainText(),
                 QString("Venda de Mercadorias\n\tDescrição do Produto\n\t") + kColunasCupom);
        QCOMPARE(f->ui->RichEdit1->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter,
                 Qt::AlignHCenter);
        QCOMPARE(f->ui->RichEdit2->toPlainText(), QString());
        // With no items the box is 20 pixels high. The growth checked below starts from this
        // height.
        QCOMPARE(f->ui->RichEdit2->height(), 20);
        // The name is padded to 39 characters before it enters the sale, so the expected receipt
        // line keeps its trailing blanks.
        linha(f->Dados(), 1, "000007", AjustaTexto("FEIJAO CARIOCA", 39), 1.5, 10, 10, "KG");
        linha(f->Dados(), 3, "\\123", "Ordem de Serviço N.\\123", 1, 0);
        // Inserted after the screen has opened but before AtualizaTotais, which is when the
        // order's amount is read.
        QVERIFY(principal("insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (GEN_ID(ORDARQSERV,1), '123', 'REPARO', 1, 30)"));
        f->AtualizaTotais();
        const QStringList linhas = f->ui->RichEdit2->toPlainText().split('\n');
        // Each item takes two lines: number and name, then code, quantity, unit, price and amount.
        // 1,5 x 10 gives 15,00, and the order shows price 0,00 beside the 30,00 found in its rows.
        QCOMPARE(linhas, QStringList({
                             "001\tFEIJAO CARIOCA                         ",
                             "\t000007                      1,500  KG        10,00       15,00",
                             "003\tOrdem de Serviço N.\\123",
                             "\t\\123                        1,000             0,00       30,00",
                         }));
        const MedidasCupom m = f->Medidas();
        // An item adds three item sizes to the height. At size 7 two items add 42, which makes a
        // box of 62.
        QCOMPARE(f->ui->RichEdit2->height(), 20 + 2 * 3 * m.item);
        // The empty box starts 24 pixels above the panel's end and is 20 high. Growth moves only
        // its top, so the bottom edge stays put; the - 1 is there because QRect::bottom() is the
        // last row inside.
        QCOMPARE(f->ui->RichEdit2->geometry().bottom(), f->ui->Panel25->height() - 24 + 20 - 1);
    }

    void receiptBoxStopsAtTheHeader()
    {
        TFormFatura *f = abre();
        // Sixty items need far more height than the receipt has, as each asks for three item
        // sizes, so the box has to stop growing and start to scroll.
        for (int i = 1; i <= 60; ++i)
            linha(f->Dados(), i, QString("%1").arg(i, 6, 10, QChar('0')), "PRODUTO", 1, 1);
        f->AtualizaTotais();
        const MedidasCupom m = f->Medidas();
        const QRect caixa = f->ui->RichEdit2->geometry();
        // The full box begins right below the header and now runs to the panel's last row, past
        // the gap that a short list leaves.
        QCOMPARE(caixa.top(), m.cabecalho());
        QCOMPARE(caixa.bottom(), f->ui->Panel25->height() - 1);
        // The latest line is the one in view.
        QScrollBar *barra = f->ui->RichEdit2->verticalScrollBar();
        // A maximum of 0 would mean that there is nothing to scroll, and the comparison of value
        // and maximum would then hold without proving anything.
        QVERIFY(barra->maximum() > 0);
        QCOMPARE(barra->value(), barra->maximum());
        QVERIFY(f->ui->RichEdit2->toPlainText().endsWith("1,00        1,00"));
    }

    void boxGrowth_data()
    {
        QTest::addColumn<int>("topo");
        QTest::addColumn<int>("altura");
        QTest::addColumn<int>("novoTopo");
        QTest::addColumn<int>("novaAltura");
        // Sizes 7 and 9: header 37, one item 21, panel 300 high.
        QTest::newRow("room above") << 276 << 20 << 255 << 41;
        // 59 - 21 = 38 is still one pixel below the header's 37, so this is a normal step.
        QTest::newRow("last step that fits") << 59 << 230 << 38 << 251;
        // 58 - 21 = 37 touches the header. The box then takes all the room there is: top 37 and
        // height 300 - 37 = 263, no longer the 251 of a normal step.
        QTest::newRow("would reach the header") << 58 << 230 << 37 << 263;
    }
    void boxGrowth()
    {
        QFETCH(int, topo);
        QFETCH(int, altura);
        QFETCH(int, novoTopo);
        QFETCH(int, novaAltura);
        const CaixaItens c = CresceCaixaItens({topo, altura}, MedidasDoCupom(452), 300);
        QCOMPARE(c.topo, novoTopo);
        QCOMPARE(c.altura, novaAltura);
    }

    // --- The contract of the closing, quote and delivery screens --------------------

    void contractForOtherScreens()
    {
        TFormFatura *f = abre();
        // The other screens see the sale only through this interface. The pointer belongs to the
        // open screen, so it must not be used once m_f is reset.
        VendaAtual *venda = TelaDeVendaAberta();
        QVERIFY(venda);
        venda->setCliente("3");
        venda->setNomeCliente("PADARIA");
        venda->setVendedor("2");
        venda->setNomeVendedor("ANA");
        venda->setFpagto("4");
        venda->setNomefpagto("DEBITO");
        // The tables count from 0, so 2 is the third button, RadioGroup1_2.
        venda->setTabelaPreco(2);
        venda->setPrevenda(15);
        venda->setVendedorItens("2");
        // Blocks item entry, which shows as a disabled code field. VendaConcluida has to open it
        // again, as checked below.
        venda->setEntradaItens(false);
        venda->setTotalBruto(0);
        venda->setValorDelivery("12.50");
        QCOMPARE(f->ui->Cliente->text(), QString("3"));
        QCOMPARE(f->ui->NomeCliente->text(), QString("PADARIA"));
        QCOMPARE(f->ui->Vendedor->text(), QString("2"));
        QCOMPARE(f->ui->fpagto->text(), QString("4"));
        QVERIFY(f->ui->RadioGroup1_2->isChecked());
        QCOMPARE(venda->TabelaPreco(), 2);
        QCOMPARE(f->ui->Edit4->text(), QString("2"));
        QVERIFY(!f->ui->Edit1->isEnabled());
        QCOMPARE(f->ui->Label19->text(), QString("12.50"));
        // Compares addresses: both ways must reach the same sale, since lines added to a copy
        // would be missing from the screen's totals.
        QCOMPARE(&venda->Dados(), &f->Controle().venda());
        // The sale was committed: a clean slate for the next one.
        linha(venda->Dados(), 1, "000001", "ARROZ", 1, 10);
        QCOMPARE(VendaAberta().seqItem, 1);
        // Has to clear what was set above as well as the lines: the item counter, the pre-sale
        // number, the entry lock and the total.
        venda->VendaConcluida();
        QCOMPARE(LinhasNaVenda(), 0);
        QCOMPARE(VendaAberta().seqItem, 0);
        QVERIFY(venda->EntradaItens());
        QCOMPARE(venda->prevenda(), 0.0);
        QCOMPARE(venda->TotalLiquido(), QString("0,00"));
        // The service-order queries, with the part's name from the products.
        QVERIFY(principal("insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (GEN_ID(ORDARQPROD,1), '77', '000001', 2, 5)"));
        db::Query produto(&m_logon->Conecta);
        QVERIFY(produto.Abre("select NOME from PRODUTOS where CODIGO = '000001'"));
        const QString peca = produto.FieldByName("NOME").AsString();
        QVERIFY(!peca.isEmpty());
        // The inserted row carries no name, so the Nome read below can only come from the product
        // with the same code. It is compared with the first 30 characters of that product's name.
        venda->OrdProd().SQL().Add("select * from ORDARQPROD where codigo = '77' order by id");
        QVERIFY(venda->OrdProd().Open());
        QCOMPARE(venda->OrdProd().FieldByName("Nome").AsString(), peca.left(30));
        QCOMPARE(venda->OrdProd().FieldByName("QUANT").AsFloat(), 2.0);
        // Gone with the screen.
        m_f.reset();
        QCOMPARE(TelaDeVendaAberta(), nullptr);
    }

    // --- Leaving and reaching the screen ----------------------------------------------

    void leaving_data()
    {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<QString>("assinante"); // "" none asked; "-" cancelled
        QTest::addColumn<bool>("sai");
        // 1024 and 2048 each suffice alone to leave without a signature. Mask 1 has neither, so
        // its three rows ask for one.
        QTest::newRow("may leave without a password") << 1024 << "" << true;
        QTest::newRow("may close the sale screen") << 2048 << "" << true;
        QTest::newRow("a supervisor signs") << 1 << "MASTER" << true;
        QTest::newRow("signature cancelled") << 1 << "-" << false;
        QTest::newRow("signer is no supervisor") << 1 << "CAIXA" << false;
    }
    void leaving()
    {
        QFETCH(int, mascara);
        QFETCH(QString, assinante);
        QFETCH(bool, sai);
        MascaraAcesso = mascara;
        TFormFatura *f = abre();
        if (!assinante.isEmpty()) {
            // Queued before the click on SpeedButton3, which stays inside the signature dialog
            // until this handler has closed it.
            ui::queueHandler([assinante](QDialog *d) {
                auto *a = qobject_cast<TFormAcessos *>(d);
                QVERIFY(a);
                if (assinante == "-") {
                    // Cancelling ends like a refused signature: the screen stays and the same
                    // message follows.
                    a->ui->BitBtn2->click();
                    return;
                }
                a->ui->Edit1->setText(assinante);
                a->ui->Edit2->setText(assinante == "MASTER" ? "1234" : "1111");
                a->ui->BitBtn1->click();
            });
            // A refusal raises a second dialog, the message. Its click is queued after the
            // signature's handler because the answers are used in that order.
            if (!sai)
                ui::queueClick("BitBtn1");
        }
        f->ui->SpeedButton3->click();
        QCOMPARE(f->isVisible(), !sai);
        // Rejected is also the result of a dialog that has not been closed, so this value goes
        // together with the visibility checked above.
        QCOMPARE(f->result(), sai ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(mensagens(), sai ? QStringList() : QStringList{"Usuario não autorizado"});
        // The signature was for this exit only.
        QCOMPARE(MascaraAcesso, mascara);
        if (sai)
            QCOMPARE(f->Itens().size(), 0);
    }

    // With lines on the screen "Sair" asks first; without, it leaves at once.
    // The question opens on "Não": Enter keeps the sale.
    void leavingWithItems_data()
    {
        QTest::addColumn<bool>("linhas");
        QTest::addColumn<QString>("resposta"); // the button clicked in the question, "Enter"; "" none asked
        QTest::addColumn<bool>("sai");
        // BitBtn1 is Sim and BitBtn2 is Não. The Enter row expects the same outcome as Não,
        // because that button is the one in focus when the question opens.
        QTest::newRow("no lines") << false << "" << true;
        QTest::newRow("lines, Sim") << true << "BitBtn1" << true;
        QTest::newRow("lines, Não") << true << "BitBtn2" << false;
        QTest::newRow("lines, Enter on the box as shown") << true << "Enter" << false;
    }
    void leavingWithItems()
    {
        QFETCH(bool, linhas);
        QFETCH(QString, resposta);
        QFETCH(bool, sai);
        // 1024 allows leaving without a signature, so the question about the lines is the only
        // dialog that can come up.
        MascaraAcesso = 1024;
        TFormFatura *f = abre();
        if (linhas) {
            linha(f->Dados(), 1, "000001", "ARROZ", 1, 10);
            f->AtualizaTotais();
        }
        if (resposta == "Enter")
            ui::queueHandler([](QDialog *d) {
                // The key goes to the widget the dialog itself put in focus, so the test follows
                // the real default button. The dialog receives it only if nothing has focus.
                QApplication::setActiveWindow(d);
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
            });
        else if (!resposta.isEmpty())
            ui::queueClick(resposta);
        f->ui->SpeedButton3->click();
        QCOMPARE(f->isVisible(), !sai);
        QCOMPARE(mensagens(), resposta.isEmpty() ? QStringList() : QStringList{kMsgSairComItens});
        // Kept: the sale is still there to be finished.
        if (!sai)
            QCOMPARE(LinhasNaVenda(), 1);
    }

    void openedFromTheMainWindow_data()
    {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<QString>("master");
        QTest::addColumn<bool>("somenteVenda");
        QTest::newRow("ribbon item") << 3839 << "S" << false;
        // 2048 is part of this mask, so the sale-only user can leave the screen below without a
        // signature dialog that nobody would answer.
        QTest::newRow("sale-only user") << (4096 | 2048 | 1) << "N" << true;
    }
    void openedFromTheMainWindow()
    {
        QFETCH(int, mascara);
        QFETCH(QString, master);
        QFETCH(bool, somenteVenda);
        QVERIFY(TelaExiste("TFormFatura"));
        // The global and its copy in the session values change together, since init filled both
        // with S.
        LoginMaster = Logon->Valores.operadorMaster = master;
        MascaraAcesso = mascara;
        QString vista;
        // The screen opens modally from the main window, so the checks and the click that closes
        // it run in this handler, before control returns to the lines below.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormFatura *>(d);
            QVERIFY(f);
            QCOMPARE(TelaDeVendaAberta(), f);
            // Copied out because the screen is gone when the caption is compared. The text also
            // proves that the handler ran, as vista starts empty.
            vista = f->ui->Label15->text();
            f->ui->SpeedButton3->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        if (somenteVenda) {
            // For the sale-only user the main window goes straight to the sale. Once that is left,
            // FormShow returns false and the program counts as ended, so no main window stays
            // open.
            QVERIFY(!w.FormShow());
            QVERIFY(ProgramaEncerrado());
        } else {
            QVERIFY(w.ClicaItem("PDV Vendas"));
        }
        QCOMPARE(vista, QString("CAIXA FECHADO!  [T:001]"));
        // This screen was not made by abre, so m_f does not hold it. Its opener has to destroy it,
        // which the missing registration shows.
        QCOMPARE(TelaDeVendaAberta(), nullptr);
    }
};

// The class carries Q_OBJECT in a .cpp, so the generated .moc has to be included after it.
MARVETTA_REGISTER_TEST(TestFatura)
#include "tst_fatura.moc"
