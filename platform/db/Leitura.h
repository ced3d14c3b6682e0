#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace db {

class Connection;
class Query;

// A large read-only result walked once, start to end, as a report reads it:
// the rows come straight from the Firebird client library into one row's
// buffers, read by column number with no look-up by name and no copy of the
// row into the dataset. Each Abre runs in a read-only snapshot transaction
// of its own (every row from one moment of the database), ended when the
// read ends. Inside the connection's explicit transaction, on a driver
// without the client library's handle, or for a statement with a BLOB
// column, it reads through a Query instead (the same values, slower).
//
//   db::Leitura l(c);
//   if (!l.Abre(sql, {grupo}, &erro)) ...
//   const int codigo = l.Indice("CODIGO"), ent = l.Indice("ENT");
//   while (l.Proxima()) { l.Texto(codigo); l.Numero(ent); }
//   if (!l.Erro().isEmpty()) ...
class Leitura {
public:
    explicit Leitura(Connection &c);
    ~Leitura();
    Leitura(const Leitura &) = delete;
    Leitura &operator=(const Leitura &) = delete;

    // Runs the select with values bound to its '?' marks (texts, numbers,
    // dates, null). False with the database's text in *erro (and Erro()).
    bool Abre(const QString &sql, const QVariantList &valores = {}, QString *erro = nullptr);
    // The next row; false at the end (Erro() empty) or on an error.
    bool Proxima();
    void Fecha();
    const QString &Erro() const { return m_erro; }

    int Colunas() const;
    // The column's number by its name or alias (any case); -1 when none.
    int Indice(const QString &nome) const;

    // The current row's values, as a Query's field reads them (AsFloat,
    // AsInteger, AsString: a number shown as text in the shop's format, a
    // scaled number rounded to a whole one). Null reads as 0, "" or an
    // invalid date.
    bool Nulo(int i) const;
    double Numero(int i) const;
    qint64 Inteiro(int i) const;
    QString Texto(int i) const;
    QDate Data(int i) const;
    QDateTime Momento(int i) const;
    // As Query's field would hold it.
    QVariant Valor(int i) const;

    // Whether the rows come from the client library (false: through a Query).
    bool Direta() const;

private:
    struct Cliente;
    bool abreCliente(const QString &sql, const QVariantList &valores);
    Connection &m_c;
    std::unique_ptr<Cliente> m_cliente;
    std::unique_ptr<Query> m_query;
    bool m_primeira = true; // the Query's first row not yet given
    QString m_erro;
};

} // namespace db
