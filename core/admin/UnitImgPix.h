#pragma once
#include <QDialog>

namespace Ui {
class TFormImgPix;
}

// The picture of the shop's PIX QR code on the payment screen
// ("imagens\pix.jpg"), made by the bank's app: shows the stored picture and
// replaces it with a chosen one, reduced to 266 x 266. The payment screen
// reloads the file after the screen closes.
class TFormImgPix : public QDialog {
    Q_OBJECT
public:
    explicit TFormImgPix(QWidget *parent = nullptr);
    ~TFormImgPix() override;

    Ui::TFormImgPix *ui;

    void FormCreate();        // shows the stored picture
    void BitBtn1Click();      // Localizar
    void BitBtn2Click();      // Confirmar/Sair
    void SpeedButton4Click(); // the header's close button

protected:
    void showEvent(QShowEvent *event) override;
};
