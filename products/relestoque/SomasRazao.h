#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace db {
class Connection;
}

// Sums of the stock ledger (ESTFIC) per code, read by the database in one
// grouped statement each: the stock reports never ask the ledger product by
// product. Codes come as the ledger stores them ("123" and "000123" are two
// codes here), in code order. An empty sum counts as 0.
namespace relestoque {

// The first day of every sum "up to a date": rows dated before it (or
// without a date) never count in those sums.
QDate InicioRazao(); // 1 January 2001

struct SomaRazao {
    QString codigo;
    double entrada = 0;
    double saida = 0;
    double saldo() const { return entrada - saida; }
};

// Every ledger row of each code, whatever its date (the current stock).
// False with the database's text in *erro.
bool SomasRazaoTodo(db::Connection &c, QVector<SomaRazao> *somas, QString *erro = nullptr);

// The rows dated from InicioRazao() to `ate`, both days included (the
// stock on a date). An `ate` before InicioRazao() gives no rows.
bool SomasRazaoAte(db::Connection &c, const QDate &ate, QVector<SomaRazao> *somas, QString *erro = nullptr);

// Opening balance and movement of a period for one code.
struct SomaPeriodo {
    QString codigo;
    double anterior = 0; // entries less exits from InicioRazao() to the day before `inicio`
    double entrada = 0;  // entries dated from `inicio` to `fim`, both included
    double saida = 0;    // exits of the same days
    double atual() const { return anterior + entrada - saida; }
    // A code is kept when any of the three is not 0: opening -3, entries 1
    // and exits 2 still moved (its stock is -4), though they add up to 0.
    bool mantida() const { return anterior != 0 || entrada != 0 || saida != 0; }
};

// Opening plus period per code, in one pass over the ledger; only the codes
// that mantida() keeps. A start after the end leaves the period empty: the
// codes with an opening balance come with 0 entries and exits.
bool SomasRazaoPeriodo(db::Connection &c, const QDate &inicio, const QDate &fim, QVector<SomaPeriodo> *somas,
                       QString *erro = nullptr);

// The product columns the balances print. A code stored on two products
// is read once, from the product with the lowest ID.
struct ProdutoRazao {
    QString codigo;
    QString nome;
    QString referencia;
    QString unidade;
    int classe = 0;     // group (TIPOS.CODIGO), 0 when empty
    int fornecedor = 0; // supplier code, 0 when empty
    double valor = 0;   // price table A
    double custo = 0;
    double medio = 0; // average cost
};

struct LinhaBalanco {
    ProdutoRazao produto;
    SomaPeriodo soma; // soma.codigo == produto.codigo
};

// Which products a balance takes: 0 takes every group / every supplier.
struct FiltroBalanco {
    int grupo = 0;
    int fornecedor = 0;
};

// The period balance: SomasRazaoPeriodo joined to PRODUTOS in the same
// statement. Only ledger codes stored on a product take part (a code naming
// no product is left out); a product is left out only when its opening,
// entries and exits are all 0. Rows come in code order; each report sorts
// them its own way.
bool BalancoPeriodo(db::Connection &c, const QDate &inicio, const QDate &fim, const FiltroBalanco &filtro,
                    QVector<LinhaBalanco> *linhas, QString *erro = nullptr);
// Its one statement, with its values.
QString SqlBalancoPeriodo(const QDate &inicio, const QDate &fim, const FiltroBalanco &filtro, QVariantList *valores);

} // namespace relestoque
