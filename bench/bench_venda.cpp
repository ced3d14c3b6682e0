// One commit of a 10-line cash sale on the demo shop's database (embedded
// engine): the sale number, then the customer's row, two receivables, the
// discount expense, the header and ten stock rows in one transaction.
// Target: under 50 ms per commit.
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vendas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    testsupport::TempRoot raiz;
    const QString erro = testsupport::createShopDatabases(raiz);
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    db::Connection c;
    c.setDatabase(kBancoPrincipal);
    if (!c.Connect() || !c.ExecuteDirect(QStringLiteral("update EMPRESA set PONTOS = 10"))) {
        fprintf(stderr, "%s\n", qPrintable(c.LastError()));
        return 1;
    }

    VendaVista v;
    v.cliente = QStringLiteral("2");
    v.nomeCliente = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    v.vendedor = QStringLiteral("1");
    v.caixa = 3;
    v.terminal = 1;
    v.momento = regional::Clock::now();
    for (int i = 1; i <= 10; ++i) {
        ItemVenda item;
        item.linha = i;
        item.codigo = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        item.nome = QStringLiteral("PRODUTO %1").arg(i);
        item.quantidade = 1 + i % 3;
        item.valor = 2.5 * i;
        v.itens << item;
        v.valor += item.quantidade * item.valor;
    }
    v.desconto = 1;
    v.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 50}, {QStringLiteral("03S - CARTÃO DE CRÉDITO"), v.valor - 51}};

    std::vector<double> tempos;
    for (int i = 0; i < vendas + 5; ++i) {
        QElapsedTimer t;
        t.start();
        NumeroVenda n;
        QString motivo;
        if (!SorteiaNumeroVenda(c, v.caixa, n, &motivo) || !GravaVendaVista(c, v, n, &motivo)) {
            fprintf(stderr, "%s\n", qPrintable(motivo));
            return 1;
        }
        if (i >= 5) // the first commits warm the caches up
            tempos.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    const double mediana = tempos[tempos.size() / 2];
    const double p95 = tempos[size_t(tempos.size() * 0.95)];
    printf("venda: %d commits of a 10-line sale (16 rows written)\n", vendas);
    printf("venda: median %.2f ms, 95th percentile %.2f ms, best %.2f ms (target < 50 ms): %s\n", mediana, p95,
           tempos.front(), mediana < 50 ? "ok" : "SLOW");
    return mediana < 50 ? 0 : 1;
}
