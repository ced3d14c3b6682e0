#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormRelCli;
}

// "Relação de Clientes": the order of the customer listing (by name or by
// code), then its preview; the screen closes after it.
class TFormRelCli : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelCli(db::Connection &con, QWidget *parent = nullptr);
    ~TFormRelCli() override;

    Ui::TFormRelCli *ui;

    void BitBtn1Click(); // &Imprimir

private:
    db::Connection &m_con;
};
