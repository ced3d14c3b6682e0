#include "platform/db/Query.h"

#include <QRegularExpression>

namespace db {

Query::Query(Connection *conn, QObject *parent) : SqlDataSet(conn, parent) {}

bool Query::ExecSQL()
{
    if (Active())
        Close();
    if (!needConnection())
        return false;
    m_rowsAffected = 0;
    const bool ok = m_sql.valores().isEmpty() ? m_conn->ExecuteDirect(m_sql.Text(), &m_rowsAffected)
                                              : m_conn->Execute(m_sql.Text(), m_sql.valores(), &m_rowsAffected);
    if (!ok) {
        setError(m_conn->LastError());
        return false;
    }
    setError(QString());
    return true;
}

QString Query::defaultUpdateTable() const
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"?[A-Za-z0-9_$]+\"?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(m_sql.Text());
    return m.hasMatch() ? m.captured(1) : QString();
}

bool Query::Abre(const QString &sql, const QVariantList &valores, QString *erro)
{
    Close();
    m_sql.Clear();
    m_sql.Add(sql);
    m_sql.Valores(valores);
    if (Open())
        return true;
    if (erro)
        *erro = LastError();
    return false;
}

} // namespace db
