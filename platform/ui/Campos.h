#pragma once

class QLineEdit;

namespace ui {

// The field turns typed letters into capitals as they are typed.
void Maiusculas(QLineEdit *campo);

} // namespace ui
