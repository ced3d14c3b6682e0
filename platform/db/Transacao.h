#pragma once
#include <QString>

#include <functional>

namespace db {

class Connection;

// True for Firebird's answer when another transaction changed the same rows
// since ours began ("update conflicts with concurrent update", "deadlock",
// "lock conflict"): the work is sound and only has to run again.
bool ConflitoDeAtualizacao(const QString &erro);

// Runs the steps in one transaction of `c`, committed once: written whole or
// not at all. A step returns false with erro set to stop and undo everything.
// When the database reports a concurrent update (another terminal wrote a row
// these steps also write; Firebird made us wait for it, so it has ended by
// now) the transaction is undone and the steps run again from the start, up
// to `tentativas` runs. False with the database's text in erro when it did
// not land; `feitas` gets the number of runs. Inside a transaction the caller
// already holds, the steps just join it (the caller commits).
bool EmTransacao(Connection &c, const std::function<bool(QString *erro)> &passos, QString *erro,
                 int tentativas = 10, int *feitas = nullptr);

} // namespace db
