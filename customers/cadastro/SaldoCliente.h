#pragma once
#include <QString>

namespace db {
class Connection;
}

// What a customer owes on its receivables ("Saldo Devedor"): every open
// title (no settlement date) adds its amount; every settled row without a
// due date (a free credit of the customer's account) takes its amount off,
// so credits beyond the open titles leave it negative. Settled titles with a
// due date do not count. Summed in whole cents. The registry, the customer
// debit view and the finance screens show this one figure.
//
// False with the database's text when the rows cannot be read.
bool SaldoDevedor(db::Connection &c, int codigoCliente, double *saldo, QString *erro);
