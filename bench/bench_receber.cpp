// The receivables on a shop of 1,000,000 titles and 50,000 customers:
//   - the issued-titles report of one month (about 20,000 titles), from its
//     query to the PDF file: the query composed and opened, the pages laid
//     out with their day groups and totals, the file written;
//   - the account statement of a customer with 200 rows (LeExtratoCliente:
//     the rows read and the lines with their running balance composed).
// Medians and 95th percentiles; targets: the report under 3 s, the
// statement under 100 ms (exit 1 when a median misses). Beside each, in the
// same run, its SQL floor (the same statements on the client library alone,
// every row fetched and summed) and the ratio, at most 2x: for the report,
// of its reading (the query opened) to the floor; for the statement, of the
// whole of it.
//
//   bench_receber [samples]       (default 5 for the report, 30 for the statement)
//   MARVETTA_BENCH_TITULOS=n      a smaller shop, for a quick run
//   MARVETTA_BENCH_PDF=file       keeps a copy of the report's PDF there
//
// Most of the report's time is the PDF writer's (its page streams, their
// compression and the text's shaping).
#include "bench/LojaBench.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "finance/receber/ContaCliente.h"
#include "finance/relatorios/RelatoriosReceber.h"
#include "finance/relatorios/UnitRelREmiQui.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

int titulos()
{
    static const int n = bench::Quantidade("MARVETTA_BENCH_TITULOS", 1000000);
    return n;
}
constexpr int kClientes = 50000;
constexpr int kLinhasExtrato = 200;
// Issue dates over 1,500 days from 2021-01-01: a month holds about 20,000
// titles of a million.
constexpr int kDias = 1500;

const char *const kIndicesTitulos[] = {"IX_RECARQ_DUPLICATA", "IX_RECARQ_CLIENTE", "IX_RECARQ_VENDA",
                                       "IX_RECARQ_SESSAO",    "IX_RECARQ_SESSAOBAIXA", "IX_RECARQ_EMISSAO",
                                       "IX_RECARQ_VENCIMENTO", "IX_RECARQ_BAIXA", "IX_RECARQ_EMISSAO_DESC"};

// Customers "CLIENTE <n>"; titles as the sales write them (types 01 to 05,
// "NN." and the ID in nine digits, the sale's date and time in HORA), due
// 30 days after issue, every other one settled 10 days after issue with a
// little interest, sellers 1 to 9. Customer 1 has the last 200 titles, all
// open: its statement's rows. The titles go in blocks of 100,000 with their
// indexes off, which are then built once (and their statistics with them).
bool carrega(db::Connection &c)
{
    const int n = titulos();
    if (!bench::Executa(c, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                   "INSERT INTO CLIENTES (ID, CODIGO, NOME, BLOQUEADO, LIMITE, PONTOS) VALUES "
                                   "(:i, :i, 'CLIENTE ' || :i, 'N', 0, 0); i = i + 1; END END")
                         .arg(kClientes))
        || !bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_CLIENTES_CODIGO")))
        return false;
    for (const char *indice : kIndicesTitulos)
        if (!bench::Executa(c, QStringLiteral("ALTER INDEX %1 INACTIVE").arg(QLatin1String(indice))))
            return false;
    for (int de = 1; de <= n; de += 100000) {
        const int ate = qMin(n, de + 99999);
        if (!bench::Executa(c, QStringLiteral(
                            "EXECUTE BLOCK AS DECLARE i INTEGER = %5; DECLARE e DATE; DECLARE cli INTEGER; "
                            "BEGIN WHILE (i <= %6) DO BEGIN "
                            "e = DATEADD(MOD(i * 7, %2) DAY TO DATE '2021-01-01'); "
                            "cli = IIF(i > %1 - %3, 1, 2 + MOD(i, %4)); "
                            "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, "
                            "VENDEDOR, CAIXA, TERMINAL, NFISCAL, HORA) VALUES (:i, "
                            "LPAD(1 + MOD(:i, 5), 2, '0') || '.' || LPAD(:i, 9, '0'), :cli, 'CLIENTE ' || :cli, :e, "
                            "DATEADD(30 DAY TO :e), IIF(MOD(:i, 2) = 0 AND :cli <> 1, DATEADD(10 DAY TO :e), NULL), "
                            "10 + MOD(:i, 990) / 10.0, IIF(MOD(:i, 2) = 0, 0.5, NULL), 1 + MOD(:i, 9), "
                            "1 + MOD(:i / 50, 300), 1 + MOD(:i, 3), :i, "
                            "LPAD(EXTRACT(DAY FROM :e), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM :e), 2, '0') || '/' "
                            "|| RIGHT(EXTRACT(YEAR FROM :e), 2) || ' 10:30:00'); "
                            "i = i + 1; END END")
                            .arg(n)
                            .arg(kDias)
                            .arg(kLinhasExtrato)
                            .arg(kClientes - 1)
                            .arg(de)
                            .arg(ate)))
            return false;
    }
    for (const char *indice : kIndicesTitulos)
        if (!bench::Executa(c, QStringLiteral("ALTER INDEX %1 ACTIVE").arg(QLatin1String(indice))))
            return false;
    return bench::Executa(c, QStringLiteral("SET GENERATOR RECARQ TO %1").arg(n));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 0;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    TLogon &logon = loja.logon();
    ui::setScripted(true);
    NomeEmpresa = QStringLiteral("LOJA DE TESTE");

    QElapsedTimer carga;
    carga.start();
    if (!carrega(logon.Conecta))
        return 1;
    printf("receber: %d titles of %d customers loaded in %.1f s\n", titulos(), kClientes, carga.elapsed() / 1000.0);
    bool ok = true;

    // March 2023: the month's titles by issue date.
    FiltroRelatorio filtro;
    filtro.relatorio = RelatorioReceber::Emitidos;
    filtro.de = QStringLiteral("01/03/23");
    filtro.ate = QStringLiteral("31/03/23");
    filtro.vendedor = QStringLiteral("0");
    filtro.tipo = kTodosOsTipos;
    const QString pdf = loja.root().file(QStringLiteral("emitidos.pdf"));
    {
        QVector<double> tempos, consultas, montagens;
        int linhas = 0, paginas = 0;
        const int n = amostras > 0 ? amostras : 5;
        bench::Razao razao(logon.Conecta);
        for (int i = -1; i < n; ++i) {
            QFile::remove(pdf);
            std::optional<bench::Escuta> escuta(std::in_place, logon.Conecta);
            QElapsedTimer t;
            t.start();
            ConsultaRelatorio consulta;
            QString erro;
            db::Query query;
            if (!ComporConsulta(filtro, &consulta, &erro) || !AbreTitulos(logon.Conecta, consulta, query, &erro)) {
                fprintf(stderr, "report: %s\n", qPrintable(erro));
                return 1;
            }
            const double msConsulta = t.nsecsElapsed() / 1e6;
            const QList<bench::ComandoSql> comandos = escuta->Comandos();
            escuta.reset();
            TFormRelREmiQui form(&query);
            form.Legendas(consulta, NomeEmpresa);
            const report::Documento doc = form.QuickRep1.prepara();
            const double msMontagem = t.nsecsElapsed() / 1e6 - msConsulta;
            const report::Resultado r = report::exporta(doc, report::Formato::Pdf, pdf);
            const double ms = t.nsecsElapsed() / 1e6;
            if (!r || QFileInfo(pdf).size() == 0) {
                fprintf(stderr, "report: %s %s\n", qPrintable(r.erro), qPrintable(form.QuickRep1.erro()));
                return 1;
            }
            paginas = doc.paginas();
            if (i >= 0) {
                tempos << ms;
                consultas << msConsulta;
                montagens << msMontagem;
                if (!razao.Junta(msConsulta, comandos))
                    return 1;
            }
            if (i == -1) {
                linhas = 0;
                for (query.First(); !query.Eof(); query.Next())
                    ++linhas;
            }
        }
        if (qEnvironmentVariableIsSet("MARVETTA_BENCH_PDF")) {
            QFile::remove(qEnvironmentVariable("MARVETTA_BENCH_PDF"));
            QFile::copy(pdf, qEnvironmentVariable("MARVETTA_BENCH_PDF"));
        }
        const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
        printf("receber: issued titles of a month (%d titles, %d pages) to PDF: median %8.1f ms, 95th percentile "
               "%8.1f ms%s\n",
               linhas, paginas, mediana, p95, mediana < 3000 ? "" : "  (target under 3 s)");
        printf("receber:   of which the query opened %.1f ms, the pages laid out %.1f ms (medians)\n",
               bench::Percentil(consultas, 0.5), bench::Percentil(montagens, 0.5));
        ok = ok && mediana < 3000;
        ok = razao.Imprime("receber:   the report's reading (query opened)", 2) && ok;
    }

    // The statement of customer 1.
    {
        QVector<double> tempos;
        int linhas = 0;
        const int n = amostras > 0 ? amostras * 6 : 30;
        bench::Razao razao(logon.Conecta);
        for (int i = -1; i < n; ++i) {
            std::optional<bench::Escuta> escuta(std::in_place, logon.Conecta);
            QElapsedTimer t;
            t.start();
            ExtratoCliente extrato;
            QString erro;
            if (!LeExtratoCliente(logon.Conecta, 1, QDate(), &extrato, &erro)) {
                fprintf(stderr, "statement: %s\n", qPrintable(erro));
                return 1;
            }
            const double ms = t.nsecsElapsed() / 1e6;
            const QList<bench::ComandoSql> comandos = escuta->Comandos();
            escuta.reset();
            linhas = int(extrato.linhas.size());
            if (linhas != kLinhasExtrato) {
                fprintf(stderr, "statement: %d rows, expected %d\n", linhas, kLinhasExtrato);
                return 1;
            }
            if (i >= 0) {
                tempos << ms;
                if (!razao.Junta(ms, comandos))
                    return 1;
            }
        }
        const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
        printf("receber: statement of a customer (%d rows): median %7.2f ms, 95th percentile %7.2f ms%s\n", linhas,
               mediana, p95, mediana < 100 ? "" : "  (target under 100 ms)");
        ok = ok && mediana < 100;
        ok = razao.Imprime("receber:   the statement", 2) && ok;
    }
    printf("receber: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
