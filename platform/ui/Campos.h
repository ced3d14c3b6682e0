#pragma once

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {

// The field turns typed letters into capitals as they are typed.
void Maiusculas(QLineEdit *campo);

// Only letters typed become capitals; a text the program puts there stays as
// it is.
void MaiusculasAoDigitar(QLineEdit *campo);

// A plain printable key (no Ctrl, Alt or Meta) typed straight into the
// field, as the field itself would insert it (text edited, selection
// replaced, length limit kept), without first trying it against every
// standard key sequence, nor restarting the caret's blink when the key comes
// up: a scanner types a whole code at once. True when the event was one of
// those and is done with; any other event is left to the field. Given the
// field's ShortcutOverride, KeyPress and KeyRelease events.
bool DigitaDireto(QLineEdit *campo, QEvent *evento);

// Enter belongs to the fields: no push button of the form is a default one.
void SemBotaoPadrao(QWidget *form);

// A key press of Enter (either key); TeclaEnter: the key of a key event is one.
bool EhEnter(QEvent *evento);
bool TeclaEnter(const QKeyEvent *tecla);

// A focus-out that really leaves the field: not the window losing the
// focus to another one, nor a popup (a menu, a list) opening over it.
bool SaidaReal(QEvent *evento);
// A focus-in that really enters the field: not the window getting the focus
// back from another one, nor a popup (a menu, a list) closing over it.
bool EntradaReal(QEvent *evento);

} // namespace ui
