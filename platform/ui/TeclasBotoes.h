#pragma once

namespace ui {

// The keys of buttons, program-wide:
// - Enter (or the keypad's Enter) on a focused push or tool button presses
//   it, as Space does; a screen that moves the cursor onto its "Confirma"
//   with Enter is then confirmed with one more Enter;
// - Alt with a letter is a button's shortcut and never types the letter
//   into a one-line edit when no button answers it;
// - a button that takes the focus shows the style's focus mark, whoever moved
//   the focus there.
// Installed once on the application (the program at start-up, the screens'
// tests too).
void InstalaTeclasBotoes();

} // namespace ui
