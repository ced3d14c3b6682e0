#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// One write of a batch: an INSERT, UPDATE or DELETE with '?' marks and its
// values, one a mark.
struct Escrita {
    QString sql;
    QVariantList valores;
};

// Runs the writes in their order inside the connection's transaction; false
// with the database's text in *erro at the first one refused (the caller's
// transaction then undoes them all).
//
// In a transaction on the client library (ModoTransacao::Cliente) they go as
// a few statements: the writes in order fill the slots of an EXECUTE BLOCK,
// the rows of a statement that follow one another sharing its slots, as many
// rows in one block as its text and its values' message allow (about a
// hundred rows of a stock-ledger insert). A block's shape (which statements
// in which order, how many slots each) is prepared once per connection: a
// statement's rows take one slot each up to 4, and beyond that the slots are
// rounded up to a multiple of 8, those left over skipped, so sales of a few
// more or fewer lines share one block. Each value reaches its column as it
// would through the statement run alone (the block declares each mark with
// the type the database gave it). Outside such a transaction each write runs
// alone (Connection::Execute).
bool EnviaEmLote(Connection &c, const QList<Escrita> &escritas, QString *erro);

} // namespace db
