#pragma once
#include <QString>

namespace db {
class Connection;
class Query;
} // namespace db

// The open quotes that the sale screen can bill ("Arquivos de Orçamentos"):
// the rules behind TFormOrca. Billing itself is the sale's own quote billing
// (sale/entrada/FaturaPedido.h).

// The list: quotes not billed ("X") that have a customer, newest first, with
// the columns the screen shows: ID, CLIENTE (the customer's name, looked up
// by its code in the same statement; empty when the code is not registered),
// DATA, VENDEDOR.
QString ComandoPedidosAbertos();
// Opens `lista` (a query of the caller's, on `c`) with it. False with the
// database's text in *erro.
bool LePedidosAbertos(db::Connection &c, db::Query &lista, QString *erro);

// A number typed into the screen's number field: a whole number, blanks
// around it ignored. False for anything else.
bool NumeroDigitado(const QString &texto, int *numero);

enum class ExclusaoPedido {
    Excluido,
    NaoLocalizado, // no such quote
    JaFaturado,    // billed (here or on another terminal) meanwhile: kept
    Erro,          // the database refused; nothing was deleted
};
// Deletes an open quote with its lines, in one transaction: both or neither.
// A quote billed meanwhile is kept (the sale that bills it reads it again).
ExclusaoPedido ExcluiPedido(db::Connection &c, int numero, QString *erro);
