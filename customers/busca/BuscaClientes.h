#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class MemTable;
} // namespace db

// The customer picker's searches: at most 78 customers whose searched
// column holds the typed text anywhere, in that column's order.
enum class TipoBuscaCliente { Nome, Endereco, Telefone };

struct ComandoBuscaCliente {
    // The list's statement: "SELECT first 78 ... WHERE <column> COLLATE
    // WIN_PTBR CONTAINING ? order by <column>", or the opening list's
    // without a condition.
    QString sql;
    QVariantList valores; // bound to its '?' marks
    // The searched column; empty for the opening list.
    QString coluna;
    // The condition on it (ContemTexto, core/nucleo/OrdemNomes.h).
    QString condicao;
    // A text wider than the column, or with a character the database cannot
    // keep: no customer holds it, the list is empty without asking the
    // database.
    bool nenhum = false;
    // The list goes by name (the opening list, a search by name): in
    // Portuguese order (NomeEmOrdem), equal names by code, then ID.
    bool porNome = false;
};

// The list when the text changes (by name: "... order by NOME COLLATE
// WIN_PTBR"): the customers whose column holds the text as the shop means
// it (ContemTexto: "ACACIAS" finds "RUA DAS ACÁCIAS", "edson" finds "ÉDSON
// BRAGA"; every character as typed, "%" and "_" too); an empty text lists
// the customers whose column is not null. The columns' widths (name 40,
// address 50, phone 15) hold the text: up to them it is looked for, past
// them (or with a character the database cannot keep) nothing is found.
ComandoBuscaCliente ComandoDaBuscaCliente(TipoBuscaCliente tipo, const QString &texto);
// The list as the picker opens: the first 78 customers by name.
ComandoBuscaCliente ComandoInicialClientes();

// Declares the list's columns (CODIGO, NOME, ENDERECO, FONE, CNPJ) on a
// closed table and opens it.
void PreparaListaClientes(db::MemTable &lista);

// Rows a search first takes from a walk of the table in storage order.
inline constexpr int kVarreduraBusca = 300;

// Runs the search into the list (emptied first): the rows the statement
// gives, in its order. A text held by many customers is found at once by
// walking the column's index in order; one held by few would make that walk
// read the whole table in index order, so the table is first walked in
// storage order, which stops at `varredura` rows: when fewer hold the text
// they are all in hand and sorted here as the database sorts the column
// (addresses and phones by their Windows-1252 bytes, names by ChaveDeNome;
// trailing blanks not counted); otherwise the statement runs. By name,
// equal names follow in code order, then ID, also where the page ends: the
// statement reads one row more, and when that row's name is the last one's,
// the rows of that name with the lowest codes join the page (on the same
// index) before the equal names are put in order. False with the database's text in *erro, the list then
// empty.
bool ExecutaBuscaClientes(db::Connection &c, const ComandoBuscaCliente &comando, db::MemTable &lista, QString *erro,
                          int varredura = kVarreduraBusca);

// What the picker hands back for a row's code: the whole number without
// leading zeros ("7"), empty when the row has none.
QString CodigoDevolvido(const QVariant &codigo);
