#pragma once
#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QString>

namespace Ui {
class TFormMensagem;
}

// The four texts through which the message and input boxes take their
// arguments and give their answer. They keep the last call's values.
extern QString MensTitulo;
extern QString MensTexto;
extern QString MensModo;
extern QString MensEstilo;

// Header colour of both boxes: dark red for "ALERTA" and "1" (any case),
// blue otherwise.
QColor CorCabecalhoMensagem(const QString &estilo);

// Fills a header band with its colour.
void pintaCabecalho(QWidget *band, const QColor &cor);

// The header picture of the boxes: a light sheen over the band's colour.
QPixmap figuraCabecalho(int largura = 477, int altura = 41);

// Draws a box's frame and fills its body.
class QFrame;
void emolduraCaixa(QFrame *moldura, const QColor &cor, int largura);

// The look the set-up and cash screens share with the boxes: a black frame,
// the blue title band, and the title (and its close button, when there is
// one) in 19 px bold white.
class QLabel;
class QAbstractButton;
void VesteCaixa(QFrame *moldura, QWidget *faixa, QLabel *titulo, QAbstractButton *fechar = nullptr);

// Places a frameless box in the middle of the main window (or the screen).
// Called from a show event, it asks for the place once more when the window
// is up, so the lists the box opens drop at their controls under a window
// manager too.
void centralizaCaixa(QWidget *box);

// The title of most notices and questions.
inline const QString kAtencao = QStringLiteral("ATENÇÃO");
// Asked when a screen closes with changes its save refused.
inline const QString kMsgSairSemGravar = QStringLiteral("Sair sem gravar as alterações?");

// Shows a notice or a yes/no question and waits. A refusal of the database
// in the text is shown in Portuguese (db::TextoParaUsuario), the engine's
// own text written to the log. Mode "1": one button
// "(F3) Ok"; any other mode: "(F3) Sim" and "Não", the box opening on "Sim",
// or on "Não" in mode "3" (a question whose safe answer is no; F3 is still
// "Sim"). Returns "S" for the first button, "N" for the second, and the
// message itself when the box was closed any other way (callers test for
// "S"). Keys typed before the box shows never reach it, however late the
// box comes up, and a burst of typing going on as it opens is set aside
// (ui::GuardaTeclasAoMostrar): only a key pressed after a pause answers it.
QString MostraMensagem(const QString &titulo, const QString &mensagem, const QString &modo,
                       const QString &estilo);

class TFormMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TFormMensagem(QWidget *parent = nullptr);
    ~TFormMensagem() override;

    Ui::TFormMensagem *ui;

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};
