#include "platform/ui/AutoSelecao.h"

#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ui {

namespace {

class AutoSelecao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || edit->isReadOnly())
            return false;
        const QVariant quer = edit->property("autoSelect");
        if (quer.isValid() && !quer.toBool())
            return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(event)->reason();
        // Back from a completer's list or a menu: the operator is typing in
        // it, and the next key must not replace what was typed. A file
        // dialog's name field completes file names as they are typed.
        if (razao == Qt::PopupFocusReason || qobject_cast<QFileDialog *>(edit->window()))
            return false;
        if (!edit->inputMask().isEmpty()) {
            // A masked field (a date) keeps Qt's placement on its first
            // blank; a click would leave the digits where it fell
            // ("__/__/_1"), so after the click it is typed from the start.
            if (razao == Qt::MouseFocusReason)
                QTimer::singleShot(0, edit, [e = QPointer<QLineEdit>(edit)] {
                    if (e && e->hasFocus()) {
                        e->setCursorPosition(0);
                        e->selectAll();
                    }
                });
            return false;
        }
        if (razao != Qt::MouseFocusReason)
            edit->selectAll();
        return false;
    }
};

} // namespace

void InstalaAutoSelecao()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // The filter has no meta-object of its own, so it is found by name.
    const QString nome = QStringLiteral("ui_AutoSelecao");
    if (!app || app->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly))
        return;
    auto *filtro = new AutoSelecao(app);
    filtro->setObjectName(nome);
    app->installEventFilter(filtro);
}

} // namespace ui
