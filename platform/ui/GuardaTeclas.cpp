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

// One per box: marks it for showModal and, for a question, watches its
// showing and activation and (from the application, so shortcuts of the
// window, F3 among them, are held too) the keys that reach any of its
// widgets while the hold lasts.
class GuardaTeclas : public QObject {
public:
    // ms < 0: no hold, the earlier keys alone are dropped.
    GuardaTeclas(QWidget *janela, int ms) : QObject(janela), m_janela(janela), m_ms(ms)
    {
        if (m_ms < 0)
            return;
        qApp->installEventFilter(this);
        if (janela->isVisible())
            segura();
    }

    bool retendo() const { return m_ms >= 0 && !m_prazo.hasExpired(); }
    void segura()
    {
        if (m_ms >= 0)
            m_prazo = QDeadlineTimer(m_ms);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_janela && (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)) {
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
    QPointer<QWidget> m_janela;
    int m_ms;
    QDeadlineTimer m_prazo{0};
};

GuardaTeclas *guardaDe(const QWidget *janela)
{
    return janela ? dynamic_cast<GuardaTeclas *>(janela->property(kPropriedade).value<QObject *>()) : nullptr;
}

void instala(QWidget *janela, int ms)
{
    if (!janela || !qApp || janela->property(kPropriedade).isValid())
        return;
    auto *guarda = new GuardaTeclas(janela, ms);
    janela->setProperty(kPropriedade, QVariant::fromValue(static_cast<QObject *>(guarda)));
}

} // namespace

void DefineGuardaTeclasMs(int ms)
{
    s_guardaMs = ms < 0 ? kGuardaTeclasMs : ms;
}

int GuardaTeclasMs()
{
    return s_guardaMs;
}

void DescartaTeclasAnteriores(QWidget *janela)
{
    instala(janela, -1);
}

void GuardaTeclasAoMostrar(QWidget *janela, int ms)
{
    instala(janela, ms < 0 ? s_guardaMs : ms);
}

bool DescartaAoMostrar(const QWidget *janela)
{
    return guardaDe(janela) != nullptr;
}

void JanelaPronta(QWidget *janela)
{
    if (GuardaTeclas *guarda = guardaDe(janela))
        guarda->segura();
}

bool TeclasRetidas(const QWidget *janela)
{
    const GuardaTeclas *guarda = guardaDe(janela);
    return guarda && guarda->retendo();
}

} // namespace ui
