#pragma once
// What a grid shows, read from its model as display texts.
#include <QAbstractItemModel>
#include <QStringList>

namespace testsupport {

inline QStringList ColunaDoModelo(const QAbstractItemModel *m, int coluna = 0)
{
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, coluna).data().toString();
    return l;
}

inline QStringList LinhaDoModelo(const QAbstractItemModel *m, int linha)
{
    QStringList l;
    for (int c = 0; c < m->columnCount(); ++c)
        l << m->index(linha, c).data().toString();
    return l;
}

// The column titles, trimmed.
inline QStringList TitulosDoModelo(const QAbstractItemModel *m)
{
    QStringList l;
    for (int c = 0; c < m->columnCount(); ++c)
        l << m->headerData(c, Qt::Horizontal).toString().trimmed();
    return l;
}

} // namespace testsupport
