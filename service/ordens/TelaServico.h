#pragma once
// What the service-order screens share: the framed, borderless look with the
// title band, a line edit that turns letters into capitals, and the money
// column of the grids.
#include "core/nucleo/MolduraTela.h"
#include "platform/ui/Campos.h"

#include <QString>
#include <QVariant>

#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace servico {

using Moldura = MolduraEmCodigo;
using ::MontaMoldura;
using ui::PontoVirgula;
// Letters typed into the field become capitals (the cursor stays where it was).
inline void Maiusculas(QLineEdit *campo) { ui::MaiusculasAoDigitar(campo); }

// A grid's money text: "0.00" with the decimal comma; empty for an empty value.
QString TextoDinheiro(const QVariant &v);
// A read-only grid, whole rows selected.
void PreparaGrade(QTableView *grade);
// A line edit and a push button made in code, named for the tests.
QLineEdit *Campo(QWidget *pai, const QString &nome, const QString &texto = QString());
QPushButton *Botao(QWidget *pai, const QString &nome, const QString &texto);

} // namespace servico
