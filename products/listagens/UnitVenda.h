#pragma once
#include "products/listagens/Listagens.h"

#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormVenda;
}

// "Tabela de Venda": the group, the order and the division per group of the
// price list, then its preview on TFormVenQui; the screen closes after it.
class TFormVenda : public QDialog {
    Q_OBJECT
public:
    explicit TFormVenda(db::Connection &con, QWidget *parent = nullptr);
    ~TFormVenda() override;

    Ui::TFormVenda *ui;

    void BitBtn1Click(); // &Imprimir

private:
    db::Connection &m_con;
};
