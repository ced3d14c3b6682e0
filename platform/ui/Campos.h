#pragma once

class QLineEdit;
class QWidget;

namespace ui {

// The field turns typed letters into capitals as they are typed.
void Maiusculas(QLineEdit *campo);

// Only letters typed become capitals; a text the program puts there stays as
// it is.
void MaiusculasAoDigitar(QLineEdit *campo);

// A "." typed into an amount field becomes ",".
void PontoVirgula(QLineEdit *campo);

// Enter belongs to the fields: no push button of the form is a default one.
void SemBotaoPadrao(QWidget *form);

} // namespace ui
