#pragma once
#include "platform/db/SqlDataSet.h"

namespace db {

// One table. Insert/Append then Post writes the row and commits; a row with
// no ID gets the next value of the table's generator first.
class Table : public SqlDataSet {
    Q_OBJECT
public:
    explicit Table(Connection *conn = nullptr, const QString &tableName = QString(),
                   QObject *parent = nullptr);

    void setTableName(const QString &name) { m_table = name; }
    const QString &TableName() const { return m_table; }
    // Optional condition and order of the rows read (SQL fragments).
    void setFilter(const QString &where) { m_where = where; }
    void setOrderBy(const QString &orderBy) { m_orderBy = orderBy; }

protected:
    QString selectText() const override;
    QString defaultUpdateTable() const override { return m_table; }

private:
    QString m_table;
    QString m_where;
    QString m_orderBy;
};

} // namespace db
