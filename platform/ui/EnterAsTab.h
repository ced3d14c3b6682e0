#pragma once
#include <QObject>

class QWidget;

namespace ui {

// Enter moves to the next field, as shop operators expect from the keypad.
// Installed on a form, it sees key presses of all its children: Enter or
// Return in an edit, combo or spin box moves the focus on; buttons, multi-
// line editors and grids keep their own Enter, and so does any widget
// whose property "enterAsTab" is false.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    static EnterAsTab *install(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterAsTab(QWidget *form);
    QWidget *m_form;
};

} // namespace ui
