// The service-order screen (TFormOrdServ) on a shop of 20,000 orders with
// 100,000 lines (three service lines and two part lines each): from the
// screen's creation to a chosen order shown, typed into the number field,
// with its lines and totals. Median and 95th percentile; target: under
// 500 ms (exit 1 when missed). Then the service report of 5,000 orders:
// its rows, against the SQL floor of its statements in the same run
// (target at most 2x), and its pages; under 3 s.
//
//   bench_servicos [samples]      (default 20)
//   MARVETTA_BENCH_SERVICOS=n     n orders instead of 20,000
#include "bench/LojaBench.h"
#include "bench/PisoSql.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "service/ordens/OrdensServico.h"
#include "service/ordens/UnitOrdServ.h"
#include "service/relatorios/RelatoriosServico.h"
#include "service/relatorios/UnitRelSerQui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <optional>

namespace {

int ordens()
{
    static const int n = bench::Quantidade("MARVETTA_BENCH_SERVICOS", 20000);
    return n;
}

// Orders numbered after the demo's, each with a customer, technician,
// status, dates and descriptive fields; three service lines (the last
// priced) and two part lines each.
bool carrega(db::Connection &c)
{
    return bench::Executa(
               c, QStringLiteral(
                      "EXECUTE BLOCK AS DECLARE i INTEGER = 1; DECLARE n VARCHAR(14); BEGIN WHILE (i <= %1) DO BEGIN "
                      "n = CAST(:i + 1 AS VARCHAR(14)); "
                      "INSERT INTO ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATAENTRADA, "
                      "DATACONCLUSAO, EQUIPAMENTO, ANO, MARCA, KM, MODELO, DEFEITO1) VALUES (:i + 1, :i + 1, 2, "
                      "'MARIA APARECIDA DOS SANTOS', CAST(1 + MOD(:i, 8) AS VARCHAR(2)), '0002', "
                      "DATEADD(-MOD(:i, 365) DAY TO DATE '2025-03-14'), DATE '2025-03-20', 'FURADEIRA', '2019', "
                      "'BOSCH', '-', 'GSB 13', 'NAO LIGA'); "
                      "INSERT INTO ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) VALUES (3 * :i + 1, :n, "
                      "'REVISAO DE MOTOR', NULL, NULL); "
                      "INSERT INTO ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) VALUES (3 * :i + 2, :n, "
                      "'COM TROCA DAS ESCOVAS', NULL, NULL); "
                      "INSERT INTO ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) VALUES (3 * :i + 3, :n, "
                      "'E DO ROLAMENTO', 1, 45); "
                      "INSERT INTO ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) VALUES (2 * :i + 1, :n, "
                      "'000021', 1, 18); "
                      "INSERT INTO ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) VALUES (2 * :i + 2, :n, "
                      "'000022', 2, 1.5); "
                      "i = i + 1; END END")
                      .arg(ordens()))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ORDSERVICO_CODIGO"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ORDARQSERV_CODIGO"))
           && bench::Executa(c, QStringLiteral("SET STATISTICS INDEX IX_ORDARQPROD_CODIGO"));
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
    printf("servicos: %d orders, %d lines loaded in %.1f s\n", ordens() + 1, 5 * ordens() + 5,
           carga.elapsed() / 1000.0);

    QVector<double> tempos;
    // One untimed run first: the statements prepared, their pages read.
    for (int i = -1; i < amostras; ++i) {
        // Orders spread over the table.
        const int numero = 2 + int((qint64(i + 1) * 7919) % ordens());
        QElapsedTimer t;
        t.start();
        auto *tela = new TFormOrdServ(logon.Conecta);
        tela->show();
        QApplication::processEvents();
        tela->Edit1->setFocus();
        tela->Edit1->setText(QString::number(numero));
        QTest::keyClick(tela->Edit1, Qt::Key_Return);
        QApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        if (tela->Ordem().NumeroAtual() != numero || tela->DBGrid1->model()->rowCount() != 3
            || tela->DBGrid2->model()->rowCount() != 2 || tela->Label10->text() != QStringLiteral("66,00")) {
            fprintf(stderr, "order %d: shown %d with %d and %d lines, total %s\n", numero,
                    tela->Ordem().NumeroAtual(), tela->DBGrid1->model()->rowCount(),
                    tela->DBGrid2->model()->rowCount(), qPrintable(tela->Label10->text()));
            return 1;
        }
        delete tela;
        if (i >= 0)
            tempos << ms;
    }
    const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
    printf("servicos: order screen opened on an order: median %7.2f ms, 95th percentile %7.2f ms%s\n", mediana, p95,
           p95 < 500 ? "" : "  (target under 500 ms)");

    // The service report of 5,000 concluded orders of one technician in one
    // month: the rows (servico::PreparaRelatorioServicos) and the pages laid
    // out (TFormRelSerQui). Target: under 3 s.
    if (!bench::Executa(logon.Conecta, QStringLiteral("UPDATE ORDSERVICO SET STATUS = CASE WHEN MOD(CODIGO, 4) = 0 "
                                                      "THEN '8' ELSE '1' END")))
        return 1;
    const servico::FiltroRelatorioServicos filtro{QStringLiteral("08 - Serviço concluido"), QStringLiteral("0002 - X"),
                                                  QStringLiteral("01/03/25"), QStringLiteral("31/03/25")};
    QVector<double> relatorio, paginas;
    int listadas = 0;
    bench::Razao razao(logon.Conecta);
    for (int i = -1; i < qMin(amostras, 5); ++i) {
        std::optional<bench::Escuta> escuta(std::in_place, logon.Conecta);
        QElapsedTimer t;
        t.start();
        QVector<servico::LinhaRelatorioServicos> linhas;
        QString erro;
        if (!servico::PreparaRelatorioServicos(logon.Conecta, filtro, &linhas, &erro)) {
            fprintf(stderr, "report: %s\n", qPrintable(erro));
            return 1;
        }
        db::MemTable tabRela;
        EncheTabRela(tabRela, linhas);
        const double lidas = t.nsecsElapsed() / 1e6;
        const QList<bench::ComandoSql> comandos = escuta->Comandos();
        escuta.reset();
        TFormRelSerQui form(&tabRela);
        form.Legendas(QStringLiteral("08 - Serviço concluido"), QStringLiteral("10"), DadosEmpresa());
        const report::Documento doc = form.QuickRep1.prepara();
        const double ms = t.nsecsElapsed() / 1e6;
        if (!doc.valido() || doc.paginas() < 1) {
            fprintf(stderr, "report: %s\n", qPrintable(form.QuickRep1.erro()));
            return 1;
        }
        listadas = int(linhas.size());
        // What the reading sent, on the client library alone, in the same run.
        if (i < 0 ? !razao.Aquece(comandos) : !razao.Junta(lidas, comandos))
            return 1;
        if (i >= 0) {
            relatorio << ms;
            paginas << ms - lidas;
        }
    }
    const double rel = bench::Percentil(relatorio, 0.5);
    printf("servicos: report of %d orders prepared (rows and pages): median %7.2f ms%s\n", listadas, rel,
           rel < 3000 ? "" : "  (target under 3 s)");
    const bool noAlvo = razao.Imprime("servicos report (rows)", 2);
    printf("servicos: report's pages laid out: median %7.2f ms\n", bench::Percentil(paginas, 0.5));
    const bool ok = p95 < 500 && rel < 3000 && noAlvo;
    printf("servicos: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
