#include "platform/ui/Campos.h"

#include <QLineEdit>

namespace ui {

void Maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = e->cursorPosition();
            e->setText(up);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace ui
