#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

namespace db {
class Connection;
}

namespace bench {

// One statement as a path sent it, with the values bound to its '?' marks.
struct ComandoSql {
    QString sql;
    QVariantList valores;
};

// The statements a connection sends while this lives, in order, each with
// its values, as the connection counts them (db::Connection::Comandos): what
// a path asked of the database, to be replayed as its floor.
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

// The kind of transaction a floor's round runs in, as the path runs its reads.
enum class Transacao {
    Instantaneo,       // read-only snapshot: the reports' reads (db::Leitura)
    LeituraConfirmada, // read-only read committed: the reads prepared once (db::LeituraPreparada)
};

// A path's floor: what the database needs to answer the statements the path
// sent, and nothing more. On an attachment of its own (the same database,
// user and character set as the connection's), through the Firebird client
// library's interfaces alone: each statement text prepared once (the first
// time it is met, before any timing) and kept, the values bound into its
// input message before the clock starts; a round is one transaction of the
// kind given, each statement's cursor opened and every row fetched into the
// statement's output buffer (blobs read through), then the commit. No text,
// no Qt value, no dataset is made while the clock runs.
class PisoSql {
public:
    explicit PisoSql(const db::Connection &c, Transacao t = Transacao::Instantaneo);
    ~PisoSql();
    PisoSql(const PisoSql &) = delete;
    PisoSql &operator=(const PisoSql &) = delete;

    // One round over `comandos` (selects only), in milliseconds; -1 with
    // Erro() (and the database's text on the error output) when something
    // fails. *linhas gets the rows fetched.
    double Mede(const QList<ComandoSql> &comandos, qint64 *linhas = nullptr);
    const QString &Erro() const { return m_erro; }

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    QString m_erro;
};

// "name: figure (median) X ms, floor (median) Y ms, ratio Zx (target at most Tx)".
// True when the ratio is within the target.
bool ImprimeRazao(const char *nome, double figura, double piso, double alvo);

} // namespace bench
