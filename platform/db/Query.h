#pragma once
#include "platform/db/SqlDataSet.h"

#include <QStringList>

namespace db {

// The statement text of a query, built line by line as the screens do.
class SqlText {
public:
    void Clear() { m_lines.clear(); }
    void Add(const QString &line) { m_lines << line; }
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    void setText(const QString &text) { m_lines = QStringList{text}; }
    int Count() const { return int(m_lines.size()); }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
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
    int RowsAffected() const { return m_rowsAffected; }

protected:
    QString selectText() const override { return m_sql.Text(); }
    QString defaultUpdateTable() const override;

private:
    SqlText m_sql;
    int m_rowsAffected = 0;
};

} // namespace db
