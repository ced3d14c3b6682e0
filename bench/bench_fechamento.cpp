// The closing report of a session of 5,000 sales: three sales written by the
// program's own commit (cash, cash and card, on account), copied inside the
// engine by one EXECUTE BLOCK into a session of 5,000 (headers, receivables,
// stock rows), then the full report composed by FechamentoCaixa::Gera, the
// routine the closing screen runs. Targets: under 1 s, and at most 1.5 times
// its SQL floor (bench::PisoSql: the statements each run sent to the main and
// the local database, with their values, replayed on the client library
// alone, prepared once, every row fetched; a floor's sample right after each
// run). Exit 1 when missed.
//
//   bench_fechamento [sales] [runs]      (default 5000 sales, 5 runs)
#include "bench/LojaBench.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "sale/fechamento/GravaVenda.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCaixa = 7;
constexpr int kTerminal = 1;

bool executa(TLogon &logon, const QString &sql)
{
    if (logon.Conecta.ExecuteDirect(sql))
        return true;
    fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(logon.Conecta.LastError()));
    return false;
}

// A sale and what its payment screen adds.
struct VendaBench {
    Venda venda;
    FechamentoVista f;
};

VendaBench modelo(int k)
{
    VendaBench v;
    v.venda.cliente = k == 3 ? QStringLiteral("2") : QStringLiteral("1");
    v.venda.nomeCliente = k == 3 ? QStringLiteral("MARIA APARECIDA DOS SANTOS") : QStringLiteral("CONSUMIDOR");
    v.venda.vendedor = QString::number(k);
    v.f.caixa = kCaixa;
    v.f.terminal = kTerminal;
    v.f.momento = regional::Clock::now();
    for (int i = 1; i <= 2 + k; ++i) {
        ItemVenda item;
        item.linha = i;
        item.codigo = QStringLiteral("%1").arg(i + 3 * k, 6, 10, QLatin1Char('0'));
        item.nome = QStringLiteral("PRODUTO %1").arg(i);
        item.quantidade = 1 + i % 2;
        item.valor = 1.75 * (i + k);
        v.venda.itens << item;
        v.f.valor += item.quantidade * item.valor;
    }
    v.f.valor = std::round(v.f.valor * 100) / 100;
    if (k == 1)
        v.f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), v.f.valor}};
    else if (k == 2)
        v.f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 5}, {QStringLiteral("03S - CARTÃO DE CRÉDITO"), v.f.valor - 5}};
    else
        v.f.pagamentos = {{QStringLiteral("06N - CREDIARIO"), v.f.valor}};
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vendas = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 5000;
    const int rodadas = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    bench::Loja loja;
    if (!loja.Abre(true))
        return 1;
    TLogon &logon = loja.logon();

    QElapsedTimer carga;
    carga.start();
    // Sales 1..3 by the program's commit; their numbers are 070001..070003.
    for (int k = 1; k <= 3; ++k) {
        QString motivo;
        const NumeroVenda n = MontaNumeroVenda(kCaixa, k);
        const VendaBench v = modelo(k);
        if (!GravaVendaVista(logon.Conecta, v.venda, v.f, n, &motivo)) {
            fprintf(stderr, "%s\n", qPrintable(motivo));
            return 1;
        }
    }
    const qint64 base = MontaNumeroVenda(kCaixa, 0).nf;
    // Sale i copies sale (i mod 3) + 1 under the number base + i.
    const QString copia = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 4; DECLARE n INTEGER; DECLARE m INTEGER; BEGIN "
        "WHILE (i <= %1) DO BEGIN "
        "n = %2 + i; m = %2 + mod(i, 3) + 1; "
        "INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, TABELA, FRETE, DESCONTOS, "
        "ACRESCIMO, CAIXA) SELECT GEN_ID(FATURA, 1), :n, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, TABELA, FRETE, "
        "DESCONTOS, ACRESCIMO, CAIXA FROM FATURA WHERE NOTA = :m AND CAIXA = %3 AND TERMINAL = %4; "
        "INSERT INTO RECARQ (ID, DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, BAIXA, VALOR, TERMINAL, "
        "CAIXA, NFISCAL) SELECT GEN_ID(RECARQ, 1), SUBSTRING(DUPLICATA FROM 1 FOR 3) || LPAD(:n * 10 + mod(ID, 10), 9, '0'), "
        "HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, BAIXA, VALOR, TERMINAL, CAIXA, :n FROM RECARQ "
        "WHERE NFISCAL = :m AND CAIXA = %3 AND TERMINAL = %4; "
        "INSERT INTO ESTFIC (ID, DATA, GCOL, GROW, HISTORICO, CODIGO, SAIDA, ENTRADA, VALOR, CUSTO, VENDEDOR, CLIENTE, "
        "CAIXA, TERMINAL, TABELA, NFISCAL) SELECT GEN_ID(ESTFIC, 1), DATA, GCOL, GROW, HISTORICO, CODIGO, SAIDA, ENTRADA, "
        "VALOR, CUSTO, VENDEDOR, CLIENTE, CAIXA, TERMINAL, TABELA, :n FROM ESTFIC WHERE NFISCAL = :m AND CAIXA = %3 "
        "AND TERMINAL = %4; "
        "i = i + 1; END END");
    if (!executa(logon, copia.arg(vendas).arg(base).arg(kCaixa).arg(kTerminal)))
        return 1;
    // Withdrawals and top-ups of the day.
    if (!executa(logon, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 20) DO BEGIN "
                                       "INSERT INTO SANGRIA (ID, VALOR, DC, HISTORICO, CAIXA, TERMINAL) VALUES "
                                       "(GEN_ID(SANGRIA, 1), 10 * :i, mod(:i, 2) + 1, 'MOVIMENTO', %1, %2); "
                                       "i = i + 1; END END")
                                .arg(kCaixa)
                                .arg(kTerminal)))
        return 1;
    db::Query conta(&logon.Conecta);
    conta.SQL().Add(QStringLiteral("select (select count(*) from FATURA where CAIXA = %1 and TERMINAL = %2), "
                                   "(select count(*) from RECARQ where CAIXA = %1 and TERMINAL = %2), "
                                   "(select count(*) from ESTFIC where CAIXA = %1 and TERMINAL = %2), "
                                   "(select sum(VALOR) from RECARQ where NFISCAL > 0 and CAIXA = %1 and TERMINAL = %2) "
                                   "from RDB$DATABASE")
                        .arg(kCaixa)
                        .arg(kTerminal));
    if (!conta.Open()) {
        fprintf(stderr, "%s\n", qPrintable(conta.LastError()));
        return 1;
    }
    const int faturas = conta.Fields(0).AsInteger();
    const double somaSql = conta.Fields(3).AsFloat();
    printf("fechamento: session of %d sales (%d receivables, %d stock rows) made in %.1f s\n", faturas,
           conta.Fields(1).AsInteger(), conta.Fields(2).AsInteger(), carga.elapsed() / 1000.0);
    if (faturas != vendas)
        return 1;

    // Each run's figure beside its floor, taken right after it.
    QVector<double> tempos, pisos;
    double primeiro = 0;
    bench::PisoSql pisoPrincipal(logon.Conecta), pisoLocal(logon.ConLocal);
    qint64 linhasPiso = 0;
    qsizetype comandosPiso = 0;
    for (int r = -1; r < rodadas; ++r) { // the first run, on cold caches, apart
        FechamentoCaixa f(logon.Conecta, logon.ConLocal, 1);
        QList<bench::ComandoSql> principal, local;
        double ms = 0;
        {
            bench::Escuta escutaPrincipal(logon.Conecta), escutaLocal(logon.ConLocal);
            QElapsedTimer t;
            t.start();
            if (!f.Gera(QString::number(kCaixa), QString::number(kTerminal), true)) {
                fprintf(stderr, "%s\n", qPrintable(f.Erro()));
                return 1;
            }
            ms = t.nsecsElapsed() / 1e6;
            principal = escutaPrincipal.Comandos();
            local = escutaLocal.Comandos();
        }
        // The report adds up what the database holds.
        if (std::llround(f.TotalVenda * 100) != std::llround(somaSql * 100) || f.Linhas().size() < 20) {
            fprintf(stderr, "fechamento: total %.2f, database %.2f, %d lines\n", f.TotalVenda, somaSql,
                    int(f.Linhas().size()));
            return 1;
        }
        qint64 linhasPrincipal = 0, linhasLocal = 0;
        const double chaoPrincipal = pisoPrincipal.Mede(principal, &linhasPrincipal);
        const double chaoLocal = pisoLocal.Mede(local, &linhasLocal);
        if (chaoPrincipal < 0 || chaoLocal < 0)
            return 1;
        linhasPiso = linhasPrincipal + linhasLocal;
        comandosPiso = principal.size() + local.size();
        if (r < 0) {
            primeiro = ms;
            continue;
        }
        tempos << ms;
        pisos << chaoPrincipal + chaoLocal;
    }
    const double mediana = bench::Percentil(tempos, 0.5);
    const bool rapido = mediana < 1000;
    printf("fechamento: full closing report of %d sales: first %.0f ms, median of %d runs %.1f ms, best %.1f ms "
           "(target < 1000 ms): %s\n",
           vendas, primeiro, int(tempos.size()), mediana, *std::min_element(tempos.cbegin(), tempos.cend()),
           rapido ? "ok" : "SLOW");
    printf("fechamento: its floor: %lld statements, %lld rows fetched\n", static_cast<long long>(comandosPiso),
           static_cast<long long>(linhasPiso));
    const bool razao = bench::ImprimeRazao("fechamento", mediana, bench::Percentil(pisos, 0.5), 1.5);
    return rapido && razao ? 0 : 1;
}
