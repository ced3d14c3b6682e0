#pragma once
#include <chrono>
#include <functional>

namespace db {

class Connection;

// Statements of the transaction open on `c` that may meet a row another
// transaction holds, waiting for it no longer than `prazo`.
//
// QIBASE starts every transaction with Firebird's default, "wait" with no
// time limit, and Qt offers no way to ask for a lock timeout: a statement
// that meets a row another terminal changed and has not committed waits
// until that terminal commits or undoes, however long it takes. Here a
// watcher thread waits beside the steps and, should they still be running
// when `prazo` is up, cancels the statement through the client library
// (fb_cancel_operation on the connection's handle): it fails with
// Firebird's "operation was cancelled" and the caller undoes its
// transaction. A cancellation that comes as the statement ends is cleared
// before anything else runs on the connection.
//
// The steps' own answer; *esgotou (when given) is true when they failed
// because the time ran out. On a connection that is not Firebird's the steps
// just run.
bool ComEsperaLimitada(Connection &c, std::chrono::milliseconds prazo, const std::function<bool()> &passos,
                       bool *esgotou = nullptr);

} // namespace db
