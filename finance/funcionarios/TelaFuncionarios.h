#pragma once
// What the two employee screens share: the employees' list.
class QComboBox;
namespace db {
class Connection;
}

namespace funcionarios {
// The employees by name, each keyed by its code; none chosen.
void PreencheFuncionarios(db::Connection &con, QComboBox *lista);
int CodigoDaLista(const QComboBox *lista);
} // namespace funcionarios
