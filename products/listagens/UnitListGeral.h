#pragma once
#include "products/listagens/Listagens.h"

#include <QDialog>

namespace db {
class Connection;
}
namespace Ui {
class TFormListGeral;
}

// "Listagem Geral dos Produtos": the group and the order, then the preview
// of TFormLGeral with "A G U A R D E . . ." shown while it is made; the
// screen closes after it.
class TFormListGeral : public QDialog {
    Q_OBJECT
public:
    explicit TFormListGeral(db::Connection &con, QWidget *parent = nullptr);
    ~TFormListGeral() override;

    Ui::TFormListGeral *ui;

    void BitBtn1Click(); // Gerar e Imprimir

private:
    db::Connection &m_con;
};
