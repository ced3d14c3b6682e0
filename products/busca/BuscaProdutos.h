#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The product picker's searches: at most 25 products whose searched column
// holds the typed text anywhere, in the mode's order.
enum class ModoBusca { Nome, Referencia, CodInterno, CodBarra };

struct ComandoBusca {
    QString sql;
    QVariantList valores; // bound to its '?' marks
    // A text searched for in two steps. `sql` looks only at the first
    // kJanelaBusca rows in the list's order (a short walk of that column's
    // index): when 25 of them hold the text, they are the first 25 of the
    // whole table. Otherwise the list is this statement's, with the same
    // values: every row read once in the table's own order and only the
    // matches sorted. (Walking the whole index in order costs more than that
    // pass, and sorting every row of a common text costs more still.)
    QString sqlTodos;
    // "Cod.Barra": the products whose barcode is the text itself, read first
    // through the barcode's index; only when none is, the two steps above
    // look for the text inside the barcodes. Empty in the other modes.
    QString sqlExato;
    QVariantList valoresExato;
    // A text wider than the searched column: no product holds it, and the
    // list is empty without asking the database.
    bool nenhum = false;
    bool vazio() const { return sql.isEmpty(); }
};

// How many rows in the list's order the first step looks at: walked, and
// its matches sorted, in a few milliseconds (about 10 when every one
// matches); a text held by one product in 200, evenly spread, fills the
// list from them.
inline constexpr int kJanelaBusca = 5000;

// The list when the text changes: the products whose column holds the text
// as the shop means it (ContemTexto, core/nucleo/OrdemNomes.h: with or
// without accents, in any case, every character as typed), so an empty text
// lists the products whose column is not null, in the mode's order. A text
// up to the column's width is looked for; past it, or with a character the
// database cannot keep, nothing is found and nothing is asked. A whole
// barcode typed in "Cod.Barra", with or without blanks around it, is found
// by that code alone.
ComandoBusca ComandoDaBusca(ModoBusca modo, const QString &texto);
// The list when the mode changes, with no text; "Cod.Barra" has none of its
// own (the list keeps the last statement run).
ComandoBusca ComandoDoModo(ModoBusca modo);
// The list before any mode is chosen.
ComandoBusca ComandoInicial();

// Declares the list's columns (CODIGO, NOME, VALOR, VALOR1, VALOR2,
// REFERENCIA, MARCA) on a closed table and opens it.
void PreparaListaBusca(db::MemTable &lista);
// Runs the search into the list (emptied first). False with the
// database's text in *erro, the list then empty.
bool ExecutaBusca(db::Connection &c, const ComandoBusca &comando, db::MemTable &lista, QString *erro);
