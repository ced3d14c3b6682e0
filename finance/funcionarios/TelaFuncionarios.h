#pragma once
// What the two employee screens share: the frame and the employees' list.
#include "core/nucleo/MolduraTela.h"

#include <QString>

class QComboBox;
class QDialog;
class QVBoxLayout;
namespace db {
class Connection;
}

namespace funcionarios {
inline QVBoxLayout *MontaMoldura(QDialog *d, const QString &legenda, const QString &titulo)
{
    return ::MontaMoldura(d, legenda, titulo).corpo;
}
// The employees by name, each keyed by its code; none chosen.
void PreencheFuncionarios(db::Connection &con, QComboBox *lista);
int CodigoDaLista(const QComboBox *lista);
} // namespace funcionarios
