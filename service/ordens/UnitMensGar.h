#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// ":: Mensagem da Garantia ::": the warranty text printed on the customer's
// stub of every order, kept in Garantia.txt.
class TFormMensGar : public QDialog {
    Q_OBJECT
public:
    explicit TFormMensGar(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Fechar s/gravar
    QPushButton *BitBtn2 = nullptr; // Gravar/sair

    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;
};
