#pragma once
#include <QString>

namespace db {
class Connection;
}

// New codes of the registries ("last + 1" or typed by hand) stored from
// several terminals at once.
//
// Inside the inserting transaction a registry first takes the one GERAID
// row (ReservaNovoCodigo), then reads the codes in use and inserts. Two
// terminals storing at the same moment take turns: the second waits on that
// row and, once the first commits, meets the update conflict, so
// db::EmTransacao runs its steps again in a new transaction that sees the
// first one's code. Reads of GERAID (the generators' "SELECT GEN_ID(...)
// FROM GeraID") never wait on it.
bool ReservaNovoCodigo(db::Connection &c, QString *erro);

// The highest value of an integer code column, 0 when the table has none.
// `tabela` and `coluna` are the program's own names, never typed text.
bool MaiorCodigo(db::Connection &c, const QString &tabela, const QString &coluna, qint64 *maior, QString *erro);

// Whether a row holds that code.
bool CodigoEmUso(db::Connection &c, const QString &tabela, const QString &coluna, int codigo, bool *emUso,
                 QString *erro);

// What a registry tells when a code it was about to store by hand turned up
// meanwhile from another terminal.
QString MensagemCodigoJaCadastrado(int codigo);
