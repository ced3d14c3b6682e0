// The labels and the ABC curve on a large shop (100,000 products, a million
// ledger rows, half of them sales): the shelf labels of every product
// ("00000 - Todos"), a range of 1,000 products a page each (25,000 rows), a
// full sheet of 15 lines, and the ABC curve of a year. Median and worst of
// the samples; targets: every product under 3 s, the range under 1 s, the
// sheet under 100 ms, the curve under 5 s (exit 1 when missed). Beside each,
// in the same run, its SQL floor (bench::Razao): the statements the sample
// sent, with their values, replayed on the client library alone in the
// transactions the program ran them in, prepared once, every row fetched;
// and the ratio, at most 2x (the shelf labels of every product and the range
// are reads of whole rows made into label rows; the sheet is fifteen reads
// of one product by its code, the curve one grouping read and the names of
// its codes).
//
//   bench_etiquetas [samples] [case...]   (default 3; cases: gondola faixa folha curva)
//   MARVETTA_BENCH_PRODUTOS=n             a smaller shop, for a quick run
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
    QStringList escolhidos; // the cases named, by their first word (none: all)
    for (int i = 2; i < argc; ++i)
        escolhidos << QString::fromLocal8Bit(argv[i]);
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
    };
    QVector<curvaabc::LinhaAbc> curva;
    const QVector<Caso> casos{
        {"gondola todos", 3000,
         [&](QString *e) {
             const auto r = etiquetas::MontaGondola(c, QString(), QStringLiteral("00000 - Todos"), 1);
             *e = r.erro;
             return r.ok() ? int(r.linhas.size()) : -1;
         }},
        {"faixa 1000 x 25", 1000,
         [&](QString *e) {
             const auto r = etiquetas::MontaFaixa(c, QStringLiteral("1"), ultimoDaFaixa, 25, false);
             *e = r.erro;
             return r.ok() ? int(r.linhas.size()) : -1;
         }},
        {"folha 15 linhas", 100,
         [&](QString *e) {
             const auto r = etiquetas::MontaFolha(c, folha, false);
             *e = r.erro;
             return r.ok() ? int(r.linhas.size()) : -1;
         }},
        {"curva abc 2024", 5000,
         [&](QString *e) {
             return curvaabc::Curva(c, QDate(2024, 1, 1), QDate(2024, 12, 31), 300, &curva, e) ? int(curva.size())
                                                                                                 : -1;
         }},
    };
    bool ok = true;
    for (const Caso &caso : casos) {
        if (!escolhidos.isEmpty() && !escolhidos.contains(QString::fromLatin1(caso.nome).section(' ', 0, 0)))
            continue;
        QVector<double> tempos;
        int linhas = 0;
        bench::Razao razao(c);
        for (int i = -1; i < amostras; ++i) { // a first run apart: the statements prepared
            bench::Escuta escuta(c);
            QElapsedTimer t;
            t.start();
            QString erro;
            linhas = caso.roda(&erro);
            const double ms = t.nsecsElapsed() / 1e6;
            if (linhas < 0) {
                fprintf(stderr, "%s: %s\n", caso.nome, qPrintable(erro));
                return 1;
            }
            if (i < 0 ? !razao.Aquece(escuta.Comandos()) : !razao.Junta(ms, escuta.Comandos()))
                return 1;
            if (i >= 0)
                tempos << ms;
        }
        const double mediana = bench::Percentil(tempos, 0.5);
        const double pior = *std::max_element(tempos.begin(), tempos.end());
        const bool bom = pior < caso.alvo;
        ok = ok && bom;
        printf("etiquetas %-16s %7d rows: median %7.1f ms, worst %7.1f ms (target < %.0f ms) %s\n", caso.nome, linhas,
               mediana, pior, caso.alvo, bom ? "ok" : "MISSED");
        ok = razao.Imprime(qPrintable(QStringLiteral("etiquetas %1").arg(QLatin1String(caso.nome))), 2) && ok;
    }
    return ok ? 0 : 1;
}
