#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVector>

#include "platform/db/Connection.h"

#include <memory>

namespace bench {

// One statement as a path sent it, with the values bound to its '?' marks
// and the transaction it ran in.
struct ComandoSql {
    QString sql;
    QVariantList valores;
    db::OndeRodou onde;
};

// The statements a connection sends while this lives, in order, each with
// its values and its transaction, as the connection counts them
// (db::Connection::Comandos): what a path asked of the database, to be
// replayed as its floor.
class Escuta {
public:
    explicit Escuta(db::Connection &c);
    ~Escuta();
    Escuta(const Escuta &) = delete;
    Escuta &operator=(const Escuta &) = delete;
    const QList<ComandoSql> &Comandos() const { return m_comandos; }
    void Limpa() { m_comandos.clear(); }

private:
    db::Connection &m_c;
    QList<ComandoSql> m_comandos;
};

// A path's floor: what the database needs to answer the statements the path
// sent, and nothing more. On an attachment of its own (the same database,
// user and character set as the connection's), through the Firebird client
// library's interfaces alone: each statement text prepared once (the first
// time it is met, before any timing) and kept, the values bound into its
// input message before the clock starts. A round runs each statement in the
// kind of transaction the path ran it in (ComandoSql::onde):
//  - a prepared read (Mantida) in one read-only read-committed transaction
//    the floor keeps open from round to round, as the connection keeps its
//    own (started before the clock when none is open);
//  - a report's read (Relatorio) in a read-only snapshot of its own, a
//    statement alone through Qt's driver (Propria) in a read-write snapshot
//    of its own, a mark looked up (Marca) in a read committed one of its own,
//    each started and committed within the round;
//  - the statements of one explicit transaction of the path together in one
//    read-write snapshot, committed after the last of them.
// A read's cursor is opened and every row fetched into the statement's
// output buffer (blobs read through); any other statement is executed (a
// write is written again, and committed, as the path wrote it). No text,
// no Qt value, no dataset is made while the clock runs.
class PisoSql {
public:
    explicit PisoSql(const db::Connection &c);
    ~PisoSql();
    PisoSql(const PisoSql &) = delete;
    PisoSql &operator=(const PisoSql &) = delete;

    // One round over `comandos`, in milliseconds; -1 with Erro() (and the
    // database's text on the error output) when something fails. *linhas
    // gets the rows fetched.
    double Mede(const QList<ComandoSql> &comandos, qint64 *linhas = nullptr);
    const QString &Erro() const { return m_erro; }

    // "3 statements: 2 in the kept read-committed transaction, 1 in a
    // read-only snapshot of its own": what a floor replays, for its line.
    static QString Resumo(const QList<ComandoSql> &comandos);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    QString m_erro;
};

// "name: figure (median) X ms, floor (median) Y ms, ratio Zx (target at most Tx)".
// True when the ratio is within the target.
bool ImprimeRazao(const char *nome, double figura, double piso, double alvo);

// A path's samples beside its floor's: each round of the floor taken right
// after the path's sample, so both meet the machine as it is; then the
// medians, their ratio and what the floor replayed.
class Razao {
public:
    explicit Razao(const db::Connection &c) : m_piso(c) {}
    // The floor of what the sample sent, beside the sample's figure (ms).
    // False when the floor failed (its error printed).
    bool Junta(double figura, const QList<ComandoSql> &comandos);
    // A round of the floor left out of the figures (after a first sample
    // left out of the path's, on cold caches).
    bool Aquece(const QList<ComandoSql> &comandos) { return m_piso.Mede(comandos) >= 0; }
    // The ratio's line (ImprimeRazao) and, under it, what the floor replayed
    // and fetched. True when the ratio is within the target.
    bool Imprime(const char *nome, double alvo) const;
    double Figura() const;
    double Piso() const;

private:
    PisoSql m_piso;
    QVector<double> m_figuras, m_pisos;
    QString m_resumo; // the last sample's statements
    qint64 m_linhas = 0;
};

} // namespace bench
