/*
 * Opens the real user, company and network forms on freshly created demo databases, presses their
 * widgets, then checks the stored row or file, the program's globals and the messages shown. One
 * data module and one temporary root serve the whole run, and test user 900 is shared by the
 * rights tests. Modal forms block, so what must happen inside them is queued as a handler before
 * they open. Slots run in declaration order and some depend on it: the user's password and the
 * company name are checked before later steps change them.
 */
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/admin/UnitEmpresa.h"
#include "core/admin/UnitManSen.h"
#include "core/admin/UnitSetuprede.h"
#include "platform/ui/Modal.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitEmpresa.h"
#include "ui_UnitManSen.h"
#include "ui_UnitSetuprede.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTimer>

// The administration screens: users and their rights, the company data and
// the network settings file, driven through their widgets on the demo data.
class TestAdmin : public QObject {
    Q_OBJECT

    testsupport::TempRoot *m_root = nullptr;
    // Shared by all the tests; the forms get its Conecta connection, and valor() and executa() use
    // the same one to check and prepare rows.
    TLogon *m_logon = nullptr;

    // Key of the user inserted once in initTestCase and reused by the rights tests, which rewrite
    // its mask before each row instead of recreating it.
    static constexpr int kIdTeste = 900;
    // Adds up to 4091, the eleven rights boxes. Bit 4 is missing on purpose, because it belongs to
    // a profile, as do 4096 and 8192. It must stay in step with the caption tables in
    // mascaraNaTela() and direitosIdaEVolta_data().
    static constexpr int kDireitos = 1 + 2 + 8 + 16 + 32 + 64 + 128 + 256 + 512 + 1024 + 2048;

    // Returns the first column of the first row as text. A failed query, an empty result and a
    // null each give their own marker, so a comparison that goes wrong tells which of the three
    // happened and a null is not mistaken for empty text.
    QString valor(const QString &sql)
    {
        db::Query q(&m_logon->Conecta);
        q.SQL().Add(sql);
        if (!q.Open()) {
            qWarning() << q.LastError();
            return QStringLiteral("<erro>");
        }
        if (q.IsEmpty())
            return QStringLiteral("<nenhuma>");
        return q.Fields(0).Value().isNull() ? QStringLiteral("<nulo>") : q.Fields(0).AsString();
    }
    // Runs a statement on the shared connection and logs the database's message on failure, since
    // the QVERIFY around the call would show just the expression.
    bool executa(const QString &sql)
    {
        const bool ok = m_logon->Conecta.ExecuteDirect(sql);
        if (!ok)
            qWarning() << m_logon->Conecta.LastError();
        return ok;
    }
    QString setupRede() const { return m_root->file("c/kestrum/tamsa/setuprede.ini"); }
    // A file that cannot be opened gives a marker instead of an empty array, so an absent file and
    // an empty one compare differently.
    QByteArray conteudo(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // Puts the file in a known state before a form is built. The old file is removed first so
    // nothing is left from the previous row; "-" then leaves no file, while an empty array still
    // goes to write() as an empty file.
    void escreveSetupRede(const QByteArray &bytes)
    {
        QFile::remove(setupRede());
        if (bytes != "-")
            m_root->write("c/kestrum/tamsa/setuprede.ini", bytes);
    }

    // Picks a user in the name list with the mouse, as the operator does.
    static void escolhe(TFormManSen &f, const QString &nome)
    {
        const auto itens = f.ui->ListBox1->findItems(nome, Qt::MatchExactly);
        QVERIFY2(!itens.isEmpty(), qPrintable(nome));
        QListWidget *lista = f.ui->ListBox1;
        // An item outside the visible part of the list has its rectangle outside the viewport, so
        // without scrolling the click would miss it. The form must already be shown for these
        // positions to mean anything.
        lista->scrollToItem(itens.first());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(itens.first()).center());
        QCOMPARE(f.ui->ListBox1->currentItem()->text(), nome);
    }
    // Finds a box by its exact caption, so a changed caption gives null here and -1 in
    // mascaraNaTela().
    static QCheckBox *caixa(TFormManSen &f, const QString &texto)
    {
        for (QCheckBox *c : f.findChildren<QCheckBox *>())
            if (c->text() == texto)
                return c;
        return nullptr;
    }
    static QRadioButton *perfil(TFormManSen &f, const QString &texto)
    {
        for (QRadioButton *r : f.findChildren<QRadioButton *>())
            if (r->text() == texto)
                return r;
        return nullptr;
    }
    // What the boxes and the profile on screen say, read from their captions.
    static int mascaraNaTela(TFormManSen &f)
    {
        static const QList<QPair<QString, int>> bits = {
            {"Fechar/Abrir Caixa", 1},
            {"Imprimir Caixa", 2},
            {"Acessar Cadastro de Produtos", 8},
            {"Acessar Contas a Receber", 16},
            {"Acessar Contas a Pagar", 32},
            {"Movimentar Estoque (entrada/Saida)", 64},
            {QString::fromUtf8("Sangria e Reforço Caixa)"), 128},
            {"Bloquear valor tela de venda", 256},
            {"Cancelar Item em Vendas", 512},
            {QString::fromUtf8("Não Exigir senha para sair de vendas"), 1024},
            {"Fechar a tela de venda", 2048},
        };
        static const QList<QPair<QString, int>> perfis = {
            {"Acesso Completo / Retaguarda", 4},
            {"Acesso somente a Venda", 4096},
            {QString::fromUtf8("Acesso somente Balcão/Pedido"), 8192},
        };
        int m = 0;
        for (const auto &[t, b] : bits) {
            QCheckBox *c = caixa(f, t);
            if (!c)
                return -1;
            m += c->isChecked() ? b : 0;
        }
        // The marked profiles are counted because the sum alone would not reveal two radio buttons
        // on at once, or none.
        int marcados = 0;
        for (const auto &[t, b] : perfis) {
            QRadioButton *r = perfil(f, t);
            if (!r)
                return -1;
            if (r->isChecked()) {
                m += b;
                ++marcados;
            }
        }
        return marcados == 1 ? m : -1;
    }

private slots:
    void initTestCase()
    {
        m_root = new testsupport::TempRoot;
        // The helper answers with text, and an empty one is taken as success; comparing it with an
        // empty string prints the error when there is one.
        QCOMPARE(testsupport::createShopDatabases(*m_root),
                 QString());
        m_logon = new TLogon;
        // Must be set before DataModuleCreate(), which runs with this function in place.
        m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(m_logon->DataModuleCreate());
        // The password and the 'N' given here are what confirmarSemMexer() later expects to find
        // unchanged. The mask starts at 0, with neither rights nor profile, and each rights test
        // sets its own.
        QVERIFY(executa(QString("insert into kestrum (id, nome, senha, master, codvend) values (%1, 'TESTE', '9', "
                                "'N', 0)")
                            .arg(kIdTeste)));
    }

    void cleanupTestCase()
    {
        // The data module goes before the root, because its connection works on the databases that
        // were created there.
        delete m_logon;
        delete m_root;
    }

    // Runs before each data row as well as each plain test, so checks on the size of shownLog()
    // count the messages of the current row alone.
    void init()
    {
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void cleanup()
    {
        // A handler still waiting means that a dialog the test expected did not open, so this
        // fails a test whose own checks all passed.
        QCOMPARE(ui::pendingHandlers(), 0);
        ui::clearHandlers();
        // A confirmed network set-up leaves the program marked as ended. The mark is taken back
        // here, or the next test would start with it and setupRedeRetornar(), which checks that it
        // is off, would fail.
        if (ProgramaEncerrado()) {
            RetomaPrograma();
            // The exit request also makes every later event loop return at
            // once, until the application's own loop has run and cleared it.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }

    // ---- Users and rights ----------------------------------------------------------------

    // Every rights box and every profile reach CODVEND and come back on the
    // screen. The row starts with every other box ticked and another
    // profile, so a box that neither sets nor clears its bit shows.
    void direitosIdaEVolta_data()
    {
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<int>("esperado");
        const QList<QPair<QString, int>> caixas = {
            {"Fechar/Abrir Caixa", 1},
            {"Imprimir Caixa", 2},
            {"Acessar Cadastro de Produtos", 8},
            {"Acessar Contas a Receber", 16},
            {"Acessar Contas a Pagar", 32},
            {"Movimentar Estoque (entrada/Saida)", 64},
            {QString::fromUtf8("Sangria e Reforço Caixa)"), 128},
            {"Bloquear valor tela de venda", 256},
            {"Cancelar Item em Vendas", 512},
            {QString::fromUtf8("Não Exigir senha para sair de vendas"), 1024},
            {"Fechar a tela de venda", 2048},
        };
        const QList<QPair<QString, int>> perfis = {
            {"Acesso Completo / Retaguarda", 4},
            {"Acesso somente a Venda", 4096},
            {QString::fromUtf8("Acesso somente Balcão/Pedido"), 8192},
        };
        // Each of the three profiles is tried alone and then with each of the eleven boxes, 36
        // rows in all. The expected mask is the plain sum: the counter profile with the last box
        // gives 8192 + 2048 = 10240.
        for (const auto &[p, bp] : perfis) {
            QTest::addRow("%d only", bp) << QStringList() << p << bp;
            for (const auto &[c, bc] : caixas)
                QTest::addRow("%d + %d", bp, bc) << QStringList{c} << p << bp + bc;
        }
        QTest::newRow("sale only, open/close and print cash, cancel item")
            << QStringList{"Fechar/Abrir Caixa", "Imprimir Caixa", "Cancelar Item em Vendas"}
            << "Acesso somente a Venda" << 4611;
        QTest::newRow("every box, back office") << QStringList{"Fechar/Abrir Caixa",
                                                               "Imprimir Caixa",
                                                               "Acessar Cadastro de Produtos",
                                                               "Acessar Contas a Receber",
                                                               "Acessar Contas a Pagar",
                                                               "Movimentar Estoque (entrada/Saida)",
                                                               QString::fromUtf8("Sangria e Reforço Caixa)"),
                                                               "Bloquear valor tela de venda",
                                                               "Cancelar Item em Vendas",
                                                               QString::fromUtf8("Não Exigir senha para sair de vendas"),
                                                               "Fechar a tela de venda"}
                                                << "Acesso Completo / Retaguarda" << kDireitos + 4;
    }
    void direitosIdaEVolta()
    {
        QFETCH(QStringList, caixas);
        QFETCH(QString, perfil);
        QFETCH(int, esperado);
        // Keeps the profile part of the expected mask, so that a different profile can be chosen
        // for the starting row.
        const int perfilEsperado = esperado & (4 | 4096 | 8192);
        // Builds the opposite of what is expected: the boxes that should end up off start on, and
        // the reverse. For an expected 5 (back office plus open/close cash) the rights part is
        // 4091 without bit 1, so 4090, and the profile is 8192, which makes 12282. A save that
        // left any of these bits alone would not give 5.
        const int inicial = (kDireitos & ~esperado) | (perfilEsperado == 4 ? 8192 : 4);
        QVERIFY(executa(QString("update kestrum set codvend = %1 where id = %2").arg(inicial).arg(kIdTeste)));

        TFormManSen f(m_logon->Conecta);
        f.show();
        escolhe(f, "TESTE");
        // Proves that the starting mask was read onto the screen, so the final result cannot come
        // from boxes that were already right.
        QCOMPARE(mascaraNaTela(f), inicial);

        // Goes over all the boxes, not just the wanted ones, because those ticked by the starting
        // mask have to be cleared too.
        for (QCheckBox *c : f.findChildren<QCheckBox *>())
            c->setChecked(caixas.contains(c->text()));
        // The class name is needed because the fetched column perfil hides the function of the
        // same name.
        QRadioButton *r = TestAdmin::perfil(f, perfil);
        QVERIFY(r);
        r->click();
        f.ui->BitBtn5->click();
        QCOMPARE(valor(QString("select codvend from kestrum where id = %1").arg(kIdTeste)), QString::number(esperado));
        QVERIFY(ui::shownLog().isEmpty());

        // Another user first, so the screen really shows the stored mask again.
        escolhe(f, "CAIXA");
        // CAIXA's demo mask is 4096 + 2048 + 2 + 1: sale only, may close the sale screen, print
        // cash and open or close it.
        QCOMPARE(mascaraNaTela(f), 6147);
        escolhe(f, "TESTE");
        QCOMPARE(mascaraNaTela(f), esperado);
    }

    // Confirming a user without touching the boxes keeps its mask; a mask
    // with no profile bit keeps the profile on screen, which is then saved.
    void confirmarSemMexer_data()
    {
        QTest::addColumn<int>("guardada");
        QTest::addColumn<QString>("anterior"); // user shown first
        QTest::addColumn<int>("gravada");
        QTest::newRow("counter only") << 8194 << "MASTER" << 8194;
        QTest::newRow("sale only") << 4611 << "MASTER" << 4611;
        // The stored 1 has no profile bit, so the sale-only button stays marked from CAIXA and
        // 4096 + 1 is saved. CAIXA's own boxes, 2 and 2048, do not carry over; just the profile
        // does.
        QTest::newRow("no profile after a sale-only user") << 1 << "CAIXA" << 4096 + 1;
        // Same rule from the other side: MASTER leaves the back-office button marked, so a stored
        // 2 is saved as 4 + 2 = 6.
        QTest::newRow("no profile after a back-office user") << 2 << "MASTER" << 4 + 2;
    }
    void confirmarSemMexer()
    {
        QFETCH(int, guardada);
        QFETCH(QString, anterior);
        QFETCH(int, gravada);
        QVERIFY(executa(QString("update kestrum set codvend = %1 where id = %2").arg(guardada).arg(kIdTeste)));
        TFormManSen f(m_logon->Conecta);
        f.show();
        // The user shown first decides which profile is on screen when TESTE is picked, which is
        // the whole difference between the rows with no profile bit.
        escolhe(f, anterior);
        escolhe(f, "TESTE");
        // Still the password from initTestCase; this test has to run before senhaForaDoRegistro(),
        // which saves another one for the same user.
        QCOMPARE(f.ui->DBEdit2->text(), QString("9"));
        f.ui->BitBtn5->click();
        QCOMPARE(valor(QString("select codvend from kestrum where id = %1").arg(kIdTeste)), QString::number(gravada));
        // The save writes the other columns too, so they are checked for having kept their values.
        QCOMPARE(valor(QString("select nome || '/' || senha || '/' || master from kestrum where id = %1").arg(kIdTeste)),
                 QString("TESTE/9/N"));
    }

    // With the SQL log on, saving a user writes its password nowhere in the
    // log: it goes to the database bound, never in the statement's text.
    void senhaForaDoRegistro()
    {
        // Static because a Qt message handler is a plain function pointer and its lambda can
        // capture nothing. It outlives the call, hence the clear on the next line.
        static QStringList linhas;
        linhas.clear();
        // The variable is on just while the connection is constructed, so the test counts on the
        // constructor reading it. Taking it off right away keeps connections made later from
        // logging as well.
        qputenv("MARVETTA_LOG_SQL", "1");
        db::Connection registrada;
        qunsetenv("MARVETTA_LOG_SQL");
        // A second connection to the same database, so the logging stays apart from the one the
        // other tests share.
        registrada.setDatabase(m_logon->Conecta.database());
        QVERIFY2(registrada.Connect(), qPrintable(registrada.LastError()));
        const QtMessageHandler antes = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &m) { linhas << m; });
        {
            // The inner block destroys the form while the handler is still installed, so whatever
            // is logged as it closes is captured too.
            TFormManSen f(registrada);
            f.show();
            escolhe(f, "TESTE");
            f.ui->DBEdit2->setText("SEGREDO7");
            f.ui->BitBtn5->click();
        }
        // Put back before the checks, so their output goes to the usual handler and not into the
        // captured lines.
        qInstallMessageHandler(antes);
        // Read through the shared connection, not the logging one, which shows that the new
        // password really reached the database.
        QCOMPARE(valor(QString("select senha from kestrum where id = %1").arg(kIdTeste)), QString("SEGREDO7"));
        const QString log = linhas.join('\n');
        // Shows that the log was on and caught the save. Without this, the next check would also
        // pass on an empty log.
        QVERIFY2(log.contains("update kestrum set"), qPrintable(log));
        QVERIFY2(!log.contains("SEGREDO7"), qPrintable(log));
    }

    // The screen opens on the first user, with its row current in the grid,
    // and the grid picks a user as the list does.
    void aberturaEGrade()
    {
        TFormManSen f(m_logon->Conecta);
        f.show();
        QCOMPARE(f.ui->ListBox1->item(0)->text(), QString("MASTER"));
        QCOMPARE(f.ui->ListBox1->currentRow(), 0);
        QCOMPARE(f.ui->DBEdit1->text(), QString("MASTER"));
        // The name is locked for an existing user; novoERetornar() checks that it opens for a new
        // one.
        QVERIFY(!f.ui->DBEdit1->isEnabled());
        // MASTER's demo mask is the back-office profile and all the rights but 256: 4 + 4091 - 256
        // = 3839.
        QCOMPARE(mascaraNaTela(f), 3839);
        QCOMPARE(f.ui->DBGrid1->currentIndex().row(), 0);
        QCOMPARE(f.ui->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QString("CRIPTY"));

        QTableView *grade = f.ui->DBGrid1;
        // Row 1 is the second user, CAIXA. The click goes to the viewport, because visualRect()
        // gives viewport coordinates.
        const QRect celula = grade->visualRect(grade->model()->index(1, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QCOMPARE(f.ui->DBEdit1->text(), QString("CAIXA"));
        QCOMPARE(f.ui->DBEdit2->text(), QString("1111"));
        QCOMPARE(mascaraNaTela(f), 6147);
        // Moving with the keyboard has to refresh the fields and boxes just as a click does.
        QTest::keyClick(grade, Qt::Key_Up);
        QCOMPARE(f.ui->DBEdit1->text(), QString("MASTER"));
        QCOMPARE(mascaraNaTela(f), 3839);
    }

    // The name list takes arrows and Enter, not typed letters.
    void listaSoEscolhe()
    {
        TFormManSen f(m_logon->Conecta);
        f.show();
        // A widget gets the focus only in an active window, and the last check here depends on
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ui->ListBox1->setFocus();
        // A list widget normally jumps to the item that starts with the typed letter, which here
        // would be CAIXA on row 1. Staying on row 0 shows that this search is off.
        QTest::keyClick(f.ui->ListBox1, Qt::Key_C);
        QCOMPARE(f.ui->ListBox1->currentRow(), 0);
        QTest::keyClick(f.ui->ListBox1, Qt::Key_Down);
        QCOMPARE(f.ui->DBEdit1->text(), QString("CAIXA"));
        QCOMPARE(mascaraNaTela(f), 6147);
        QTest::keyClick(f.ui->ListBox1, Qt::Key_Return);
        QVERIFY(f.ui->DBEdit2->hasFocus());
    }

    // "&Novo" writes a row at once; leaving without confirming keeps it
    // with only its key.
    void novoERetornar()
    {
        const QString antes = valor("select count(*) from kestrum");
        // A step of 0 reads the generator without advancing it, so the row made by the form is
        // expected to get this value plus one.
        const qint64 gerador = m_logon->Conecta.GeneratorValue("SENHA", 0);
        ui::queueHandler([](QDialog *d) {
            auto *f = static_cast<TFormManSen *>(d);
            f->ui->BitBtn3->click();
            QVERIFY(f->ui->DBEdit1->isEnabled());
            QCOMPARE(f->ui->DBEdit1->text(), QString());
            // The field must be null and not empty text, which the edit box alone cannot tell
            // apart.
            QCOMPARE(f->Kestrum().FieldByName("NOME").Value().isNull(), true);
            // RecNo() counts from 1 and grid rows from 0, hence the subtraction.
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), f->Kestrum().RecNo() - 1);
            f->ui->BitBtn1->click();
        });
        TFormManSen f(m_logon->Conecta);
        ui::showModal(&f);
        QVERIFY(!f.isVisible());
        // Leaving the form also closes its dataset, not just the window.
        QVERIFY(!f.Kestrum().Active());
        QCOMPARE(valor("select count(*) from kestrum").toInt(), antes.toInt() + 1);
        const QString id = QString::number(gerador + 1);
        // Joining a null with || makes the whole text null, so each column is replaced by a dash
        // first. Four dashes mean that all four columns are still null.
        QCOMPARE(valor("select coalesce(nome, '-') || coalesce(senha, '-') || coalesce(master, '-') || "
                       "coalesce(codvend, '-') from kestrum where id = "
                       + id),
                 QString("----"));
        // The leftover row is removed so that later tests find the same users in the list.
        QVERIFY(executa("delete from kestrum where id = " + id));
    }

    // A new user typed in lower case with quotes in its name and password.
    void novoComAspas()
    {
        TFormManSen f(m_logon->Conecta);
        f.show();
        f.ui->BitBtn3->click();
        // The key can be read before anything is typed, because the new row is already written at
        // this point.
        const QString id = f.Kestrum().FieldByName("ID").AsString();
        // Typed key by key instead of set as text, so the field's own handling of input takes
        // part; the lower-case letters are expected back in upper case.
        QTest::keyClicks(f.ui->DBEdit1, "d'avila");
        QTest::keyClicks(f.ui->DBEdit2, "ab'1");
        QTest::keyClicks(f.ui->DBEdit3, "n");
        caixa(f, "Fechar/Abrir Caixa")->click();
        perfil(f, "Acesso somente a Venda")->click();
        f.ui->BitBtn5->click();
        QVERIFY(ui::shownLog().isEmpty());
        // 4097 is the sale-only profile, 4096, plus open/close cash, 1. The quotes must come back
        // single, neither doubled nor lost.
        QCOMPARE(valor("select nome || '/' || senha || '/' || master || '/' || codvend from kestrum where id = " + id),
                 QString("D'AVILA/AB'1/N/4097"));
        // Once saved, the user counts as an existing one: the name is locked again and the list
        // already shows it.
        QVERIFY(!f.ui->DBEdit1->isEnabled());
        QVERIFY(!f.ui->ListBox1->findItems("D'AVILA", Qt::MatchExactly).isEmpty());
        QVERIFY(executa("delete from kestrum where id = " + id));
    }

    // A save the database refuses is reported, and what was typed stays.
    void gravacaoRecusadaEAvisada()
    {
        // A null name has to pass the constraint, because the new row is first written without
        // one; just the later save with the forbidden name is refused.
        QVERIFY(executa("alter table kestrum add constraint ck_kestrum_teste check (nome is null or nome <> "
                        "'PROIBIDO')"));
        TFormManSen f(m_logon->Conecta);
        f.show();
        f.ui->BitBtn3->click();
        const QString id = f.Kestrum().FieldByName("ID").AsString();
        QTest::keyClicks(f.ui->DBEdit1, "PROIBIDO");
        QTest::keyClicks(f.ui->DBEdit2, "77");
        // Queued before the save is pressed, since the message box blocks until it is answered.
        ui::queueClick("BitBtn1");
        f.ui->BitBtn5->click();
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().title, QString::fromUtf8("ATENÇÃO"));
        // The database's own message must reach the operator. Case is ignored because the
        // constraint is created in lower case and may be reported in upper case.
        QVERIFY2(ui::shownLog().first().text.contains("CK_KESTRUM_TESTE", Qt::CaseInsensitive),
                 qPrintable(ui::shownLog().first().text));
        QCOMPARE(f.ui->DBEdit1->text(), QString("PROIBIDO"));
        QCOMPARE(f.ui->DBEdit2->text(), QString("77"));
        QVERIFY(f.ui->DBEdit1->isEnabled());
        // The row written when the new user was started is still there, without a name: the
        // refused save changed nothing in it.
        QCOMPARE(valor("select nome from kestrum where id = " + id), QString("<nulo>"));
        f.close();
        // The constraint and the row are both taken away, so the tests that follow work on the
        // original table.
        QVERIFY(executa("alter table kestrum drop constraint ck_kestrum_teste"));
        QVERIFY(executa("delete from kestrum where id = " + id));
    }

    void excluirPergunta_data()
    {
        QTest::addColumn<QString>("botao"); // of the message box
        QTest::addColumn<bool>("apagado");
        QTest::newRow("no") << "BitBtn2" << false;
        QTest::newRow("yes") << "BitBtn1" << true;
        // The question opens on "Não".
        QTest::newRow("Enter") << "Enter" << false;
    }
    void excluirPergunta()
    {
        QFETCH(QString, botao);
        QFETCH(bool, apagado);
        QVERIFY(executa("insert into kestrum (id, nome, senha, master, codvend) values (950, 'APAGAR', '5', 'N', 1)"));
        TFormManSen f(m_logon->Conecta);
        f.show();
        escolhe(f, "APAGAR");
        if (botao == "Enter")
            ui::queueHandler([](QDialog *d) {
                // The box is made active so that it has a focused button, and Enter then goes to
                // whichever button has the focus on opening, not to one named by the test.
                QApplication::setActiveWindow(d);
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
            });
        else
            ui::queueClick(botao);
        f.ui->BitBtn2->click();
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().title, QString::fromUtf8("ATENÇÃO"));
        QCOMPARE(ui::shownLog().first().text, QString("Excluir Usuario?"));
        // Answering no, or pressing Enter, must leave the row in place; only "yes" removes it.
        QCOMPARE(valor("select count(*) from kestrum where id = 950"), apagado ? QString("0") : QString("1"));
        QCOMPARE(f.ui->ListBox1->findItems("APAGAR", Qt::MatchExactly).isEmpty(), apagado);
        // The list is filled apart from the dataset, so the two counts are compared to catch a
        // list that was not refreshed.
        QCOMPARE(f.ui->ListBox1->count(), f.Kestrum().RecordCount());
        QCOMPARE(mascaraNaTela(f), 3839); // reopened on the first user
        // Clears the row kept by the "no" and "Enter" cases, or the insert of the next one would
        // meet key 950 again; after "yes" it finds nothing to delete.
        QVERIFY(executa("delete from kestrum where id = 950"));
    }

    // ---- Company data --------------------------------------------------------------------

    void empresaGrava()
    {
        // No field filled here holds this column, so the save must leave it alone; it is compared
        // again at the end.
        const QString sangriaAntes = valor("select sangria from empresa");
        ui::queueHandler([](QDialog *d) {
            auto *f = static_cast<TFormEmpresa *>(d);
            // Expects the name from the demo data, so this test must run before any other that
            // saves the company.
            QCOMPARE(f->ui->DBEdit1->text(), QString("MERCADINHO BOA VISTA LTDA"));
            QVERIFY(!f->ui->Edit1->text().isEmpty());
            QVERIFY(!f->ui->Edit3->text().isEmpty());
            // keyClicks() adds to what is there, so the fields are emptied first. Edit3, the
            // telephone, is not typed again and serves as the emptied field checked below.
            for (QLineEdit *e : {f->ui->DBEdit1, f->ui->DBEdit2, f->ui->DBEdit3, f->ui->DBEdit4, f->ui->Edit1,
                                 f->ui->Edit2, f->ui->Edit3})
                e->clear();
            QTest::keyClicks(f->ui->DBEdit1, "casa d'agua ltda");
            QTest::keyClicks(f->ui->DBEdit2, "rua sao joao, 10");
            QTest::keyClicks(f->ui->DBEdit3, "pau d'alho");
            QTest::keyClicks(f->ui->DBEdit4, "pe");
            QTest::keyClicks(f->ui->Edit1, "12.345.678/0001-90");
            QTest::keyClicks(f->ui->Edit2, "isento");
            f->ui->BitBtn1->click();
        });
        TFormEmpresa f(m_logon->Conecta);
        QCOMPARE(ui::showModal(&f), int(QDialog::Accepted));
        QVERIFY(ui::shownLog().isEmpty());
        // Still a single row: saving updates the company instead of adding another.
        QCOMPARE(valor("select count(*) from empresa"), QString("1"));
        // The text ends in a bar because the telephone is empty. Had any column been saved as
        // null, the joined text would be null and valor() would give its marker.
        QCOMPARE(valor("select empresa || '|' || endereco || '|' || cidade || '|' || estado || '|' || cnpj || '|' || "
                       "iestadual || '|' || telefone from empresa"),
                 QString("CASA D'AGUA LTDA|RUA SAO JOAO, 10|PAU D'ALHO|PE|12.345.678/0001-90|ISENTO|"));
        // An emptied field is stored as empty text.
        QCOMPARE(valor("select count(*) from empresa where telefone = ''"), QString("1"));
        QCOMPARE(valor("select sangria from empresa"), sangriaAntes);
        // The globals that hold the company data must follow the save at once, without a restart.
        QCOMPARE(NomeEmpresa, QString("CASA D'AGUA LTDA"));
        QCOMPARE(EnderecoEmpresa, QString("RUA SAO JOAO, 10"));
        QCOMPARE(CidadeEmpresa, QString("PAU D'ALHO"));
        QCOMPARE(EstadoEmpresa, QString("PE"));
        QCOMPARE(CnpjEmpresa, QString("12.345.678/0001-90"));
        QCOMPARE(IEEmpresa, QString("ISENTO"));
    }

    // Without a name nothing is saved and nothing typed is lost; the close
    // box then leaves everything as it was.
    void empresaSemNomeEFecharNaoGravam()
    {
        const QString antes = valor("select empresa || '|' || cnpj || '|' || telefone from empresa");
        // Marker values that the database does not hold, so any refresh of the globals by the
        // refused save or by closing would show.
        NomeEmpresa = "ANTES";
        CnpjEmpresa = "ANTES";
        ui::queueHandler([](QDialog *d) {
            auto *f = static_cast<TFormEmpresa *>(d);
            // Blanks alone count as no name.
            f->ui->DBEdit1->setText("   ");
            f->ui->Edit1->setText("99.999.999/0001-99");
            f->ui->Edit3->setText("(81) 5555-0000");
            f->ui->BitBtn1->click();
            QVERIFY(f->isVisible());
            QCOMPARE(f->ui->Edit1->text(), QString("99.999.999/0001-99"));
            QCOMPARE(f->ui->Edit3->text(), QString("(81) 5555-0000"));
            f->close();
        });
        // Second in the queue because the refusal opens while the first handler is still running,
        // from its press of the button.
        ui::queueClick("BitBtn1"); // "(F3) Ok" of the refusal
        TFormEmpresa f(m_logon->Conecta);
        QCOMPARE(ui::showModal(&f), int(QDialog::Rejected));
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().title, QString::fromUtf8("ATENÇÃO"));
        QCOMPARE(ui::shownLog().first().text, QString("Informe o nome da empresa."));
        QCOMPARE(valor("select empresa || '|' || cnpj || '|' || telefone from empresa"), antes);
        QCOMPARE(NomeEmpresa, QString("ANTES"));
        QCOMPARE(CnpjEmpresa, QString("ANTES"));
    }

    // Enter walks the fields down to the button.
    void empresaEnterAvanca()
    {
        TFormEmpresa f(m_logon->Conecta);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ui->DBEdit1->setFocus();
        // The fields in the order expected after DBEdit1, ending on the button.
        const QList<QWidget *> ordem = {f.ui->DBEdit2, f.ui->DBEdit3, f.ui->DBEdit4, f.ui->Edit1,
                                        f.ui->Edit2,   f.ui->Edit3,   f.ui->BitBtn1};
        for (QWidget *w : ordem) {
            // The key goes to whatever holds the focus now, so each step starts where the previous
            // one ended and a wrong jump fails on the spot.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), w);
        }
        f.close();
    }

    // ---- Network set-up --------------------------------------------------------------------

    void setupRedeLe_data()
    {
        QTest::addColumn<QByteArray>("arquivo"); // "-": none
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<int>("papel");
        // -1 means that neither radio button is marked, which of these rows happens just when
        // there is no file. An empty file gives the same default address but the role 0.
        QTest::newRow("no file") << QByteArray("-") << "127.0.0.1" << -1;
        QTest::newRow("server") << QByteArray("192.168.0.20\r\n1\r\n") << "192.168.0.20" << 1;
        QTest::newRow("terminal") << QByteArray("192.168.0.20\r\n0\r\n") << "192.168.0.20" << 0;
        // A -1 in the file is read as 0, terminal, so a file confirmed without a role does not
        // come back as "no role".
        QTest::newRow("no role written") << QByteArray("192.168.0.20\r\n-1\r\n") << "192.168.0.20" << 0;
        // Blanks around the role are ignored, while the next row shows that those around an
        // address are kept.
        QTest::newRow("role with blanks") << QByteArray("10.0.0.5\n 1 \n") << "10.0.0.5" << 1;
        QTest::newRow("address kept untrimmed") << QByteArray(" 10.0.0.5  \r\n0\r\n") << " 10.0.0.5  " << 0;
        QTest::newRow("blank line 0 keeps the role") << QByteArray("   \r\n1\r\n") << "127.0.0.1" << 1;
        QTest::newRow("empty file") << QByteArray("") << "127.0.0.1" << 0;
    }
    void setupRedeLe()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, endereco);
        QFETCH(int, papel);
        escreveSetupRede(arquivo);
        // The constructor reads the file, so it has to be written before this line; the form need
        // not be shown.
        TFormSetupRede f;
        QCOMPARE(f.ui->Edit1->text(), endereco);
        QCOMPARE(f.PapelEscolhido(), papel);
        QCOMPARE(f.ui->RadioButton1->isChecked(), papel == 0);
        QCOMPARE(f.ui->RadioButton2->isChecked(), papel == 1);
    }

    void setupRedeConfirma_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        // Null and empty differ here: null leaves the address as loaded, while empty text would
        // clear the field.
        QTest::addColumn<QString>("digitado"); // null: leave the field
        QTest::addColumn<QString>("papel");    // radio to click, or ""
        QTest::addColumn<QByteArray>("gravado");
        // With nothing chosen the default address is saved with -1 as the role. The result is two
        // lines ending in CR LF, as in the other rows.
        QTest::newRow("no file, no role") << QByteArray("-") << QString() << "" << QByteArray("127.0.0.1\r\n-1\r\n");
        QTest::newRow("typed as is, server") << QByteArray("-") << " 192.168.1.2 " << "RadioButton2"
                                             << QByteArray(" 192.168.1.2 \r\n1\r\n");
        QTest::newRow("blank line 0 keeps the role")
            << QByteArray("\r\n1\r\n") << QString() << "" << QByteArray("127.0.0.1\r\n1\r\n");
        // The file is written anew from the address and the role, so the third line is gone and
        // the role goes from 1 to 0.
        QTest::newRow("server to terminal, extra lines dropped")
            << QByteArray("10.0.0.1\r\n1\r\nresto\r\n") << QString() << "RadioButton1" << QByteArray("10.0.0.1\r\n0\r\n");
    }
    void setupRedeConfirma()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, digitado);
        QFETCH(QString, papel);
        QFETCH(QByteArray, gravado);
        escreveSetupRede(arquivo);
        ui::queueHandler([digitado, papel](QDialog *d) {
            auto *f = static_cast<TFormSetupRede *>(d);
            if (!digitado.isNull()) {
                f->ui->Edit1->clear();
                QTest::keyClicks(f->ui->Edit1, digitado);
            }
            if (!papel.isEmpty())
                f->findChild<QRadioButton *>(papel)->click();
            f->ui->BitBtn1->click();
        });
        // Answers the success message, which opens while the first handler is pressing the form's
        // button.
        ui::queueClick("BitBtn1");
        TFormSetupRede f;
        QCOMPARE(ui::showModal(&f), int(QDialog::Accepted));
        QCOMPARE(conteudo(setupRede()), gravado);
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().title, QString::fromUtf8("ATENÇÃO"));
        QCOMPARE(ui::shownLog().first().text,
                 QString::fromUtf8("** IP do Servidor Gravado com sucesso...\n** O sistema precisa ser reiniciado para "
                                   "reconhecer o novo IP"));
        // Confirming asks the program to end, since the new address takes effect after a restart;
        // cleanup() takes that request back before the next row.
        QVERIFY(ProgramaEncerrado());
    }

    void setupRedeRetornar_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::newRow("no file") << QByteArray("-");
        QTest::newRow("file") << QByteArray("10.0.0.1\r\n0\r\n");
    }
    void setupRedeRetornar()
    {
        QFETCH(QByteArray, arquivo);
        escreveSetupRede(arquivo);
        ui::queueHandler([](QDialog *d) {
            auto *f = static_cast<TFormSetupRede *>(d);
            // Both the address and the role are changed first, so that an unwanted save would
            // alter the file.
            f->ui->Edit1->setText("192.168.9.9");
            f->ui->RadioButton2->click();
            f->ui->BitBtn2->click();
        });
        TFormSetupRede f;
        QCOMPARE(ui::showModal(&f), int(QDialog::Rejected));
        // With no file at the start there must be none afterwards: cancelling may not create one
        // with the defaults.
        QCOMPARE(conteudo(setupRede()), arquivo == "-" ? QByteArray("<ausente>") : arquivo);
        QVERIFY(ui::shownLog().isEmpty());
        QVERIFY(!ProgramaEncerrado());
    }

    // A file that cannot be written is reported; the program goes on.
    void setupRedeFalhaAoGravar()
    {
        // A file left by an earlier test would keep mkpath() from creating a folder under the same
        // name.
        QFile::remove(setupRede());
        QVERIFY(QDir().mkpath(setupRede())); // a folder where the file should be
        TFormSetupRede f;
        f.show();
        ui::queueClick("BitBtn1");
        f.ui->BitBtn1->click();
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(ui::shownLog().first().text.startsWith(QString::fromUtf8("Não foi possível gravar")));
        // After the failed write the form stays open and the program is not asked to end, so the
        // operator can try again or leave.
        QVERIFY(f.isVisible());
        QVERIFY(!ProgramaEncerrado());
        // The folder must go, because escreveSetupRede() removes files, not folders, and could not
        // clear this path later.
        QVERIFY(QDir(setupRede()).removeRecursively());
    }
};

MARVETTA_REGISTER_TEST(TestAdmin)

#include "tst_admin.moc"
