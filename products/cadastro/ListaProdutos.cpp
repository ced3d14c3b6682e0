/*
 * Keeps the product list in memory as a five-column table model for Qt views. Carrega replaces all
 * rows from the database, while Atualiza and Remove change single rows without reading it again.
 * These three rebuild m_posicao, the index from code to row number that Posicao reads, because an
 * insertion or removal shifts the rows after it.
 */
#include "products/cadastro/ListaProdutos.h"

#include "core/nucleo/OrdemNomes.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

#include <algorithm>

ListaProdutos::ListaProdutos(QObject *parent) : QAbstractTableModel(parent) {}

bool ListaProdutos::Carrega(db::Connection &c, bool porNome, QString *erro)
{
    beginResetModel();
    // Cleared before the query, so a failed read leaves an empty list rather than the previous
    // one.
    m_linhas.clear();
    m_porNome = porNome;
    db::Query q(&c);
    q.SQL().Add(porNome ? QStringLiteral("select codigo,nome,unidade,custo,valor from produtos order by ")
                              + NomeEmOrdem(QStringLiteral("nome")) + QStringLiteral(", codigo, id")
                        : QStringLiteral("select codigo,nome,unidade,custo,valor from produtos order by codigo, id"));
    const bool ok = q.Open();
    if (ok) {
        m_linhas.reserve(q.RecordCount());
        // Cells are taken by position, so this must follow the column order of both selects. Codes
        // are trimmed here, and Posicao finds only the exact trimmed text.
        for (const db::DataSet::Row &r : q.rows())
            m_linhas.append({r.at(0).toString().trimmed(), r.at(1).toString(), r.at(2).toString(), r.at(3).toDouble(),
                             r.at(4).toDouble()});
    } else if (erro) {
        *erro = q.LastError();
    }
    indexa();
    endResetModel();
    return ok;
}

void ListaProdutos::indexa()
{
    m_posicao.clear();
    m_posicao.reserve(m_linhas.size());
    // Walks backwards because a later insert replaces an earlier one: if rows 4 and 5 share a
    // code, the index keeps 4, the first.
    for (int i = int(m_linhas.size()) - 1; i >= 0; --i)
        m_posicao.insert(m_linhas.at(i).codigo, i);
}

int ListaProdutos::Posicao(const QString &codigo) const
{
    return m_posicao.value(codigo, -1);
}

// Must agree with the "order by" in Carrega, since Atualiza does a binary search over the loaded
// rows with this comparison. Equal names fall back to the code.
bool ListaProdutos::antes(const Linha &a, const Linha &b) const
{
    if (m_porNome) {
        const int n = ComparaNomes(a.nome, b.nome);
        if (n != 0)
            return n < 0;
    }
    return a.codigo < b.codigo;
}

int ListaProdutos::Atualiza(const QString &codigoAntes, const Linha &linha)
{
    // An empty or unknown earlier code removes nothing, so the call becomes a plain insertion.
    const int velha = codigoAntes.isEmpty() ? -1 : Posicao(codigoAntes);
    if (velha >= 0) {
        beginRemoveRows(QModelIndex(), velha, velha);
        m_linhas.removeAt(velha);
        endRemoveRows();
    }
    // Searched after the old row is gone, so the result is already the final row number. In code
    // order, changing 2 to 5 in 1, 2, 3 leaves 1, 3 and returns 2. A row equal to existing ones
    // goes after them.
    const int nova = int(std::upper_bound(m_linhas.begin(), m_linhas.end(), linha,
                                          [this](const Linha &a, const Linha &b) { return antes(a, b); })
                         - m_linhas.begin());
    beginInsertRows(QModelIndex(), nova, nova);
    m_linhas.insert(nova, linha);
    endInsertRows();
    indexa();
    return nova;
}

void ListaProdutos::Remove(const QString &codigo)
{
    const int i = Posicao(codigo);
    if (i < 0)
        return;
    beginRemoveRows(QModelIndex(), i, i);
    m_linhas.removeAt(i);
    endRemoveRows();
    indexa();
}

int ListaProdutos::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ListaProdutos::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant ListaProdutos::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return QVariant();
    const Linha &l = m_linhas.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return l.codigo;
        case 1:
            return l.nome;
        case 2:
            return l.unidade;
        case 3:
            // Shows two decimals only; the row keeps the value as read.
            return regional::formatFloat(u"0.00", l.custo);
        case 4:
            return regional::formatFloat(u"0.00", l.valor);
        }
    } else if (role == Qt::TextAlignmentRole && index.column() >= 3) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant ListaProdutos::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    static const char *const titulos[] = {"CODIGO", "NOME", "UNIDADE", "CUSTO", "VALOR"};
    return section >= 0 && section < 5 ? QString::fromLatin1(titulos[section]) : QVariant();
}
