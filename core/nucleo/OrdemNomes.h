#pragma once
#include <QString>
#include <QVariantList>
#include <QVector>

#include <algorithm>
#include <utility>

// Names in the order a Brazilian reader expects: "AÇÚCAR" before "ARROZ",
// "ÁGUA" among the A's and "ÓLEO" among the O's; letters compared without
// their accents and case, so names that differ only in those are equal (and
// follow in code order, as every list breaks its ties).

// SQL: the sort key of a name column of the databases' character set
// (WIN1252), e.g. "order by " + NomeEmOrdem("p.NOME") + ", p.CODIGO, p.ID".
// PRODUTOS, CLIENTES and FORNECEDOR carry an index on this very expression
// (IX_..._NOME_PT), so a list read a page at a time walks it.
QString NomeEmOrdem(const QString &coluna);

// In memory: the key a name sorts by (accents and case taken off), and the
// comparison of two names by it (< 0, 0, > 0). Two characters the databases
// can hold have one key exactly when WIN_PTBR takes them as equal: also "Æ"
// and "ª" as "A", "Ø" and "º" as "O", "ß" as "S", "½" as "1"; "Š" and "š"
// stay apart, from "S" and from each other, as there.
QString ChaveDeNome(const QString &nome);
int ComparaNomes(const QString &a, const QString &b);

// A text typed to find rows (a name, an address, a description, a code),
// compared as the shop means it: a letter with or without its accent and in
// either case is the same letter ("acacias" finds "RUA DAS ACÁCIAS",
// "ÁGUA" finds "AGUA PURA"). In SQL the column is taken under WIN_PTBR, the
// collation NomeEmOrdem orders by; in memory ChaveDeNome makes the same
// letters equal. Every character is taken as typed: "%" and "_" are letters
// like any other, never wildcards. The text is always bound, never written
// into the statement.
struct TextoBuscado {
    QString condicao;     // SQL with one '?' mark
    QVariantList valores; // bound to it
    // No row can hold the text: it is longer than the column (`largura`
    // characters) or holds a character the databases' set cannot keep (an
    // emoji, Cyrillic). There is nothing to ask the database: the list is
    // empty. (The condition is then bound to null, so a statement run all
    // the same finds no row, never an error.)
    bool nenhum = false;
};
// The column holds the text anywhere: "<coluna> COLLATE WIN_PTBR
// CONTAINING ?". No index serves it; a list reads it by walking rows.
TextoBuscado ContemTexto(const QString &coluna, int largura, const QString &texto);
// The column starts with the text: "<coluna> COLLATE WIN_PTBR STARTING WITH
// ?", which the IX_..._NOME_PT index serves on a bare NOME column.
TextoBuscado ComecaComTexto(const QString &coluna, int largura, const QString &texto);
// The comparisons in memory.
bool ContemNoTexto(const QString &onde, const QString &texto);
bool ComecaComNoTexto(const QString &onde, const QString &texto);

// Puts `linhas` in the order of the text `chave(linha)` gives (built with
// ChaveDeNome where it holds a name); rows of equal keys keep the order they
// came in. Each key is made once, not at every comparison.
template <typename Linha, typename Chave>
void OrdenaPorChave(QVector<Linha> &linhas, Chave chave)
{
    QVector<std::pair<QString, int>> chaves;
    chaves.reserve(linhas.size());
    for (int i = 0; i < linhas.size(); ++i)
        chaves.append({chave(linhas.at(i)), i});
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<Linha> ordenadas;
    ordenadas.reserve(linhas.size());
    for (const auto &k : std::as_const(chaves))
        ordenadas.append(std::move(linhas[k.second]));
    linhas = std::move(ordenadas);
}
