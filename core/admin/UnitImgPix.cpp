#include "core/admin/UnitImgPix.h"

TFormImgPix::TFormImgPix(QWidget *parent)
    : TFormImagemLoja({QStringLiteral("TFormImgPix"),
                       &ImagemPix,
                       QStringLiteral("Imagem do QrCode PIX"),
                       318,
                       {{QStringLiteral("Utilize o app do seu "), 60},
                        {QStringLiteral("banco para "), 82},
                        {QStringLiteral("gerar uma imagem do "), 104},
                        {QStringLiteral("QrCode do "), 126},
                        {QStringLiteral("seu pix "), 148}},
                       15,
                       Qt::white,
                       true},
                      parent)
{
}
