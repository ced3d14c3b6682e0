#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormProdCliente;
}

// "Listagem de produtos por Clientes": what one customer bought over a
// period, previewed; the screen closes after it.
class TFormProdCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormProdCliente(db::Connection &con, QWidget *parent = nullptr);
    ~TFormProdCliente() override;

    Ui::TFormProdCliente *ui;

    void BitBtn1Click(); // &Imprimir

private:
    db::Connection &m_con;
};
