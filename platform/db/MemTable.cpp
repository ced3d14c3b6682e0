#include "platform/db/MemTable.h"

#include <algorithm>

namespace db {

MemTable::MemTable(QObject *parent) : DataSet(parent) {}

void MemTable::addField(const QString &name, QMetaType::Type type, bool calculated)
{
    m_defs.append({name, type, calculated});
}

void MemTable::clearFields()
{
    Close();
    m_defs.clear();
}

bool MemTable::doOpen(QVector<FieldDef> &defs, QVector<Row> &)
{
    defs = m_defs;
    return true;
}

void MemTable::setIndexFieldNames(const QString &names)
{
    m_index = names;
    m_indexCols.clear();
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        for (int i = 0; i < m_defs.size(); ++i)
            if (m_defs[i].name.compare(n.trimmed(), Qt::CaseInsensitive) == 0)
                m_indexCols << i;
    }
    if (Active())
        sortRows(currentIndex());
}

static int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}

bool MemTable::lessThan(const Row &a, const Row &b) const
{
    for (int c : m_indexCols) {
        const int r = compareValues(a.value(c), b.value(c));
        if (r != 0)
            return r < 0;
    }
    return false;
}

// Sorts the rows; returns where the row at `keep` went.
int MemTable::sortRows(int keep)
{
    if (m_indexCols.isEmpty())
        return keep;
    const QVector<Row> &rs = rows();
    QVector<int> order(rs.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return lessThan(rs[a], rs[b]); });
    QVector<Row> sorted;
    sorted.reserve(rs.size());
    int moved = keep;
    for (int i = 0; i < order.size(); ++i) {
        sorted << rs[order[i]];
        if (order[i] == keep)
            moved = i;
    }
    reorderRows(std::move(sorted), moved);
    return moved;
}

int MemTable::afterEditPosted(int index)
{
    return sortRows(index);
}

int MemTable::placeForNewRow(const Row &row, int suggested)
{
    if (m_indexCols.isEmpty())
        return suggested;
    const auto &rs = rows();
    const auto it = std::upper_bound(rs.begin(), rs.end(), row,
                                     [this](const Row &a, const Row &b) { return lessThan(a, b); });
    return int(it - rs.begin());
}

bool MemTable::doPost(bool, Row &, const Row &)
{
    return true;
}

void MemTable::EmptyTable()
{
    if (!Active()) {
        Open();
        return;
    }
    Cancel();
    replaceRows({});
}

} // namespace db
