/*
 * Serves a table view with customer rows fetched in blocks of kPagina and kept in a hash keyed by
 * block number. No row is visible until Recarrega has counted them, since the total starts at zero
 * and bounds Linha, rowCount and Posicao. The cell texts and the search in Posicao both go through
 * Linha, which turns a position into a block and an offset and reaches the database only when the
 * block is not held. The block cache is filled from const calls, hence its mutable members.
 */
#include "customers/cadastro/GradeClientes.h"

#include "core/nucleo/Grades.h"

namespace {
// Pages kept at most: scrolling through the whole list holds no more.
constexpr int kPaginasGuardadas = 40;
} // namespace

GradeClientes::GradeClientes(db::Connection &c, QObject *parent) : QAbstractTableModel(parent), m_lista(c) {}

bool GradeClientes::Recarrega(QString *erro)
{
    beginResetModel();
    m_paginas.clear();
    m_lidas = 0;
    int total = 0;
    const bool ok = m_lista.Conta(&total, erro);
    m_total = ok ? total : 0;
    endResetModel();
    return ok;
}

const QVector<LinhaListaCliente> *GradeClientes::pagina(int numero) const
{
    auto achada = m_paginas.constFind(numero);
    if (achada != m_paginas.constEnd())
        return &achada.value();
    QVector<LinhaListaCliente> linhas;
    if (!m_lista.Pagina(numero * kPagina, kPagina, &linhas, nullptr))
        return nullptr;
    ++m_lidas;
    // A full cache is emptied whole, with no tracking of which page is oldest. That ends the life
    // of pointers handed out earlier, so a caller must be done with one page before asking for
    // another.
    if (m_paginas.size() >= kPaginasGuardadas)
        m_paginas.clear();
    return &m_paginas.insert(numero, linhas).value();
}

LinhaListaCliente GradeClientes::Linha(int posicao) const
{
    if (posicao < 0 || posicao >= m_total)
        return {};
    // Position 250 is page 2, offset 50. The size check below covers a page that came back shorter
    // than the count promised.
    const QVector<LinhaListaCliente> *p = pagina(posicao / kPagina);
    const int i = posicao % kPagina;
    return p && i < p->size() ? p->at(i) : LinhaListaCliente{};
}

int GradeClientes::Posicao(qint64 id, const QVariant &codigo) const
{
    int inicio = 0;
    if (!m_lista.Antes(codigo, &inicio, nullptr))
        return -1;
    // Rows sharing the code follow one another from there.
    for (int p = inicio; p < m_total; ++p) {
        const LinhaListaCliente l = Linha(p);
        if (l.id == id)
            return p;
        // The list is in code order, so the first row with another code ends the search; an
        // unreadable row ends it too.
        if (l.id == 0 || (l.codigo.isNull() != codigo.isNull()) || (!codigo.isNull() && l.codigo.toInt() != codigo.toInt()))
            break;
    }
    return -1;
}

int GradeClientes::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_total;
}

int GradeClientes::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant GradeClientes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return (role == Qt::TextAlignmentRole && index.column() == 0) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                      : QVariant();
    const LinhaListaCliente l = Linha(index.row());
    switch (index.column()) {
    case 0: return l.codigo.isNull() ? QString() : QString::number(l.codigo.toInt());
    case 1: return l.nome;
    case 2: return l.fantasia;
    }
    return QVariant();
}

QVariant GradeClientes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titulos[] = {"CODIGO", "NOME", "FANTASIA"};
    static const int tamanhos[] = {0, 40, 40};
    if (section < 0 || section > 2)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(titulos[section]);
    if (role == TamanhoCampoRole)
        return tamanhos[section];
    return QVariant();
}
