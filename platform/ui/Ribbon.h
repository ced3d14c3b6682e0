#pragma once
#include <QFrame>
#include <QIcon>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace ui {

// A group of large buttons with its caption underneath.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(const QString &title, QWidget *parent = nullptr);
    const QString &title() const { return m_title; }

    QToolButton *addButton(const QString &caption, const QIcon &icon, std::function<void()> action);
    // A large button that drops down a menu of items.
    QMenu *addMenu(const QString &caption, const QIcon &icon);
    QList<QToolButton *> buttons() const;

private:
    QString m_title;
    QHBoxLayout *m_row;
};

// One page of the ribbon: groups side by side.
class RibbonTab : public QWidget {
    Q_OBJECT
public:
    explicit RibbonTab(QWidget *parent = nullptr);
    RibbonGroup *addGroup(const QString &title);
    // The page's groups made by `preenche`, run once: when the page is first
    // shown or its groups are first asked for. A window shows one page at a
    // time, so the others cost nothing until they are chosen.
    void preencheQuandoPreciso(std::function<void(RibbonTab &)> preenche);
    QList<RibbonGroup *> groups() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void preenche() const;
    void preencheNaTela();

    QHBoxLayout *m_groups;
    mutable std::function<void(RibbonTab &)> m_preenche;
};

// The main window's command bar: tabs across the top, each holding groups of
// large buttons and drop-down items.
class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    RibbonTab *addTab(const QString &title);
    int count() const;
    QString tabTitle(int index) const;
    RibbonTab *tab(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);

private:
    QTabBar *m_bar;
    QStackedWidget *m_pages;
};

} // namespace ui
