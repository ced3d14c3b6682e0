#pragma once

namespace ui {

// Qt's own dialogs and buttons (file, print, colour, the standard buttons)
// speak Brazilian Portuguese whatever LANG says: Qt's translations for
// pt_BR, as Debian installs them. False when they are not there (the dialogs
// then stay in English). The default locale becomes pt_BR too, for what
// Qt's widgets write by themselves (a calendar's month names).
bool CarregaTraducoesQt();

} // namespace ui
