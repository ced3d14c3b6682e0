#include "platform/ui/Modal.h"

#include "platform/ui/CabeNaTela.h"
#include "platform/ui/GuardaTeclas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QQueue>
#include <QThread>
#include <QtDebug>

namespace ui {

namespace {
QQueue<Handler> &handlers()
{
    static QQueue<Handler> q;
    return q;
}
QVector<Shown> &log()
{
    static QVector<Shown> l;
    return l;
}
int g_scripted = -1; // -1: decided by the platform

// Drops every key event of the application while it lives.
class SemTeclas : public QObject {
public:
    SemTeclas() { qApp->installEventFilter(this); }
    ~SemTeclas() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            e->accept();
            return true;
        default:
            return false;
        }
    }
};

// The box just shown: the input already waiting (keys typed before it
// showed, for the screen under it, whether they would now reach the box or
// the field under it) is delivered with every key dropped, then the box is
// ready for its own keys. Twice: what the first round delivers may post
// more.
void entregaSemTeclas(QDialog *dialog)
{
    {
        const SemTeclas semTeclas;
        for (int i = 0; i < 2; ++i)
            QCoreApplication::processEvents();
    }
    JanelaPronta(dialog);
}

// exec() of a box, once the keys typed before it are dropped: shown modal
// first (as exec would), so the screens under it are blocked meanwhile.
int execSemTeclasAnteriores(QDialog *dialog)
{
    const bool modal = dialog->testAttribute(Qt::WA_ShowModal);
    dialog->setAttribute(Qt::WA_ShowModal, true);
    dialog->show();
    entregaSemTeclas(dialog);
    const int r = dialog->isVisible() ? dialog->exec() : dialog->result();
    if (!modal)
        dialog->setAttribute(Qt::WA_ShowModal, false);
    return r;
}

} // namespace

bool scripted()
{
    if (g_scripted >= 0)
        return g_scripted == 1;
    return QGuiApplication::platformName() == QLatin1String("offscreen")
           || qEnvironmentVariableIsSet("MARVETTA_SCRIPTED_UI");
}

void setScripted(bool on)
{
    g_scripted = on ? 1 : 0;
}

int showModal(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    // Every box keeps the keys typed before it to the screen they were typed
    // for: the program's own mark theirs, Qt's message boxes are marked here.
    if (qobject_cast<QMessageBox *>(dialog))
        GuardaTeclasAoMostrar(dialog);
    const bool caixa = DescartaAoMostrar(dialog);
    dialog->ensurePolished();
    CabeNaTela(dialog);
    ReafirmaLugar(dialog);
    if (!scripted())
        return caixa ? execSemTeclasAnteriores(dialog) : dialog->exec();

    // Shown without a nested loop so the handler can act on it.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    dialog->activateWindow();
    if (caixa)
        entregaSemTeclas(dialog);
    QCoreApplication::processEvents();
    if (handlers().isEmpty()) {
        qWarning().noquote() << "Diálogo sem resposta programada:" << dialog->metaObject()->className()
                             << dialog->windowTitle();
    } else {
        // The answer is a person's, given once the box has been read: a
        // question that sets early keys aside is answered after that.
        while (TeclasRetidas(dialog) && dialog->isVisible()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        handlers().dequeue()(dialog);
        QCoreApplication::processEvents();
    }
    if (dialog->isVisible())
        dialog->reject();
    return dialog->result();
}

void queueHandler(Handler handler)
{
    handlers().enqueue(std::move(handler));
}

void queueClick(const QString &buttonName)
{
    queueHandler([buttonName](QDialog *d) {
        auto *b = d->findChild<QAbstractButton *>(buttonName);
        if (!b) {
            qWarning().noquote() << "Botão" << buttonName << "não encontrado";
            return;
        }
        b->click();
    });
}

void queueKey(int key, Qt::KeyboardModifiers modifiers)
{
    queueHandler([key, modifiers](QDialog *d) {
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != d)
            target = d->focusWidget() ? d->focusWidget() : d;
        QString text;
        if (key >= 0x20 && key < 0x7f)
            text = (modifiers & Qt::ShiftModifier) ? QString(QChar(key)) : QString(QChar(key)).toLower();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    });
}

void queueClose()
{
    queueHandler([](QDialog *d) { d->close(); });
}

int pendingHandlers()
{
    return int(handlers().size());
}

void clearHandlers()
{
    handlers().clear();
}

void noteShown(const QString &kind, const QString &title, const QString &text)
{
    log().append({kind, title, text});
    // Without a person at the screen (tests, a program started for a check)
    // what a box said goes to the error output too.
    if (scripted())
        qInfo().noquote() << QStringLiteral("[%1] %2: %3").arg(kind, title, text);
}

const QVector<Shown> &shownLog()
{
    return log();
}

void clearShownLog()
{
    log().clear();
}

} // namespace ui
