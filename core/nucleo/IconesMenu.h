#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The picture of a ribbon item or launcher button, chosen for its meaning
// from the icon theme; a caption with no picture chosen (or a theme without
// it) gets its initials on `cor`.
QString NomeDoIcone(const QString &legenda);
QIcon IconeDoItem(const QString &legenda, const QColor &cor);
