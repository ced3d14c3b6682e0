/*
 * Has two threads commit sales against one Firebird server, then checks the shared tables against
 * totals the threads kept for themselves. The slot creates the databases, gives each terminal its
 * own cash session, fixes the clock and notes the stock before starting vende() on both threads.
 * Each thread writes only to its own Terminal, and the slot reads those totals after both joins,
 * so they need no lock. Errors travel back as text in erros. The run must also show at least one
 * commit that needed more than one run, otherwise the terminals never collided and the totals
 * would prove little.
 */
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <cmath>
#include <thread>

// Two terminals of one shop, each with its own local database and terminal
// number, commit sales at the same time to the shop's database on a Firebird
// server: most to the anonymous consumer (the day's first of them writes
// that customer's row, the others find the day already there), one in three
// to one registered customer who collects points (each of those reads and
// writes that customer's row, so the terminals meet there).
class TestTerminais : public QObject {
    Q_OBJECT

    struct Produto {
        QString codigo;
        double preco;
    };
    const QList<Produto> m_produtos{{"000001", 5.49}, {"000002", 27.90}, {"000003", 8.99},
                                    {"000006", 4.59}, {"000009", 8.49}, {"000014", 2.79}};

    // What one terminal did.
    struct Terminal {
        int numero = 0;
        QString local;
        int caixa = 0;
        QStringList erros;
        QList<qint64> notas;
        QHash<QString, double> vendido;
        double recebido = 0;
        double pontos = 0; // earned by customer 2
        int repetidas = 0;  // commits that had to run more than once
        int maisVezes = 0;  // the most runs one commit took
        int vendas = 0;
    };

    static QString principal(int porta)
    {
        // The slot creates this database as c/kestrum/tamsa/dovrakestrum22.fdb under the folder it
        // puts in MARVETTA_SERVER_ROOT, so a change of path has to be made in both places.
        return QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(porta);
    }

    // Runs on a thread of its own, so it opens its own connections and reports through t.erros
    // instead of the QtTest macros. A failed connection or a missing cash session ends the run; a
    // failed sale is noted, left out of the totals, and the loop goes on.
    void vende(Terminal &t, int porta, int consumidor, int cliente)
    {
        db::Connection c;
        c.setDatabase(principal(porta));
        db::Connection local;
        local.setDatabase(t.local);
        if (!c.Connect() || !local.Connect()) {
            t.erros << c.LastError() + local.LastError();
            return;
        }
        // The open cash session, as the sale screen reads it.
        db::Query caixa(&local);
        caixa.SQL().Add("select * from Contcaixa");
        if (!caixa.Open() || caixa.IsEmpty()) {
            // With no row the message may be empty, but the added entry alone makes erros
            // non-empty, which fails the slot.
            t.erros << caixa.LastError();
            return;
        }
        t.caixa = caixa.FieldByName("CAIXA").AsInteger();
        const int total = consumidor + cliente;
        // With 160 and 80, total / cliente is 3, so i = 2, 5, 8 up to 239 go to the registered
        // customer, 80 sales in all. Testing cliente > 0 first avoids a division by zero.
        for (int i = 0; i < total; ++i) {
            // One sale in three goes to the registered customer.
            const bool registrado = cliente > 0 && i % (total / cliente) == total / cliente - 1;
            Venda v;
            FechamentoVista f;
            v.cliente = registrado ? "2" : "1";
            v.nomeCliente = registrado ? "MARIA APARECIDA DOS SANTOS" : "CONSUMIDOR";
            v.vendedor = "1";
            f.caixa = t.caixa;
            f.terminal = t.numero;
            f.momento = regional::Clock::now();
            for (int k = 0; k < 3; ++k) {
                // Steps of two through six products give three different ones per sale. For i = 0,
                // terminal 1 takes indexes 1, 3 and 5 while terminal 2 takes 2, 4 and 0; the next
                // sale swaps the two groups.
                const Produto &p = m_produtos[(i + k * 2 + t.numero) % m_produtos.size()];
                ItemVenda item;
                item.linha = k + 1;
                item.codigo = p.codigo;
                // i + k covers three consecutive numbers, so a sale holds the quantities 1, 2 and
                // 3 in some order, six units in all.
                item.quantidade = 1 + (i + k) % 3;
                item.valor = p.preco;
                v.itens << item;
                f.valor += item.quantidade * item.valor;
            }
            // Removes the binary residue of the sum, so that payments and totals work on whole
            // cents.
            f.valor = std::round(f.valor * 100) / 100;
            // Six units at 2.79 or more come to at least 16.74, so the card's share stays positive
            // after 10 in cash.
            if (i % 3 == 0)
                f.pagamentos = {{"01S - DINHEIRO", 10}, {"03S - CARTÃO DE CRÉDITO", f.valor - 10}};
            else
                f.pagamentos = {{"01S - DINHEIRO", f.valor}};
            NumeroVenda n;
            QString erro;
            int vezes = 0;
            // The number is drawn first because the commit takes it; if the draw fails, the commit
            // is skipped.
            if (!SorteiaNumeroVenda(c, t.caixa, n, &erro) || !GravaVendaVista(c, v, f, n, &erro, &vezes)) {
                t.erros << erro;
                continue;
            }
            ++t.vendas;
            t.notas << n.nf;
            t.recebido += f.valor;
            // Truncated sale by sale: terminal 1's sale at i = 2 comes to 72.36 and earns 7. The
            // divisor matches the 10 the slot writes to EMPRESA.PONTOS, so change both together.
            if (registrado)
                t.pontos += std::trunc(f.valor / 10);
            if (vezes > 1)
                ++t.repetidas;
            t.maisVezes = qMax(t.maisVezes, vezes);
            for (const ItemVenda &item : v.itens)
                t.vendido[item.codigo] += item.quantidade;
        }
    }

private slots:
    void duzentasVendasEmCadaTerminal()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        const QString arquivo = raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb");
        Terminal t1, t2;
        t1.numero = 1;
        t2.numero = 2;
        t1.local = raiz.file("terminal1/dovralocal22.fdb");
        t2.local = raiz.file("terminal2/dovralocal22.fdb");
        QCOMPARE(testsupport::createDatabases(arquivo, t1.local), QString());
        QDir().mkpath(raiz.file("terminal2"));
        QVERIFY(QFile::copy(t1.local, t2.local));
        for (Terminal *t : {&t1, &t2}) {
            db::Connection local;
            local.setDatabase(t->local);
            QVERIFY(local.Connect());
            // The copied file carries the same session number as the first, so the terminals get 3
            // and 5 here. vende() reads the number back, and the checks below filter on it.
            QVERIFY(local.ExecuteDirect(QString("update CONTCAIXA set CAIXA = %1").arg(t->numero == 1 ? 3 : 5)));
        }
        // Set before the threads start and reset after they end, since both read this clock. It
        // keeps all sales on the one day that ULTCOMPRA is compared with.
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(16, 0)));

        db::Connection loja;
        loja.setDatabase(principal(servidor.port()));
        QVERIFY2(loja.Connect(), qPrintable(loja.LastError()));
        QVERIFY(loja.ExecuteDirect("update EMPRESA set PONTOS = 10"));
        const auto estoque = [&]() {
            QHash<QString, double> e;
            db::Query q(&loja);
            // Without coalesce, a product whose SAIDA is null in all its rows would have a null
            // balance.
            q.SQL().Add("select CODIGO, sum(coalesce(ENTRADA, 0)) - sum(coalesce(SAIDA, 0)) as SALDO from ESTFIC "
                        "group by CODIGO");
            if (q.Open())
                for (q.First(); !q.Eof(); q.Next())
                    e[q.FieldByName("CODIGO").AsString()] = q.FieldByName("SALDO").AsFloat();
            return e;
        };
        // The final check works on the difference, so it doesn't depend on the stock the new
        // database starts with.
        const QHash<QString, double> antes = estoque();

        const int consumidor = 160, cliente = 80;
        std::thread a([&] { vende(t1, servidor.port(), consumidor, cliente); });
        std::thread b([&] { vende(t2, servidor.port(), consumidor, cliente); });
        a.join();
        b.join();
        regional::Clock::reset();

        // Errors come before the counts, so a failure shows its message and not just a wrong
        // number.
        QVERIFY2(t1.erros.isEmpty(), qPrintable(t1.erros.join('\n')));
        QVERIFY2(t2.erros.isEmpty(), qPrintable(t2.erros.join('\n')));
        QCOMPARE(t1.vendas, consumidor + cliente);
        QCOMPARE(t2.vendas, consumidor + cliente);
        qInfo("commits run more than once: terminal 1 %d (at most %d runs), terminal 2 %d (at most %d runs)",
              t1.repetidas, t1.maisVezes, t2.repetidas, t2.maisVezes);
        // The terminals did meet on the same rows.
        QVERIFY(t1.repetidas + t2.repetidas > 0);

        for (Terminal *t : {&t1, &t2}) {
            // Every sale once, under its own number, session and terminal.
            db::Query q(&loja);
            q.SQL().Add(QString("select NOTA, count(*) as N from FATURA where TERMINAL = %1 and CAIXA = %2 group by NOTA")
                            .arg(t->numero)
                            .arg(t->caixa));
            QVERIFY(q.Open());
            // One row per distinct number: this count together with N = 1 rules out both a lost
            // sale and one written twice by a repeated commit.
            QCOMPARE(q.RecordCount(), t->vendas);
            QSet<qint64> notas;
            for (q.First(); !q.Eof(); q.Next()) {
                QCOMPARE(q.FieldByName("N").AsInteger(), 1);
                notas.insert(q.FieldByName("NOTA").AsInteger());
            }
            QCOMPARE(notas, QSet<qint64>(t->notas.begin(), t->notas.end()));
            // The receivables add up to the sales, cent for cent.
            db::Query r(&loja);
            // A sale paid in cash and card can have several receivables, hence the distinct count.
            r.SQL().Add(QString("select count(distinct NFISCAL) as VENDAS, sum(VALOR) as TOTAL from RECARQ "
                                "where TERMINAL = %1 and CAIXA = %2")
                            .arg(t->numero)
                            .arg(t->caixa));
            QVERIFY(r.Open());
            QCOMPARE(r.FieldByName("VENDAS").AsInteger(), t->vendas);
            // Sums of doubles can differ in their last bits, so both sides are compared as whole
            // cents.
            QCOMPARE(std::llround(r.FieldByName("TOTAL").AsFloat() * 100), std::llround(t->recebido * 100));
        }
        const QHash<QString, double> depois = estoque();
        for (const Produto &p : m_produtos)
            QCOMPARE(depois.value(p.codigo), antes.value(p.codigo) - t1.vendido.value(p.codigo)
                                                 - t2.vendido.value(p.codigo));
        db::Query c(&loja);
        c.SQL().Add("select CODIGO, PONTOS, ULTCOMPRA from CLIENTES where CODIGO in (1, 2) order by CODIGO");
        QVERIFY(c.Open());
        QCOMPARE(c.FieldByName("PONTOS").AsFloat(), 0.0); // the consumer collects none
        QCOMPARE(c.FieldByName("ULTCOMPRA").AsDate(), QDate(2025, 3, 14));
        c.Next();
        // Both terminals add to this one balance, so an update overwritten by the other terminal
        // would leave it short.
        QCOMPARE(c.FieldByName("PONTOS").AsFloat(), t1.pontos + t2.pontos);
        qunsetenv("MARVETTA_SERVER_ROOT");
    }
};

MARVETTA_REGISTER_TEST(TestTerminais)
#include "tst_terminais.moc"
