#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormMensInput;
}

// Asks for one short text (the terminal number). Returns the typed text when
// "Sim" is pressed, "" when the header's close button is, and the prompt
// itself when the box is closed any other way.
QString PedeTexto(const QString &titulo, const QString &pergunta, const QString &modo,
                  const QString &inicial);

class TFormMensInput : public QDialog {
    Q_OBJECT
public:
    explicit TFormMensInput(QWidget *parent = nullptr);
    ~TFormMensInput() override;

    Ui::TFormMensInput *ui;

    void BitBtn1Click();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};
