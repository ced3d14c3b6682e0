#pragma once
#include "products/fornecedores/Fornecedores.h"

#include <QDialog>

namespace Ui {
class TFormRelFor;
}

// "Relacao de Fornecedor": the order of the supplier listing (by name or by
// code), then its preview on TFormForQui; the screen closes after it.
class TFormRelFor : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelFor(db::Connection &con, QWidget *parent = nullptr);
    ~TFormRelFor() override;

    Ui::TFormRelFor *ui;

    OrdemFornecedores Ordem() const;
    void BitBtn1Click(); // &Imprimir

private:
    db::Connection &m_con;
};
