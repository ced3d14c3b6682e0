// The CSV export on a large shop: the product file of 100,000 products and
// the customer file of 50,000 customers, each from the statement to the file
// closed on the disk (the rows read, every line made, Windows-1252 written
// through a file replaced whole). Median and worst of the samples; target:
// each file under 2 s (exit 1 when missed).
//
//   bench_csv [samples]           (default 5 per file)
//   MARVETTA_BENCH_PRODUTOS=n     a smaller shop, for a quick run
//   MARVETTA_BENCH_CLIENTES=n
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"
#include "products/listagens/ExportaCsv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

int clientes()
{
    static const int n = bench::Quantidade("MARVETTA_BENCH_CLIENTES", 50000);
    return n;
}

// Customers with every column the file holds: name, city, state, CEP,
// phone, fax, seller, birth date, state registration, CNPJ.
bool carregaClientes(db::Connection &c)
{
    return bench::Executa(c, QStringLiteral(
                                 "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                 "INSERT INTO CLIENTES (ID, CODIGO, NOME, CIDADE, ESTADO, CEP, FONE, FAX, VEDEDOR, NASC, "
                                 "ESTADUAL, CNPJ) VALUES (:i, :i, 'JOSÉ DA CONCEIÇÃO ' || :i, 'SÃO PAULO', 'SP', "
                                 "LPAD(MOD(:i, 99999), 5, '0') || '-000', '(11) ' || LPAD(:i, 5, '0') || '-1234', "
                                 "IIF(MOD(:i, 3) = 0, NULL, '(11) 4000-' || LPAD(MOD(:i, 10000), 4, '0')), MOD(:i, 12), "
                                 "DATEADD(MOD(:i, 20000) DAY TO DATE '1950-01-01'), 'ISENTO', LPAD(:i, 11, '0')); "
                                 "i = i + 1; END END")
                                 .arg(clientes()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    db::Connection &c = loja.logon().Conecta;
    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(c) || !carregaClientes(c))
        return 1;
    printf("csv: %d products, %d customers loaded in %.1f s\n", lojagrande::Produtos(), clientes(),
           carga.elapsed() / 1000.0);
    files::ensureParentFolder(files::mapPath(QStringLiteral("c:\\kestrum\\x")));

    bool ok = true;
    struct Caso {
        const char *nome;
        ArquivoCsv qual;
        int linhas;
    };
    for (const Caso &caso : {Caso{"produtos", ArquivoCsv::Produtos, lojagrande::Produtos()},
                             Caso{"clientes", ArquivoCsv::Clientes, clientes()}}) {
        QVector<double> tempos;
        qint64 bytes = 0;
        for (int i = 0; i < amostras; ++i) {
            QElapsedTimer t;
            t.start();
            QStringList linhas;
            QString erro;
            int ultimo = 0;
            if (!MontaCsv(c, caso.qual, &linhas, &erro, [&](int p) { ultimo = p; })
                || !GravaCsv(DadosExportacao(caso.qual).arquivo, linhas, &erro)) {
                fprintf(stderr, "%s: %s\n", caso.nome, qPrintable(erro));
                return 1;
            }
            tempos << t.nsecsElapsed() / 1e6;
            if (linhas.size() != caso.linhas + 1 || ultimo != 100) {
                fprintf(stderr, "%s: %lld lines, progress %d\n", caso.nome, qlonglong(linhas.size()), ultimo);
                return 1;
            }
            bytes = QFileInfo(files::mapPath(DadosExportacao(caso.qual).arquivo)).size();
        }
        const double mediana = bench::Percentil(tempos, 0.5);
        const double pior = *std::max_element(tempos.begin(), tempos.end());
        const bool bom = pior < 2000;
        ok = ok && bom;
        printf("csv %-9s %7d rows, %6.1f MB: median %7.1f ms, worst %7.1f ms (target < 2000 ms) %s\n", caso.nome,
               caso.linhas, bytes / 1e6, mediana, pior, bom ? "ok" : "MISSED");
    }
    return ok ? 0 : 1;
}
