#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The product picker's searches: at most 25 products whose searched column
// holds the typed text anywhere (upper case), in the mode's order.
enum class ModoBusca { Nome, Referencia, CodInterno, CodBarra };

struct ComandoBusca {
    QString sql;
    QVariantList valores; // bound to its '?' marks
    bool vazio() const { return sql.isEmpty(); }
};

// The list when the text changes: "... WHERE <column> LIKE ? order by ...",
// the value '%' + the text in capitals + '%' (so an empty text lists the
// products whose column is not null).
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
