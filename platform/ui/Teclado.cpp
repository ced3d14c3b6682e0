#include "platform/ui/Teclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

TeclaVirtual TeclaDoCodigoVirtual(int codigo)
{
    TeclaVirtual t;
    if ((codigo >= '0' && codigo <= '9') || codigo == ' ') {
        // Qt's codes for these keys are their characters, as Windows' are.
        t.key = codigo;
        t.texto = QChar(codigo);
        return t;
    }
    if (codigo >= 'A' && codigo <= 'Z') {
        t.key = codigo;
        t.texto = QChar(codigo).toLower();
        return t;
    }
    switch (codigo) {
    case 8:
        t.key = Qt::Key_Backspace;
        t.texto = QStringLiteral("\b");
        break;
    case 13:
        t.key = Qt::Key_Return;
        t.texto = QStringLiteral("\r");
        break;
    case 106:
        t.key = Qt::Key_Asterisk;
        t.modificadores = Qt::KeypadModifier;
        t.texto = QStringLiteral("*");
        break;
    case 111:
        t.key = Qt::Key_Slash;
        t.modificadores = Qt::KeypadModifier;
        t.texto = QStringLiteral("/");
        break;
    case 188:
        t.key = Qt::Key_Comma;
        t.texto = QStringLiteral(",");
        break;
    case 190:
        t.key = Qt::Key_Period;
        t.texto = QStringLiteral(".");
        break;
    case 226:
        t.key = Qt::Key_Backslash;
        t.texto = QStringLiteral("\\");
        break;
    default:
        break;
    }
    return t;
}

bool PressionaTecla(int codigoVirtual)
{
    const TeclaVirtual t = TeclaDoCodigoVirtual(codigoVirtual);
    QWidget *alvo = QApplication::focusWidget();
    if (t.key == 0 || !alvo)
        return false;
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, t.key, t.modificadores, t.texto));
    return true;
}

} // namespace ui
