#include "platform/ui/TeclasBotoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ui {

namespace {

class TeclasBotoes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto *botao = qobject_cast<QAbstractButton *>(watched);
            if (botao && (qobject_cast<QPushButton *>(botao) || qobject_cast<QToolButton *>(botao)))
                // The style draws the focus mark only in a window that saw a
                // keyboard focus change.
                botao->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w != QApplication::focusWidget())
            return false;
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            auto *botao = qobject_cast<QAbstractButton *>(w);
            if (botao && (qobject_cast<QPushButton *>(botao) || qobject_cast<QToolButton *>(botao))
                && botao->isEnabled()) {
                botao->click();
                return true;
            }
            return false;
        }
        // Alt+letter that no shortcut took reaches the focused edit: it is
        // not text.
        if (mods == Qt::AltModifier && qobject_cast<QLineEdit *>(w) && !tecla->text().isEmpty()
            && tecla->text().at(0).isLetterOrNumber())
            return true;
        return false;
    }
};

} // namespace

void InstalaTeclasBotoes()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    const QString nome = QStringLiteral("ui_TeclasBotoes");
    if (!app || app->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly))
        return;
    auto *filtro = new TeclasBotoes(app);
    filtro->setObjectName(nome);
    app->installEventFilter(filtro);
}

} // namespace ui
