#pragma once
#include <QWidget>

namespace ui {

// An on-screen keyboard for touch screens: digits, letters, the comma,
// space, backspace and Enter. A key types into whatever field has the focus
// (a key press and release sent to it); the keys never take the focus
// themselves.
class TecladoVirtual : public QWidget {
    Q_OBJECT
public:
    explicit TecladoVirtual(QWidget *parent = nullptr);

    // Sends one key to the focused widget (the window's, when the
    // application has none).
    void tecla(int codigo, const QString &texto);
};

} // namespace ui
