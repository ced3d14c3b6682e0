#include "platform/ui/CabeNaTela.h"

#include <QLayout>
#include <QTimer>
#include <QWindow>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

// Takes `dx`, `dy` off a hand-placed container whose new size is `novo`:
// children across the cut edge shrink when they span much of the container,
// and otherwise move with the edge.
void recolhe(QWidget *pai, const QSize &antigo, const QSize &novo)
{
    const int dx = antigo.width() - novo.width();
    const int dy = antigo.height() - novo.height();
    for (QWidget *w : pai->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || (pai->layout() && pai->layout()->indexOf(w) >= 0))
            continue;
        QRect g = w->geometry();
        const QSize antes = g.size();
        if (dx > 0 && g.right() >= novo.width() - 1 && g.right() < antigo.width() + 4) {
            if (g.left() < novo.width() / 2 || g.width() > novo.width() / 2)
                g.setWidth(qMax(16, g.width() - dx));
            else
                g.translate(-dx, 0);
        }
        if (dy > 0 && g.bottom() >= novo.height() - 1 && g.bottom() < antigo.height() + 4) {
            if (g.top() < novo.height() / 2 || g.height() > novo.height() / 2)
                g.setHeight(qMax(16, g.height() - dy));
            else
                g.translate(0, -dy);
        }
        if (g.size() != antes && !w->layout())
            recolhe(w, antes, g.size());
        w->setGeometry(g);
    }
}

} // namespace

void CabeNaTela(QWidget *janela, const QRect &area)
{
    if (!janela || janela->isFullScreen() || area.isEmpty())
        return;
    if (janela->isMaximized()) {
        janela->setGeometry(area);
        return;
    }
    const QSize antigo = janela->size();
    if (antigo.width() > area.width() || antigo.height() > area.height()) {
        const bool fixa = janela->minimumSize() == janela->maximumSize();
        if (!janela->layout()) {
            const QSize novo = antigo.boundedTo(area.size());
            recolhe(janela, antigo, novo);
            if (fixa)
                janela->setFixedSize(novo);
            else
                janela->setMinimumSize(janela->minimumSize().boundedTo(novo));
            janela->resize(novo);
        } else {
            janela->resize(antigo.boundedTo(area.size()).expandedTo(janela->minimumSize()));
        }
    } else if (!janela->testAttribute(Qt::WA_Moved) || janela->frameGeometry().intersected(area) == janela->frameGeometry()) {
        return;
    }
    QRect r(QPoint(0, 0), janela->size());
    r.moveCenter(area.center());
    janela->move(qMax(area.left(), r.left()), qMax(area.top(), r.top()));
}

void ReafirmaLugar(QWidget *janela)
{
    // A maximised window is the window manager's to place.
    auto solta = [](const QWidget *w) { return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)); };
    if (!janela || !janela->isWindow() || janela->testAttribute(Qt::WA_Mapped) || !solta(janela))
        return;
    QTimer::singleShot(0, janela, [janela, solta] {
        if (janela->isVisible() && solta(janela) && janela->windowHandle())
            janela->windowHandle()->setFramePosition(janela->pos());
    });
}

void CabeNaTela(QWidget *janela)
{
    if (janela && janela->screen())
        CabeNaTela(janela, janela->screen()->availableGeometry());
}

} // namespace ui
