#pragma once
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The base of the launch screens built in code (the analyses', the labels'):
// the caption, the blue heading band, the screen's body (a form or a grid
// of its own, given by `corpo`), a stretch, and a row of buttons at the
// bottom right. The helpers make the controls each screen needs, each with
// the name the program knows it by (objectName), on this window.
class TelaMontada : public QDialog {
    Q_OBJECT
public:
    TelaMontada(const QString &legenda, const QString &cabecalho, QWidget *parent = nullptr);

protected:
    // The body's layout, placed under the band.
    void corpo(QLayout *layout);

    QLabel *texto(const QString &nome, const QString &texto);
    // A text field between `largura` and twice it wide.
    QLineEdit *campo(const QString &nome, const QString &valor, int largura);
    // A small button beside a field (a picker's "..."), never a default one;
    // `justo`: no wider than its text.
    QPushButton *pequeno(const QString &nome, const QString &texto, bool justo = false);
    // A button of the bottom row, at least m_larguraBotao wide.
    QPushButton *botao(const QString &nome, const QString &texto);
    // A progress bar from 0 to 100 standing at 0, for the screen to place.
    QProgressBar *barra(const QString &nome);
    void avisa(const QString &texto);

    QHBoxLayout *m_botoes = nullptr;
    int m_larguraBotao = 100;

private:
    QVBoxLayout *m_raiz = nullptr;
};
