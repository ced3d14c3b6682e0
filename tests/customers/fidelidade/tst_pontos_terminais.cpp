// A sale adding points and a redemption taking them, on two terminals of
// one Firebird server at the same moment: neither is lost.
#include "customers/fidelidade/Fidelidade.h"
#include "platform/db/Connection.h"
#include "platform/db/Transacao.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/sale/apoio/LojaTeste.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <atomic>
#include <thread>

// Two threads, each with its own connection, work on customer 7 of a temporary server: one closes
// sales of 100, the other redeems 3 points a round. Each counts its rounds in an atomic the other
// reads, so they stay in step and meet on the same row. Failures go into one list per thread,
// which the test reads only after both joins. The balance at the end shows whether a change was
// overwritten.
class TestPontosTerminais : public QObject {
    Q_OBJECT

    static constexpr int kVezes = 40;

    // The sale's closing: the customer's row written inside the sale's one
    // transaction (base 10, a sale of 100: 10 points each).
    static void vendas(const QString &banco, std::atomic<int> *feitas, const std::atomic<int> *outro, QStringList *erros)
    {
        db::Connection c;
        c.setDatabase(banco);
        if (!c.Connect()) {
            *erros << c.LastError();
            return;
        }
        for (int i = 0; i < kVezes; ++i) {
            // A round starts only while this thread is at most one ahead: with 5 done here and 3
            // there it yields, with 4 there it goes on. Without the wait one side could finish its
            // 40 rounds before the other began.
            while (*feitas > outro->load() + 1)
                std::this_thread::yield();
            QString erro;
            // The lambda reports failure by returning false with the reason in *e.
            if (!db::EmTransacao(
                    c,
                    [&](QString *e) {
                        GravadorVenda g(c);
                        if (!g.AtualizaCliente(QStringLiteral("7"), QDate(2025, 3, 14), 100)) {
                            *e = g.Erro();
                            return false;
                        }
                        return true;
                    },
                    &erro))
                *erros << erro;
            // A failed round counts too, or the other thread would wait for it for ever.
            ++*feitas;
        }
    }
    static void resgates(const QString &banco, std::atomic<int> *feitas, const std::atomic<int> *outro,
                         QStringList *erros)
    {
        db::Connection c;
        c.setDatabase(banco);
        if (!c.Connect()) {
            *erros << c.LastError();
            return;
        }
        ClientePontos cliente;
        QString erro;
        // Read once and used for all the redemptions, while the sales keep changing the balance
        // behind it.
        if (!LeClientePontos(c, 7, &cliente, &erro)) {
            *erros << erro;
            return;
        }
        for (int i = 0; i < kVezes; ++i) {
            while (*feitas > outro->load() + 1)
                std::this_thread::yield();
            double saldo = 0;
            const Resgate r = ResgataPontos(c, cliente, 3, &saldo, &erro);
            if (r != Resgate::Feito)
                *erros << QStringLiteral("resgate %1: %2").arg(int(r)).arg(erro);
            ++*feitas;
        }
    }

private slots:
    void vendaEResgateJuntos()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("local/dovralocal22.fdb"), false),
                 QString());
        const QString banco = QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());
        {
            db::Connection loja;
            loja.setDatabase(banco);
            QVERIFY(loja.Connect());
            QVERIFY(lojateste::Executa(loja, "update EMPRESA set PONTOS = 10"));
            QVERIFY(lojateste::Executa(loja, "insert into CLIENTES (ID, CODIGO, NOME, PONTOS) values (7, 7, 'SETE', 500)"));
        }
        // Passed crosswise below: what one thread counts up is what the other waits on.
        std::atomic<int> a{0}, b{0};
        QStringList errosA, errosB;
        std::thread ta(vendas, banco, &a, &b, &errosA);
        std::thread tb(resgates, banco, &b, &a, &errosB);
        ta.join();
        tb.join();
        QCOMPARE(errosA, QStringList());
        QCOMPARE(errosB, QStringList());
        db::Connection loja;
        loja.setDatabase(banco);
        QVERIFY(loja.Connect());
        // 500 + 400 - 120 = 780. One lost sale would leave 770, one lost redemption 783.
        QCOMPARE(lojateste::Valor(loja, "select PONTOS from CLIENTES where CODIGO = 7").toDouble(),
                 500.0 + 10 * kVezes - 3 * kVezes);
        loja.Disconnect();
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestPontosTerminais)
#include "tst_pontos_terminais.moc"
