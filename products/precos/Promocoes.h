#pragma once
#include <QString>

#include <optional>

namespace db {
class Connection;
class MemTable;
} // namespace db

// Quantity promotions: from QUANTPROM units on, a sale line of the product is
// charged VLRPROM a unit while ATIVAPROM is "S" (the sale applies the rule:
// sale/modelo ItemVenda). Here: the list of the products on promotion and
// the promotion of one product set or cleared.

// The list's columns, in a table kept in memory (in code order): CODIGO,
// NOME, QUANTPROM, VALOR, VLRPROM, CUSTO. Declares them and opens it empty.
void PreparaListaPromocoes(db::MemTable &lista);
// Fills the list with the products on promotion of group `grupo` (0: every
// group); only those rows are read. False with the database's text, the list
// then left as it was.
bool CarregaPromocoes(db::Connection &c, int grupo, db::MemTable &lista, QString *erro);

struct ProdutoPromocao {
    QString codigo; // as stored
    QString nome;
    double valor = 0;     // price table A
    double vlrProm = 0;   // the promotional unit price
    double quantProm = 0; // from this quantity of one line on
    bool ativa = false;   // ATIVAPROM is "S"
};
// The product with that code; nothing when there is none (or the code is
// empty). False with the database's text when it could not be read.
bool LeProdutoPromocao(db::Connection &c, const QString &codigo, std::optional<ProdutoPromocao> *produto,
                       QString *erro);

// The promotion's fields as the screen labels them, which a refusal names.
inline const QString kCampoPrecoPromocao = QStringLiteral("Promoção Rapida");
inline const QString kCampoQuantidadePromocao = QStringLiteral("Apos vender Quant?");
// "Confirmar": the status ("S" for ativa, "N"), the quantity and the price
// (to the cent), on the products with that code. The price and quantity
// stay for a later activation when the promotion is cleared. A price or
// quantity that is no number, below 0 or past its kind's range is refused
// naming its field, nothing written.
bool GravaPromocao(db::Connection &c, const QString &codigo, bool ativa, double quantidade, double preco,
                   QString *erro);
