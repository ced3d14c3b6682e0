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
    // Optional condition and order of the rows read (SQL fragments); the
    // values bound to the condition's '?' marks.
    void setFilter(const QString &where, const QVariantList &valores = {})
    {
        m_where = where;
        m_valores = valores;
    }
    void setOrderBy(const QString &orderBy) { m_orderBy = orderBy; }

protected:
    QString selectText() const override;
    QString defaultUpdateTable() const override { return m_table; }
    QVariantList selectValues() const override { return m_valores; }

private:
    QString m_table;
    QString m_where;
    QString m_orderBy;
    QVariantList m_valores;
};

} // namespace db
