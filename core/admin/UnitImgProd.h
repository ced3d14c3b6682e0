#pragma once
#include <QDialog>

namespace Ui {
class TFormImgProd;
}

// The shop's logo on the sale screen ("imagens\vendas.jpg"): shows the
// stored picture and replaces it with a chosen one, reduced to 266 x 458.
// The sale screen reloads the file after the screen closes.
class TFormImgProd : public QDialog {
    Q_OBJECT
public:
    explicit TFormImgProd(QWidget *parent = nullptr);
    ~TFormImgProd() override;

    Ui::TFormImgProd *ui;

    void FormCreate();   // shows the stored picture
    void BitBtn1Click(); // Localizar
    void BitBtn2Click(); // Confirmar/Sair

protected:
    void showEvent(QShowEvent *event) override;
};
