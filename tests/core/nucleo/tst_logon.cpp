/*
 * Checks how a server address and an optional settings file become connection texts, how the
 * databases are opened and upgraded with them, and how a sale line is priced. The connectionTexts
 * rows exercise MontaConexao alone; the other tests build a TLogon, wire it with DialogosLogon and
 * then run DataModuleCreate or Conectar. A TempRoot comes first in each test body, because the
 * program's paths are looked up beneath it. Box answers are queued ahead of the call that opens
 * the box, since that call returns only after the box closes.
 */
#include "core/nucleo/Inicio.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitErro.h"
#include "platform/ui/Modal.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitErro.h"

#include <QProcess>

// Start-up connections, the shared queries, the sale's item list and the
// table datasets, on real databases.
class TestLogon : public QObject {
    Q_OBJECT

    static QString criaBancos(testsupport::TempRoot &root, bool demo = true)
    {
        // The result is an error text, empty on success, so callers compare it with QString() and
        // a failure prints its reason. With demo false the tables exist without the sample rows.
        return testsupport::createShopDatabases(root, demo);
    }

private slots:
    void init()
    {
        // The handler queue and the log outlive a test. An answer left over would be given to the
        // next test's box, and the checks for exactly one shown box would count old ones.
        ui::clearHandlers();
        ui::clearShownLog();
    }

    void connectionTexts_data()
    {
        QTest::addColumn<QString>("kvx");
        QTest::addColumn<QByteArray>("setupRede"); // "-" : no file
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("local");
        const QString P = kBancoPrincipal, L = kBancoLocal;
        // The file holds a good address and role 1, yet both results are bare paths: a candidate
        // this short stops the file from being consulted at all.
        QTest::newRow("nil") << "nil" << QByteArray("192.168.0.20\r\n1\r\n") << "" << P << L;
        QTest::newRow("short candidate: file not read") << "12345" << QByteArray("192.168.0.20\r\n1\r\n") << "" << P << L;
        QTest::newRow("7 characters, no file") << "1.2.3.4" << QByteArray("-") << "" << P << L;
        QTest::newRow("address and role 1") << "10.0.0.100" << QByteArray("192.168.0.20\r\n1\r\n") << "192.168.0.20"
                                            << "192.168.0.20:" + P << "127.0.0.1:" + L;
        // With no file the candidate itself becomes the server. There is no role line either, so
        // the local database keeps its bare path.
        QTest::newRow("address from the library") << "10.0.0.100" << QByteArray("-") << "10.0.0.100"
                                                   << "10.0.0.100:" + P << L;
        QTest::newRow("computer name") << "10.0.0.100" << QByteArray("SERVIDOR01\r\n0\r\n") << "" << P << L;
        QTest::newRow("role 1 with blanks") << "10.0.0.100" << QByteArray("192.168.0.20\r\n 1 \r\n") << "192.168.0.20"
                                            << "192.168.0.20:" + P << "127.0.0.1:" + L;
        QTest::newRow("role 2") << "10.0.0.100" << QByteArray("192.168.0.20\r\n2\r\n") << "192.168.0.20"
                                << "192.168.0.20:" + P << L;
        QTest::newRow("role S") << "10.0.0.100" << QByteArray("192.168.0.20\nS\n") << "192.168.0.20"
                                << "192.168.0.20:" + P << L;
        QTest::newRow("trailing blanks kept") << "10.0.0.100" << QByteArray("192.168.0.20  \r\n") << "192.168.0.20  "
                                              << "192.168.0.20  :" + P << L;
        QTest::newRow("blank line 0 keeps the candidate") << "10.0.0.100" << QByteArray("   \r\n1\r\n") << "10.0.0.100"
                                                          << "10.0.0.100:" + P << "127.0.0.1:" + L;
        // The two paths are decided separately: "SRV" gives no server and a bare main path, but
        // role 1 still sends the local database through 127.0.0.1.
        QTest::newRow("role 1 without a server") << "10.0.0.100" << QByteArray("SRV\r\n1\r\n") << "" << P
                                                 << "127.0.0.1:" + L;
    }
    void connectionTexts()
    {
        QFETCH(QString, kvx);
        QFETCH(QByteArray, setupRede);
        QFETCH(QString, servidor);
        QFETCH(QString, principal);
        QFETCH(QString, local);
        testsupport::TempRoot root;
        // "-" means that no file is written, which differs from an empty file. The root must exist
        // before the write and before MontaConexao looks for the file.
        if (setupRede != "-")
            root.write("c/kestrum/tamsa/setuprede.ini", setupRede);
        const ConfiguracaoConexao c = MontaConexao(kvx);
        QCOMPARE(c.servidor, servidor);
        QCOMPARE(c.principal, principal);
        QCOMPARE(c.local, local);
        // This holds for the "-" rows too: a missing file is an ordinary case and not a read
        // error.
        QVERIFY(c.erroLeitura.isEmpty());
    }

    void unreadableSettingsEndsStartOnce()
    {
        testsupport::TempRoot root;
        QDir().mkpath(root.file("c/kestrum/tamsa/setuprede.ini")); // a folder: cannot be read
        TLogon logon;
        DialogosLogon(logon);
        // The candidate has to be long enough for the settings file to be read; with "nil" the
        // folder standing in its place would go unnoticed.
        logon.ServidorCliente = [] { return QStringLiteral("192.168.0.20"); };
        ui::queueClick("BitBtn1");
        QVERIFY(!logon.DataModuleCreate());
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(ui::shownLog().first().text.contains("SetupRede.Ini"));
    }

    void noServerNoDatabaseSaysSoOnce()
    {
        testsupport::TempRoot root;
        // The environment is prepared but no database is created under the root, so opening the
        // main one has to fail.
        testsupport::prepareFirebirdEnvironment();
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        bool upgraded = false;
        // Replaces the upgrade step with a flag, to show that it does not run when the connection
        // has failed.
        logon.Atualizacao = [&](TLogon &) { upgraded = true; };
        ui::queueClick("BitBtn1");
        QVERIFY(!logon.DataModuleCreate());
        QVERIFY(!upgraded);
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY2(ui::shownLog().first().text.contains("dovrakestrum22", Qt::CaseInsensitive),
                 qPrintable(ui::shownLog().first().text));
        QVERIFY(!logon.Conecta.Connected());
    }

    void throughServerThenRetryOnBarePaths()
    {
        testsupport::TempRoot root;
        QCOMPARE(criaBancos(root), QString());
        FirebirdServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        // The server's data root holds the shop's main database.
        qputenv("MARVETTA_SERVER_ROOT", (server.dir() + "/dados").toUtf8());
        QCOMPARE(testsupport::createDatabases(server.dir() + "/dados/c/kestrum/tamsa/dovrakestrum22.fdb",
                                              server.dir() + "/dados/c/kestrum/tamsa/dovralocal22.fdb", false),
                 QString());
        {
            TLogon logon;
            DialogosLogon(logon);
            const QString endereco = QString("127.0.0.1/%1").arg(server.port());
            QCOMPARE(logon.Conectar(endereco), TLogon::ResultadoConexao::Conectado);
            QCOMPARE(logon.Conecta.database(), endereco + ":" + kBancoPrincipal);
            QCOMPARE(logon.ConLocal.database(), kBancoLocal);
            // The server's database is the empty one, the local one has the demo rows.
            db::Query q(&logon.Conecta);
            QVERIFY(q.Abre("select count(*) as n from produtos"));
            QCOMPARE(q.FieldByName("n").AsInteger(), 0);
        }
        // The variable belongs to the whole process, so it is removed before the cases that must
        // work without this server.
        qunsetenv("MARVETTA_SERVER_ROOT");

        // A server that does not answer: "Conectar" goes on with this PC's files.
        {
            TLogon logon;
            DialogosLogon(logon);
            QString shownServer;
            // The handler notes the address on show and then presses "Conectar". Its QVERIFY
            // returns from the lambda only, so the outer checks still run after a failure there.
            ui::queueHandler([&](QDialog *d) {
                auto *f = qobject_cast<TFormErro *>(d);
                QVERIFY(f);
                shownServer = f->ui->Label2->text();
                f->BitBtn2Click();
            });
            QCOMPARE(logon.Conectar("127.0.0.1/1"), TLogon::ResultadoConexao::Conectado);
            QCOMPARE(shownServer, QString("IP do servidor : 127.0.0.1/1"));
            QCOMPARE(logon.Conecta.database(), kBancoPrincipal);
            db::Query q(&logon.Conecta);
            QVERIFY(q.Abre("select count(*) as n from produtos"));
            // The demo rows tell the databases apart: the server's had 0 products, so more than 10
            // means that the bare local path was really opened.
            QVERIFY(q.FieldByName("n").AsInteger() > 10);
        }
        // "Abortar" ends the start there: nothing is retried.
        {
            TLogon logon;
            DialogosLogon(logon);
            // BitBtn1 is "Abortar" on this box. The same dead address as above now ends in
            // Abortado with the connection closed.
            ui::queueClick("BitBtn1");
            QCOMPARE(logon.Conectar("127.0.0.1/1"), TLogon::ResultadoConexao::Abortado);
            QVERIFY(!logon.Conecta.Connected());
        }
    }

    void startUpgradesTheSchema()
    {
        testsupport::TempRoot root;
        QCOMPARE(criaBancos(root, false), QString());
        {
            // The column is dropped through a connection of its own, in a scope that ends before
            // TLogon starts, so the program meets a schema that lacks MENSAGEM2.
            db::Connection local;
            local.setDatabase(kBancoLocal);
            QVERIFY(local.Connect());
            QVERIFY(local.ExecuteDirect("alter table CONTDATA drop MENSAGEM2"));
        }
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(logon.DataModuleCreate());
        db::Query q(&logon.ConLocal);
        // The select can only be prepared if the column exists again, so it proves the upgrade
        // without needing a row.
        QVERIFY(q.Abre("select MENSAGEM2 from CONTDATA"));
        // No message: only the window that shows the upgrade at work.
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().first().kind, QString("JanelaAtualizacao"));
        QCOMPARE(ui::shownLog().first().text, QString("Incluindo a coluna CONTDATA.MENSAGEM2"));
    }

    void tabPedidoTotals_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("total");
        // Service order 123: parts 2 x 5,00 under "00123" and 1 x 7,00 under
        // "123"; services 1 x 30,00 under "123"; order 9 has a part only.
        QTest::newRow("ordinary line") << "000123" << 2.0 << 9.5 << 19.0;
        // An order is looked up both as typed and without its leading zeros: 2 x 5 under "00123",
        // 1 x 7 and 1 x 30 under "123" make 47. Typed as "\123" it misses the first part and gives
        // 37.
        QTest::newRow("service order with zeros") << "\\00123" << 1.0 << 0.0 << 47.0;
        QTest::newRow("service order plain") << "\\123" << 1.0 << 0.0 << 37.0;
        // The line's own amount is added to the order's: 37 + 1 x 3 = 40.
        QTest::newRow("service order plus own price") << "\\123" << 1.0 << 3.0 << 40.0;
        QTest::newRow("unknown order") << "\\555" << 1.0 << 0.0 << 0.0;
        QTest::newRow("not a number") << "\\ABC" << 1.0 << 0.0 << 4.0;
        // The quote must not break the query. No order matches, which leaves the line's own 1 x 1.
        QTest::newRow("quote in the number") << "\\1'2" << 1.0 << 1.0 << 1.0;
    }
    void tabPedidoTotals()
    {
        QFETCH(QString, codigo);
        QFETCH(double, quantidade);
        QFETCH(double, valor);
        QFETCH(double, total);
        testsupport::TempRoot root;
        QCOMPARE(criaBancos(root, false), QString());
        TLogon logon;
        DialogosLogon(logon);
        logon.ServidorCliente = [] { return QStringLiteral("nil"); };
        QVERIFY(logon.DataModuleCreate());
        // The rows go in through the program's own connection, which is open only after
        // DataModuleCreate has succeeded.
        for (const char *sql : {"insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (1, '00123', 'P1', 2, 5)",
                                "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (2, '123', 'P2', 1, 7)",
                                "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (3, 'ABC', 'P2', 1, 4)",
                                "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (1, '123', 'MAO DE OBRA', 1, 30)"})
            QVERIFY2(logon.Conecta.ExecuteDirect(sql), qPrintable(logon.Conecta.LastError()));

        // A line's amount as the sale screen's receipt and totals took it
        // (the sale's own TotalDaLinha is checked with the sale's rules).
        QCOMPARE(logon.TotalLinha(codigo, quantidade, valor), total);
    }
};

// The moc include below has to come after the class, because the generated code needs the
// definition of a Q_OBJECT class declared in this source file.
MARVETTA_REGISTER_TEST(TestLogon)

#include "tst_logon.moc"
