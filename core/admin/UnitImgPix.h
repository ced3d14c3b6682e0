#pragma once
#include "core/admin/ImagemLojaTela.h"

// The picture of the shop's PIX QR code on the payment screen
// ("imagens\pix.jpg"), made by the bank's app, reduced to 266 x 266; the
// header has a close button. The payment screen reloads the file after the
// screen closes.
class TFormImgPix : public TFormImagemLoja {
    Q_OBJECT
public:
    explicit TFormImgPix(QWidget *parent = nullptr);
};
