#pragma once
#include <QString>

namespace db {
class Query;
}

// The quotes list "Relatório de Orçamentos": every quote with an order
// number (CODIGO), billed or not, in quote-number order, with DATA, ID,
// VENDEDOR, PAGA and CLIENTE, the name of the customer CODCLIENTE names, or
// "Consumidor" when no customer has that code. The names come with the
// rows, looked up by the customers' code, never by reading the customers.
QString SqlListaOrcamentos();
bool AbreListaOrcamentos(db::Query &q, QString *erro);
