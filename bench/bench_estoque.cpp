// The stock reports on a large shop (100,000 products, 1,000,000 ledger
// rows): the current stock position (the working columns zeroed, the sums
// read with the products and grid cells, the text made) and the inventory
// at a date (sums up to the date with the products and groups), each with
// the report laid out beside. Median and worst of the samples; targets: the
// position under 5 s, the inventory under 3 s (exit 1 when missed).
//
//   bench_estoque [samples]       (default 3)
//   MARVETTA_BENCH_PRODUTOS=n     a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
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
    QVector<double> calculo, layout;
    QVector<double> zera, le; // the position's steps: zeroing, reading (sums, products, groups)
    int linhas = 0;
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
    Medida posicao, inventario;
    for (int i = 0; i < amostras; ++i) {
        QElapsedTimer t;
        t.start();
        QString erro;
        QVector<ProdutoPosicao> produtos;
        QHash<int, QString> grupos;
        if (!ZeraColunasPosicao(c, &erro)) {
            fprintf(stderr, "posicao: %s\n", qPrintable(erro));
            return 1;
        }
        posicao.zera << t.nsecsElapsed() / 1e6;
        if (!LePosicaoEstoque(c, 0, false, &produtos, &erro) || !LeNomesGrupos(c, &grupos, &erro)) {
            fprintf(stderr, "posicao: %s\n", qPrintable(erro));
            return 1;
        }
        posicao.le << t.nsecsElapsed() / 1e6 - posicao.zera.last();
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
        t.restart();
        TFormRapQui form(&rela);
        if (!form.QuickRep1.prepara().valido()) {
            fprintf(stderr, "posicao: %s\n", qPrintable(form.QuickRep1.erro()));
            return 1;
        }
        posicao.layout << t.nsecsElapsed() / 1e6;

        t.restart();
        QVector<ItemInventario> itens;
        if (!LeInventario(c, QDate(2024, 6, 30), 0, false, &itens, &erro)) {
            fprintf(stderr, "inventario: %s\n", qPrintable(erro));
            return 1;
        }
        db::MemTable qp;
        EncheInventario(qp, itens);
        inventario.calculo << t.nsecsElapsed() / 1e6;
        inventario.linhas = int(itens.size());
        t.restart();
        TFormInvQui inv(&qp, QStringLiteral("30/06/24"));
        if (!inv.QuickRep1.prepara().valido()) {
            fprintf(stderr, "inventario: %s\n", qPrintable(inv.QuickRep1.erro()));
            return 1;
        }
        inventario.layout << t.nsecsElapsed() / 1e6;
    }
    imprime("posicao", posicao, 5000, &ok);
    imprime("inventario", inventario, 3000, &ok);
    return ok ? 0 : 1;
}
