#pragma once

#include "platform/db/DataSet.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <memory>

namespace db {

// The read-only read-committed transaction the prepared reads of one
// attachment share: every read in it sees what other terminals committed
// before the read, and Firebird keeps such a transaction from holding back
// the clean-up of old record versions, so it stays open between reads
// instead of being started and committed around each one. It is ended (and
// the next read starts another) after an error, after many reads and when
// the connection forgets its reads.
class TransacaoDeLeitura {
public:
    explicit TransacaoDeLeitura(void *base);
    ~TransacaoDeLeitura();
    TransacaoDeLeitura(const TransacaoDeLeitura &) = delete;
    TransacaoDeLeitura &operator=(const TransacaoDeLeitura &) = delete;
    // The transaction's handle (an isc_tr_handle), started when needed;
    // null when it cannot start.
    void *Alca();
    void Termina();
    void Usada(bool ok);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// A read prepared once on a connection and run again with new values, each
// run in the connection's TransacaoDeLeitura (so it sees what other
// terminals committed before it). Qt's Firebird driver cannot do this: it
// runs every later run of a prepared read in the transaction of its first
// run. Through the Firebird client library here,
// the rows come out as the driver gives them (the same types and values).
//
// Only what it knows is run here: a statement with a column type it does
// not read (BLOB, ARRAY) is refused at preparation, and a run that fails
// returns false so the caller reads the usual way (which reports the error
// as always).
class LeituraPreparada {
public:
    // `base` is the connection's client handle (an isc_db_handle).
    static std::unique_ptr<LeituraPreparada> Prepara(void *base, const QString &sql);
    // True when the driver's handle is the client library's database handle.
    static bool AlcaDoCliente(const QVariant &alca);
    ~LeituraPreparada();
    LeituraPreparada(const LeituraPreparada &) = delete;
    LeituraPreparada &operator=(const LeituraPreparada &) = delete;

    struct Coluna {
        QString nome;
        QMetaType::Type tipo;
    };
    const QVector<Coluna> &colunas() const { return m_colunas; }
    // Whether it binds these values (one per mark, each a text, a whole
    // number, a date or null); otherwise the read goes the usual way
    // without reaching the database here first.
    bool Aceita(const QVariantList &valores) const;
    bool Executa(const QVariantList &valores, QVector<DataSet::Row> &linhas, TransacaoDeLeitura &transacao);

private:
    LeituraPreparada() = default;
    struct Dados;
    std::unique_ptr<Dados> d;
    QVector<Coluna> m_colunas;
};

// Runs one statement that takes no values and returns no rows in a
// transaction of its own, on the client library: committed, or undone when
// the statement or its commit fails. (Qt's driver forgets the handle of a
// transaction whose commit failed, leaving it open with what the statement
// did: a CREATE INDEX refused at commit kept its name taken, and its locks
// held, for the rest of the attachment.) `base` is the connection's client
// handle. False with Firebird's text in *erro, and *noCommit set when it was
// the commit that failed.
bool ExecutaSozinho(void *base, const QString &sql, QString *erro, bool *noCommit);

} // namespace db
