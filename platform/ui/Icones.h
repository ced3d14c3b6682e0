#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace ui {

// The pictures of the ribbon and the launcher come from a freely licensed
// icon theme installed with the system's packages (Breeze, then Adwaita).
// Returns the theme in use, or an empty string when neither is installed.
QString InstalaTemaIcones();

// The theme's icon called `nome`; when the theme lacks it (or no theme is
// installed) the caption's initials on a rounded square of `cor`.
QIcon IconeOuIniciais(const QString &nome, const QString &legenda, const QColor &cor);

// The initials picture alone (what stands in for a missing icon).
QIcon IconeDeIniciais(const QString &legenda, const QColor &cor);

} // namespace ui
