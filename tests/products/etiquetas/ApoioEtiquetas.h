#pragma once
// What the label tests read back from a PDF: the words with their place on
// the page (pdftotext -bbox) and the barcodes a reader decodes from the
// pages drawn at 600 dpi (pdftoppm, zbarimg).
#include <QString>
#include <QStringList>
#include <QVector>

namespace apoioetiquetas {

struct Palavra {
    int pagina = 0; // 0-based
    double x = 0;   // mm from the page's left edge
    double y = 0;   // mm from the page's top edge (the word box's top)
    double w = 0, h = 0;
    QString texto;
};
struct Pagina {
    double largura = 0, altura = 0; // mm
};

// Words of every page; erro set when the reader failed.
QVector<Palavra> palavras(const QString &pdf, QVector<Pagina> *paginas, QString *erro);
// The first word equal to texto (on a page, -1: any) from the nth on.
const Palavra *acha(const QVector<Palavra> &ps, const QString &texto, int pagina = -1, int n = 0);
int conta(const QVector<Palavra> &ps, const QString &texto);
// Every barcode of every page, "type:data" as zbarimg reports it.
QStringList codigos(const QString &pdf, QString *erro);

} // namespace apoioetiquetas
