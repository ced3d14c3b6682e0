// The open quotes (TFormOrca) on a shop of 50,000 customers and 20,000 open
// quotes (and as many billed ones, which the list leaves out): from the
// screen's creation to it shown with every open quote listed with its
// customer's name. Median and 95th percentile; target: shown under 300 ms
// (exit 1 when missed). Then the quotes list "Relatório de Orçamentos" of
// every quote with a number (billed or not) laid out and written to PDF:
// target under 3 s; its read against the SQL floor of its statement in the
// same run (target at most 2x).
//
//   bench_orcamentos [samples]      (default 20)
//   MARVETTA_BENCH_ORCAMENTOS=n     n open quotes instead of 20,000
#include "bench/LojaBench.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "customers/orcamento/PedidosAbertos.h"
#include "customers/orcamento/UnitOrca.h"
#include "customers/pedidos/ListaOrcamentos.h"
#include "customers/pedidos/UnitListOrc.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"
#include "ui_UnitOrca.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

constexpr int kClientes = 50000;

int orcamentos()
{
    static const int n = bench::Quantidade("MARVETTA_BENCH_ORCAMENTOS", 20000);
    return n;
}

// Customers with names of up to 40 characters; quotes numbered after the
// demo's, the open ones and the billed ones interleaved, each with a
// customer spread over the whole table, a seller and a date; two lines each.
bool carrega(db::Connection &c)
{
    const int n = orcamentos();
    return bench::Executa(c, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                     "INSERT INTO CLIENTES (ID, CODIGO, NOME, BLOQUEADO, TIPOFISJUR, LIMITE, PONTOS) "
                                     "VALUES (:i + 100, :i + 100, 'CLIENTE COM UM NOME BEM COMPRIDO ' || :i, 'N', 'F', 0, 0); "
                                     "i = i + 1; END END")
                              .arg(kClientes))
           && bench::Executa(c, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                        "INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PRAZO, FATURADO, "
                                        "DESCONTO, VALOR) VALUES (:i + 10, :i + 10, 101 + MOD(:i * 7919, %2), "
                                        "1 + MOD(:i, 3), DATEADD(-MOD(:i, 365) DAY TO DATE '2025-03-14'), '01-DINHEIRO', "
                                        "IIF(MOD(:i, 2) = 0, 'X', NULL), 0, 10); "
                                        "INSERT INTO ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) VALUES "
                                        "(2 * :i + 10, :i + 10, '000001', 'AÇÚCAR CRISTAL 1KG', 1, 5.49); "
                                        "INSERT INTO ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) VALUES "
                                        "(2 * :i + 11, :i + 10, '000004', 'CAFÉ TORRADO E MOÍDO 500G', 1, 17.90); "
                                        "i = i + 1; END END")
                             .arg(2 * n)
                             .arg(kClientes))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CLIENTES_CODIGO"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ORCAPED_FATURADO"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ORCAITEM_ORCA"));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    bench::Loja loja;
    if (!loja.Abre(true))
        return 1;
    TLogon &logon = loja.logon();
    ui::setScripted(true);

    QElapsedTimer carga;
    carga.start();
    if (!carrega(logon.Conecta))
        return 1;
    const int abertos = orcamentos() + 2; // the demo's two
    printf("orcamentos: %d customers, %d quotes (%d open) loaded in %.1f s\n", kClientes + 3, 2 * orcamentos() + 2,
           abertos, carga.elapsed() / 1000.0);

    {
        // The statement itself, once, so a refusal is printed rather than
        // taken for an empty list.
        db::Query q(&logon.Conecta);
        QString erro;
        if (!LePedidosAbertos(logon.Conecta, q, &erro)) {
            fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        QVector<double> leituras;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            LePedidosAbertos(logon.Conecta, q, &erro);
            leituras << t.nsecsElapsed() / 1e6;
        }
        printf("orcamentos: the statement reads %d rows in %.2f ms (median of 5)\n", q.RecordCount(),
               bench::Percentil(leituras, 0.5));
    }

    QVector<double> tempos;
    // One untimed run first: the statement prepared, its pages read.
    for (int i = -1; i < amostras; ++i) {
        QElapsedTimer t;
        t.start();
        auto *tela = new TFormOrca(SessaoDe(logon));
        tela->show();
        QApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        const QAbstractItemModel *lista = tela->ui->DBGrid1->model();
        if (lista->rowCount() != abertos || lista->index(0, 1).data().toString().isEmpty()) {
            fprintf(stderr, "listed %d rows (expected %d), first customer \"%s\"\n", lista->rowCount(), abertos,
                    qPrintable(lista->index(0, 1).data().toString()));
            return 1;
        }
        delete tela;
        if (i >= 0)
            tempos << ms;
    }
    const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
    printf("orcamentos: open quotes shown: median %7.2f ms, 95th percentile %7.2f ms%s\n", mediana, p95,
           p95 < 300 ? "" : "  (target under 300 ms)");
    printf("orcamentos: %s\n", p95 < 300 ? "ok" : "SLOW");

    // The quotes list: read, laid out, written to PDF.
    QTemporaryDir pasta;
    QVector<double> listas, lidas, escritas, pisos;
    bench::PisoSql chao(logon.Conecta);
    for (int i = 0; i < 3; ++i) {
        std::optional<bench::Escuta> escuta(std::in_place, logon.Conecta);
        QElapsedTimer t;
        t.start();
        TFormListOrc lista(logon.Conecta);
        if (!lista.Erro().isEmpty()) {
            fprintf(stderr, "%s\n", qPrintable(lista.Erro()));
            return 1;
        }
        const double lido = t.nsecsElapsed() / 1e6;
        const QList<bench::ComandoSql> comandos = escuta->Comandos();
        escuta.reset();
        const report::Resultado r =
            lista.QuickRep1.exporta(report::Formato::Pdf, pasta.filePath(QStringLiteral("lista.pdf")));
        if (!r.ok || lista.Query1.RecordCount() != 2 * orcamentos() + 2) {
            fprintf(stderr, "quotes list: %s, %d rows\n", qPrintable(r.erro), lista.Query1.RecordCount());
            return 1;
        }
        listas << t.nsecsElapsed() / 1e6;
        lidas << lido;
        escritas << listas.last() - lido;
        // What the reading sent, on the client library alone, in the same run.
        const double piso = chao.Mede(comandos);
        if (piso < 0)
            return 1;
        pisos << piso;
        printf("orcamentos: quotes list read in %.0f ms (floor %.0f ms), written in %.0f ms\n", lido, piso,
               escritas.last());
    }
    const double lista = bench::Percentil(listas, 0.5);
    printf("orcamentos: quotes list of %d quotes to PDF: median %.0f ms (read %.0f ms, laid out and written %.0f ms)%s\n",
           2 * orcamentos() + 2, lista, bench::Percentil(lidas, 0.5), bench::Percentil(escritas, 0.5),
           lista < 3000 ? "" : "  (target under 3 s)");
    const bool razao = bench::ImprimeRazao("orcamentos quotes list (read)", bench::Percentil(lidas, 0.5),
                                           bench::Percentil(pisos, 0.5), 2);
    return p95 < 300 && lista < 3000 && razao ? 0 : 1;
}
