#pragma once
#include <QDialog>
// opcoes() hands its frame to be placed as a widget: the screens need it whole.
#include <QGroupBox>

class QDate;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The hint of a launch screen's button that prints its report.
inline const QString kDicaImprimir = QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                                    "talves seja necessario configurar a impressora\n"
                                                    "no menu \"Configuração da impressora\"");

// The base of the launch screens: the caption, a heading, the screen's body
// (a form or a grid of its own, given by `corpo`), a stretch, and a row of
// buttons at the bottom right. The heading is the blue band, a bold title,
// or the boxes' framed look (no title bar, a black frame, the band; the body
// inside the frame). A screen laid out by a .ui form of its own takes none
// of that (the constructor without a caption) and keeps the helpers that
// place nothing. The helpers make the controls each screen needs, each with
// the name the program knows it by (objectName), on this window: fields and
// buttons through ControlesTela's makers, with this base's widths and places.
class TelaMontada : public QDialog {
    Q_OBJECT
public:
    enum class Cabecalho {
        Faixa,   // the blue band across the top
        Titulo,  // a bold title, 4 points over the screen's text, no band
        Moldura, // no title bar: the boxes' frame and band (MontaMoldura)
    };
    TelaMontada(const QString &legenda, const QString &cabecalho, QWidget *parent = nullptr,
                Cabecalho visual = Cabecalho::Faixa);

protected:
    // A screen laid out by its own form: no heading, body or button row.
    explicit TelaMontada(QWidget *parent);

    // A part of the body, placed under what the body already holds.
    void corpo(QLayout *layout);
    void corpo(QWidget *widget);

    QLabel *texto(const QString &nome, const QString &texto);
    // A text field between `largura` and twice it wide.
    QLineEdit *campo(const QString &nome, const QString &valor, int largura);
    // A date picker showing dd/mm/yyyy.
    QDateEdit *data(const QString &nome, const QDate &valor);
    // A small button beside a field (a picker's "..."), never a default one;
    // `justo`: no wider than its text.
    QPushButton *pequeno(const QString &nome, const QString &texto, bool justo = false);
    // A button of the bottom row, at least m_larguraBotao wide.
    QPushButton *botao(const QString &nome, const QString &texto);
    // A progress bar from 0 to 100 standing at 0, for the screen to place.
    QProgressBar *barra(const QString &nome);
    // A titled frame of radio buttons side by side (one under another when
    // vertical), the one at `marcado` chosen; the buttons in `botoes`, in
    // the order of `itens`. For the screen to place.
    QGroupBox *opcoes(const QString &titulo, const QStringList &itens, int marcado, QList<QRadioButton *> *botoes,
                      Qt::Orientation sentido = Qt::Horizontal);
    // Says the text under "ATENÇÃO" with one Ok, the box in the alert's red
    // (in blue when not `alerta`).
    void avisa(const QString &texto, bool alerta = true);

    QLabel *m_cabecalho = nullptr; // the heading (Label1)
    QHBoxLayout *m_botoes = nullptr;
    // The bottom row's buttons: at least this wide, and whether they take
    // Enter as a dialog's own buttons do (the focused one, else the first
    // of the tab order) or only by a click or the space bar.
    int m_larguraBotao = 100;
    bool m_botoesComEnter = false;

private:
    QVBoxLayout *m_raiz = nullptr;
};
