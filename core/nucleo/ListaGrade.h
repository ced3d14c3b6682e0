#pragma once
#include <QString>
#include <QStringList>

// The size and colour lists of a grid, each kept in one text column
// (PRODUTOS.GRADECOL / GRADEROW, the shop's default grid in EMPRESA): a count
// N, then "@" and each title i = 1..N. N is the number of the grid's columns
// (rows) with the title column (row) 0 counted, so title N lies past the grid
// and is always empty: sizes P, M, G are "4@P@M@G@". A grid screen writes the
// list as one line of text, CR LF after it; readers ignore blanks and line
// breaks at both ends.

// A list holds at most this many characters (the columns' size), and no
// list can count more columns than that.
inline constexpr int kTamanhoListaGrade = 2000;

struct TitulosGrade {
    int quantidade = 0;  // N: the grid's columns (rows); 0 for an empty list
    QStringList titulos; // title i (from 1) at titulos[i - 1]; N of them
    bool valida = true;  // false: the count is not a whole number (read as an empty list)
};

// Reads a list: the count is the whole number before the first "@" (no "@",
// or "@" first: an empty list); each title runs from the previous "@" to the
// next one, blanks before it dropped and blanks after it kept; a title with
// no "@" after it is empty, so is every title past the stored ones. Only the
// first 2000 characters after each "@" are looked at.
TitulosGrade LeTitulosGrade(const QString &lista);

// The list of a grid whose columns 1..n hold these titles: n + 1 (the title
// column counted), "@" and each title, and the closing "@" of the empty
// title past the grid; then CR LF. A title never holds "@" (it would shift
// every title after it): any "@" in it is left out.
QString EscreveListaGrade(const QStringList &titulos);

// A title as a grid stores it: without "@".
QString TituloGrade(const QString &titulo);
