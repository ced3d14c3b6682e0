// A busy shop: 1, 2, 4 and 8 terminals committing cash sales at once, as
// fast as they can, to the shop's database on a Firebird server of the
// bench's own on 127.0.0.1 (tests/support's FirebirdServer). Each terminal is
// a thread with its own attachment, committing through the program's own
// SorteiaNumeroVenda and GravaVendaVista: 2 to 5 lines, seven sales in eight
// to the walk-in consumer (the row every terminal shares), one in eight to
// one of a hundred registered customers who collect points; one sale in three
// paid with two payment types.
//
// Prints, per number of terminals, the sales per second of the whole shop and
// what the terminals met on the way: the runs undone by a conflict per sale,
// the share of sales that ran more than once, the most runs one sale took,
// the sales refused, and how long a sale's number and commit took (median,
// 99th percentile, longest: what a cashier waits). Fails when a sale was refused, or when 8 terminals
// sell fewer sales per second than 4 (the server's throughput must not fall
// as terminals are added).
//
//   bench_terminais [sales per terminal, default 300] [--pausa MS] [--terminais 1,2,4,8]
//
// --pausa makes each terminal wait that long between its sales (a cashier's
// pace instead of the bench's full speed).
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Produto {
    const char *codigo;
    double preco;
};
const Produto kProdutos[] = {{"000001", 5.49}, {"000002", 27.90}, {"000003", 8.99}, {"000004", 17.90},
                             {"000006", 4.59}, {"000007", 5.29},  {"000009", 8.49}, {"000014", 2.79}};
constexpr int kClientes = 100; // registered customers 1001..1100

// What one terminal did in one round.
struct Terminal {
    int numero = 0;
    int caixa = 0;
    int vendas = 0;
    int recusadas = 0;
    int desfeitas = 0;   // runs undone by a conflict, all sales together
    int repetidas = 0;   // sales that ran more than once
    int maisVezes = 0;   // the most runs one sale took
    std::vector<double> ms; // each sale's number and commit, as the cashier waits for them
    QString erro;
};

struct Rodada {
    int terminais = 0;
    int vendas = 0;
    double segundos = 0;
    int recusadas = 0;
    int desfeitas = 0;
    int repetidas = 0;
    int maisVezes = 0;
    std::vector<double> ms;
    double porSegundo() const { return segundos > 0 ? vendas / segundos : 0; }
    double percentil(double p) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> t = ms;
        std::sort(t.begin(), t.end());
        return t[std::min(t.size() - 1, size_t(p * t.size()))];
    }
};

// A sale and what its payment screen adds.
struct VendaBench {
    Venda venda;
    FechamentoVista f;
};

VendaBench planeja(std::mt19937 &rng, const Terminal &t)
{
    VendaBench v;
    const bool registrado = rng() % 8 == 0;
    v.venda.cliente = registrado ? QString::number(1001 + int(rng() % kClientes)) : QStringLiteral("1");
    v.venda.nomeCliente = registrado ? QStringLiteral("CLIENTE ") + v.venda.cliente : QStringLiteral("CONSUMIDOR");
    v.venda.vendedor = QStringLiteral("1");
    v.f.caixa = t.caixa;
    v.f.terminal = t.numero;
    v.f.momento = regional::Clock::now();
    const int linhas = 2 + int(rng() % 4);
    for (int k = 0; k < linhas; ++k) {
        const Produto &p = kProdutos[rng() % std::size(kProdutos)];
        ItemVenda item;
        item.linha = k + 1;
        item.codigo = QString::fromLatin1(p.codigo);
        item.quantidade = 1 + int(rng() % 3);
        item.valor = p.preco;
        v.venda.itens << item;
        v.f.valor += item.quantidade * item.valor;
    }
    v.f.valor = std::round(v.f.valor * 100) / 100;
    if (rng() % 3 == 0)
        v.f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 10},
                          {QStringLiteral("03S - CARTÃO DE CRÉDITO"), std::round((v.f.valor - 10) * 100) / 100}};
    else
        v.f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), v.f.valor}};
    return v;
}

void vende(Terminal &t, const QString &banco, int vendas, int pausaMs, const std::atomic<bool> &largada,
           std::atomic<int> &prontos)
{
    db::Connection c;
    c.setDatabase(banco);
    const bool ligado = c.Connect();
    if (!ligado)
        t.erro = c.LastError();
    ++prontos;
    while (!largada)
        std::this_thread::yield();
    if (!ligado)
        return;
    std::mt19937 rng(1000 + t.numero * 7 + t.caixa);
    for (int i = 0; i < vendas; ++i) {
        const VendaBench v = planeja(rng, t);
        NumeroVenda n;
        QString erro;
        int vezes = 0;
        QElapsedTimer relogio;
        relogio.start();
        const bool ok = SorteiaNumeroVenda(c, t.caixa, n, &erro) && GravaVendaVista(c, v.venda, v.f, n, &erro, &vezes);
        t.ms.push_back(relogio.nsecsElapsed() / 1e6);
        if (!ok) {
            ++t.recusadas;
            if (t.erro.isEmpty())
                t.erro = erro;
        } else {
            ++t.vendas;
        }
        t.desfeitas += std::max(0, vezes - 1);
        if (vezes > 1)
            ++t.repetidas;
        t.maisVezes = std::max(t.maisVezes, vezes);
        if (pausaMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pausaMs));
    }
}

Rodada roda(const QString &banco, int terminais, int vendas, int pausaMs, int primeiraSessao)
{
    std::vector<Terminal> ts(terminais);
    std::atomic<bool> largada{false};
    std::atomic<int> prontos{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < terminais; ++i) {
        ts[i].numero = i + 1;
        ts[i].caixa = primeiraSessao + i;
        threads.emplace_back(vende, std::ref(ts[i]), banco, vendas, pausaMs, std::cref(largada), std::ref(prontos));
    }
    while (prontos < terminais)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QElapsedTimer relogio;
    relogio.start();
    largada = true;
    for (std::thread &t : threads)
        t.join();
    Rodada r;
    r.terminais = terminais;
    r.segundos = relogio.nsecsElapsed() / 1e9;
    for (const Terminal &t : ts) {
        r.vendas += t.vendas;
        r.recusadas += t.recusadas;
        r.desfeitas += t.desfeitas;
        r.repetidas += t.repetidas;
        r.maisVezes = std::max(r.maisVezes, t.maisVezes);
        r.ms.insert(r.ms.end(), t.ms.begin(), t.ms.end());
        if (!t.erro.isEmpty())
            fprintf(stderr, "terminal %d: %s\n", t.numero, qPrintable(t.erro));
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int vendas = 300, pausaMs = 0;
    QList<int> quantos{1, 2, 4, 8};
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pausa") && i + 1 < args.size()) {
            pausaMs = args[++i].toInt();
        } else if (args[i] == QLatin1String("--terminais") && i + 1 < args.size()) {
            quantos.clear();
            for (const QString &n : args[++i].split(QLatin1Char(',')))
                quantos << std::max(1, n.toInt());
        } else {
            vendas = std::max(1, args[i].toInt());
        }
    }

    FirebirdServer servidor;
    if (!servidor.error().isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(servidor.error()));
        return 1;
    }
    testsupport::TempRoot raiz;
    qputenv("MARVETTA_SERVER_ROOT", raiz.path().toUtf8());
    const QString erro = testsupport::createDatabases(raiz.file(QStringLiteral("c/kestrum/tamsa/dovrakestrum22.fdb")),
                                                      raiz.file(QStringLiteral("local/dovralocal22.fdb")));
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QString banco =
        QStringLiteral("127.0.0.1/%1:C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB").arg(servidor.port());
    {
        db::Connection loja;
        loja.setDatabase(banco);
        bool ok = loja.Connect() && loja.ExecuteDirect(QStringLiteral("update EMPRESA set PONTOS = 10"));
        for (int i = 0; ok && i < kClientes; ++i)
            ok = loja.ExecuteDirect(QStringLiteral("insert into CLIENTES (ID, CODIGO, NOME) values (%1, %1, 'CLIENTE %1')")
                                        .arg(1001 + i));
        if (!ok) {
            fprintf(stderr, "%s\n", qPrintable(loja.LastError()));
            return 1;
        }
    }

    printf("terminais: %d sales per terminal%s, loopback server, %d cores\n", vendas,
           pausaMs > 0 ? qPrintable(QStringLiteral(", %1 ms between a terminal's sales").arg(pausaMs)) : " at full speed",
           int(std::thread::hardware_concurrency()));
    printf("terminals  sales  seconds  sales/s  conflicts/sale  sales run again  most runs  refused  commit ms median/99%%/max\n");
    QList<Rodada> rodadas;
    int sessao = 10;
    bool recusou = false;
    for (int n : quantos) {
        const Rodada r = roda(banco, n, vendas, pausaMs, sessao);
        sessao += n;
        rodadas << r;
        recusou = recusou || r.recusadas > 0;
        // Per sale tried: a refused sale met its conflicts too.
        const int tentadas = r.vendas + r.recusadas;
        printf("%9d  %5d  %7.2f  %7.1f  %14.3f  %14.1f%%  %9d  %7d  %8.1f / %.1f / %.1f\n", r.terminais, r.vendas,
               r.segundos, r.porSegundo(), tentadas ? double(r.desfeitas) / tentadas : 0.0,
               tentadas ? 100.0 * r.repetidas / tentadas : 0.0, r.maisVezes, r.recusadas, r.percentil(0.5),
               r.percentil(0.99), r.percentil(1.0));
        fflush(stdout);
    }
    qunsetenv("MARVETTA_SERVER_ROOT");
    const auto vendasPorSegundo = [&](int n) {
        for (const Rodada &r : rodadas)
            if (r.terminais == n)
                return r.porSegundo();
        return -1.0;
    };
    const double com4 = vendasPorSegundo(4), com8 = vendasPorSegundo(8);
    const bool cai = pausaMs == 0 && com4 > 0 && com8 >= 0 && com8 < com4;
    if (recusou)
        printf("terminais: sales were refused\n");
    if (cai)
        printf("terminais: 8 terminals sell fewer sales per second (%.1f) than 4 (%.1f)\n", com8, com4);
    return recusou || cai ? 1 : 0;
}
