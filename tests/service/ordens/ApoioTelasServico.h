#pragma once
// What the service-order screen tests share: a window made active, a field
// typed into, Enter, the next modal window handed to a check, a message box
// answered.
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace telaservico {

inline void ativa(QWidget *w)
{
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The field's text replaced by what is typed, key by key.
inline void digita(QLineEdit *e, const QString &texto)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, texto);
}

inline void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// The next modal window, of class T, handed to `fn`.
template <typename T>
void naProxima(const std::function<void(T *)> &fn, bool *aberta = nullptr)
{
    ui::queueHandler([fn, aberta](QDialog *d) {
        auto *t = qobject_cast<T *>(d);
        QVERIFY2(t, d->metaObject()->className());
        if (aberta)
            *aberta = true;
        ativa(t);
        fn(t);
    });
}

// A message box answered with its first ("Sim", "Ok") or second ("Não") button.
inline void responde(bool sim)
{
    ui::queueClick(sim ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
}

// A question answered with Enter as it shows; `foco` receives the name of
// the button the box opened on.
inline void respondeEnter(QString *foco = nullptr)
{
    ui::queueHandler([foco](QDialog *d) {
        ativa(d);
        QWidget *w = d->focusWidget();
        QVERIFY(w);
        if (foco)
            *foco = w->objectName();
        QTest::keyClick(w, Qt::Key_Return);
    });
}

} // namespace telaservico
