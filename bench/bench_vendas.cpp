// The sales analyses on a large shop: 100,000 products and 1,000,000 ledger
// rows, 100,000 of them sale rows of March 2025 (sale numbers, prices, costs,
// three cash sessions of terminal 1, one row in a hundred a kit's). Timed to
// the filled work table: the best sellers (both outputs' totals), the result
// computation, the exits per group of the three sessions and the stock per
// supplier of the month, target under 3 s each; the products sold in one
// session printed beside. Median and worst of the samples, and the report
// laid out after. Then each one's median beside its SQL floor (the
// statements it sent, replayed on the client library alone by
// bench::PisoSql, a sample right after each sample of the report), target at
// most twice the floor. Exit 1 when a target is missed.
//
//   bench_vendas [samples]        (default 3)
//   MARVETTA_BENCH_PRODUTOS=n     a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitApuQui.h"
#include "products/analises/UnitSaiQuiABC.h"
#include "products/relestoque/SomasRazao.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

db::Connection *g_con = nullptr;

struct Medida {
    QVector<double> ms;
    int linhas = 0;
};

// `razao`: the report's figure beside its SQL floor, a round of the floor
// right after each sample.
bool mede(const char *nome, int amostras, double alvo, const std::function<int(QString *)> &passo, bool *ok,
          bench::Razao *razao = nullptr)
{
    Medida m;
    for (int i = 0; i < amostras; ++i) {
        std::optional<bench::Escuta> escuta;
        if (razao)
            escuta.emplace(*g_con);
        QElapsedTimer t;
        t.start();
        QString erro;
        const int n = passo(&erro);
        if (n < 0) {
            fprintf(stderr, "%s: %s\n", nome, qPrintable(erro));
            return false;
        }
        m.ms << t.nsecsElapsed() / 1e6;
        m.linhas = n;
        if (razao && !razao->Junta(m.ms.last(), escuta->Comandos()))
            return false;
    }
    const double pior = *std::max_element(m.ms.begin(), m.ms.end());
    const bool bom = alvo <= 0 || pior < alvo;
    *ok = *ok && bom;
    if (alvo > 0)
        printf("vendas %-18s %7d lines: median %7.1f ms, worst %7.1f ms (target < %.0f ms) %s\n", nome, m.linhas,
               bench::Percentil(m.ms, 0.5), pior, alvo, bom ? "ok" : "MISSED");
    else
        printf("vendas %-18s %7d lines: median %7.1f ms, worst %7.1f ms\n", nome, m.linhas,
               bench::Percentil(m.ms, 0.5), pior);
    return true;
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
    const int produtos = lojagrande::Produtos();
    // The first block of exits (one per product) becomes a month of sales.
    const QStringList passos{
        "update PRODUTOS set CLASSE = mod(ID, 20), CUSTO = 0.5 + mod(ID, 40), FORNECEDOR = mod(ID, 50)",
        QString("update ESTFIC set DATA = dateadd(mod(ID, 30) day to date '2025-03-01'), NFISCAL = 10000 + mod(ID, "
                "90000), VALOR = 1 + mod(ID, 97), CUSTO = 0.5 + mod(ID, 40), SAIDA = 1 + mod(ID, 4), CAIXA = 1 + "
                "mod(ID, 3), TERMINAL = 1, VENDEDOR = 1, CLIENTE = 1, HISTORICO = 'Cli:1' where SAIDA = 1 and ID "
                "between (select min(ID) from ESTFIC where SAIDA = 1) and (select min(ID) from ESTFIC where SAIDA = "
                "1) + %1 - 1")
            .arg(produtos),
        "update ESTFIC set CODIGO = '/K' || mod(ID, 10) where NFISCAL is not null and mod(ID, 100) = 0",
        "execute block as declare k integer = 0; begin while (k < 10) do begin "
        "insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (:k + 1, 'K' || :k, 'KIT ' || :k, 20); "
        "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (3 * :k + 1, 'K' || :k, lpad(1 + :k, 6, '0'), 2); "
        "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (3 * :k + 2, 'K' || :k, lpad(11 + :k, 6, '0'), 1); "
        "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (3 * :k + 3, 'K' || :k, lpad(21 + :k, 6, '0'), 3); "
        "k = k + 1; end end",
        "insert into TIPOS (ID, CODIGO, NOME) select first 20 ID, ID - 1, 'GRUPO ' || (ID - 1) from PRODUTOS order by ID",
        "SET STATISTICS INDEX IX_ESTFIC_DATA",
        "SET STATISTICS INDEX IX_ESTFIC_SESSAO",
    };
    for (const QString &s : passos)
        if (!bench::Executa(c, s))
            return 1;
    db::Query contagem(&c);
    if (!contagem.Abre(QStringLiteral("select count(*) as N from ESTFIC where NFISCAL is not null")))
        return 1;
    const int vendas = contagem.FieldByName(QStringLiteral("N")).AsInteger();
    printf("vendas: %d products, %d ledger rows (%d sale rows in March 2025) loaded in %.1f s\n", produtos,
           lojagrande::Razoes(), vendas, carga.elapsed() / 1000.0);

    const QDate de(2025, 3, 1), ate(2025, 3, 30);
    bool ok = true;
    db::MemTable tab;
    g_con = &c;
    const char *const nomes[] = {"vendas mais vendidos A4",  "vendas mais vendidos texto", "vendas apuracao",
                                 "vendas vendidos caixa 2", "vendas saidas grupo 1-3",    "vendas estoque fornecedor"};
    std::array<bench::Razao, 6> razoes{bench::Razao(c), bench::Razao(c), bench::Razao(c),
                                       bench::Razao(c), bench::Razao(c), bench::Razao(c)};
    const bool todos =
        mede("mais vendidos A4", amostras, 3000,
             [&](QString *erro) {
                 QVector<MaisVendido> l;
                 if (!MaisVendidos(c, de, ate, true, &l, erro))
                     return -1;
                 EncheMaisVendidos(tab, l);
                 return int(l.size());
             },
             &ok, &razoes[0])
        && mede("mais vendidos texto", amostras, 3000,
                [&](QString *erro) {
                    QVector<MaisVendido> l;
                    if (!MaisVendidos(c, de, ate, false, &l, erro))
                        return -1;
                    return int(ListagemMaisVendidos(l, "LOJA", "RUA", "CIDADE", "UF").size());
                },
                &ok, &razoes[1])
        && mede("layout mais vend.", 1, 0,
                [&](QString *erro) {
                    TFormSaiQuiABC f(c, &tab);
                    if (!f.QuickRep1.prepara().valido()) {
                        *erro = f.QuickRep1.erro();
                        return -1;
                    }
                    return tab.RecordCount();
                },
                &ok)
        && mede("apuracao", amostras, 3000,
                [&](QString *erro) {
                    QVector<LinhaApuracao> l;
                    if (!ApuraResultado(c, de, ate, &l, erro))
                        return -1;
                    EncheApuracao(tab, l);
                    return int(l.size());
                },
                &ok, &razoes[2])
        && mede("layout apuracao", 1, 0,
                [&](QString *erro) {
                    TFormApuQui f(c, &tab);
                    if (!f.QuickRep1.prepara().valido()) {
                        *erro = f.QuickRep1.erro();
                        return -1;
                    }
                    return tab.RecordCount();
                },
                &ok)
        && mede("vendidos caixa 2", amostras, 0,
                [&](QString *erro) {
                    FiltroVendidos f;
                    f.primeiro = f.ultimo = 2;
                    QVector<VendidoCaixa> l;
                    if (!ProdutosVendidosCaixa(c, f, &l, erro))
                        return -1;
                    EncheVendidosCaixa(tab, l);
                    return int(l.size());
                },
                &ok, &razoes[3])
        && mede("saidas grupo 1-3", amostras, 3000,
                [&](QString *erro) {
                    FiltroSaidas f;
                    f.primeiro = 1;
                    f.ultimo = 3;
                    QVector<SaidaGrupo> l;
                    if (!SaidasPorGrupo(c, f, &l, erro))
                        return -1;
                    EncheSaidasGrupo(tab, l);
                    return int(l.size());
                },
                &ok, &razoes[4])
        && mede("estoque fornecedor", amostras, 3000,
                [&](QString *erro) {
                    QVector<EstoqueFornecedor> l;
                    if (!EstoquePorFornecedor(c, de, ate, 0, &l, erro))
                        return -1;
                    EncheEstoqueFornecedor(tab, l);
                    return int(l.size());
                },
                &ok, &razoes[5]);
    if (!todos)
        return 1;
    for (size_t i = 0; i < razoes.size(); ++i)
        ok = razoes[i].Imprime(nomes[i], 2) && ok;
    return ok ? 0 : 1;
}
