// The payables on a shop of 200,000 titles:
//   - the title screen TFormCadDupX opened (made and shown: its settlement
//     types read, nothing of the file);
//   - a number looked up as leaving the number field does (LeTituloPagar);
//   - the listing by period of one month's due titles (about 4,000), from
//     its query to the PDF file.
// Medians and 95th percentiles; targets: opening under 1 s, the look-up
// under 20 ms, the listing under 2 s, and the listing's reading (its query
// opened) at most twice its SQL floor (bench::Razao: what the reading sent,
// replayed on the client library alone in the transactions the program ran
// it in, a round right after each sample). Exit 1 when a target is missed.
//
//   bench_pagar [samples]        (default 5 for the listing, 30 for the others)
//   MARVETTA_BENCH_TITULOS=n     a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "finance/pagar/RelatoriosPagar.h"
#include "finance/pagar/TitulosPagar.h"
#include "finance/pagar/UnitCadDupX.h"
#include "finance/pagar/UnitRelPagQui.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/Documento.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

int titulos()
{
    static const int n = bench::Quantidade("MARVETTA_BENCH_TITULOS", 200000);
    return n;
}
// Due dates over 1,500 days from 2021-01-01: a month holds about 4,000 of 200,000.
constexpr int kDias = 1500;
const char *const kIndices[] = {"IX_PAGARQ_DUPLICATA", "IX_PAGARQ_CODIGO", "IX_PAGARQ_VENCIMENTO",
                                "IX_PAGARQ_EMISSAO", "IX_PAGARQ_BAIXA", "IX_PAGARQ_EMISSAO_DESC"};

// Titles "NF<n>/1" of suppliers 1 to 500, issued 30 days before they fall
// due, every third one settled; their history rows alike.
bool carrega(db::Connection &c)
{
    const int n = titulos();
    for (const char *indice : kIndices)
        if (!bench::Executa(c, QStringLiteral("ALTER INDEX %1 INACTIVE").arg(QLatin1String(indice))))
            return false;
    for (int de = 1; de <= n; de += 100000) {
        const int ate = qMin(n, de + 99999);
        if (!bench::Executa(c, QStringLiteral(
                                   "EXECUTE BLOCK AS DECLARE i INTEGER = %3; DECLARE v DATE; BEGIN WHILE (i <= %4) DO "
                                   "BEGIN v = DATEADD(MOD(i * 7, %1) DAY TO DATE '2021-01-01'); "
                                   "INSERT INTO PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, "
                                   "JUROS, TIPO) VALUES (:i, 'NF' || :i || '/1', 1 + MOD(:i, %2), 'FORNECEDOR ' || "
                                   "(1 + MOD(:i, %2)), DATEADD(-30 DAY TO :v), :v, IIF(MOD(:i, 3) = 0, :v, NULL), "
                                   "10 + MOD(:i, 990) / 10.0, IIF(MOD(:i, 3) = 0, 0.5, 0), MOD(:i, 3)); "
                                   "INSERT INTO PAGFIC (ID, DUPLICATA, CODIGO, DATA, VALOR, DC, VENCIMENTO) VALUES "
                                   "(:i, 'NF' || :i || '/1', 1 + MOD(:i, %2), DATEADD(-30 DAY TO :v), "
                                   "10 + MOD(:i, 990) / 10.0, 'D', :v); i = i + 1; END END")
                                   .arg(kDias)
                                   .arg(500)
                                   .arg(de)
                                   .arg(ate)))
            return false;
    }
    for (const char *indice : kIndices)
        if (!bench::Executa(c, QStringLiteral("ALTER INDEX %1 ACTIVE").arg(QLatin1String(indice))))
            return false;
    return bench::Executa(c, QStringLiteral("SET GENERATOR PAGARQ TO %1").arg(n))
           && bench::Executa(c, QStringLiteral("SET GENERATOR PAGFIC TO %1").arg(n));
}

void mostra(const char *o, const QVector<double> &tempos, double alvo, const char *unidade, bool *ok)
{
    const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
    printf("pagar: %s: median %8.2f ms, 95th percentile %8.2f ms%s\n", o, mediana, p95,
           mediana < alvo ? "" : unidade);
    *ok = *ok && mediana < alvo;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 0;
    bench::Loja loja;
    if (!loja.Abre(true))
        return 1;
    TLogon &logon = loja.logon();
    ui::setScripted(true);
    NomeEmpresa = QStringLiteral("LOJA DE TESTE");

    QElapsedTimer carga;
    carga.start();
    if (!carrega(logon.Conecta))
        return 1;
    printf("pagar: %d titles loaded in %.1f s\n", titulos(), carga.elapsed() / 1000.0);
    bool ok = true;

    {
        QVector<double> tempos;
        const int n = amostras > 0 ? amostras * 6 : 30;
        for (int i = -1; i < n; ++i) {
            QElapsedTimer t;
            t.start();
            auto *f = new TFormCadDupX(logon.Conecta);
            f->show();
            QCoreApplication::processEvents();
            const double ms = t.nsecsElapsed() / 1e6;
            f->close();
            delete f;
            if (i >= 0)
                tempos << ms;
        }
        mostra("TFormCadDupX opened", tempos, 1000, "  (target under 1 s)", &ok);
    }
    {
        QVector<double> tempos;
        const int n = amostras > 0 ? amostras * 6 : 30;
        for (int i = -1; i < n; ++i) {
            const QString numero = QStringLiteral("NF%1/1").arg(1 + (i + 2) * 6151 % titulos());
            QElapsedTimer t;
            t.start();
            TituloPagar titulo;
            bool achou = false;
            QString erro;
            if (!LeTituloPagar(logon.Conecta, numero, &titulo, &achou, &erro) || !achou) {
                fprintf(stderr, "look-up %s: %s\n", qPrintable(numero), qPrintable(erro));
                return 1;
            }
            const double ms = t.nsecsElapsed() / 1e6;
            if (i >= 0)
                tempos << ms;
        }
        mostra("a number looked up", tempos, 20, "  (target under 20 ms)", &ok);
    }
    {
        FiltroPagar filtro;
        filtro.relatorio = RelatorioPagar::Periodo;
        filtro.de = QStringLiteral("01/03/23");
        filtro.ate = QStringLiteral("31/03/23");
        filtro.fornecedor = QStringLiteral("0");
        filtro.situacao = SituacaoRelatorio::Todos;
        const QString pdf = loja.root().file(QStringLiteral("periodo.pdf"));
        QVector<double> tempos;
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
            db::Query query(&logon.Conecta);
            if (!ComporConsultaPagar(filtro, &consulta, &erro) || !query.Abre(consulta.sql, consulta.valores, &erro)) {
                fprintf(stderr, "listing: %s\n", qPrintable(erro));
                return 1;
            }
            const double msConsulta = t.nsecsElapsed() / 1e6;
            const QList<bench::ComandoSql> comandos = escuta->Comandos();
            escuta.reset();
            TFormRelPPerQui form(&query);
            form.Legendas(consulta, NomeEmpresa);
            const report::Documento doc = form.QuickRep1.prepara();
            const report::Resultado r = report::exporta(doc, report::Formato::Pdf, pdf);
            const double ms = t.nsecsElapsed() / 1e6;
            if (!r || QFileInfo(pdf).size() == 0) {
                fprintf(stderr, "listing: %s %s\n", qPrintable(r.erro), qPrintable(form.QuickRep1.erro()));
                return 1;
            }
            paginas = doc.paginas();
            linhas = 0;
            for (query.First(); !query.Eof(); query.Next())
                ++linhas;
            if (i < 0 ? !razao.Aquece(comandos) : !razao.Junta(msConsulta, comandos))
                return 1;
            if (i >= 0)
                tempos << ms;
        }
        printf("pagar: listing by period of a month: %d titles, %d pages\n", linhas, paginas);
        mostra("a month's period listing to PDF", tempos, 2000, "  (target under 2 s)", &ok);
        ok = razao.Imprime("pagar: the listing's reading (query opened)", 2) && ok;
    }
    printf("pagar: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
