#pragma once
#include "platform/db/Connection.h"

#include <QString>

#include <chrono>
#include <functional>

namespace db {

// True for Firebird's answer when another transaction changed the same rows
// since ours began ("update conflicts with concurrent update", "deadlock",
// "lock conflict"): the work is sound and only has to run again.
bool ConflitoDeAtualizacao(const QString &erro);

// The steps of one write: false with erro set stops them and undoes
// everything. They may run more than once, each time in a new transaction,
// so they read what they decide on inside it and keep nothing of a run
// that was undone.
using PassosTransacao = std::function<bool(QString *erro)>;

// How long a write goes on being run again while other terminals keep taking
// its rows: the runs, their waits on the rows and the pauses between them,
// all told. A cashier waits this long at most before a refusal comes up.
inline constexpr std::chrono::milliseconds kPrazoTransacao{15000};
// No cap on the number of runs: only the time limit counts.
inline constexpr int kSemLimite = 0;

// The table the runner marks its writes in, on a server's database: one row
// per transaction, written last inside it.
inline const QString TabelaMarcas = QStringLiteral("GRAVACOES");
// What a write says when the link to the server went down with its commit:
// read again on a new link once the transaction that wrote it had ended on the
// server, the mark was not there; or, within the time limit, the link did not
// come back or that transaction did not end.
inline const QString kMsgNaoGravado =
    QStringLiteral("Não gravado: a ligação com o servidor caiu antes da confirmação. Nada foi gravado; pode repetir.");
inline const QString kMsgDesfechoIncerto = QStringLiteral(
    "A ligação com o servidor caiu durante a gravação. Não foi possível saber se foi gravado: "
    "confira antes de repetir.");
// What a write sent again after kMsgDesfechoIncerto says when its earlier try
// is found to have landed (Gravacao): nothing more is written.
inline const QString kMsgJaGravado = QStringLiteral(
    "A gravação anterior tinha chegado ao servidor: já está gravado. Nada foi gravado de novo.");

// A write a screen may send again: the screen keeps one per write it offers
// (the sale on the payment screen, a price update, a goods receipt) and the
// runner keeps in it the mark of a try whose outcome the link took with it
// (kMsgDesfechoIncerto). The next try of that write, the cashier pressing
// again, first looks that mark up: found, nothing is written and the write
// counts as done (JaGravada); not there (the server undid it), the write
// runs, once; still unknown, kMsgDesfechoIncerto again and nothing written.
// A try that lands, or is known not to have landed, leaves nothing behind.
class Gravacao {
public:
    // An earlier try's outcome is still unknown.
    bool Incerta() const { return !m_marca.isEmpty(); }
    // The last try found the earlier one written, and wrote nothing itself.
    bool JaGravada() const { return m_jaGravada; }

    // The runner's.
    const QString &Marca() const { return m_marca; }
    void setMarca(const QString &marca) { m_marca = marca; }
    void setJaGravada(bool ja) { m_jaGravada = ja; }

private:
    friend class EscopoGravacao;
    QString m_marca;
    QString m_chave;
    bool m_jaGravada = false;
};

// While it lives, each write of EmTransacao on `c` (not one joining a
// transaction already open) is a try of `gravacao`:
//
//   db::EscopoGravacao escopo(con, m_gravacao);
//   if (!AtualizaPrecoDoGrupo(con, ...)) ...
//   else if (m_gravacao.JaGravada()) ... kMsgJaGravado, then as after a write
//
// `chave` names what is being written when one screen offers several writes
// (which button, with which figures): a try of another key is another write,
// and the earlier one's mark, whose outcome was told as unknown, is let go.
class EscopoGravacao {
public:
    EscopoGravacao(Connection &c, Gravacao &gravacao, const QString &chave = QString());
    ~EscopoGravacao();
    EscopoGravacao(const EscopoGravacao &) = delete;
    EscopoGravacao &operator=(const EscopoGravacao &) = delete;

private:
    Connection &m_c;
    Gravacao *m_anterior;
};

// Runs the steps in one transaction of `c`, committed once: written whole or
// not at all. A step returns false with erro set to stop and undo everything.
//
// When the database reports a concurrent update (another terminal wrote a row
// these steps also write, after this transaction began; Firebird made us wait
// while that other one held the row, and its commit turned the wait into the
// conflict) the transaction is undone and, after a short pause, the steps run
// again whole in a new transaction. The pause is drawn at random between 5 ms
// and a bound that grows with each conflict (5, 10, 20, 40, then 50 ms), so
// terminals that met on the same row do not all come back at the same moment
// and meet again. It goes on while `prazo` lasts (from the first start) and,
// when `tentativas` is above 0, for that many runs at most.
//
// On a server's database whose link goes down with the commit, the answer
// is not guessed: the steps leave a row of their own in GRAVACOES, written
// last in the same transaction, and on a new link the runner looks it up.
// The commit may still be running on the server, or the server not yet done
// undoing the transaction the dropped link left open: the look-up waits for
// that transaction to end (a read that does not pass over a row whose writer
// is still at work) and finds the mark as it ended. There, the write landed
// (true); not there, kMsgNaoGravado; the link not back, or that transaction
// not ended, within `prazo` (counted from the first start; the wait for the
// transaction ends with it give or take a second, and lasts a second at
// least), kMsgDesfechoIncerto. A repeated attempt after "não gravado" writes
// once; one after kMsgDesfechoIncerto writes at most once when it is a try of
// the same Gravacao (EscopoGravacao). The answer is the runner's own text,
// with MsgSemResposta on a second line when the commit went unanswered past
// the connection's limit (VigiaResposta); the client library's words go to
// the log.
//
// False with the database's text in erro when it did not land (the last
// conflict's text when the time or the runs ran out); `feitas` gets the
// number of runs. Inside a transaction the caller already holds, the steps
// just join it, once (the caller commits, and a conflict goes back to it).
//
// `modo` says where each run's transaction runs (Connection::StartTransaction):
// on the client library, the steps' statements are prepared once per
// connection and their writes may go together (db::EnviaEmLote).
bool EmTransacao(Connection &c, const PassosTransacao &passos, QString *erro, int tentativas = kSemLimite,
                 int *feitas = nullptr, std::chrono::milliseconds prazo = kPrazoTransacao,
                 ModoTransacao modo = ModoTransacao::Driver);

// Called right before each commit the runner sends (none when empty): what a
// test of a link lost with the commit cuts the link at.
void AntesDeConfirmar(std::function<void()> f);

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
    bool Executa(const PassosTransacao &passos, QString *erro, int tentativas = kSemLimite, int *feitas = nullptr);
    // Commits the open transaction. Should Firebird answer the commit with
    // a concurrent update, the steps run again and are committed at once,
    // as EmTransacao does; should the link go down with it, the answer is
    // found as EmTransacao finds it, within kPrazoTransacao. False with the
    // text in erro when it did not land (nothing of it stays).
    bool Confirma(QString *erro);
    // Undoes the open transaction.
    void Desfaz();
    bool Pendente() const { return m_pendente; }

private:
    Connection &m_c;
    PassosTransacao m_passos;
    QString m_marca; // of the open transaction, on a server's database
    int m_tentativas = kSemLimite;
    bool m_pendente = false;
};

} // namespace db
