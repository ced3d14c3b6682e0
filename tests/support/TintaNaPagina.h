#pragma once
// Reports drawn as the preview and the PDF draw them: where the ink of a
// page falls outside the paper's printable width.
#include "platform/report/Documento.h"

#include <QImage>
#include <QString>

#include <cmath>

namespace testsupport {

// The first page and column where something is drawn left of `esquerda` or
// right of `direita` (layout pixels from the paper's left edge, 1/96 inch),
// with the page drawn at 96 dpi; empty when every page keeps inside. A pixel
// of anti-aliasing either side is allowed.
inline QString TintaForaDaLargura(const report::Documento &doc, double esquerda, double direita)
{
    const int de = int(std::floor(esquerda)) - 1, ate = int(std::ceil(direita)) + 1;
    for (int p = 0; p < doc.paginas(); ++p) {
        const QImage img = doc.imagem(p, 96);
        for (int y = 0; y < img.height(); ++y) {
            const QRgb *linha = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                if (x >= de && x <= ate)
                    continue;
                if (qGray(linha[x]) < 224)
                    return QStringLiteral("page %1: ink at x=%2, y=%3 (printable %4..%5)")
                        .arg(p + 1).arg(x).arg(y).arg(esquerda).arg(direita);
            }
        }
    }
    return {};
}

} // namespace testsupport
