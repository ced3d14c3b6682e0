// The stock reports on a large shop (100,000 products, 1,000,000 ledger
// rows): the current stock position (the working columns zeroed, the sums
// read with the products and grid cells, the text made) and the inventory
// at a date (sums up to the date with the products and groups), each with
// the report laid out beside. Median and worst of the samples; targets: the
// position under 5 s (its first run too, which zeroes every product's working
// columns after the read), the inventory under 3 s, and each report at most
// twice its SQL floor (bench::PisoSql: the statements its reading sent,
// replayed on the client library alone, prepared once, every row fetched),
// a floor's sample right after each sample of the report (exit 1 when
// missed).
//
//   bench_estoque [samples]       (default 3)
//   MARVETTA_BENCH_PRODUTOS=n     a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "products/relestoque/FormulariosEstoque.h"
#include "products/relestoque/RelatoriosEstoque.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace relestoque;

namespace {

struct Medida {
    explicit Medida(const db::Connection &c) : razao(c) {}
    QVector<double> calculo, layout;
    QVector<double> zera, le; // the position's steps: zeroing, reading (sums, products, groups)
    int linhas = 0;
    bench::Razao razao; // the report (the position without its zeroing) beside its SQL floor
};

void imprime(const char *nome, const Medida &m, double alvo, bool *ok)
{
    const double pior = *std::max_element(m.calculo.begin(), m.calculo.end());
    const bool bom = pior < alvo;
    *ok = *ok && bom;
    printf("estoque %-10s %7d rows: median %7.1f ms, worst %7.1f ms (target < %.0f ms) %s; layout median %7.1f ms\n",
           nome, m.linhas, bench::Percentil(m.calculo, 0.5), pior, alvo, bom ? "ok" : "MISSED",
           bench::Percentil(m.layout, 0.5));
    if (!m.zera.isEmpty())
        printf("        zeroing median %7.1f ms (worst %7.1f ms), reading median %7.1f ms (worst %7.1f ms)\n",
               bench::Percentil(m.zera, 0.5), *std::max_element(m.zera.begin(), m.zera.end()),
               bench::Percentil(m.le, 0.5), *std::max_element(m.le.begin(), m.le.end()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    db::Connection &c = loja.logon().Conecta;
    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(c))
        return 1;
    // A few groups, so the listing has group totals.
    if (!bench::Executa(c, QStringLiteral("update produtos set classe = mod(id, 20)")))
        return 1;
    printf("estoque: %d products, %d ledger rows loaded in %.1f s\n", lojagrande::Produtos(), lojagrande::Razoes(),
           carga.elapsed() / 1000.0);

    bool ok = true;
    Medida posicao(c), inventario(c);
    // The first run after the load zeroes the working columns of every
    // product (the load leaves them as a shop's would be).
    if (!bench::Executa(c, QStringLiteral("update produtos set estgeral = 1, estoque = 1, entrada = 1, saida = 1")))
        return 1;
    double primeiraZeragem = 0;
    for (int i = 0; i < amostras; ++i) {
        QElapsedTimer t;
        t.start();
        QString erro;
        QVector<ProdutoPosicao> produtos;
        QHash<int, QString> grupos;
        QList<bench::ComandoSql> comandos; // what the reading sent
        {
            bench::Escuta escuta(c);
            // As the screen runs it: the figures read, then the columns zeroed.
            if (!LePosicaoEstoque(c, 0, false, &produtos, &erro) || !LeNomesGrupos(c, &grupos, &erro)) {
                fprintf(stderr, "posicao: %s\n", qPrintable(erro));
                return 1;
            }
            posicao.le << t.nsecsElapsed() / 1e6;
            comandos = escuta.Comandos();
        }
        QElapsedTimer z;
        z.start();
        if (!ZeraColunasPosicao(c, &erro)) {
            fprintf(stderr, "posicao: %s\n", qPrintable(erro));
            return 1;
        }
        posicao.zera << z.nsecsElapsed() / 1e6;
        if (i == 0)
            primeiraZeragem = posicao.zera.last();
        const QStringList linhas = TextoPosicao(produtos, grupos);
        db::MemTable rela;
        rela.addField(QStringLiteral("texto"), QMetaType::QString);
        rela.addField(QStringLiteral("id"), QMetaType::Int);
        rela.Open();
        for (int n = 0; n < linhas.size(); ++n) {
            rela.Append();
            rela.FieldByName(QStringLiteral("texto")).setValue(linhas[n]);
            rela.FieldByName(QStringLiteral("id")).setValue(n);
            rela.Post();
        }
        posicao.calculo << t.nsecsElapsed() / 1e6;
        posicao.linhas = int(linhas.size());
        if (!posicao.razao.Junta(posicao.calculo.last() - posicao.zera.last(), comandos))
            return 1;
        t.restart();
        TFormRapQui form(c, &rela);
        if (!form.QuickRep1.prepara().valido()) {
            fprintf(stderr, "posicao: %s\n", qPrintable(form.QuickRep1.erro()));
            return 1;
        }
        posicao.layout << t.nsecsElapsed() / 1e6;

        QVector<ItemInventario> itens;
        db::MemTable qp;
        {
            bench::Escuta escuta(c);
            t.restart();
            if (!LeInventario(c, QDate(2024, 6, 30), 0, false, &itens, &erro)) {
                fprintf(stderr, "inventario: %s\n", qPrintable(erro));
                return 1;
            }
            EncheInventario(qp, itens);
            inventario.calculo << t.nsecsElapsed() / 1e6;
            inventario.linhas = int(itens.size());
            comandos = escuta.Comandos();
        }
        if (!inventario.razao.Junta(inventario.calculo.last(), comandos))
            return 1;
        t.restart();
        TFormInvQui inv(c, &qp, QStringLiteral("30/06/24"));
        if (!inv.QuickRep1.prepara().valido()) {
            fprintf(stderr, "inventario: %s\n", qPrintable(inv.QuickRep1.erro()));
            return 1;
        }
        inventario.layout << t.nsecsElapsed() / 1e6;
    }
    imprime("posicao", posicao, 5000, &ok);
    printf("        first run's zeroing (every product's working columns) %.1f ms, with the reading %.1f ms (target < 5000 ms) %s\n",
           primeiraZeragem, posicao.calculo.value(0), posicao.calculo.value(0) < 5000 ? "ok" : "MISSED");
    ok = ok && posicao.calculo.value(0) < 5000;
    ok = posicao.razao.Imprime("estoque posicao (without the zeroing)", 2) && ok;
    imprime("inventario", inventario, 3000, &ok);
    ok = inventario.razao.Imprime("estoque inventario (without the layout)", 2) && ok;
    return ok ? 0 : 1;
}
