#pragma once
#include <QDialog>

namespace Ui {
class TFormFichaCliente;
}

// "Extrato Conta Corrente Cliente": one customer's current-account
// movements over a period, with the opening and the running balance.
class TFormFichaCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormFichaCliente(QWidget *parent = nullptr);
    ~TFormFichaCliente() override;

    Ui::TFormFichaCliente *ui;

    void BitBtn1Click(); // Gerar e Imprimir
    void SpeedButton1Click(); // the customer picker
    void Edit1Exit();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
};
