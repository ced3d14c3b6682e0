// The seller commission report on a shop of 100,000 products and 1,000,000
// ledger rows, with a month of 20,000 sale lines (4,000 sales of five lines,
// five sellers, a line discount on every third line, a sale discount on
// every fourth sale): from the statement to the laid-out pages, figures
// worked out line by line. Median of the samples; targets: under 3 s, and
// its reading (the statement's rows read) at most twice its SQL floor
// (bench::Razao: what the reading sent, replayed on the client library alone
// in the transactions the program ran it in), a round of the floor right
// after each sample. Exit 1 when missed.
//
//   bench_comissao [samples]          (default 5)
//   MARVETTA_BENCH_PRODUTOS=n         a smaller shop
//   MARVETTA_BENCH_COMISSAO=n         n sale lines instead of 20,000
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Login.h"
#include "finance/comissoes/Comissoes.h"
#include "finance/comissoes/UnitComissao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <optional>

namespace {

int linhasVenda()
{
    static const int n = bench::Quantidade("MARVETTA_BENCH_COMISSAO", 20000);
    return n;
}

bool carrega(db::Connection &c)
{
    return bench::Executa(c, QStringLiteral("DELETE FROM VENDEDOR"))
           && bench::Executa(
               c, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 5) DO BEGIN "
                                 "INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (:i, :i, 'VENDEDOR ' || :i); "
                                 "i = i + 1; END END"))
           && bench::Executa(
               c, QStringLiteral(
                      "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE v INTEGER; BEGIN WHILE (i < %1) DO BEGIN "
                      "v = :i / 5; "
                      "IF (MOD(:i, 5) = 0) THEN INSERT INTO FATURA (ID, NOTA, DATA, CAIXA, TERMINAL, VALOR, DESCONTOS) "
                      "VALUES (3000000 + :v, 1 + MOD(:v, 1000), DATEADD(MOD(:v, 31) DAY TO DATE '2025-03-01'), "
                      "1 + :v / 1000, 1, 100, IIF(MOD(:v, 4) = 0, 10, 0)); "
                      "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, VENDEDOR, CAIXA, TERMINAL) "
                      "VALUES (2000000 + :i, LPAD(1 + MOD(:i * 7919, %2), 6, '0'), "
                      "DATEADD(MOD(:v, 31) DAY TO DATE '2025-03-01'), IIF(MOD(:i, 3) = 0, 'DSC:0,100  VENDA', 'VENDA'), "
                      "1 + MOD(:i, 3), 10 + MOD(:i, 90), 1 + MOD(:v, 1000), 1 + MOD(:v, 5), 1 + :v / 1000, 1); "
                      "i = i + 1; END END")
                      .arg(linhasVenda())
                      .arg(lojagrande::Produtos()))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ESTFIC_DATA"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_FATURA_VENDA"));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    TLogon &logon = loja.logon();
    ui::setScripted(true);

    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(logon.Conecta) || !carrega(logon.Conecta))
        return 1;
    printf("comissao: %d products, %d ledger rows and %d sale lines loaded in %.1f s\n", lojagrande::Produtos(),
           lojagrande::Razoes(), linhasVenda(), carga.elapsed() / 1000.0);

    QStringList itens;
    QHash<int, QString> vendedores;
    QString erro;
    if (!ItensVendedores(logon.Conecta, &itens, &vendedores, &erro)) {
        fprintf(stderr, "sellers: %s\n", qPrintable(erro));
        return 1;
    }
    QVector<double> tempos, consultas;
    int paginas = 0, linhas = 0;
    bench::Razao razao(logon.Conecta);
    for (int i = -1; i < amostras; ++i) {
        std::optional<bench::Escuta> escuta(std::in_place, logon.Conecta);
        QElapsedTimer t;
        t.start();
        db::Query q(&logon.Conecta);
        if (!AbreLinhasComissao(logon.Conecta, QDate(2025, 3, 1), QDate(2025, 3, 31), kTodosVendedores, q, &erro)) {
            fprintf(stderr, "query: %s\n", qPrintable(erro));
            return 1;
        }
        const double msConsulta = t.nsecsElapsed() / 1e6;
        const QList<bench::ComandoSql> comandos = escuta->Comandos();
        escuta.reset();
        TFormcomissaoQui form(logon.Conecta, &q, vendedores, kTipoPercentualInformado, QStringLiteral("3"));
        form.Cabecalho(QStringLiteral("0"), QStringLiteral("0"));
        const report::Documento doc = form.QuickRep1.prepara();
        const double ms = t.nsecsElapsed() / 1e6;
        if (!doc.valido() || q.RecordCount() != linhasVenda()) {
            fprintf(stderr, "report: %d lines, %s\n", q.RecordCount(), qPrintable(form.QuickRep1.erro()));
            return 1;
        }
        paginas = doc.paginas();
        linhas = q.RecordCount();
        if (i < 0 ? !razao.Aquece(comandos) : !razao.Junta(msConsulta, comandos))
            return 1;
        if (i >= 0) {
            tempos << ms;
            consultas << msConsulta;
        }
    }
    const double mediana = bench::Percentil(tempos, 0.5);
    printf("comissao: %d lines, %d pages: statement %7.1f ms, with figures and layout %7.1f ms (median)%s\n", linhas,
           paginas, bench::Percentil(consultas, 0.5), mediana, mediana < 3000 ? "" : "  (target under 3 s)");
    const bool ok = razao.Imprime("comissao: the report's reading (query opened)", 2) && mediana < 3000;
    printf("comissao: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
