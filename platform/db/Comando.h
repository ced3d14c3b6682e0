#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

// A text to bind where a quoted literal once stood: an empty one is stored
// as '' was, never as null (a bound null QString would be).
inline QVariant Texto(const QString &texto)
{
    return texto.isNull() ? QVariant(QStringLiteral("")) : QVariant(texto);
}

// A statement with '?' marks and the values bound to them, one a mark: the
// text stays the same from one value to the next.
struct Comando {
    QString sql;
    QVariantList valores;
};

} // namespace db
