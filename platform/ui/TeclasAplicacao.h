#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ui {

// A screen's program-wide function keys (the title files' F6 to F9, say):
// caught wherever the focus stands inside that screen, before the focused
// control, which then gets the key as well. The object installs them when
// made (a screen makes it when it is created) and removes them when
// destroyed (the screen closing). Installations stack: the last one alive
// is in force, so a screen opened over another and closed again hands the
// keys back to the one below. The keys act only while their screen is the
// active window: never inside a picker or box opened over it, so a key
// never opens a second copy of anything. Held keys do not repeat the act.
class TeclasAplicacao : public QObject {
    Q_OBJECT
public:
    using Acao = std::function<void(int tecla)>;
    TeclasAplicacao(QWidget *tela, const QList<int> &teclas, Acao acao);
    ~TeclasAplicacao() override;

    // The screen whose keys are in force now (null when none).
    static QWidget *TelaEmVigor();

private:
    QPointer<QWidget> m_tela;
    QList<int> m_teclas;
    Acao m_acao;

    friend class FiltroTeclasAplicacao;
};

// Starts the desktop's calculator: the first of gnome-calculator, kcalc,
// galculator and xcalc found on the PATH. False when there is none.
bool AbreCalculadora();

} // namespace ui
