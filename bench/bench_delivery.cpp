// The delivery screen on a shop of 100,000 products and 50,000 customers with
// 300 open phone orders of five lines each: from the screen's creation to
// it shown with the list, the first order's lines, courier, district and
// total; then a move to another order in the grid (every caption, the lines
// and the total read again). The first opening is printed apart; then the
// median and 95th percentile; targets: shown under 300 ms, a move under
// 100 ms (exit 1 when missed).
//
//   bench_delivery [samples]      (default 20)
//   MARVETTA_BENCH_PRODUTOS=n     n products instead of 100,000
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "core/nucleo/Sessao.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    db::Connection &c = loja.logon().Conecta;
    ui::setScripted(true);
    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(c)
        || !bench::Executa(c, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 50000) DO BEGIN "
                                             "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (:i + 100, 30000000 + :i, "
                                             "'CLIENTE DELIVERY ' || :i); i = i + 1; END END"))
        || !bench::Executa(c, QStringLiteral("INSERT INTO DELICAD (ID, CODIGO, NOME) VALUES (0, 1, 'JOAO MOTOBOY')"))
        || !bench::Executa(c, QStringLiteral("INSERT INTO ENTREGA (ID, BAIRRO, TAXA) VALUES (0, 'CENTRO', 5.5)"))
        || !bench::Executa(c, QStringLiteral(
                                  "EXECUTE BLOCK AS DECLARE i INTEGER = 1; DECLARE j INTEGER; BEGIN WHILE (i <= 300) DO BEGIN "
                                  "INSERT INTO DELIVERE (ID, CODIGO, DATA, HORA, CLIENTE, FONE, MOTOBOY, ENTREGA) VALUES "
                                  "(0, 30000000 + :i * 97, DATE '2025-03-14', LPAD(MOD(:i, 24), 2, '0') || ':' || "
                                  "LPAD(MOD(:i, 60), 2, '0') || ':00', 'CLIENTE DELIVERY ' || (:i * 97), 30000000 + :i * 97, "
                                  "(SELECT FIRST 1 ID FROM DELICAD), (SELECT FIRST 1 ID FROM ENTREGA)); j = 1; "
                                  "WHILE (j <= 5) DO BEGIN INSERT INTO DELIITEM (ID, PEDIDO, CODIGO, QUANT, VALOR, OBS) VALUES "
                                  "(0, GEN_ID(DELIVERE, 0), LPAD(MOD(:i * 7919 + :j * 104729, %1) + 1, 6, '0'), :j, 9.9, ''); "
                                  "j = j + 1; END i = i + 1; END END")
                                  .arg(lojagrande::Produtos()))) {
        return 1;
    }
    std::printf("shop built in %.1f s\n", carga.elapsed() / 1000.0);
    Logon->Valores.caixa = 3;

    // The first opening, which prepares every statement, is told apart.
    {
        QElapsedTimer t;
        t.start();
        TFormPedDelivery tela(SessaoDoPrograma());
        tela.show();
        QApplication::processEvents();
        std::printf("first opening: %.1f ms\n", t.nsecsElapsed() / 1e6);
    }
    QVector<double> abre, move;
    for (int i = 0; i < amostras; ++i) {
        QElapsedTimer t;
        t.start();
        TFormPedDelivery tela(SessaoDoPrograma());
        tela.show();
        QApplication::processEvents();
        abre << t.nsecsElapsed() / 1e6;
        t.restart();
        tela.GridPedidos->setCurrentCell(150 + i, 0);
        QApplication::processEvents();
        move << t.nsecsElapsed() / 1e6;
        if (tela.Itens().size() != 5) {
            std::fprintf(stderr, "order shown with %lld lines\n", static_cast<long long>(tela.Itens().size()));
            return 1;
        }
    }
    const double a50 = bench::Percentil(abre, 0.5), a95 = bench::Percentil(abre, 0.95);
    const double m50 = bench::Percentil(move, 0.5), m95 = bench::Percentil(move, 0.95);
    std::printf("delivery screen shown: median %.1f ms, p95 %.1f ms (target 300 ms)\n", a50, a95);
    std::printf("move to another order: median %.1f ms, p95 %.1f ms (target 100 ms)\n", m50, m95);
    return a95 < 300 && m95 < 100 ? 0 : 1;
}
