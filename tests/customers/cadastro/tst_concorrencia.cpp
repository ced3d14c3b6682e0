// Two terminals creating customers at the same moment on one Firebird
// server: each new customer, "Novo Cliente" and its save, gets a code of its
// own.
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "customers/cadastro/CadastroCliente.h"
#include "customers/cadastro/UnitCliente.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitCliente.h"

#include <QApplication>
#include <QSet>

#include <atomic>
#include <thread>

class TestNovoConcorrente : public QObject {
    Q_OBJECT

    static constexpr int kPorTerminal = 50;

    // One terminal making customers over and over ("Novo Cliente", a name,
    // saved) on a connection of its own, paced against the other (never more
    // than one ahead), so the two keep meeting.
    static void terminal(const QString &banco, const std::atomic<int> *outro, std::atomic<int> *feitos,
                         QStringList *erros)
    {
        db::Connection c;
        c.setDatabase(banco);
        if (!c.Connect()) {
            *erros << c.LastError();
            return;
        }
        CadastroCliente cadastro(c);
        for (int i = 0; i < kPorTerminal; ++i) {
            while (outro && *feitos > outro->load() + 1)
                std::this_thread::yield();
            FichaCliente novo;
            QString erro;
            bool ok = cadastro.Novo(&novo, &erro);
            if (ok) {
                FichaCliente nomeado = novo;
                nomeado.valores.insert(QStringLiteral("NOME"), QStringLiteral("CLIENTE %1").arg(i));
                ok = cadastro.Grava(novo, nomeado, &erro);
            }
            if (!ok)
                *erros << erro;
            ++*feitos;
        }
    }

private slots:
    void cinquentaEmCadaTerminal_data()
    {
        QTest::addColumn<bool>("tela");
        QTest::newRow("two terminals' rules") << false;
        QTest::newRow("the screen against another terminal") << true;
    }
    void cinquentaEmCadaTerminal()
    {
        QFETCH(bool, tela);
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("local/dovralocal22.fdb"), false),
                 QString());
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());

        QStringList errosA, errosB;
        std::atomic<int> feitosA{0}, feitosB{0};
        if (!tela) {
            std::thread a(terminal, banco, &feitosB, &feitosA, &errosA);
            std::thread b(terminal, banco, &feitosA, &feitosB, &errosB);
            a.join();
            b.join();
        } else {
            // This terminal is the registry itself, on the shop's server.
            TLogon logon;
            logon.Conecta.setDatabase(banco);
            QVERIFY2(logon.Conecta.Connect(), qPrintable(logon.Conecta.LastError()));
            ui::clearShownLog();
            LimpaTelas();
            TFormCliente f(SessaoDe(logon));
            f.show();
            std::thread b(terminal, banco, &feitosA, &feitosB, &errosB);
            for (int i = 0; i < kPorTerminal; ++i) {
                f.ui->BitBtn1->click();
                f.ui->DBEdit4->setFocus();
                QTest::keyClicks(f.ui->DBEdit4, QStringLiteral("CLIENTE %1").arg(i));
                f.ui->BitBtn6->click();
                ++feitosA;
            }
            b.join();
            QCOMPARE(ui::shownLog().size(), 0);
        }
        QCOMPARE(errosA, QStringList());
        QCOMPARE(errosB, QStringList());

        db::Connection loja;
        loja.setDatabase(banco);
        QVERIFY(loja.Connect());
        QCOMPARE(lojateste::Valor(loja, "select count(*) from CLIENTES").toInt(), 2 * kPorTerminal);
        QCOMPARE(lojateste::Valor(loja, "select count(distinct CODIGO) from CLIENTES").toInt(), 2 * kPorTerminal);
        QCOMPARE(lojateste::Valor(loja, "select count(distinct ID) from CLIENTES").toInt(), 2 * kPorTerminal);
        QCOMPARE(lojateste::Valor(loja, "select max(CODIGO) from CLIENTES").toInt(), 2 * kPorTerminal);
        QCOMPARE(lojateste::Valor(loja, "select min(CODIGO) from CLIENTES").toInt(), 1);
        loja.Disconnect();
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestNovoConcorrente)
#include "tst_concorrencia.moc"
