#include "core/admin/UnitImgProd.h"

TFormImgProd::TFormImgProd(QWidget *parent)
    : TFormImagemLoja({QStringLiteral("TFormImgProd"),
                       &LogoVendas,
                       QStringLiteral("Imagem da Empresa"),
                       524,
                       {{QStringLiteral("deve ser 266 x 458 (+/-)  "), 62},
                        {QStringLiteral("Cor do fundo (R128 G128 B128)"), 88, 40, true}},
                       13,
                       // The sale screen shows the logo on this grey, so the preview does too.
                       QColor(128, 128, 128),
                       false},
                      parent)
{
}
