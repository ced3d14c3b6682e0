#include "platform/ui/AutoSelecao.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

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
        if (!edit || edit->isReadOnly() || !edit->inputMask().isEmpty())
            return false;
        const QVariant quer = edit->property("autoSelect");
        if (quer.isValid() && !quer.toBool())
            return false;
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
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
