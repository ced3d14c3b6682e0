#pragma once
#include "core/admin/ImagemLojaTela.h"

// The shop's logo on the sale screen ("imagens\vendas.jpg"), reduced to
// 266 x 458. The sale screen reloads the file after the screen closes.
class TFormImgProd : public TFormImagemLoja {
    Q_OBJECT
public:
    explicit TFormImgProd(QWidget *parent = nullptr);
};
