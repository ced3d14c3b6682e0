#pragma once
// What the screen tests share: the widget with the focus, keys typed into a
// field as the operator types them, and the boxes the program showed.
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QThread>
#include <QtTest>

// The widget with the keyboard focus.
inline QWidget *foco()
{
    return QApplication::focusWidget();
}

// Replaces a field's text by typing, once its window takes the keys again
// (after a box or another window).
inline void digita(QLineEdit *campo, const QString &texto)
{
    QVERIFY(QTest::qWaitForWindowActive(campo->window()));
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

// Types into a field and leaves it with Enter.
inline void digitaEnter(QLineEdit *campo, const QString &texto)
{
    digita(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The text of every box shown, joined by " | ".
inline QString textosMostrados()
{
    QStringList t;
    for (const ui::Shown &s : ui::shownLog())
        t << s.text;
    return t.join(" | ");
}

// The texts of the program's message boxes (notices and questions) shown.
inline QStringList mensagensCaixa()
{
    QStringList t;
    for (const ui::Shown &s : ui::shownLog())
        if (s.kind == QLatin1String("TFormMensagem"))
            t << s.text;
    return t;
}

// Keys typed ahead and still waiting in the event queue: each one reaches
// the widget that has the focus when the loop gets to it, as the window
// system delivers a typed key.
inline void teclasNaFila(const QList<int> &teclas)
{
    for (int t : teclas)
        QMetaObject::invokeMethod(
            qApp,
            [t] {
                if (QWidget *w = QApplication::focusWidget())
                    QTest::keyClick(w, Qt::Key(t));
            },
            Qt::QueuedConnection);
}

// While it lives, windows of that class (or that one window) take `ms` to
// show, as a box slow to come up on a busy terminal.
class MostraLento : public QObject {
public:
    MostraLento(const char *classe, int ms) : m_classe(classe), m_ms(ms) { qApp->installEventFilter(this); }
    MostraLento(QWidget *janela, int ms) : m_janela(janela), m_ms(ms) { qApp->installEventFilter(this); }
    ~MostraLento() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && (o == m_janela || (m_classe && o->inherits(m_classe))))
            QThread::msleep(m_ms);
        return false;
    }

private:
    const char *m_classe = nullptr;
    QObject *m_janela = nullptr;
    int m_ms;
};
