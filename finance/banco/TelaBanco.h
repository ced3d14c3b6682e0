#pragma once
// What the bank book's screens share: the framed, borderless look with the
// title band, capitals as typed, the date fields, Enter walking the fields,
// the money text of the grids.
#include "core/nucleo/MolduraTela.h"
#include "platform/ui/Campos.h"

#include <QList>
#include <QString>
#include <QVariant>

class QDialog;
class QLabel;
class QLineEdit;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace banco {

// Frames a dialog: window caption, no title bar, the blue band with the
// heading; returns the layout where the screen's controls go.
inline QVBoxLayout *MontaMoldura(QDialog *d, const QString &legendaJanela, const QString &titulo)
{
    return ::MontaMoldura(d, legendaJanela, titulo).corpo;
}
inline void Maiusculas(QLineEdit *campo) { ui::MaiusculasAoDigitar(campo); }
// A date field "dd/mm/yy" with its mask.
QLineEdit *CampoData(QWidget *pai, const QString &nome);
// Enter in each widget moves the focus to the next one of the list.
void EnterAvanca(const QList<QWidget *> &ordem);
void PreparaGrade(QTableView *grade);
// "0.00" with the decimal comma; empty for an empty value.
QString TextoDinheiro(const QVariant &v);

} // namespace banco
