#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// The customer's photo: a JPEG file per customer code under the pictures
// folder ("C:\kestrum\tamsa\imagens\C7.jpg" for customer 7), kept 193 pixels
// wide, or 237 pixels high when the picture is tall.

// The file on this machine for a code's plain decimal text ("7"); "0" for a
// code that is not a number.
QString CaminhoFotoCliente(const QString &codigoTexto);

// The size a picture of `original` is stored at. Each ratio is rounded to a
// whole number (halves away from zero): factor = width / 193, height =
// picture height / factor, width 193; when that height reaches 238, factor =
// picture height / 237, width = picture width / factor, height 237. A ratio
// that rounds to 0 (a picture under 97 pixels wide, or under 119 high in the
// second step) is used as it is, unrounded, so a small picture is enlarged in
// proportion instead of dividing by zero: 60 x 40 gives 193 x 129. Never
// below 1 x 1.
QSize TamanhoFotoCliente(const QSize &original);

// The stored photo of the code; a null image when there is none or it
// cannot be read.
QImage LeFotoCliente(const QString &codigoTexto);

// Stores the picture file `escolhido` as the code's photo: read, drawn
// stretched to TamanhoFotoCliente and written as a JPEG that takes the old
// file's place only once it is complete. A picture that cannot be read or a
// write that fails leaves the old photo as it was: false with the reason.
// *gravada gets the picture stored.
bool TrocaFotoCliente(const QString &escolhido, const QString &codigoTexto, QImage *gravada, QString *erro);

// After the code of a customer changed from `antigo` to `novo`: its photo
// file goes with it. Nothing happens when the old code has none.
bool RenomeiaFotoCliente(const QString &antigo, const QString &novo, QString *erro);
