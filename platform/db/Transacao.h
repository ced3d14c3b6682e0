#pragma once
#include <QString>

#include <functional>

namespace db {

class Connection;

// True for Firebird's answer when another transaction changed the same rows
// since ours began ("update conflicts with concurrent update", "deadlock",
// "lock conflict"): the work is sound and only has to run again.
bool ConflitoDeAtualizacao(const QString &erro);

// The steps of one write: false with erro set stops them and undoes
// everything. They may run more than once, each time in a new transaction,
// so they read what they decide on inside it and keep nothing of a run
// that was undone.
using PassosTransacao = std::function<bool(QString *erro)>;

// Runs the steps in one transaction of `c`, committed once: written whole or
// not at all. A step returns false with erro set to stop and undo everything.
// When the database reports a concurrent update (another terminal wrote a row
// these steps also write; Firebird made us wait for it, so it has ended by
// now) the transaction is undone and the steps run again from the start, up
// to `tentativas` runs. False with the database's text in erro when it did
// not land; `feitas` gets the number of runs. Inside a transaction the caller
// already holds, the steps just join it (the caller commits).
bool EmTransacao(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas = 10,
                 int *feitas = nullptr);

// A write that may only stay when another one, on another database, lands:
// the steps run now, as EmTransacao runs them (again whole on a concurrent
// update), but their transaction is left open; Confirma commits it once the
// other commit has landed, Desfaz undoes it when that one failed. Going out
// of scope undoes what is still open.
//
//   db::TransacaoPendente documento(outra);
//   if (!documento.Executa(passos, &erro)) ...      // nothing kept anywhere
//   if (!EmTransacao(principal, ...)) documento.Desfaz();
//   else documento.Confirma(&erro);
//
// Inside a transaction the caller already holds, the steps just join it:
// nothing is left pending and Confirma and Desfaz have nothing to do.
class TransacaoPendente {
public:
    explicit TransacaoPendente(Connection &c) : m_c(c) {}
    ~TransacaoPendente();
    TransacaoPendente(const TransacaoPendente &) = delete;
    TransacaoPendente &operator=(const TransacaoPendente &) = delete;

    // Undoes a transaction still open from before, then runs the steps.
    // True with the transaction open; false with nothing kept and the
    // database's (or the step's) text in erro.
    bool Executa(const PassosTransacao &passos, QString *erro, int tentativas = 10, int *feitas = nullptr);
    // Commits the open transaction. Should Firebird answer the commit with
    // a concurrent update, the steps run again and are committed at once,
    // as EmTransacao does. False with the text in erro when it did not land
    // (nothing of it stays).
    bool Confirma(QString *erro);
    // Undoes the open transaction.
    void Desfaz();
    bool Pendente() const { return m_pendente; }

private:
    Connection &m_c;
    PassosTransacao m_passos;
    int m_tentativas = 10;
    bool m_pendente = false;
};

} // namespace db
