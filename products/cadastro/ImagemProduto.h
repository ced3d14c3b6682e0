#pragma once
#include <QSize>
#include <QString>

// A product's picture: a JPEG file named after its code in the pictures
// folder ("C:\kestrum\tamsa\imagens\" + code + ".jpg"), at most 177 pixels
// wide or 221 high. Deleting a product leaves its picture.

// The file of the product's picture; a "/" or "\" in the code becomes "_".
QString ArquivoImagemProduto(const QString &codigo);
// The folder the picture dialog opens in.
QString PastaImagensProdutos();

// The size a chosen picture is stored at: f = width / 177 rounded; with h =
// height / f rounded, 177 x h while h is at most 221, else g = height / 221
// rounded and (width / g rounded) x 221. A picture under 89 pixels wide (f
// = 0) keeps its size unless it is over 221 high (then the second rule).
// 1000 x 800 gives 177 x 133; 400 x 1000 gives 80 x 221.
QSize TamanhoImagemProduto(const QSize &original);

// Reads the chosen file, which must be a JPEG, scales it and only then puts
// it in place of the product's picture. False with a message in *erro,
// the old picture kept.
bool GravaImagemProduto(const QString &origem, const QString &codigo, QString *erro);
