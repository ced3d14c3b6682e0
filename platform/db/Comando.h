#pragma once

#include <QString>
#include <QVariantList>

namespace db {

// A statement with '?' marks and the values bound to them, one a mark: the
// text stays the same from one value to the next.
struct Comando {
    QString sql;
    QVariantList valores;
};

} // namespace db
