#pragma once
#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

// Shared routines of the whole program: fixed-width text for receipts and
// listings, SQL literals, checks answering "S"/"N", month names and date
// parts, numbers in Portuguese words, the "count@item@...@" lists, and a few
// helpers for grids, panels and pictures. Numbers and dates follow the shop's
// regional settings (platform/regional).

// --- Fixed-width text -----------------------------------------------------------

// The value through the mask, right-aligned to n with at most 19 blanks; a
// longer text is never cut.
QString FormataValor(const QString &mascara, int n, double valor);
// An amount in whole cents as FormataValor("0.00", n, ...) prints it, made
// straight from the cents (for long listings: no mask read per value).
QString FormataCentavos(qint64 centavos, int n);
// An amount of money in whole cents, halves away from zero, as FormataValor
// prints it (17,475 is 17,48 though the double holds 17,474999...).
double ArredondaCentavos(double valor);
// Exactly n characters: cut, or padded on the right (at most 150 blanks).
QString AjustaTexto(const QString &texto, int n);
// Trim as the receipts and stored lists expect it: blanks and control
// characters at both ends, nothing else (a non-breaking space stays).
QString AparaTexto(const QString &texto);
QString Replica(const QString &texto, int n);
// Trimmed and padded to n on the left / right; never cut.
QString AlinhaDireita(const QString &texto, int n);
QString AlinhaDireita2(const QString &texto, int n);
QString AlinhaEsquerda(const QString &texto, int n);
// Trimmed and centred in 10 characters; the width is not used.
QString Centraliza10(const QString &texto, int largura = 10);
// A 36-character line: left text, two blanks, right text flush right.
QString LinhaDuasColunas(const QString &esquerda, const QString &direita);
QString CopiaTexto(const QString &texto);

// --- Values for statements and checks -------------------------------------------------

// Three decimals with "." and no grouping: 1234.500, -0.500. The text an
// amount is bound as, so the database converts it as it converted the
// literals of old (a value is bound to a '?' mark, never written into a
// statement's text).
QString NumeroSQL(double valor);
QString EhData(const QString &texto);   // "S" / "N"
QString EhNumero(const QString &texto); // "S" / "N"

// --- Dates and words -------------------------------------------------------------

QString NomeMes(const QDate &data);
// Day for 1, month for 2, year for 3, -1 otherwise.
int ParteData(int seletor, const QDate &data);
// A group of up to three digits in words ("Cem", "cento e um"); "" for
// anything that is not such a group.
QString ExtensoCentena(const QString &grupo);
// A whole number (up to 15 digits, optionally ",cc") in words; "" for a text
// outside that range.
QString Extenso(const QString &numero);

// --- Stored lists and codes -----------------------------------------------------------

// The k-th title (from 1) of a grid list "count@item1@item2@...@"
// (core/nucleo/ListaGrade.h); empty outside 1..count. Throws
// regional::ConversionError when the count is not a number.
QString PegaItemLista(const QString &lista, int k);
// Destination code of a listing printer from its index text ("0".."12").
QString CodigoImpressora(const QString &indice);

// The picture stretched to largura x altura, in the given pixel format (the
// source's when none); a null image when it cannot be made.
QImage RedimensionaImagem(const QImage &origem, int largura, int altura,
                          QImage::Format formato = QImage::Format_Invalid);
