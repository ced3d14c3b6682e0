#pragma once
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

// The two pictures the counter shows: the shop's logo on the sale screen and
// the picture of the shop's PIX QR code on the payment screen. Each is a JPEG
// file kept within a size that fits its box on those screens.
struct ImagemLoja {
    QString arquivo; // Windows path
    int larguraMax;
    int alturaMax;

    // The file on this machine.
    QString caminho() const;
};

extern const ImagemLoja LogoVendas; // "C:\kestrum\tamsa\imagens\vendas.jpg", 266 x 458
extern const ImagemLoja ImagemPix;  // "C:\kestrum\tamsa\imagens\pix.jpg", 266 x 266

// The size a picture of `original` is stored at. A wider picture is divided by
// its width ratio to the limit, rounded to a whole number (1.4 keeps the size,
// 1.5 halves it), and set to the width limit; a picture still taller than its
// limit is then divided the same way by its height ratio and set to the height
// limit. Both rules work on the size reached so far, so the result never
// exceeds either limit.
QSize TamanhoImagemLoja(const QSize &original, int larguraMax, int alturaMax);

// Reads a picture file; a null image with the reader's reason in *erro when
// it cannot.
QImage LeImagem(const QString &caminho, QString *erro = nullptr);

// Stores the picture as a JPEG at `destino` (a path on this machine) at the
// size above. When the reduced picture cannot be made or written the picture
// is written unchanged. The old file is replaced only by a complete new one.
// Returns "" or the reason nothing was stored.
QString GravaImagemLoja(const QImage &imagem, const QString &destino, int larguraMax, int alturaMax);

// A stored picture scaled, in proportion, to fill a box; a null pixmap when
// the file is missing or unreadable.
QPixmap ImagemAjustada(const QString &caminho, const QSize &caixa);

// "Localizar" of the two picture screens: asks for a picture file and stores
// it as `imagem`. An unreadable file or a failed write is shown and leaves the
// stored picture as it was. True when a new picture was stored.
bool LocalizaImagemLoja(QWidget *parent, const ImagemLoja &imagem);
