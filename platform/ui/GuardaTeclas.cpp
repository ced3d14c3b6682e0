#include "platform/ui/GuardaTeclas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

const char *const kPropriedade = "ui_guardaTeclas";
int s_guardaMs = kGuardaTeclasMs;

// One per guarded window: watches its showing, and (from the application,
// so shortcuts of the window, F3 among them, are held too) the keys that
// reach any of its widgets while the guard lasts.
class GuardaTeclas : public QObject {
public:
    GuardaTeclas(QWidget *janela, int ms) : QObject(janela), m_janela(janela), m_ms(ms)
    {
        qApp->installEventFilter(this);
        if (janela->isVisible())
            segura();
    }

    bool retendo() const { return !m_prazo.hasExpired(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_janela && e->type() == QEvent::Show) {
            segura();
            return false;
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        if (!retendo() || !m_janela || !m_janela->isVisible())
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->window() != m_janela)
            return false;
        if (e->type() == QEvent::KeyPress)
            segura();
        // An override accepted here keeps the key from any shortcut; the
        // key press that follows is then dropped above.
        e->accept();
        return true;
    }

private:
    void segura() { m_prazo = QDeadlineTimer(m_ms); }

    QPointer<QWidget> m_janela;
    int m_ms;
    QDeadlineTimer m_prazo{0};
};

} // namespace

void DefineGuardaTeclasMs(int ms)
{
    s_guardaMs = ms < 0 ? kGuardaTeclasMs : ms;
}

int GuardaTeclasMs()
{
    return s_guardaMs;
}

void GuardaTeclasAoMostrar(QWidget *janela, int ms)
{
    if (ms < 0)
        ms = s_guardaMs;
    if (!janela || !qApp || janela->property(kPropriedade).isValid())
        return;
    auto *guarda = new GuardaTeclas(janela, ms);
    janela->setProperty(kPropriedade, QVariant::fromValue(static_cast<QObject *>(guarda)));
}

bool TeclasRetidas(const QWidget *janela)
{
    if (!janela)
        return false;
    auto *guarda = dynamic_cast<GuardaTeclas *>(janela->property(kPropriedade).value<QObject *>());
    return guarda && guarda->retendo();
}

} // namespace ui
