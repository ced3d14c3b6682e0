#pragma once

#include <QDateEdit>

namespace ui {

// Every calendar date picker shows the date with its four-digit year, as the
// screens' other date pickers do; the masked date boxes keep their own masks.
inline void FormatoCalendario(QDateEdit *campo)
{
    campo->setCalendarPopup(true);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

} // namespace ui
