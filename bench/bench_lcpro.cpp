// The product picker on a shop of 100,000 products and 1,000,000
// stock-ledger rows (bench/LojaGrande.h): the time from one keystroke in the
// search text to the list refilled and the first row's stock shown, the
// keystroke that completes
//   - a word every product holds ("PRODUTO"),
//   - a rare one (a product's number: a handful of rows),
//   - one no product holds,
//   - a full barcode, in "Cod.Barra",
//   - the last eight digits of one, in "Cod.Barra".
// Each case's median and 95th percentile; target: every 95th percentile
// under 100 ms (exit 1 when missed).
//
//   bench_lcpro [samples]      (default 40 keystrokes per case)
//   MARVETTA_BENCH_PRODUTOS=n  a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "products/busca/UnitLcPro.h"
#include "ui_UnitLcPro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

struct Caso {
    const char *nome;
    QRadioButton *modo;
    std::function<QString(int)> palavra; // the word of sample i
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
    // The statistics of the indexes the picker's statements may walk, as a
    // shop's database has them.
    for (const char *indice : {"IX_PRODUTOS_NOME", "IX_PRODUTOS_REFERENCIA"})
        if (!logon.Conecta.ExecuteDirect(QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(indice)))
            return 1;
    const int produtos = lojagrande::Produtos();
    printf("lcpro: %d products, %d ledger rows loaded in %.1f s\n", produtos, lojagrande::Razoes(),
           carga.elapsed() / 1000.0);

    TFormLcPro tela(logon.Conecta);
    tela.show();
    QApplication::setActiveWindow(&tela);
    if (!QTest::qWaitForWindowActive(&tela))
        fprintf(stderr, "the picker did not become active\n");
    QLineEdit *texto = tela.ui->Edit1;
    const QAbstractItemModel *lista = tela.ui->DBGrid1->model();

    auto *gerador = QRandomGenerator::global();
    // A product among the last tenth: its number is held by at most a
    // dozen names ("PRODUTO 4242", "PRODUTO 42420".."PRODUTO 42429").
    auto raro = [&](int) { return QString::number(produtos - int(gerador->bounded(qMax(1, produtos / 10)))); };
    const QStringList ausentes{QStringLiteral("SABAO"), QStringLiteral("FEIJAO"), QStringLiteral("CAFE"),
                               QStringLiteral("LEITE"), QStringLiteral("AZEITE")};
    const Caso casos[] = {
        {"common word", tela.ui->RadioButton1, [](int) { return QStringLiteral("PRODUTO"); }, true},
        {"rare word", tela.ui->RadioButton1, raro, true},
        {"no match", tela.ui->RadioButton1, [&](int i) { return ausentes.at(i % ausentes.size()); }, false},
        {"full barcode (Cod.Barra)", tela.ui->RadioButton4,
         [&](int) { return lojagrande::Barras(1 + int(gerador->bounded(produtos))); }, true},
        {"part of a barcode (Cod.Barra)", tela.ui->RadioButton4,
         [&](int) { return lojagrande::Barras(1 + int(gerador->bounded(produtos))).mid(5); }, true},
    };

    bool ok = true;
    for (const Caso &caso : casos) {
        caso.modo->click();
        QVector<double> tempos;
        // One untimed run first: the statement prepared, its pages read.
        for (int i = -1; i < amostras; ++i) {
            const QString palavra = caso.palavra(qMax(0, i));
            // The text up to the last key; that key is the one timed.
            texto->setText(palavra.chopped(1));
            QElapsedTimer t;
            t.start();
            QTest::keyClick(texto, palavra.back().toLatin1());
            const double ms = t.nsecsElapsed() / 1e6;
            if (texto->text() != palavra) {
                fprintf(stderr, "%s: the text reads \"%s\"\n", caso.nome, qPrintable(texto->text()));
                return 1;
            }
            // The list refilled and the first row's stock shown.
            const bool linhas = lista->rowCount() > 0;
            if (linhas != caso.achaLinhas
                || (linhas && (tela.ui->Label3->text() != lista->index(0, 0).data().toString()
                               || tela.ui->Label6->text().trimmed().isEmpty()))) {
                fprintf(stderr, "%s: \"%s\" listed %d rows, first %s, stock \"%s\"\n", caso.nome, qPrintable(palavra),
                        lista->rowCount(), qPrintable(tela.ui->Label3->text()), qPrintable(tela.ui->Label6->text()));
                return 1;
            }
            if (lista->rowCount() > 25) {
                fprintf(stderr, "%s: %d rows listed\n", caso.nome, lista->rowCount());
                return 1;
            }
            if (i >= 0)
                tempos << ms;
        }
        const double mediana = bench::Percentil(tempos, 0.5), p95 = bench::Percentil(tempos, 0.95);
        printf("lcpro: %-30s median %7.2f ms, 95th percentile %7.2f ms%s\n", caso.nome, mediana, p95,
               p95 < 100 ? "" : "  (target under 100 ms)");
        ok = ok && p95 < 100;
    }
    printf("lcpro: %s\n", ok ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
