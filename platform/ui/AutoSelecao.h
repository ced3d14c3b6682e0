#pragma once

namespace ui {

// A one-line edit that the cursor enters by the keyboard or from code gets
// its whole text selected, so what the operator types replaces it: the sale
// screen moves the cursor to the quantity holding "1", and typing "2" must
// give 2, not 12. A mouse click still places the cursor where it clicks;
// edits with an input mask keep Qt's own placement on the first blank, and a
// click into one selects its text, typed from the first position; an edit
// whose property "autoSelect" is false keeps its text unselected, and so do
// an edit the focus comes back to from a popup (a completer's list, a menu)
// and the name field of a file dialog, where the operator is typing.
// Installed once on the application (the program at start-up, the tests'
// main too).
void InstalaAutoSelecao();

} // namespace ui
