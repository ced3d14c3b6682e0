// One commit of a 10-line cash sale on the demo shop's database (embedded
// engine): the sale number, then the receivables of two payment lines, the
// discount expense, the header, ten stock rows and the customer's row in one
// transaction. Measured against its own floor in the same run, round for
// round: ten stock rows inserted by statements prepared with their values
// bound, and a commit, on a database of its own (the bare schema): what a
// commit of ten rows costs on this machine at the least, one statement a row. Prints both medians and their ratio, and the statements one
// commit runs; fails when the commit takes more than three times the floor.
//
//   bench_venda [commits]      (default 200)
#include "core/nucleo/Login.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "sale/fechamento/GravaVenda.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kLimite = 3.0;
constexpr int kAquecimento = 5; // the first rounds warm the caches up

double mediana(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// A sale and what its payment screen adds.
struct VendaBench {
    Venda venda;
    FechamentoVista f;
};

VendaBench modelo()
{
    VendaBench v;
    v.venda.cliente = QStringLiteral("2");
    v.venda.nomeCliente = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    v.venda.vendedor = QStringLiteral("1");
    v.f.caixa = 3;
    v.f.terminal = 1;
    v.f.momento = regional::Clock::now();
    for (int i = 1; i <= 10; ++i) {
        ItemVenda item;
        item.linha = i;
        item.codigo = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        item.nome = QStringLiteral("PRODUTO %1").arg(i);
        item.quantidade = 1 + i % 3;
        item.valor = 2.5 * i;
        v.venda.itens << item;
        v.f.valor += item.quantidade * item.valor;
    }
    v.f.desconto = 1;
    v.f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), 50}, {QStringLiteral("03S - CARTÃO DE CRÉDITO"), v.f.valor - 51}};
    return v;
}

// The floor: one transaction, ten stock rows each inserted by a statement
// prepared with its values bound (Connection::Execute), the commit.
bool piso(db::Connection &c, int rodada, double *ms)
{
    static const QString insere = QStringLiteral(
        "INSERT INTO estfic (id,Data,Gcol,Grow,historico,codigo,saida,valor,custo,vendedor,cliente,caixa,terminal,"
        "tabela,nfiscal) values (GEN_ID(ESTFIC,1),?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QDate hoje = QDate::currentDate();
    QElapsedTimer t;
    t.start();
    if (!c.StartTransaction())
        return false;
    for (int i = 1; i <= 10; ++i)
        if (!c.Execute(insere, {hoje, 0, 0, QStringLiteral("Cli:2"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                                double(1 + i % 3), 2.5 * i, 1.25 * i, 1, 2, 3, 1, 0, 30000 + rodada})) {
            c.Rollback();
            return false;
        }
    if (!c.Commit())
        return false;
    *ms = t.nsecsElapsed() / 1e6;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vendas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    testsupport::TempRoot raiz;
    QString erro = testsupport::createShopDatabases(raiz);
    if (erro.isEmpty())
        erro = testsupport::createDatabases(raiz.file(QStringLiteral("c/kestrum/piso/piso.fdb")),
                                            raiz.file(QStringLiteral("c/kestrum/piso/pisolocal.fdb")), false);
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    db::Connection c, outra;
    c.setDatabase(kBancoPrincipal);
    outra.setDatabase(QStringLiteral("C:\\Kestrum\\Piso\\piso.fdb"));
    if (!c.Connect() || !c.ExecuteDirect(QStringLiteral("update EMPRESA set PONTOS = 10"))) {
        fprintf(stderr, "%s\n", qPrintable(c.LastError()));
        return 1;
    }
    if (!outra.Connect()) {
        fprintf(stderr, "%s\n", qPrintable(outra.LastError()));
        return 1;
    }

    // The sale and its floor take turns, so both meet the same load of the
    // machine.
    const VendaBench v = modelo();
    std::vector<double> tempos, tempoPiso;
    quint64 comandos = 0;
    for (int i = 0; i < vendas + kAquecimento; ++i) {
        const qint64 antes = c.Comandos();
        QElapsedTimer t;
        t.start();
        NumeroVenda n;
        QString motivo;
        if (!SorteiaNumeroVenda(c, v.f.caixa, n, &motivo) || !GravaVendaVista(c, v.venda, v.f, n, &motivo)) {
            fprintf(stderr, "%s\n", qPrintable(motivo));
            return 1;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        comandos = c.Comandos() - antes;
        double msPiso = 0;
        if (!piso(outra, i, &msPiso)) {
            fprintf(stderr, "%s\n", qPrintable(outra.LastError()));
            return 1;
        }
        if (i >= kAquecimento) {
            tempos.push_back(ms);
            tempoPiso.push_back(msPiso);
        }
    }
    const double figura = mediana(tempos);
    const double chao = mediana(tempoPiso);
    const double razao = figura / chao;
    printf("venda: %d commits of a 10-line sale (16 rows written, %llu statements a commit)\n", vendas,
           static_cast<unsigned long long>(comandos));
    printf("venda: figure %.2f ms (median), floor %.2f ms (median: 10 inserts with bound values + commit), ratio %.2f "
           "(limit %.0f): %s\n",
           figura, chao, razao, kLimite, razao <= kLimite ? "ok" : "SLOW");
    return razao <= kLimite ? 0 : 1;
}
