// The bulk price update on a shop of 100,000 products (bench/LojaGrande.h):
// "&Confirma" of table A with +10 % on every group, from the click to the
// box that says it is done (the products counted for the question, answered
// "Sim" at once, and the update), the prices checked against their sum
// before; and the update alone, from "Sim" to that box.
// Besides, the promotion screen opened on the same shop (every tenth product
// on promotion): from its creation to the list filled.
// Medians of a few runs; target: the update under 5,000 ms (exit 1 when
// missed).
//
//   bench_atupreco [runs]      (default 5)
//   MARVETTA_BENCH_PRODUTOS=n  a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/precos/UnitAtuPreco.h"
#include "products/precos/UnitPromocao.h"
#include "ui_UnitAtuPreco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <cmath>
#include <cstdio>

namespace {

// The sum of table A in cents.
double SomaValor(db::Connection &c)
{
    db::Query q(&c);
    QString erro;
    if (!q.Abre(QStringLiteral("select sum(VALOR) as S from PRODUTOS"), {}, &erro)) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return -1;
    }
    return q.FieldByName(QStringLiteral("S")).AsFloat();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The end-of-update box answered by the run, not by a person.
    ui::setScripted(true);
    const int rodadas = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    TLogon &logon = loja.logon();
    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(logon.Conecta))
        return 1;
    const int produtos = lojagrande::Produtos();
    printf("atupreco: %d products, %d ledger rows loaded in %.1f s\n", produtos, lojagrande::Razoes(),
           carga.elapsed() / 1000.0);

    // Table A +10 % on every group, through the screen.
    QVector<double> tempos, atualizacoes;
    for (int i = 0; i < rodadas; ++i) {
        const double antes = SomaValor(logon.Conecta);
        TFormAtuPreco tela(logon.Conecta);
        tela.show();
        tela.ui->PageControl1->setCurrentWidget(tela.ui->TabSheet1);
        tela.ui->Edit2->setText(QStringLiteral("10"));
        QString mensagem;
        QElapsedTimer t, sim;
        ui::queueHandler([&](QDialog *d) {
            sim.start();
            if (auto *b = d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))) // "Sim" to the question
                b->click();
        });
        ui::queueHandler([&](QDialog *d) {
            mensagem = ui::shownLog().isEmpty() ? QString() : ui::shownLog().last().text;
            d->accept();
        });
        t.start();
        tela.ui->BitBtn2->click();
        const double ms = t.nsecsElapsed() / 1e6;
        atualizacoes << (sim.isValid() ? sim.nsecsElapsed() / 1e6 : -1);
        const double depois = SomaValor(logon.Conecta);
        // Each price is kept to the cent: the sum may differ by half a cent
        // a product.
        if (mensagem != kMsgPrecosVendasAtualizados || std::fabs(depois - antes * 1.1) > produtos * 0.005 + 0.01) {
            fprintf(stderr, "run %d: \"%s\", sum %.3f then %.3f\n", i + 1, qPrintable(mensagem), antes, depois);
            return 1;
        }
        tempos << ms;
        ui::clearShownLog();
    }
    const double mediana = bench::Percentil(tempos, 0.5);
    const bool ok = mediana < 5000;
    printf("atupreco: table A +10 %% on %d products: median %.0f ms, worst %.0f ms%s\n", produtos, mediana,
           bench::Percentil(tempos, 1.0), ok ? "" : "  (target under 5,000 ms)");
    printf("atupreco: of which the update after \"Sim\": median %.0f ms, worst %.0f ms\n",
           bench::Percentil(atualizacoes, 0.5), bench::Percentil(atualizacoes, 1.0));

    // The promotion screen opened.
    QVector<double> aberturas;
    int listados = 0;
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer t;
        t.start();
        TFormPromocao tela(logon.Conecta);
        aberturas << t.nsecsElapsed() / 1e6;
        listados = tela.Lista.RecordCount();
    }
    printf("atupreco: promotion screen opened with %d products listed: median %.0f ms\n", listados,
           bench::Percentil(aberturas, 0.5));
    printf("atupreco: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
