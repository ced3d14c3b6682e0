#pragma once

#include <QtGlobal>

class QLabel;

namespace ui {

// A one-line label whose text may be longer than its place (a customer's or
// seller's name): when it does not fit, it is drawn in a smaller font, down
// to `pontosMinimos`, and only beyond that cut with an ellipsis. The label's
// own font and size are untouched, so the screen's layout does not move.
void EncolheParaCaber(QLabel *label, qreal pontosMinimos = 7.0);

// True when the label's text fits its place at the smallest font allowed
// (or at its own font when it does not shrink).
bool TextoCabe(const QLabel *label);

} // namespace ui
