#pragma once
#include "platform/db/Comando.h"

#include <QList>
#include <QString>

#include <optional>

namespace db {
class Connection;
class DataSet;
} // namespace db

// The sale's look-ups of its customer, seller and payment types, each on a
// query of its own (nothing is handed over in a shared query).

// A row found: its code as stored, its name, and the customer's credit limit.
struct Cadastro {
    QString codigo;
    QString nome;
    double limite = 0; // customers only
    QString bx;        // payment types only: "S" settled at once, "N" left on the account
};
enum class ResultadoBusca { Achou, NaoAchou, Erro };

// The first row by code: the consumer, the shop's own seller, cash.
ResultadoBusca PrimeiroCliente(db::Connection &principal, Cadastro *achado, QString *erro);
ResultadoBusca PrimeiroVendedor(db::Connection &principal, Cadastro *achado, QString *erro);
ResultadoBusca PrimeiraFormaPagamento(db::Connection &principal, Cadastro *achado, QString *erro);

// The row of a code typed or picked; a code that is not a whole number is
// not sent to the database and is not found.
ResultadoBusca BuscaCliente(db::Connection &principal, const QString &codigo, Cadastro *achado, QString *erro);
ResultadoBusca BuscaVendedor(db::Connection &principal, const QString &codigo, Cadastro *achado, QString *erro);
ResultadoBusca BuscaFormaPagamento(db::Connection &principal, const QString &codigo, Cadastro *achado, QString *erro);

// The seller picker's list: at most 30 sellers in name order (Portuguese
// order, ties by code, then ID); with a text, those whose name holds it,
// every character as typed, with or without accents, in any case
// (ContemTexto). An empty statement when no name can hold the text.
db::Comando SqlBuscaVendedor(const QString &texto);

// A customer's debt over the RECARQ rows of the credit lookup: an open title
// (no settlement date) adds its value, a settled row subtracts it.
double DebitoCliente(db::DataSet &titulos);
// The same read for the customer: open titles and settled rows without a
// due date.
bool DebitoDoCliente(db::Connection &principal, const QString &cliente, double *debito, QString *erro);
// The available credit: none without a limit, else limit - debt (to the cent).
std::optional<double> CreditoDisponivel(double limite, double debito);

// The payment types in code order, as the closing screens list them.
struct FormaPagamento {
    int cd = 0;
    QString nome;
    QString bx; // "S": settled at once
};
bool FormasPagamento(db::Connection &principal, QList<FormaPagamento> *formas, QString *erro);
