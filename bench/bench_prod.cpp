// The product registry on a shop of 100,000 products and 1,000,000
// stock-ledger rows (bench/LojaGrande.h):
//   - opening the screen: from its creation to the first product shown with
//     the list of every product (code, name, unit, cost, price) filled;
//   - one keystroke in the quick search (F2 by name, F3 by code, F4 by
//     barcode) to the result list refilled: a word every product holds, a
//     rare one, one no product holds, a code, a full barcode; each typed on
//     from the text before it (a list that held every match is narrowed
//     without reading the table) and as the first key of a search (the table
//     read).
// Medians and 95th percentiles; targets: opening under 2,000 ms, each
// keystroke's 95th percentile under 100 ms (exit 1 when missed).
//
//   bench_prod [samples]       (default 40 keystrokes per case, 7 openings)
//   MARVETTA_BENCH_PRODUTOS=n  a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "platform/db/Connection.h"
#include "products/cadastro/ListaProdutos.h"
#include "products/cadastro/UnitProd.h"
#include "ui_UnitProd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

struct Caso {
    const char *nome;
    Qt::Key tecla; // F2, F3, F4
    std::function<QString(int)> palavra;
    bool achaLinhas;
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 40;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    TLogon &logon = loja.logon();

    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(logon.Conecta))
        return 1;
    for (const char *indice : {"IX_PRODUTOS_NOME", "IX_PRODUTOS_CODIGO", "IX_PRODUTOS_CODBARRA"})
        if (!logon.Conecta.ExecuteDirect(QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(indice)))
            return 1;
    const int produtos = lojagrande::Produtos();
    printf("prod: %d products, %d ledger rows loaded in %.1f s\n", produtos, lojagrande::Razoes(),
           carga.elapsed() / 1000.0);
    bool ok = true;

    // Opening: the first one untimed (the statements prepared, the pages read).
    QVector<double> aberturas;
    for (int i = -1; i < 7; ++i) {
        const QString codigo = QString::asprintf("%06d", 1 + int(QRandomGenerator::global()->bounded(produtos)));
        QElapsedTimer t;
        t.start();
        auto *tela = new TFormProd(logon.Conecta);
        tela->Posiciona(codigo);
        tela->show();
        const double ms = t.nsecsElapsed() / 1e6;
        if (tela->Lista().Quantidade() != produtos || tela->ui->Edit1->text() != codigo) {
            fprintf(stderr, "opening: %d products listed, \"%s\" shown\n", tela->Lista().Quantidade(),
                    qPrintable(tela->ui->Edit1->text()));
            return 1;
        }
        tela->hide();
        delete tela;
        if (i >= 0)
            aberturas << ms;
    }
    const double abertura = bench::Percentil(aberturas, 0.5);
    printf("prod: opening the screen            median %7.1f ms, slowest %7.1f ms%s\n", abertura,
           bench::Percentil(aberturas, 1.0), abertura < 2000 ? "" : "  (target under 2,000 ms)");
    ok = ok && abertura < 2000;

    TFormProd tela(logon.Conecta);
    tela.show();
    QApplication::setActiveWindow(&tela);
    if (!QTest::qWaitForWindowActive(&tela))
        fprintf(stderr, "the registry did not become active\n");
    QLineEdit *texto = tela.ui->Edit2;
    QTableWidget *lista = tela.ui->DBGrid2;
    auto *gerador = QRandomGenerator::global();
    auto raro = [&](int) { return QString::number(produtos - int(gerador->bounded(qMax(1, produtos / 10)))); };
    const QStringList ausentes{QStringLiteral("SABAO"), QStringLiteral("FEIJAO"), QStringLiteral("CAFE"),
                               QStringLiteral("LEITE"), QStringLiteral("AZEITE")};
    const Caso casos[] = {
        {"common word (F2)", Qt::Key_F2, [](int) { return QStringLiteral("PRODUTO"); }, true},
        {"rare word (F2)", Qt::Key_F2, raro, true},
        {"no match (F2)", Qt::Key_F2, [&](int i) { return ausentes.at(i % ausentes.size()); }, false},
        {"code (F3)", Qt::Key_F3, [&](int) { return QString::asprintf("%06d", 1 + int(gerador->bounded(produtos))); },
         true},
        {"full barcode (F4)", Qt::Key_F4,
         [&](int) { return lojagrande::Barras(1 + int(gerador->bounded(produtos))); }, true},
    };
    for (const Caso &caso : casos) {
        // Typed on: the text up to the last key typed, the last key timed;
        // then the same key as the first of a search (the panel opened again
        // and the text pasted in but for that key): the table read.
        for (const bool lida : {false, true}) {
            QTest::keyClick(tela.ui->DBGrid1, caso.tecla);
            QVector<double> tempos;
            for (int i = -1; i < amostras; ++i) {
                const QString palavra = caso.palavra(qMax(0, i));
                if (lida)
                    QTest::keyClick(tela.ui->DBGrid1, caso.tecla);
                texto->setFocus();
                {
                    QSignalBlocker calado(lida ? texto : nullptr);
                    texto->setText(palavra.chopped(1));
                }
                QElapsedTimer t;
                t.start();
                QTest::keyClick(texto, palavra.back().toLatin1());
                const double ms = t.nsecsElapsed() / 1e6;
                if (texto->text() != palavra || (lista->rowCount() > 0) != caso.achaLinhas || lista->rowCount() > 78) {
                    fprintf(stderr, "%s: \"%s\" listed %d rows\n", caso.nome, qPrintable(texto->text()),
                            lista->rowCount());
                    return 1;
                }
                if (i >= 0)
                    tempos << ms;
            }
            const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
            printf("prod: %-22s %-13s median %7.2f ms, 95th percentile %7.2f ms%s\n", caso.nome,
                   lida ? "table read" : "typed on", mediana, p95, p95 < 100 ? "" : "  (target under 100 ms)");
            ok = ok && p95 < 100;
        }
    }
    printf("prod: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
