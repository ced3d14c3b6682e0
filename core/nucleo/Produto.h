#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace db {
class Connection;
class Query;
} // namespace db

// What every subsystem shares about a product: how a typed code is written,
// what its stock is (the ledger's sums; nothing stored on the product is the
// stock) and how a movement is added to the ledger.

// A code typed as a whole number (32-bit, as the stored codes were made) is
// written with six digits, "123" -> "000123", "1234567" stays; any other
// text is only trimmed.
QString NormalizaCodigo(const QString &texto);

// The stock of a product: its ledger entries less its exits, empty sums
// read as 0 (a product without rows has 0). Read through `consulta` (its
// connection), so a caller that reads many keeps one query. A read that
// fails counts as 0; `lido` (when given) says whether it was read.
// The average cost after an entry of `quantidade` at `custo` into `estoque`
// at average `medio`: (S x M + q x c) / (S + q) while there is stock (S > 0);
// with none, or less than none (S <= 0: goods sold before they were
// received), an entry (q > 0) leaves its own cost c, since no unit is left
// at M to weigh against it. Nothing when S + q is 0 (no average to tell), or
// for an entry below 0 (it lowers the stock: the average stays).
std::optional<double> MedioAposEntrada(double estoque, double medio, double quantidade, double custo);
// The average cost M a stock stands at before an entry: the product's MEDIO,
// or, while it holds none (blank or 0: the stock's cost is unknown), the
// product's CUSTO, the cost its opening stock was registered at.
double MedioDoEstoque(double medio, double custo);

// A product's stock: its ledger rows' entries less their exits (0 when the
// read fails, *lido false). SqlEstoqueProduto is the statement, with the
// code bound.
QString SqlEstoqueProduto();
double EstoqueProduto(db::Query &consulta, const QString &codigo, bool *lido = nullptr);
double EstoqueProduto(db::Connection &c, const QString &codigo, bool *lido = nullptr);

// The stock of each grid cell of a product: rows grouped by size column
// and colour row; rows outside any cell form the group (0, 0).
struct EstoqueCelula {
    int coluna = 0; // GCOL, 0 when empty
    int linha = 0;  // GROW, 0 when empty
    double saldo = 0;
};
// False with the database's text in *erro when the read failed.
bool EstoquePorCelula(db::Connection &c, const QString &codigo, QVector<EstoqueCelula> *celulas, QString *erro = nullptr);

// One row of the stock ledger (ESTFIC). Columns left invalid are not
// written; the table's trigger gives the row its ID.
struct LancamentoEstoque {
    QString codigo;
    QDate data;
    QString historico; // whole: one the column cannot hold is refused
    QVariant entrada, saida;
    QVariant nfiscal, vendedor, valor, cliente, caixa, terminal;
    QVariant gcol, grow, custo, tabela;
};
inline constexpr int kTamanhoHistorico = 50;

// The characters PRODUTOS' searched columns hold: a longer text names no
// product, and a statement's mark on them would refuse it.
inline constexpr int kTamanhoCodigoProduto = 14, kTamanhoNomeProduto = 40, kTamanhoBarrasProduto = 16;
// Appends the row (values bound, never in the statement's text). Inside a
// transaction the caller holds it joins it; alone it is committed at once.
// A code or history the columns cannot hold whole, or a figure past its
// kind's range (quantia::ConfereTipo; either sign), is refused naming the
// column ("Historico", "Entrada", ...), nothing written. False with the
// message or the database's text in *erro.
bool GravaLancamento(db::Connection &c, const LancamentoEstoque &m, QString *erro = nullptr);
