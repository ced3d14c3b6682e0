#pragma once
#include "platform/db/SqlDataSet.h"

#include <QStringList>

namespace db {

// The statement text of a query, built line by line as the screens do.
class SqlText {
public:
    void Clear()
    {
        m_lines.clear();
        m_valores.clear();
    }
    void Add(const QString &line) { m_lines << line; }
    // Values for the text's '?' marks, bound when the query opens or runs:
    // the text stays the same from one value to the next and no value is
    // ever part of it. Clear forgets them with the text.
    void Valores(const QVariantList &valores) { m_valores = valores; }
    const QVariantList &valores() const { return m_valores; }
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    void setText(const QString &text)
    {
        m_lines = QStringList{text};
        m_valores.clear();
    }
    int Count() const { return int(m_lines.size()); }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
    QVariantList m_valores;
};

// A query with SQL text: Open for statements that return rows, ExecSQL for
// the rest. Edit/Post write back to the table named after FROM (or the one
// set with setUpdateTable), keyed on ID when the query has it.
class Query : public SqlDataSet {
    Q_OBJECT
public:
    explicit Query(Connection *conn = nullptr, QObject *parent = nullptr);

    SqlText &SQL() { return m_sql; }
    const SqlText &SQL() const { return m_sql; }
    void setSQL(const QString &text) { m_sql.setText(text); }

    // Runs a statement that returns no rows, committed at once (or inside
    // the connection's explicit transaction). False with LastError on failure.
    bool ExecSQL();
    // Closes the query, replaces its text and values, and opens it. False
    // with the database's text in *erro (and LastError) on failure.
    bool Abre(const QString &sql, const QVariantList &valores = {}, QString *erro = nullptr);
    int RowsAffected() const { return m_rowsAffected; }

protected:
    QString selectText() const override { return m_sql.Text(); }
    QVariantList selectValues() const override { return m_sql.valores(); }
    QString defaultUpdateTable() const override;

private:
    SqlText m_sql;
    int m_rowsAffected = 0;
};

} // namespace db
