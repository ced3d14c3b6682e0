#pragma once
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>

// Barcodes for the labels: the bars of a symbol as rectangles, drawn by the
// report engine as vectors (sharp at any printer resolution).
namespace label {

enum class Simbologia { Code93, Code39, Code128, Ean13 };

// "code93", "code39", "code128", "ean13" (any case); nothing for others.
std::optional<Simbologia> simbologiaDe(const QString &nome);
QString nomeSimbologia(Simbologia s);

struct Barras {
    // The bars in the symbol's own units (one narrow module = 1), from the
    // symbol's top left corner; the quiet zones are left to the layout.
    QVector<QRectF> barras;
    double largura = 0;
    double altura = 0;
    Simbologia usada = Simbologia::Code128;
    QString texto; // what the bars hold, as printed under them
};

// Encodes `dados`. Data the symbology refuses (letters in an EAN-13, a
// wrong check digit, characters Code 39 lacks) is encoded as Code 128, which
// takes any printable text; false with erro only when that fails too (an
// empty text, characters outside Latin-1).
bool gera(Simbologia s, const QString &dados, Barras &saida, QString *erro = nullptr);

// The bars stretched to fill a box (the whole symbol width across the box).
QVector<QRectF> encaixa(const Barras &b, const QRectF &caixa);

} // namespace label
