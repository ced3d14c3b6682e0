#pragma once
#include "products/etiquetas/UnitEtiqueta7.h"

// "Etiqueta Mini Epson": small price labels with a barcode.
class TFormEtiqueta8 : public TelaProduto {
    Q_OBJECT
public:
    explicit TFormEtiqueta8(db::Connection &con, QWidget *parent = nullptr);

protected:
    void mostra(const etiquetas::ResultadoProduto &r) override;
};
