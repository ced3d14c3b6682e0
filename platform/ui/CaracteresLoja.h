#pragma once
#include <QString>

class QWidget;

namespace ui {

// Whether the shop's databases can keep every character of `texto` (their
// set is Windows-1252: the accented letters, "€", "–" and the like; no
// emoji, no other alphabet). *fora gets the first that they cannot.
bool CabeNaLoja(const QString &texto, QString *fora = nullptr);

// A text field's name as its screen shows it: its property "nomeCampo",
// else the label that names it (its buddy, else the nearest label to its
// left on its row or right above it), else "Campo".
QString NomeDoCampo(const QWidget *campo);

// "Observações: '😀' não é um caractere aceito (...)".
QString MsgCaractereRecusado(const QString &campo, const QString &caractere);

// A character the databases cannot keep, typed, pasted, dropped or composed
// into a text field, is refused at the field: the text stays as it was and a
// box names the field and the character. Installed once on the application
// (the program at start-up, the tests' main too).
void InstalaCaracteresDaLoja();

} // namespace ui
