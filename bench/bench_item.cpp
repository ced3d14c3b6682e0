// Adding one scanned item on the sale screen of a shop with 100,000 products
// and 1,000,000 stock-ledger rows: the barcode typed into the code field and
// Enter, with automatic sale and the stock check on, until the line is in
// the list and the totals and receipt are shown.
// Its floor, measured in the same run on the same database: what the
// database itself needs for an item, the product by its barcode and its
// stock sum as two statements prepared once, run with bound values.
// Targets: the median item at most 4 times its floor, and the items at the
// end of a long sale (191-200) at most 1.5 times the short sale's (2-21).
//
//   bench_item [items]      (default 200 items in one sale)
//   MARVETTA_BENCH_PRODUTOS=n  a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitTabela.h"
#include "sale/entrada/UnitFatura.h"
#include "platform/db/LeituraPreparada.h"
#include "platform/files/Paths.h"
#include "platform/ui/Modal.h"
#include "ui_UnitFatura.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

// The floor: each item's two reads (the product by its barcode, its stock
// sum) with bound values, on a connection of its own to the same database.
// Prepared once through Qt's Firebird driver, every later run of a read
// runs in the transaction of its first run: fast, but blind to what other
// terminals commit afterwards. The second floor prepares the reads once on
// the client library (db::LeituraPreparada, as the program does) and runs
// them in a read-committed transaction, seeing every commit.
QVector<double> pisoQueVe(const QStringList &lidos)
{
    QVector<double> tempos;
    db::Connection c;
    c.setDatabase(QStringLiteral("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB"));
    if (!c.Connect())
        return tempos;
    db::LeituraPreparada *produto = c.leituraPreparada(QStringLiteral("select * from produtos where codbarra = ?"));
    db::LeituraPreparada *estoque = c.leituraPreparada(
        QStringLiteral("select sum(entrada) as ent, sum(saida) as sai from estfic where codigo = ?"));
    if (!produto || !estoque)
        return tempos;
    int colunaCodigo = -1;
    for (int i = 0; i < produto->colunas().size(); ++i)
        if (produto->colunas().at(i).nome == QLatin1String("CODIGO"))
            colunaCodigo = i;
    QVector<db::DataSet::Row> linhas;
    for (const QString &lido : lidos) {
        QElapsedTimer t;
        t.start();
        if (!produto->Executa({lido}, linhas, c.transacaoDeLeitura()) || linhas.isEmpty())
            return {};
        const QString codigo = linhas.first().at(colunaCodigo).toString();
        if (!estoque->Executa({codigo}, linhas, c.transacaoDeLeitura()) || linhas.isEmpty())
            return {};
        tempos << t.nsecsElapsed() / 1e6;
    }
    return tempos;
}

QVector<double> piso(const QString &arquivo, const QStringList &lidos)
{
    QVector<double> tempos;
    const QString nome = QStringLiteral("piso");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        db.setDatabaseName(arquivo);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open()) {
            fprintf(stderr, "floor: %s\n", qPrintable(db.lastError().text()));
            return tempos;
        }
        const QString sqlProduto = QStringLiteral("select * from produtos where codbarra = ?");
        const QString sqlEstoque = QStringLiteral("select sum(entrada) as ent, sum(saida) as sai from estfic where codigo = ?");
        QSqlQuery produto(db), estoque(db);
        produto.prepare(sqlProduto);
        estoque.prepare(sqlEstoque);
        int colunaCodigo = -1;
        for (const QString &lido : lidos) {
            QElapsedTimer t;
            t.start();
            produto.addBindValue(lido);
            if (!produto.exec() || !produto.next())
                return {};
            // The column found once: the driver describes a result anew at
            // each record().
            if (colunaCodigo < 0)
                colunaCodigo = produto.record().indexOf(QStringLiteral("CODIGO"));
            const QString codigo = produto.value(colunaCodigo).toString();
            estoque.addBindValue(codigo);
            if (!estoque.exec() || !estoque.next())
                return {};
            tempos << t.nsecsElapsed() / 1e6;
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return tempos;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int itens = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    TLogon &logon = loja.logon();
    // Stock checked at each line; receipt set-up done.
    loja.root().write(QStringLiteral("c/kestrum/tamsa/cupom.ini"), "S\r\nS\r\nM\r\nV\r\nS\r\n15\r\nN\r\nN\r\n1\r\n");


    // The shop (bench/LojaGrande.h).
    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(logon.Conecta))
        return 1;
    printf("item: %d products, %d ledger rows loaded in %.1f s\n", lojagrande::Produtos(), lojagrande::Razoes(), carga.elapsed() / 1000.0);

    if (!logon.ConLocal.ExecuteDirect(QStringLiteral("update CONTCAIXA set CAIXA = 1")))
        return 1;
    LoginNome = Operador = QStringLiteral("MASTER");
    LoginMaster = OperadorMaster = QStringLiteral("S");
    MascaraAcesso = 3839;
    NumTerminal = 1;

    TFormFatura tela(Sessao(logon.Conecta, logon.ConLocal));
    tela.show();
    QApplication::setActiveWindow(&tela);
    if (!QTest::qWaitForWindowActive(&tela))
        fprintf(stderr, "the sale screen did not become active\n");
    tela.ui->CheckBox1->setChecked(true); // automatic sale: the scan sells
    QLineEdit *codigo = tela.ui->Edit1;
    codigo->setFocus();

    QVector<double> tempos;
    QStringList lidos;
    auto *gerador = QRandomGenerator::global();
    for (int i = 0; i < itens; ++i)
        lidos << lojagrande::Barras(1 + int(gerador->bounded(lojagrande::Produtos())));
    for (int i = 0; i < itens; ++i) {
        const QString &lido = lidos.at(i);
        const qsizetype antes = tela.Itens().size();
        QElapsedTimer t;
        t.start();
        QTest::keyClicks(codigo, lido);
        QTest::keyClick(codigo, Qt::Key_Return);
        tempos << t.nsecsElapsed() / 1e6;
        if (tela.Itens().size() != antes + 1) {
            fprintf(stderr, "item %d (%s) was not added\n", i + 1, qPrintable(lido));
            return 1;
        }
        QCoreApplication::processEvents();
    }
    const QVector<double> primeiros = tempos.mid(1, qMin(20, int(tempos.size()) - 1));
    double soma = 0;
    for (double t : tempos)
        soma += t;
    const double media = soma / tempos.size();
    printf("item: %d scanned items in one sale, net total %s\n", itens, qPrintable(tela.TotalLiquido()));
    printf("item: first item %.2f ms; mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, last %.2f ms\n",
           tempos.first(), media, bench::Percentil(tempos, 0.5), bench::Percentil(tempos, 0.95), tempos.last());
    if (!primeiros.isEmpty())
        printf("item: items 2-%d (a short sale): median %.2f ms\n", int(primeiros.size()) + 1, bench::Percentil(primeiros, 0.5));
    // The floor on other barcodes of the same shop (the program's reads
    // have warmed the pages of those it sold).
    QStringList outros;
    for (int i = 0; i < itens; ++i)
        outros << lojagrande::Barras(1 + int(gerador->bounded(lojagrande::Produtos())));
    const QString arquivo = files::mapPath(QStringLiteral("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB"));
    const QVector<double> chao = piso(arquivo, outros);
    const QVector<double> chaoQueVe = pisoQueVe(outros);
    if (chao.isEmpty() || chaoQueVe.isEmpty()) {
        fprintf(stderr, "item: the floor could not be measured\n");
        return 1;
    }
    const double mediana = bench::Percentil(tempos, 0.5), pisoMediana = bench::Percentil(chao, 0.5);
    const double razao = mediana / pisoMediana;
    printf("item: figure (median) %.2f ms, floor (median, reads prepared once) %.2f ms, ratio %.1fx (target at most 4x)\n",
           mediana, pisoMediana, razao);
    printf("item: floor that sees other terminals' commits (reads prepared once on the client library, read committed) %.2f ms, ratio %.1fx\n",
           bench::Percentil(chaoQueVe, 0.5), mediana / bench::Percentil(chaoQueVe, 0.5));
    bool ok = razao <= 4.0;
    if (tempos.size() >= 200) {
        const double fim = bench::Percentil(tempos.mid(190, 10), 0.5), inicio = bench::Percentil(primeiros, 0.5);
        printf("item: items 191-200 median %.2f ms against items 2-21 %.2f ms: %.2fx (target at most 1.5x)\n", fim,
               inicio, fim / inicio);
        ok = ok && fim / inicio <= 1.5;
    }
    printf("item: %s\n", ok ? "ok" : "SLOW");
    ui::queueClick(QStringLiteral("BitBtn1")); // "Existem itens nesta venda..." - Sim
    tela.ui->SpeedButton3->click();
    return ok ? 0 : 1;
}
