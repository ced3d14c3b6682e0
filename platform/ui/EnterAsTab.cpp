#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

EnterAsTab::EnterAsTab(QWidget *form) : QObject(form), m_form(form) {}

EnterAsTab *EnterAsTab::install(QWidget *form)
{
    auto *filter = new EnterAsTab(form);
    // The application filter sees keys before the focused child does.
    qApp->installEventFilter(filter);
    return filter;
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w != QApplication::focusWidget() || !m_form->isAncestorOf(w))
        return false;
    if (w->window() != m_form->window())
        return false;
    // A field that handles Enter itself (a code field adding an item) opts out.
    if (w->property("enterAsTab").isValid() && !w->property("enterAsTab").toBool())
        return false;
    const bool moves = qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                       || qobject_cast<QComboBox *>(w);
    if (!moves)
        return false;
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view()->isVisible())
        return false;
    // QWidget::focusNextPrevChild is protected; a Tab key press does the same.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
    return true;
}

} // namespace ui
