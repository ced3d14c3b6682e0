#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormFichaCliente;
}

// "Extrato Conta Corrente Cliente": one customer's current-account
// movements over a period, with the opening and the running balance.
class TFormFichaCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormFichaCliente(db::Connection &con, QWidget *parent = nullptr);
    ~TFormFichaCliente() override;

    Ui::TFormFichaCliente *ui;

    void BitBtn1Click(); // Gerar e Imprimir
    void SpeedButton1Click(); // the customer picker
    void Edit1Exit();

private:
    db::Connection &m_con;
};
