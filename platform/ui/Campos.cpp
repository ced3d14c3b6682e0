#include "platform/ui/Campos.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>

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

void MaiusculasAoDigitar(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = e->cursorPosition();
            e->setText(up);
            e->setCursorPosition(pos);
        }
    });
}

bool DigitaDireto(QLineEdit *campo, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyRelease)
        || campo->isReadOnly()
        || !campo->inputMask().isEmpty())
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const QString texto = tecla->text();
    if (texto.size() != 1 || !texto.at(0).isPrint()
        || (tecla->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return false;
    if (tipo == QEvent::KeyPress)
        campo->insert(texto);
    tecla->accept();
    return true;
}

void SemBotaoPadrao(QWidget *form)
{
    for (QPushButton *b : form->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

bool TeclaEnter(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

bool EhEnter(QEvent *evento)
{
    return evento->type() == QEvent::KeyPress && TeclaEnter(static_cast<QKeyEvent *>(evento));
}

namespace {
// Focus moving because the window lost or got it back, or a popup opened or
// closed over the field, is not the field being left or entered.
bool focoReal(QEvent *evento, QEvent::Type tipo)
{
    if (evento->type() != tipo)
        return false;
    const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
} // namespace

bool SaidaReal(QEvent *evento)
{
    return focoReal(evento, QEvent::FocusOut);
}

bool EntradaReal(QEvent *evento)
{
    return focoReal(evento, QEvent::FocusIn);
}

} // namespace ui
