// The labels and the ABC curve on a large shop (100,000 products, a million
// ledger rows, half of them sales): the shelf labels of every product
// ("00000 - Todos"), a range of 1,000 products a page each (25,000 rows), a
// full sheet of 15 lines, and the ABC curve of a year. Median and worst of
// the samples; targets: every product under 3 s, the range under 1 s, the
// sheet under 100 ms, the curve under 5 s (exit 1 when missed). Beside each
// (but the sheet, fifteen reads of one product by its code), in the same
// run, its SQL floor: the same statements on the client library alone, every
// row fetched and summed; and the ratio, at most 2x.
//
//   bench_etiquetas [samples]     (default 3)
//   MARVETTA_BENCH_PRODUTOS=n     a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "products/etiquetas/CurvaAbc.h"
#include "products/etiquetas/Etiquetas.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    db::Connection &c = loja.logon().Conecta;
    QElapsedTimer carga;
    carga.start();
    // The exits become sales: a sale number and a unit price.
    if (!lojagrande::Carrega(c)
        || !bench::Executa(c, QStringLiteral("update ESTFIC set NFISCAL = 1, VALOR = 1 + mod(ID, 97) where SAIDA > 0")))
        return 1;
    const int n = lojagrande::Produtos();
    printf("etiquetas: %d products, %d ledger rows loaded in %.1f s\n", n, lojagrande::Razoes(), carga.elapsed() / 1000.0);

    const QString ultimoDaFaixa = QStringLiteral("%1").arg(std::min(n, 1000), 6, 10, QLatin1Char('0'));
    QStringList folha;
    for (int i = 0; i < 15; ++i)
        folha << QString::number(1 + i * (n / 15));
    struct Caso {
        const char *nome;
        double alvo;
        std::function<int(QString *)> roda; // rows made, -1 on failure
        std::function<QList<bench::ComandoSql>()> comandos; // its statements (none: no floor)
    };
    // The statements of a range of products as the labels read it.
    const auto faixa = [](const QString &inicio, const QString &fim, bool semFim) {
        QList<bench::ComandoSql> r{{QString(), {}}};
        r[0].sql = etiquetas::SqlProdutosFaixa(inicio, fim, semFim, &r[0].valores);
        return r;
    };
    QVector<curvaabc::LinhaAbc> curva; // the last run's, whose codes the names' statements take
    const QVector<Caso> casos{
        {"gondola todos", 3000,
         [&](QString *e) {
             const auto r = etiquetas::MontaGondola(c, QString(), QStringLiteral("00000 - Todos"), 1);
             *e = r.erro;
             return r.ok() ? int(r.linhas.size()) : -1;
         },
         [&] { return faixa(QString(), QString(), true); }},
        {"faixa 1000 x 25", 1000,
         [&](QString *e) {
             const auto r = etiquetas::MontaFaixa(c, QStringLiteral("1"), ultimoDaFaixa, 25, false);
             *e = r.erro;
             return r.ok() ? int(r.linhas.size()) : -1;
         },
         [&] { return faixa(NormalizaCodigo(QStringLiteral("1")), NormalizaCodigo(ultimoDaFaixa), false); }},
        {"folha 15 linhas", 100,
         [&](QString *e) {
             const auto r = etiquetas::MontaFolha(c, folha, false);
             *e = r.erro;
             return r.ok() ? int(r.linhas.size()) : -1;
         },
         {}},
        {"curva abc 2024", 5000,
         [&](QString *e) {
             return curvaabc::Curva(c, QDate(2024, 1, 1), QDate(2024, 12, 31), 300, &curva, e) ? int(curva.size())
                                                                                                 : -1;
         },
         [&] {
             QList<bench::ComandoSql> r{{QString(), {}}};
             r[0].sql = curvaabc::SqlCurva(QDate(2024, 1, 1), QDate(2024, 12, 31), 300, &r[0].valores);
             QStringList codigos;
             for (const curvaabc::LinhaAbc &l : std::as_const(curva))
                 if (!l.codigo.startsWith(QLatin1Char('/')) && !codigos.contains(l.codigo))
                     codigos << l.codigo;
             for (const curvaabc::ComandoNomes &n : curvaabc::SqlNomesCurva(codigos))
                 r << bench::ComandoSql{n.sql, n.valores};
             return r;
         }},
    };
    bool ok = true;
    for (const Caso &caso : casos) {
        QVector<double> tempos, pisos;
        int linhas = 0;
        for (int i = 0; i < amostras; ++i) {
            QElapsedTimer t;
            t.start();
            QString erro;
            linhas = caso.roda(&erro);
            if (linhas < 0) {
                fprintf(stderr, "%s: %s\n", caso.nome, qPrintable(erro));
                return 1;
            }
            tempos << t.nsecsElapsed() / 1e6;
            if (caso.comandos) {
                const double piso = bench::PisoSql(c, caso.comandos());
                if (piso < 0)
                    return 1;
                pisos << piso;
            }
        }
        const double mediana = bench::Percentil(tempos, 0.5);
        const double pior = *std::max_element(tempos.begin(), tempos.end());
        const bool bom = pior < caso.alvo;
        ok = ok && bom;
        printf("etiquetas %-16s %7d rows: median %7.1f ms, worst %7.1f ms (target < %.0f ms) %s\n", caso.nome, linhas,
               mediana, pior, caso.alvo, bom ? "ok" : "MISSED");
        if (!pisos.isEmpty())
            ok = bench::ImprimeRazao(qPrintable(QStringLiteral("etiquetas %1").arg(QLatin1String(caso.nome))), mediana,
                                     bench::Percentil(pisos, 0.5), 2)
                 && ok;
    }
    return ok ? 0 : 1;
}
