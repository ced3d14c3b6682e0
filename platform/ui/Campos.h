#pragma once

class QLineEdit;
class QWidget;

namespace ui {

// The field turns typed letters into capitals as they are typed.
void Maiusculas(QLineEdit *campo);

// Enter belongs to the fields: no push button of the form is a default one.
void SemBotaoPadrao(QWidget *form);

} // namespace ui
