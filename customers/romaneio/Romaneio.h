#pragma once
// The production packing list: several orders merged per product, their
// quantities and their size/colour cells added, printed as 80-column lines
// followed by the list of the orders and their customers.
#include "customers/orcamento/ImpressaoOrcamento.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// An order of the list: its number (ORCAPED.CODIGO), the quote row found by
// it (ORCAPED.ID, whose lines are read) and the customer's name (empty
// when the customer is not registered).
struct PedidoRomaneio {
    int pedido = 0;
    int id = 0;
    QString cliente;
};

enum class InclusaoRomaneio {
    Incluido,      // *pedido holds the order found
    Vazio,         // nothing typed: nothing happens
    NaoNumero,     // *mensagem: the conversion error
    NaoLocalizado, // no quote with that number: nothing added, nothing shown
    JaIncluido,    // *mensagem: kPedidoJaIncluido
    Erro,          // *mensagem: the database's text
};

inline const QString kPedidoJaIncluido = QStringLiteral("Pedido ja incluido");

// Looks the typed order number up ("Confirmar"). An order already in
// `lista` is refused, so its lines are never counted twice.
InclusaoRomaneio BuscaPedidoRomaneio(db::Connection &c, const QString &digitado, const QList<PedidoRomaneio> &lista,
                                     PedidoRomaneio *pedido, QString *mensagem);

// A merged line: the first line's order, code, name and price, the
// quantities of every line of the product added, their grid texts joined.
struct ItemRomaneio {
    int orca = 0;
    QString codigo;
    QString nome;
    double quantidade = 0;
    double valor = 0;
    QString grade;
};

// Reads the lines of each order (by the quote's ID), in list order, and
// merges them per product code in the order first met. False with the
// database's text.
bool LeItensRomaneio(db::Connection &c, const QList<PedidoRomaneio> &pedidos, QList<ItemRomaneio> *itens,
                     QString *erro);

struct PaginaRomaneio {
    QStringList linhas;    // at most 80 characters each
    double quantidade = 0; // total quantity
    double valor = 0;      // sum of quantity x price (never printed)
};

// The printed lines: per merged product its line with the quantity, its
// size/colour table (cells of several orders added, no column or row
// dropped) and the separator; then the order list between two "=" rules.
// False with erro when a product's grid titles cannot be read.
bool ComponhaRomaneio(const QList<ItemRomaneio> &itens, const QList<PedidoRomaneio> &pedidos,
                      const TitulosProdutoFn &titulos, PaginaRomaneio *pagina, QString *erro);

inline constexpr int kLarguraRomaneio = 80;
