#pragma once
#include <Qt>

namespace ui {

// A model answers headerData(column, Qt::Horizontal, LarguraColunaRole) with
// the width in pixels its column opens with (no answer, or 0 and below: the
// header's default). Only Qt Core here: the models of the data layer answer it.
inline constexpr int LarguraColunaRole = Qt::UserRole + 1001;

// Program-wide: a grid (QTableView, QTreeView) shown with a model that
// declares widths opens each column at its width, or wider when its title
// needs more; a column the screen sized
// itself before showing keeps its size, as does one the user dragged, and
// columns that come later (the model's columns chosen again) get theirs as
// they come. Installed once on the application (the program at start-up, the
// screens' tests too).
void InstalaLargurasColunas();

} // namespace ui
