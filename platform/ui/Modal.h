#pragma once
#include <QString>
#include <QVector>

#include <functional>

class QDialog;

// Every modal window of the program is shown through here, so tests can
// answer it instead of a person: they queue handlers that act on the next
// dialogs (type, click, press keys) and read what was shown. With the
// offscreen platform (tests) a dialog is never left waiting: one with no
// handler queued is closed as cancelled and noted. A handler acts once a
// question's guard against early keys is over (ui::TeclasRetidas), as a
// person answers after reading. Every window is placed again once it is up
// (ui::ReafirmaLugar), so its lists open at their controls. A box (marked
// by ui::DescartaTeclasAnteriores or ui::GuardaTeclasAoMostrar; Qt's
// message boxes are marked here) is shown first and the input waiting then
// delivered with its keys dropped, before the box takes any key: keys typed
// before a box opens never answer it.
namespace ui {

using Handler = std::function<void(QDialog *)>;

// Shows the dialog modally and returns its result (QDialog::Accepted/Rejected
// or what done() was given).
int showModal(QDialog *dialog);

// Tests.
void queueHandler(Handler handler);
// Clicks the dialog's button with that object name.
void queueClick(const QString &buttonName);
// Sends a key press to the dialog.
void queueKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Closes the dialog through its window's close, as the title bar would.
void queueClose();
int pendingHandlers();
void clearHandlers();
// True when dialogs are answered by handlers (offscreen platform or
// forced on by tests).
bool scripted();
void setScripted(bool on);

// What was shown: boxes note their title and text here.
struct Shown {
    QString kind;  // dialog class name
    QString title;
    QString text;
};
void noteShown(const QString &kind, const QString &title, const QString &text);
const QVector<Shown> &shownLog();
void clearShownLog();

} // namespace ui
