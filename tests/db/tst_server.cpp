#include "tests/support/FirebirdServer.h"
#include "tests/support/ProxyTcp.h"
#include "platform/db/Connection.h"
#include "platform/db/ErroSql.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/Transacao.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>

using namespace db;

// A database on a test server with the runner's marks, reached through a
// relay (`c`, whose calls wait 1 s for an answer) and directly (`olhar`, for
// what is stored).
struct Marcado {
    FirebirdServer server;
    QString erro;
    Connection olhar;
    std::unique_ptr<ProxyTcp> relay;
    ProxyTcp &proxy;
    Connection c;

    Marcado() : relay(std::make_unique<ProxyTcp>(server.port())), proxy(*relay)
    {
        if (!server.error().isEmpty()) {
            erro = server.error();
            return;
        }
        const QString raiz = server.dir() + "/dados";
        qputenv("MARVETTA_SERVER_ROOT", raiz.toUtf8());
        erro = testsupport::createEmptyDatabase(raiz + "/c/kestrum/tamsa/x.fdb");
        if (!erro.isEmpty())
            return;
        olhar.setDatabase(QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(server.port()));
        c.setDatabase(QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(proxy.porta()));
        c.setLimiteResposta(std::chrono::seconds(1));
        if (!olhar.Connect() || !c.Connect()) {
            erro = olhar.LastError() + c.LastError();
            return;
        }
        for (const char *sql : {"CREATE TABLE T (ID INTEGER)",
                                "CREATE TABLE GRAVACOES (MARCA VARCHAR(32) NOT NULL, QUANDO TIMESTAMP)",
                                "CREATE UNIQUE INDEX IX_GRAVACOES_MARCA ON GRAVACOES (MARCA)"})
            if (!olhar.ExecuteDirect(sql)) {
                erro = olhar.LastError();
                return;
            }
    }
    ~Marcado() { qunsetenv("MARVETTA_SERVER_ROOT"); }
    int linhas()
    {
        Query q(&olhar);
        q.SQL().Add("SELECT COUNT(*) FROM T");
        return q.Open() ? q.Fields(0).AsInteger() : -1;
    }
};

// The shop network path: a terminal reaching the main database through a
// Firebird server by "host:path".
class TestServer : public QObject {
    Q_OBJECT
private slots:
    void connectsThroughServer()
    {
        FirebirdServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const QString serverRoot = server.dir() + "/dados";
        qputenv("MARVETTA_SERVER_ROOT", serverRoot.toUtf8());
        const QString file = serverRoot + "/c/kestrum/tamsa/dovrakestrum22.fdb";
        QCOMPARE(testsupport::createEmptyDatabase(file), QString());

        const QString text = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(server.port());
        {
            Connection c;
            c.setDatabase(text);
            QVERIFY2(c.Connect(), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("CREATE TABLE GERAID (ID INTEGER)"), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("INSERT INTO GERAID VALUES (1)"), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("CREATE GENERATOR CLIENTES"), qPrintable(c.LastError()));
            QVERIFY2(c.ExecuteDirect("CREATE TABLE CLIENTES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50))"), qPrintable(c.LastError()));
            Table t(&c, "CLIENTES");
            t.setGenerator("CLIENTES");
            QVERIFY2(t.Open(), qPrintable(t.LastError()));
            QVERIFY(t.Append());
            t.FieldByName("NOME").setAsString(QString::fromUtf8("JOSÉ D'ÁVILA"));
            QVERIFY2(t.Post(), qPrintable(t.LastError()));
            QCOMPARE(t.FieldByName("ID").AsInteger(), 1);

            // A second terminal sees it at once.
            Connection other;
            other.setDatabase(text);
            QVERIFY(other.Connect());
            Query q(&other);
            q.SQL().Add("SELECT NOME FROM CLIENTES");
            QVERIFY(q.Open());
            QCOMPARE(q.FieldByName("NOME").AsString(), QString::fromUtf8("JOSÉ D'ÁVILA"));
        }

        Connection wrong;
        wrong.setDatabase(text);
        wrong.setPassword("errada");
        QVERIFY(!wrong.Connect());
        QVERIFY2(wrong.LastError().contains("user name and password", Qt::CaseInsensitive),
                 qPrintable(wrong.LastError()));
        qunsetenv("MARVETTA_SERVER_ROOT");
    }

    // The server stopped and started again under a connected terminal: the
    // connection is reopened at its next statement; a statement that met the
    // loss on its own runs once more, one inside a transaction never does.
    void reabreAConexaoPerdida()
    {
        FirebirdServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const QString serverRoot = server.dir() + "/dados";
        qputenv("MARVETTA_SERVER_ROOT", serverRoot.toUtf8());
        QCOMPARE(testsupport::createEmptyDatabase(serverRoot + "/c/kestrum/tamsa/x.fdb"), QString());
        const QString text = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(server.port());
        Connection c;
        c.setDatabase(text);
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        QVERIFY(c.ExecuteDirect("CREATE TABLE T (ID INTEGER)"));
        QVERIFY(c.ExecuteDirect("CREATE GENERATOR G"));
        QVERIFY(c.ExecuteDirect("CREATE TABLE GERAID (ID INTEGER)"));
        QVERIFY(c.ExecuteDirect("INSERT INTO GERAID VALUES (1)"));
        QVERIFY(c.ExecuteDirect("INSERT INTO T VALUES (1)"));
        const auto linhas = [&c]() {
            QList<int> l;
            Query q(&c);
            q.SQL().Add("SELECT ID FROM T ORDER BY ID");
            if (!q.Open())
                qWarning() << q.LastError();
            for (q.First(); !q.Eof(); q.Next())
                l << q.FieldByName("ID").AsInteger();
            return l;
        };

        // Down: the statement fails with the client's own words, and so does
        // the reopening it tries.
        QVERIFY(server.stop());
        QVERIFY(!c.ExecuteDirect("INSERT INTO T VALUES (2)"));
        QVERIFY2(Connection::ConexaoPerdida(c.LastError()), qPrintable(c.LastError()));
        QVERIFY2(c.LastError().contains("Unable to complete network request"), qPrintable(c.LastError()));
        QVERIFY(c.Perdida());
        Query q(&c);
        q.SQL().Add("SELECT ID FROM T");
        QVERIFY(!q.Open());
        QVERIFY2(Connection::ConexaoPerdida(q.LastError()), qPrintable(q.LastError()));
        QVERIFY(!c.StartTransaction());
        QVERIFY(!c.InTransaction());

        // Up again: the next statement reopens the link.
        QVERIFY(server.restart());
        QCOMPARE(linhas(), QList<int>{1});
        QVERIFY(!c.Perdida());

        // Restarted between two statements, unnoticed: the next write meets the
        // dead link before anything of it was committed and runs once, on a new
        // attachment; so do a read and a generator.
        QVERIFY(server.stop());
        QVERIFY(server.restart());
        QVERIFY2(c.ExecuteDirect("INSERT INTO T VALUES (3)"), qPrintable(c.LastError()));
        QCOMPARE(linhas(), (QList<int>{1, 3}));
        QVERIFY(server.stop());
        QVERIFY(server.restart());
        QCOMPARE(linhas(), (QList<int>{1, 3}));
        QVERIFY(server.stop());
        QVERIFY(server.restart());
        QVERIFY(c.GeneratorValue("G") > 0);

        // Lost inside a transaction: the transaction fails with the error and its
        // statements are not run again behind the caller's back.
        QString erro;
        bool parou = false;
        QVERIFY(!db::EmTransacao(c, [&](QString *motivo) {
            if (!c.ExecuteDirect("INSERT INTO T VALUES (4)")) {
                *motivo = c.LastError();
                return false;
            }
            if (!parou) {
                parou = true;
                if (!server.stop())
                    return false;
            }
            if (!c.ExecuteDirect("INSERT INTO T VALUES (5)")) {
                *motivo = c.LastError();
                return false;
            }
            return true;
        }, &erro));
        QVERIFY2(Connection::ConexaoPerdida(erro), qPrintable(erro));
        QVERIFY(c.Perdida());
        QVERIFY(!c.InTransaction());
        // The cashier tries again once the server is back: a new transaction on
        // a reopened connection, committed once.
        QVERIFY(server.restart());
        int vezes = 0;
        QVERIFY2(db::EmTransacao(c, [&](QString *motivo) {
            const bool ok = c.ExecuteDirect("INSERT INTO T VALUES (4)") && c.ExecuteDirect("INSERT INTO T VALUES (5)");
            if (!ok)
                *motivo = c.LastError();
            return ok;
        }, &erro, 10, &vezes), qPrintable(erro));
        QCOMPARE(vezes, 1);
        QCOMPARE(linhas(), (QList<int>{1, 3, 4, 5}));

        // The same in a transaction on the client library: the lost link
        // fails it, nothing of it stays, and the next one lands on a new link.
        const auto seis = [&](QString *motivo) {
            if (!c.Execute("INSERT INTO T VALUES (?)", {6})) {
                *motivo = c.LastError();
                return false;
            }
            return true;
        };
        parou = false;
        QVERIFY(!db::EmTransacao(c, [&](QString *motivo) {
            if (!seis(motivo))
                return false;
            parou = server.stop();
            return parou && seis(motivo);
        }, &erro, kSemLimite, nullptr, kPrazoTransacao, ModoTransacao::Cliente));
        QVERIFY(parou);
        QVERIFY2(Connection::ConexaoPerdida(erro), qPrintable(erro));
        QVERIFY(c.Perdida());
        QVERIFY(!c.InTransaction());
        QVERIFY(server.restart());
        QVERIFY2(db::EmTransacao(c, seis, &erro, 10, &vezes, kPrazoTransacao, ModoTransacao::Cliente), qPrintable(erro));
        QCOMPARE(vezes, 1);
        QCOMPARE(linhas(), (QList<int>{1, 3, 4, 5, 6}));

        // Another attachment still sees exactly that.
        Connection outra;
        outra.setDatabase(text);
        QVERIFY(outra.Connect());
        Query contagem(&outra);
        contagem.SQL().Add("SELECT COUNT(*) AS N FROM T");
        QVERIFY(contagem.Open());
        QCOMPARE(contagem.FieldByName("N").AsInteger(), 5);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }

    // The link cut with the commit, through a relay between the terminal and
    // the server: the runner answers what the database holds, found on a new
    // link by the mark the write left, and a write repeated after "não
    // gravado" lands once.
    void confirmacaoSemResposta_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("pendente"); // through TransacaoPendente::Confirma
        QTest::addColumn<int>("modo");      // where EmTransacao's transaction runs
        QTest::addColumn<bool>("gravou");
        const int driver = int(ModoTransacao::Driver), cliente = int(ModoTransacao::Cliente);
        QTest::newRow("answer lost") << int(ProxyTcp::Corte::EntregaSemResposta) << false << driver << true;
        QTest::newRow("commit never delivered") << int(ProxyTcp::Corte::NaoEntrega) << false << driver << false;
        QTest::newRow("answer lost, pending write") << int(ProxyTcp::Corte::EntregaSemResposta) << true << driver << true;
        QTest::newRow("commit never delivered, pending write")
            << int(ProxyTcp::Corte::NaoEntrega) << true << driver << false;
        QTest::newRow("answer lost, client library")
            << int(ProxyTcp::Corte::EntregaSemResposta) << false << cliente << true;
        QTest::newRow("commit never delivered, client library")
            << int(ProxyTcp::Corte::NaoEntrega) << false << cliente << false;
    }
    void confirmacaoSemResposta()
    {
        QFETCH(int, corte);
        QFETCH(bool, pendente);
        QFETCH(int, modo);
        QFETCH(bool, gravou);
        FirebirdServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const QString serverRoot = server.dir() + "/dados";
        qputenv("MARVETTA_SERVER_ROOT", serverRoot.toUtf8());
        QCOMPARE(testsupport::createEmptyDatabase(serverRoot + "/c/kestrum/tamsa/x.fdb"), QString());
        const QString direto = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(server.port());
        Connection olhar;
        olhar.setDatabase(direto);
        QVERIFY2(olhar.Connect(), qPrintable(olhar.LastError()));
        for (const char *sql : {"CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))",
                                "CREATE TABLE GRAVACOES (MARCA VARCHAR(32) NOT NULL, QUANDO TIMESTAMP)",
                                "CREATE UNIQUE INDEX IX_GRAVACOES_MARCA ON GRAVACOES (MARCA)"})
            QVERIFY2(olhar.ExecuteDirect(sql), qPrintable(olhar.LastError()));
        const auto linhas = [&olhar] {
            Query q(&olhar);
            q.SQL().Add("SELECT COUNT(*) FROM T");
            return q.Open() ? q.Fields(0).AsInteger() : -1;
        };

        ProxyTcp proxy(server.port());
        QVERIFY(proxy.porta() > 0);
        Connection c;
        c.setDatabase(QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(proxy.porta()));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        const PassosTransacao passos = [&c](QString *erro) {
            for (int id : {1, 2, 3})
                if (!c.Execute("INSERT INTO T (ID, NOME) VALUES (?, 'LINHA')", {id})) {
                    *erro = c.LastError();
                    return false;
                }
            return true;
        };
        AntesDeConfirmar([&proxy, corte] { proxy.armaCorte(ProxyTcp::Corte(corte)); });
        QString erro;
        bool ok = false;
        if (pendente) {
            TransacaoPendente t(c);
            QVERIFY2(t.Executa(passos, &erro), qPrintable(erro));
            ok = t.Confirma(&erro);
        } else {
            ok = EmTransacao(c, passos, &erro, kSemLimite, nullptr, kPrazoTransacao, ModoTransacao(modo));
        }
        AntesDeConfirmar({});
        QCOMPARE(proxy.cortes(), 1);
        QCOMPARE(ok, gravou);
        QCOMPARE(linhas(), gravou ? 3 : 0);
        if (!gravou) {
            QVERIFY2(erro.startsWith(kMsgNaoGravado), qPrintable(erro));
            // Told nothing was written, the operator repeats it: once.
            QVERIFY2(EmTransacao(c, passos, &erro, kSemLimite, nullptr, kPrazoTransacao, ModoTransacao(modo)),
                     qPrintable(erro));
            QCOMPARE(linhas(), 3);
        }
        qunsetenv("MARVETTA_SERVER_ROOT");
    }

    // The commit reaches the server and is still running there when the link
    // goes: a trigger on commit holds every write for a moment's work, then
    // on a row another terminal may hold. The runner answers once that
    // transaction has ended, as it ended. Where the network went quiet the
    // server finishes the commit: a price raised by 10 % is raised once (5,49
    // -> 6,04), and a cashier who does as the answer says never raises it
    // twice (6,64). Where the server saw the link go it undoes the commit:
    // "não gravado", and the repeated write lands once. Still held when the
    // time runs out, nobody can tell yet, and the write lands when the other
    // terminal lets go.
    void confirmacaoDemorada_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("pendente"); // through TransacaoPendente::Confirma
        QTest::addColumn<bool>("travada");  // the row the trigger takes held past the time limit
        QTest::addColumn<int>("modo");      // where EmTransacao's transaction runs
        QTest::addColumn<bool>("gravou");   // the answer: written
        const int rede = int(ProxyTcp::Corte::EntregaECaiARede), corta = int(ProxyTcp::Corte::EntregaECorta);
        const int driver = int(ModoTransacao::Driver), cliente = int(ModoTransacao::Cliente);
        QTest::newRow("network quiet as the commit runs") << rede << false << false << driver << true;
        QTest::newRow("network quiet as the commit runs, pending write") << rede << true << false << driver << true;
        QTest::newRow("server sees the link go as the commit runs") << corta << false << false << driver << false;
        QTest::newRow("commit still held when the time runs out") << rede << false << true << driver << false;
        QTest::newRow("network quiet as the commit runs, client library") << rede << false << false << cliente << true;
        QTest::newRow("server sees the link go as the commit runs, client library")
            << corta << false << false << cliente << false;
    }
    void confirmacaoDemorada()
    {
        QFETCH(int, corte);
        QFETCH(bool, pendente);
        QFETCH(bool, travada);
        QFETCH(int, modo);
        QFETCH(bool, gravou);
        FirebirdServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const QString serverRoot = server.dir() + "/dados";
        qputenv("MARVETTA_SERVER_ROOT", serverRoot.toUtf8());
        QCOMPARE(testsupport::createEmptyDatabase(serverRoot + "/c/kestrum/tamsa/x.fdb"), QString());
        const QString direto = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(server.port());
        Connection olhar;
        olhar.setDatabase(direto);
        QVERIFY2(olhar.Connect(), qPrintable(olhar.LastError()));
        QStringList ddl{"CREATE TABLE P (CODIGO VARCHAR(6), PRECO NUMERIC(12,2))",
                        "INSERT INTO P VALUES ('000001', 5.49)",
                        "CREATE TABLE GRAVACOES (MARCA VARCHAR(32) NOT NULL, QUANDO TIMESTAMP)",
                        "CREATE UNIQUE INDEX IX_GRAVACOES_MARCA ON GRAVACOES (MARCA)"};
        for (const QString &sql : ddl + ConfirmacaoDemorada(400))
            QVERIFY2(olhar.ExecuteDirect(sql), qPrintable(olhar.LastError()));
        const auto centavos = [&olhar] {
            Query q(&olhar);
            q.SQL().Add("SELECT PRECO FROM P");
            return q.Open() ? qRound(q.Fields(0).AsFloat() * 100) : -1;
        };
        // The other terminal, holding the row the held commit waits for.
        Connection outra;
        outra.setDatabase(direto);
        QVERIFY2(outra.Connect(), qPrintable(outra.LastError()));
        if (travada) {
            QVERIFY(outra.StartTransaction());
            QVERIFY2(outra.ExecuteDirect("UPDATE TRAVA SET ID = ID"), qPrintable(outra.LastError()));
        }

        ProxyTcp proxy(server.port());
        QVERIFY(proxy.porta() > 0);
        Connection c;
        c.setDatabase(QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(proxy.porta()));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        const PassosTransacao passos = [&c](QString *erro) {
            if (c.Execute("UPDATE P SET PRECO = ROUND(PRECO * 1.1, 2) WHERE CODIGO = ?", {QString("000001")}))
                return true;
            *erro = c.LastError();
            return false;
        };
        // The link goes 150 ms after the commit left, while the server holds it.
        AntesDeConfirmar([&proxy, corte] { proxy.armaCorte(ProxyTcp::Corte(corte), std::chrono::milliseconds(150)); });
        const std::chrono::milliseconds prazo = travada ? std::chrono::milliseconds(1500) : kPrazoTransacao;
        QString erro;
        bool ok = false;
        QElapsedTimer relogio;
        relogio.start();
        if (pendente) {
            TransacaoPendente t(c);
            QVERIFY2(t.Executa(passos, &erro), qPrintable(erro));
            ok = t.Confirma(&erro);
        } else {
            ok = EmTransacao(c, passos, &erro, kSemLimite, nullptr, prazo, ModoTransacao(modo));
        }
        AntesDeConfirmar({});
        QCOMPARE(proxy.cortes(), 1);
        if (travada) {
            QVERIFY(!ok);
            QVERIFY2(erro.startsWith(kMsgDesfechoIncerto), qPrintable(erro));
            // With the time limit, give or take the second Firebird counts in.
            QVERIFY2(relogio.elapsed() < prazo.count() + 2500, qPrintable(QString::number(relogio.elapsed())));
            // What the cashier finds on checking, once the other terminal lets go.
            QVERIFY(outra.Rollback());
            QTRY_COMPARE_WITH_TIMEOUT(centavos(), 604, 5000);
        } else {
            // Told nothing was written, the cashier raises it again.
            const bool repetiu = !ok && erro.startsWith(kMsgNaoGravado);
            const QString resposta = erro;
            if (repetiu)
                QVERIFY2(EmTransacao(c, passos, &erro, kSemLimite, nullptr, kPrazoTransacao, ModoTransacao(modo)),
                         qPrintable(erro));
            QCOMPARE(centavos(), 604);
            QVERIFY2(ok == gravou && repetiu == !gravou, qPrintable(resposta));
        }
        qunsetenv("MARVETTA_SERVER_ROOT");
    }

    // A link that goes silent (packets dropped, nothing reset) under a write:
    // no call waits past the connection's limit (1 s here) and the grace
    // after the cancellation; a statement before the commit fails with
    // nothing written, a commit is answered as for a link lost, and the
    // messages are the program's own, in Portuguese, naming the limit.
    void respostaSilenciosa_data()
    {
        QTest::addColumn<QString>("onde");  // the statement ("insert") or the commit
        QTest::addColumn<int>("corte");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("linhas");    // rows of T afterwards
        QTest::addColumn<QString>("inicio"); // what the answer starts with ("" for written)
        const int silencia = int(ProxyTcp::Corte::Silencia), entrega = int(ProxyTcp::Corte::EntregaESilencia);
        const int driver = int(ModoTransacao::Driver), cliente = int(ModoTransacao::Cliente);
        const QString semResposta = MsgSemResposta(std::chrono::seconds(1));
        QTest::newRow("statement") << "insert" << silencia << driver << 0 << semResposta;
        QTest::newRow("statement, client library") << "insert" << silencia << cliente << 0 << semResposta;
        QTest::newRow("commit never delivered") << "commit" << silencia << driver << 0 << kMsgDesfechoIncerto;
        QTest::newRow("commit delivered, answer lost") << "commit" << entrega << driver << 2 << "";
        QTest::newRow("commit never delivered, client library")
            << "commit" << silencia << cliente << 0 << kMsgDesfechoIncerto;
        QTest::newRow("commit delivered, client library") << "commit" << entrega << cliente << 2 << "";
    }
    void respostaSilenciosa()
    {
        QFETCH(QString, onde);
        QFETCH(int, corte);
        QFETCH(int, modo);
        QFETCH(int, linhas);
        QFETCH(QString, inicio);
        Marcado b;
        QVERIFY2(b.erro.isEmpty(), qPrintable(b.erro));
        const PassosTransacao passos = [&](QString *erro) {
            for (int id : {1, 2}) {
                if (onde == "insert" && id == 2)
                    b.proxy.armaCorte(ProxyTcp::Corte(corte));
                if (!b.c.Execute("INSERT INTO T (ID) VALUES (?)", {id})) {
                    *erro = b.c.LastError();
                    return false;
                }
            }
            return true;
        };
        if (onde == "commit")
            AntesDeConfirmar([&b, corte] { b.proxy.armaCorte(ProxyTcp::Corte(corte)); });
        QString erro;
        const bool ok = EmTransacao(b.c, passos, &erro, kSemLimite, nullptr, std::chrono::milliseconds(3000),
                                    ModoTransacao(modo));
        AntesDeConfirmar({});
        QCOMPARE(b.proxy.cortes(), 1);
        QCOMPARE(b.linhas(), linhas);
        QCOMPARE(ok, inicio.isEmpty());
        if (!ok) {
            QVERIFY2(erro.startsWith(inicio), qPrintable(erro));
            QVERIFY2(erro.contains(MsgSemResposta(std::chrono::seconds(1))), qPrintable(erro));
            QVERIFY2(!TextoParaUsuario(erro).contains(QRegularExpression("[Ee]rror|connection|[Cc]ancel")),
                     qPrintable(TextoParaUsuario(erro)));
        }
        // The next write goes through on a new link.
        QVERIFY2(EmTransacao(b.c, [&](QString *e) {
            return b.c.Execute("INSERT INTO T (ID) VALUES (?)", {9}) || (*e = b.c.LastError(), false);
        }, &erro, kSemLimite, nullptr, kPrazoTransacao, ModoTransacao(modo)), qPrintable(erro));
        QCOMPARE(b.linhas(), linhas + 1);
    }

    // A server that hears us but does not answer within the limit (a row
    // another terminal holds): the call is cancelled there, nothing of its
    // transaction is written, the link stays, and the next call is not
    // cancelled in its turn.
    void respostaDemorada()
    {
        Marcado b;
        QVERIFY2(b.erro.isEmpty(), qPrintable(b.erro));
        QVERIFY(b.olhar.ExecuteDirect("INSERT INTO T (ID) VALUES (1)"));
        QVERIFY(b.olhar.StartTransaction());
        QVERIFY(b.olhar.ExecuteDirect("UPDATE T SET ID = 2"));
        QString erro;
        QVERIFY(!EmTransacao(b.c, [&](QString *e) {
            return (b.c.ExecuteDirect("INSERT INTO T (ID) VALUES (7)") && b.c.ExecuteDirect("UPDATE T SET ID = 3 WHERE ID = 1"))
                   || (*e = b.c.LastError(), false);
        }, &erro));
        QVERIFY(b.olhar.Rollback());
        QVERIFY2(erro.startsWith(MsgSemResposta(std::chrono::seconds(1))), qPrintable(erro));
        QCOMPARE(TextoParaUsuario(erro), MsgSemResposta(std::chrono::seconds(1))
                                             + "\nA operação foi cancelada no servidor. Nada foi gravado; tente de novo.");
        QVERIFY(!b.c.Perdida());
        QCOMPARE(b.linhas(), 1);
        QVERIFY2(b.c.ExecuteDirect("UPDATE T SET ID = 4 WHERE ID = 1"), qPrintable(b.c.LastError()));
        QVERIFY(!b.c.SemResposta());
    }

    // A write whose answer the link lost, the server then out of reach for a
    // while: "não foi possível saber". The cashier presses again once it is
    // back, as the same write (EscopoGravacao): an earlier try that landed
    // is said to be written and nothing more is written; one that did not is
    // written once; one the server still holds is still unknown, and nothing
    // is written until the server lets it go.
    void segundaTentativa_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("chegou"); // the first try landed
        const int driver = int(ModoTransacao::Driver), cliente = int(ModoTransacao::Cliente);
        QTest::newRow("answer lost") << int(ProxyTcp::Corte::EntregaSemResposta) << driver << true;
        QTest::newRow("commit never delivered") << int(ProxyTcp::Corte::NaoEntrega) << driver << false;
        QTest::newRow("answer lost, client library") << int(ProxyTcp::Corte::EntregaSemResposta) << cliente << true;
        QTest::newRow("commit held by a silent link") << int(ProxyTcp::Corte::Silencia) << driver << false;
    }
    void segundaTentativa()
    {
        QFETCH(int, corte);
        QFETCH(int, modo);
        QFETCH(bool, chegou);
        Marcado b;
        QVERIFY2(b.erro.isEmpty(), qPrintable(b.erro));
        const bool silenciosa = ProxyTcp::Corte(corte) == ProxyTcp::Corte::Silencia;
        const PassosTransacao passos = [&b](QString *erro) {
            for (int id : {1, 2, 3})
                if (!b.c.Execute("INSERT INTO T (ID) VALUES (?)", {id})) {
                    *erro = b.c.LastError();
                    return false;
                }
            return true;
        };
        Gravacao venda;
        const auto pressiona = [&](QString *erro) {
            EscopoGravacao escopo(b.c, venda);
            return EmTransacao(b.c, passos, erro, kSemLimite, nullptr, std::chrono::milliseconds(2000),
                               ModoTransacao(modo));
        };
        AntesDeConfirmar([&b, corte] {
            b.proxy.armaCorte(ProxyTcp::Corte(corte));
            b.proxy.recusaLigacoes(true);
        });
        QString erro;
        QVERIFY(!pressiona(&erro));
        AntesDeConfirmar({});
        QVERIFY2(erro.startsWith(kMsgDesfechoIncerto), qPrintable(erro));
        QVERIFY(venda.Incerta());
        QCOMPARE(b.linhas(), chegou ? 3 : 0);

        // The server within reach again.
        b.proxy.recusaLigacoes(false);
        if (silenciosa) {
            // The server still holds the first try: still unknown, nothing written.
            QVERIFY(!pressiona(&erro));
            QVERIFY2(erro.startsWith(kMsgDesfechoIncerto), qPrintable(erro));
            QVERIFY(venda.Incerta() && !venda.JaGravada());
            QCOMPARE(b.linhas(), 0);
            // Then the server sees that link go and undoes it.
            b.proxy.fechaSilenciadas();
        }
        QVERIFY2(pressiona(&erro), qPrintable(erro));
        QCOMPARE(venda.JaGravada(), chegou);
        QVERIFY(!venda.Incerta());
        QCOMPARE(b.linhas(), 3);
        // Known written, the next press is a new write of its own.
        QVERIFY2(pressiona(&erro), qPrintable(erro));
        QVERIFY(!venda.JaGravada());
        QCOMPARE(b.linhas(), 6);
    }

    // The link does not come back: nobody can tell, and the runner says so.
    void confirmacaoSemLigacao()
    {
        FirebirdServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const QString serverRoot = server.dir() + "/dados";
        qputenv("MARVETTA_SERVER_ROOT", serverRoot.toUtf8());
        QCOMPARE(testsupport::createEmptyDatabase(serverRoot + "/c/kestrum/tamsa/x.fdb"), QString());
        ProxyTcp proxy(server.port());
        Connection c;
        c.setDatabase(QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\X.FDB").arg(proxy.porta()));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        for (const char *sql : {"CREATE TABLE T (ID INTEGER)",
                                "CREATE TABLE GRAVACOES (MARCA VARCHAR(32) NOT NULL, QUANDO TIMESTAMP)"})
            QVERIFY2(c.ExecuteDirect(sql), qPrintable(c.LastError()));
        AntesDeConfirmar([&] {
            proxy.armaCorte(ProxyTcp::Corte::EntregaSemResposta);
            proxy.recusaLigacoes(true);
        });
        QString erro;
        const bool ok = EmTransacao(
            c, [&c](QString *e) { return c.Execute("INSERT INTO T (ID) VALUES (1)", {}) || (*e = c.LastError(), false); },
            &erro, kSemLimite, nullptr, std::chrono::milliseconds(1500));
        AntesDeConfirmar({});
        QVERIFY(!ok);
        QVERIFY2(erro.startsWith(kMsgDesfechoIncerto), qPrintable(erro));
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestServer)

#include "tst_server.moc"
