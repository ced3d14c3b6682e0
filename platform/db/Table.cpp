#include "platform/db/Table.h"

namespace db {

Table::Table(Connection *conn, const QString &tableName, QObject *parent)
    : SqlDataSet(conn, parent), m_table(tableName)
{
}

QString Table::selectText() const
{
    QString s = QStringLiteral("SELECT * FROM %1").arg(m_table);
    if (!m_where.isEmpty())
        s += QStringLiteral(" WHERE ") + m_where;
    if (!m_orderBy.isEmpty())
        s += QStringLiteral(" ORDER BY ") + m_orderBy;
    return s;
}

} // namespace db
