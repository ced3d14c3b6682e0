// The current stock position run again and again at one connection, as the
// screen runs it (the figures read, then the working columns zeroed), while
// four terminals commit sales and kit write-offs (which lower the
// components' ESTGERAL, a column the zeroing writes) to the same shop on a
// Firebird server: no sale or write-off is refused, every position is one
// moment of the ledger, and the last one, after the terminals stop, holds
// the stock the ledger held before less what was sold.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "products/kits/Kits.h"
#include "products/relestoque/RelatoriosEstoque.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QHash>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <thread>

using namespace relestoque;

class TestPosicaoTerminais : public QObject {
    Q_OBJECT

    // Each sale sells the first two in one quantity and the last two in
    // another; the kit (CAFE01) is one 000004 and one 000001. So whatever
    // moment a position reads, 000001 and 000004 have lost the same amount,
    // and so have 000002 and 000003.
    const QStringList m_pares{"000001", "000004", "000002", "000003"};

    struct Terminal {
        int numero = 0;
        QStringList erros;
        QHash<QString, double> vendido;
        int vendas = 0;
        int kits = 0;
    };

    static QString banco(int porta)
    {
        return QString("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(porta);
    }

    void vende(Terminal &t, int porta, int rodadas)
    {
        db::Connection c;
        c.setDatabase(banco(porta));
        if (!c.Connect()) {
            t.erros << c.LastError();
            return;
        }
        const int caixa = 10 + t.numero;
        for (int i = 0; i < rodadas; ++i) {
            QString erro;
            // Every fourth round a kit written off at the stock screen.
            if (i % 4 == 3) {
                int linhas = 0;
                const ResultadoBaixa r = BaixaEstoqueKit(c, "CAFE01", "14/03/25", "TERMINAL", "2", &linhas, &erro);
                if (r != ResultadoBaixa::Feito) {
                    t.erros << QString("kit %1: %2").arg(i).arg(erro);
                    continue;
                }
                ++t.kits;
                t.vendido["000004"] += 2;
                t.vendido["000001"] += 2;
                continue;
            }
            Venda v;
            FechamentoVista f;
            v.cliente = "1";
            v.nomeCliente = "CONSUMIDOR";
            v.vendedor = "1";
            f.caixa = caixa;
            f.terminal = t.numero;
            f.momento = regional::Clock::now();
            const double quantidades[2] = {double(1 + (i + t.numero) % 3), double(1 + i % 2)};
            for (int k = 0; k < m_pares.size(); ++k) {
                ItemVenda item;
                item.linha = k + 1;
                item.codigo = m_pares[k];
                item.quantidade = quantidades[k / 2];
                item.valor = 2.5;
                v.itens << item;
                f.valor += item.quantidade * item.valor;
            }
            f.pagamentos = {{"01S - DINHEIRO", f.valor}};
            NumeroVenda n;
            if (!SorteiaNumeroVenda(c, caixa, n, &erro) || !GravaVendaVista(c, v, f, n, &erro)) {
                t.erros << QString("sale %1: %2").arg(i).arg(erro);
                continue;
            }
            ++t.vendas;
            for (const ItemVenda &item : v.itens)
                t.vendido[item.codigo] += item.quantidade;
        }
    }

    static QHash<QString, double> estoques(const QVector<ProdutoPosicao> &produtos)
    {
        QHash<QString, double> e;
        for (const ProdutoPosicao &p : produtos)
            e.insert(p.codigo, p.estoque);
        return e;
    }

private slots:
    void posicaoEnquantoVendem()
    {
        FirebirdServer servidor;
        QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
        testsupport::TempRoot raiz;
        qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
        QCOMPARE(testsupport::createDatabases(raiz.file("c/kestrum/tamsa/dovrakestrum22.fdb"),
                                              raiz.file("terminal1/dovralocal22.fdb")),
                 QString());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(16, 0)));
        auto relogio = qScopeGuard([] { regional::Clock::reset(); });

        db::Connection c;
        c.setDatabase(banco(servidor.port()));
        QVERIFY2(c.Connect(), qPrintable(c.LastError()));
        // The working columns as a shop leaves them between two positions.
        QVERIFY(c.ExecuteDirect("update PRODUTOS set ESTGERAL = 5, ESTOQUE = 5, ENTRADA = 5, SAIDA = 5"));
        // The ledger's stock per code, as a plain read sums it.
        QHash<QString, double> razao;
        {
            db::Query q(&c);
            QVERIFY(q.Abre("select CODIGO, sum(coalesce(ENTRADA, 0)) - sum(coalesce(SAIDA, 0)) as SALDO from ESTFIC "
                           "where CODIGO is not null group by CODIGO"));
            for (q.First(); !q.Eof(); q.Next())
                razao.insert(q.FieldByName("CODIGO").AsString(), q.FieldByName("SALDO").AsFloat());
        }
        QString erro;
        QVector<ProdutoPosicao> produtos;
        QVERIFY2(LePosicaoEstoque(c, 0, false, &produtos, &erro), qPrintable(erro));
        const QHash<QString, double> inicial = estoques(produtos);
        for (const QString &codigo : m_pares) {
            QVERIFY2(inicial.contains(codigo), qPrintable(codigo));
            QCOMPARE(inicial.value(codigo), razao.value(codigo));
        }

        constexpr int kRodadas = 24;
        QList<Terminal> terminais(4);
        std::atomic<int> ativos = int(terminais.size());
        QElapsedTimer relogioVendas;
        relogioVendas.start();
        std::vector<std::thread> threads;
        for (int i = 0; i < terminais.size(); ++i) {
            terminais[i].numero = i + 1;
            threads.emplace_back([&, i] {
                vende(terminais[i], servidor.port(), kRodadas);
                --ativos;
            });
        }
        // The position, over and over while they sell (and once more after).
        QStringList falhas;
        int posicoes = 0;
        for (bool ultima = false; !ultima; ++posicoes) {
            ultima = ativos == 0;
            if (!LePosicaoEstoque(c, 0, false, &produtos, &erro) || !ZeraColunasPosicao(c, &erro)) {
                falhas << QString("position %1: %2").arg(posicoes).arg(erro);
                continue;
            }
            const QHash<QString, double> e = estoques(produtos);
            for (int k = 0; k < m_pares.size(); k += 2) {
                const double a = inicial.value(m_pares[k]) - e.value(m_pares[k]);
                const double b = inicial.value(m_pares[k + 1]) - e.value(m_pares[k + 1]);
                if (a != b || a < 0)
                    falhas << QString("position %1: %2 sold %3, %4 sold %5")
                                  .arg(posicoes)
                                  .arg(m_pares[k])
                                  .arg(a)
                                  .arg(m_pares[k + 1])
                                  .arg(b);
            }
            // Products nobody sells stand still.
            for (auto it = inicial.constBegin(); it != inicial.constEnd(); ++it)
                if (!m_pares.contains(it.key()) && e.value(it.key()) != it.value())
                    falhas << QString("position %1: %2 moved to %3").arg(posicoes).arg(it.key()).arg(e.value(it.key()));
        }
        for (std::thread &t : threads)
            t.join();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY2(posicoes >= 2, qPrintable(QString::number(posicoes)));

        QHash<QString, double> vendido;
        for (const Terminal &t : std::as_const(terminais)) {
            QVERIFY2(t.erros.isEmpty(), qPrintable(t.erros.join('\n')));
            QCOMPARE(t.vendas + t.kits, kRodadas);
            for (auto it = t.vendido.constBegin(); it != t.vendido.constEnd(); ++it)
                vendido[it.key()] += it.value();
        }
        qInfo("%d positions while %d sales and write-offs were committed, in %lld ms", posicoes,
              int(terminais.size()) * kRodadas, relogioVendas.elapsed());
        // The last position ran after every commit: the stock before less
        // what was sold, to the unit.
        const QHash<QString, double> fim = estoques(produtos);
        for (const QString &codigo : m_pares) {
            QVERIFY(vendido.value(codigo) > 0);
            QCOMPARE(fim.value(codigo), inicial.value(codigo) - vendido.value(codigo));
        }
        // And it left every working column at 0, the write-offs' too.
        db::Query q(&c);
        QVERIFY(q.Abre("select count(*) from PRODUTOS where ESTGERAL <> 0 or ESTOQUE <> 0 or ENTRADA <> 0 or SAIDA <> 0"));
        QCOMPARE(q.Fields(0).AsInteger(), 0);
    }
};

MARVETTA_REGISTER_TEST(TestPosicaoTerminais)
#include "tst_posicao_terminais.moc"
