#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormListDebCliente;
}

// "Clientes em Débitos": the customers whose current account (CRECEBER)
// does not balance, with the balance as a credit or a debit.
class TFormListDebCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormListDebCliente(db::Connection &con, QWidget *parent = nullptr);
    ~TFormListDebCliente() override;

    Ui::TFormListDebCliente *ui;

    void BitBtn1Click(); // Gerar e Imprimir

private:
    db::Connection &m_con;
};
