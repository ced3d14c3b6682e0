/*
 * Builds a band of tabs over a stack of pages, each page a row of titled groups of large buttons.
 * The tab bar leads: its current index turns the page, so tabs and pages must be added in pairs
 * and in the same order. A page may be given a function that creates its groups, which runs once,
 * when the page is first shown or its groups are first asked for. The object names set along the
 * way are what the style sheet in Ribbon's constructor selects by.
 */
#include "platform/ui/Ribbon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {
const QColor kFaixa(43, 87, 154);
const QColor kDestaque(232, 114, 34); // orange accent of the active tab

} // namespace

RibbonGroup::RibbonGroup(const QString &title, QWidget *parent) : QFrame(parent), m_title(title)
{
    setObjectName(QStringLiteral("RibbonGroup"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 2, 4, 0);
    v->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setSpacing(2);
    // The row takes all the spare height, which keeps the title at the bottom of the group.
    v->addLayout(m_row, 1);
    auto *label = new QLabel(title, this);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QStringLiteral("RibbonGroupTitle"));
    v->addWidget(label);
}

// Long captions go on two lines, split at the blank nearest the middle.
static QString duasLinhas(const QString &caption)
{
    if (caption.size() <= 14)
        return caption;
    int melhor = -1;
    // In "Cadastro de clientes" (20 characters, middle 10) the blanks are at 8 and 11; 11 is
    // nearer, so the lines are "Cadastro de" and "clientes". On a tie the first blank stays, and a
    // caption without blanks is left whole.
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char(' ')
            && (melhor < 0 || qAbs(i - caption.size() / 2) < qAbs(melhor - caption.size() / 2)))
            melhor = i;
    if (melhor < 0)
        return caption;
    return caption.left(melhor).trimmed() + QLatin1Char('\n') + caption.mid(melhor + 1).trimmed();
}

static QToolButton *botaoGrande(const QString &caption, const QIcon &icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(duasLinhas(caption));
    // The tool tip and the accessible name take the caption without the line break.
    b->setToolTip(caption);
    b->setAccessibleName(caption);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(72);
    b->setMaximumWidth(120);
    b->setFixedHeight(76);
    // A click does not take the keyboard focus from the field the user is in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The action is copied into the connection and may be empty, in which case a click does nothing.
QToolButton *RibbonGroup::addButton(const QString &caption, const QIcon &icon, std::function<void()> action)
{
    auto *b = botaoGrande(caption, icon, this);
    connect(b, &QToolButton::clicked, this, [action] {
        if (action)
            action();
    });
    m_row->addWidget(b);
    return b;
}

QMenu *RibbonGroup::addMenu(const QString &caption, const QIcon &icon)
{
    auto *b = botaoGrande(caption, icon, this);
    // setMenu() does not take ownership, so the button is made the menu's parent and deletes it.
    // The caller fills the menu returned.
    auto *menu = new QMenu(b);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    m_row->addWidget(b);
    return menu;
}

QList<QToolButton *> RibbonGroup::buttons() const
{
    // Works because botaoGrande() gets the group itself as parent; a button nested deeper would
    // not be listed.
    return findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

RibbonTab::RibbonTab(QWidget *parent) : QWidget(parent)
{
    m_groups = new QHBoxLayout(this);
    m_groups->setContentsMargins(4, 4, 4, 2);
    m_groups->setSpacing(0);
    m_groups->addStretch(1);
}

RibbonGroup *RibbonTab::addGroup(const QString &title)
{
    auto *g = new RibbonGroup(title, this);
    // Goes in before the stretch that ends the row, which keeps the groups to the left: with two
    // groups and the stretch, the new one takes index 2.
    m_groups->insertWidget(m_groups->count() - 1, g);
    return g;
}

void RibbonTab::preencheQuandoPreciso(std::function<void(RibbonTab &)> preenche)
{
    m_preenche = std::move(preenche);
    // A page already on screen will get no show event soon, so it is filled at once.
    if (isVisible())
        preencheNaTela();
}

void RibbonTab::preenche() const
{
    if (!m_preenche)
        return;
    // Taken out first: whatever the filling asks of the page finds it done.
    const std::function<void(RibbonTab &)> f = std::move(m_preenche);
    m_preenche = nullptr;
    f(const_cast<RibbonTab &>(*this));
}

void RibbonTab::preencheNaTela()
{
    // Without this return each showing of the page would also show groups that had been hidden on
    // purpose.
    if (!m_preenche)
        return;
    preenche();
    // Made on a page already on screen: shown now, not a frame later.
    for (RibbonGroup *g : groups())
        g->show();
}

QList<RibbonGroup *> RibbonTab::groups() const
{
    // Asking for the groups fills the page, so they can be read on a tab that was never opened.
    preenche();
    return findChildren<RibbonGroup *>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonTab::showEvent(QShowEvent *event)
{
    // Before the base class, so the groups exist by the time the page's showing is handled.
    preencheNaTela();
    QWidget::showEvent(event);
}

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_bar = new QTabBar(this);
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setObjectName(QStringLiteral("RibbonTabs"));
    m_bar->setUsesScrollButtons(false);
    m_bar->setElideMode(Qt::ElideNone);
    auto *faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("RibbonBand"));
    auto *h = new QHBoxLayout(faixa);
    h->setContentsMargins(6, 4, 6, 0);
    h->addWidget(m_bar, 1);
    v->addWidget(faixa);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonPages"));
    // Fits the buttons' 76 pixels, 6 of page margins and 2 of the group's, leaving 20 for the
    // title.
    m_pages->setFixedHeight(104);
    v->addWidget(m_pages);
    connect(m_bar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    setStyleSheet(QStringLiteral(
                      "#RibbonBand { background: %1; }"
                      "#RibbonTabs::tab { color: white; background: transparent; padding: 6px 14px; border: none; "
                      "font-weight: bold; }"
                      "#RibbonTabs::tab:selected { color: %1; background: #f5f6f8; border-bottom: 3px solid %2; }"
                      "#RibbonTabs::tab:hover:!selected { background: rgba(255,255,255,40); }"
                      "#RibbonPages { background: #f5f6f8; border-bottom: 1px solid #c8ccd4; }"
                      "#RibbonGroup { border-right: 1px solid #d4d8e0; }"
                      "#RibbonGroupTitle { color: #5a6270; font-size: 11px; }"
                      "QToolButton { font-size: 11px; }")
                      .arg(kFaixa.name(), kDestaque.name()));
}

RibbonTab *Ribbon::addTab(const QString &title)
{
    auto *t = new RibbonTab(m_pages);
    // The page goes in before its tab, because the first tab added becomes current at once and the
    // signal looks for its page.
    m_pages->addWidget(t);
    m_bar->addTab(title);
    return t;
}

int Ribbon::count() const
{
    return m_bar->count();
}

QString Ribbon::tabTitle(int index) const
{
    return m_bar->tabText(index);
}

RibbonTab *Ribbon::tab(int index) const
{
    // Null for an index out of range, as the stack has no widget there.
    return qobject_cast<RibbonTab *>(m_pages->widget(index));
}

int Ribbon::currentIndex() const
{
    return m_bar->currentIndex();
}

void Ribbon::setCurrentIndex(int index)
{
    // Set on the bar, whose signal turns the page; setting the stack alone would leave the old tab
    // marked.
    m_bar->setCurrentIndex(index);
}

} // namespace ui
