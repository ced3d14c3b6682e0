#pragma once
// What the screen tests share: the widget with the focus, keys typed into a
// field as the operator types them, and the boxes the program showed.
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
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
