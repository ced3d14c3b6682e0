#pragma once
#include <QDialog>

namespace Ui {
class TFormProdCliente;
}

// "Listagem de produtos por Clientes": what one customer bought over a
// period, previewed; the screen closes after it.
class TFormProdCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormProdCliente(QWidget *parent = nullptr);
    ~TFormProdCliente() override;

    Ui::TFormProdCliente *ui;

    void BitBtn1Click(); // &Imprimir

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
};
