#pragma once
#include <QString>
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
// comparison of two names by it (< 0, 0, > 0).
QString ChaveDeNome(const QString &nome);
int ComparaNomes(const QString &a, const QString &b);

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
