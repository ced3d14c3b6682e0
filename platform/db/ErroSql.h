#pragma once
// The text of a Qt SQL error as the layer reports it: the engine's own text
// when there is one, else Qt's.
#include <QSqlError>
#include <QString>

namespace db {

inline QString TextoDoErro(const QSqlError &e)
{
    const QString t = e.databaseText().trimmed();
    return t.isEmpty() ? e.text().trimmed() : t;
}

} // namespace db
