#pragma once

#include "platform/db/DataSet.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <memory>

namespace db {

// A statement prepared once on an attachment through the Firebird client
// library and run again with new values in the transaction the caller gives:
// a read (its rows come out with the names, types and values Qt's driver
// gives), a write, an EXECUTE BLOCK. Values are bound as given (texts, whole
// and real numbers, dates, moments, booleans, null) and Firebird converts
// each to its mark's type as it converts a literal written there: a number
// bound as the text "12.345" lands as the literal '12.345' would.
//
// A read with a column of a type not read here (BLOB, ARRAY) is refused when
// prepared.
class ComandoPreparado {
public:
    // `base` is an isc_db_handle*, `transacao` an isc_tr_handle* (the
    // preparation looks the tables up in it). Null with Firebird's text in
    // *erro when the statement is refused.
    static std::unique_ptr<ComandoPreparado> Prepara(void *base, void *transacao, const QString &sql, QString *erro);
    ~ComandoPreparado();
    ComandoPreparado(const ComandoPreparado &) = delete;
    ComandoPreparado &operator=(const ComandoPreparado &) = delete;

    const QString &Texto() const { return m_texto; }
    // A number no other statement prepared by this process has.
    quint64 Numero() const { return m_numero; }
    struct Coluna {
        QString nome;
        QMetaType::Type tipo;
    };
    // The columns of a read; none for a write.
    const QVector<Coluna> &Colunas() const { return m_colunas; }
    bool Leitura() const { return m_leitura; }
    // An INSERT, UPDATE or DELETE (without RETURNING).
    bool Escrita() const { return m_escrita; }
    int Marcas() const { return int(m_tiposMarcas.size()); }
    // Each '?' mark's type as a parameter is declared ("VARCHAR(14)
    // CHARACTER SET UTF8", "NUMERIC(18,3)", "DATE"...); empty for a type not
    // declared here.
    const QStringList &TiposDasMarcas() const { return m_tiposMarcas; }
    // The bytes the marks' values take in the message to the server, at
    // their types' longest.
    int BytesDasMarcas() const { return m_bytesMarcas; }

    // Runs in `transacao` (an isc_tr_handle*) with `valores` bound to the
    // marks, one each. A read puts every row in *linhas; a write gives the
    // rows it changed in *afetadas when asked. False with Firebird's text in
    // *erro.
    bool Executa(void *transacao, const QVariantList &valores, QVector<DataSet::Row> *linhas, int *afetadas,
                 QString *erro);

private:
    ComandoPreparado() = default;
    struct Dados;
    std::unique_ptr<Dados> d;
    QString m_texto;
    quint64 m_numero = 0;
    QVector<Coluna> m_colunas;
    QStringList m_tiposMarcas;
    int m_bytesMarcas = 0;
    bool m_leitura = false;
    bool m_escrita = false;
};

} // namespace db
