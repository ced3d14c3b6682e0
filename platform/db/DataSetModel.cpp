/*
 * Presents a dataset to Qt's views as a table, keeping no rows of its own: data() reads the
 * dataset's stored rows each time a view asks. The dataset's signals are turned into model signals
 * by the links made in connectDataSet. Columns are the chosen ones or, while none are chosen, one
 * for each field; counting, headers and cells all go through effectiveColumns, so they agree on
 * what a column number means.
 */
#include "platform/db/DataSetModel.h"

#include "platform/ui/LarguraColunas.h"

namespace db {

DataSetModel::DataSetModel(DataSet *dataSet, QObject *parent) : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

void DataSetModel::setDataSet(DataSet *dataSet)
{
    // The old links are cut one by one because the previous dataset may live on, and its signals
    // would otherwise keep resetting this model.
    beginResetModel();
    for (const auto &l : m_links)
        disconnect(l);
    m_links.clear();
    m_ds = dataSet;
    connectDataSet();
    endResetModel();
}

void DataSetModel::connectDataSet()
{
    if (!m_ds)
        return;
    m_links << connect(m_ds, &DataSet::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // Announcing just the cells of row r lets the view keep its selection, which a reset would
    // drop.
    m_links << connect(m_ds, &DataSet::rowChanged, this, [this](int r) {
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    });
    // Rows come and go one at a time; a reset keeps the view simple and right.
    m_links << connect(m_ds, &DataSet::rowInserted, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
    m_links << connect(m_ds, &DataSet::rowRemoved, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
}

void DataSetModel::addColumn(const Column &c)
{
    // The first column added replaces the whole list of fields, so the change can be larger than
    // one more column; a reset covers both cases.
    beginResetModel();
    m_columns << c;
    endResetModel();
}

void DataSetModel::addColumn(const QString &field, const QString &title, Qt::Alignment alignment, int width)
{
    Column c;
    c.field = field;
    c.title = title;
    c.alignment = alignment;
    c.width = width;
    addColumn(c);
}

void DataSetModel::clearColumns()
{
    beginResetModel();
    m_columns.clear();
    endResetModel();
}

QVector<DataSetModel::Column> DataSetModel::effectiveColumns() const
{
    // With neither chosen columns nor a dataset this returns the empty list.
    if (!m_columns.isEmpty() || !m_ds)
        return m_columns;
    QVector<Column> all;
    for (const QString &n : m_ds->FieldNames()) {
        Column c;
        c.field = n;
        c.title = n;
        all << c;
    }
    return all;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a view is asking for the children of a cell, and a table has none.
    if (parent.isValid() || !m_ds || !m_ds->Active())
        return 0;
    return m_ds->RecordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(effectiveColumns().size());
}

int DataSetModel::fieldIndex(int column) const
{
    const auto cols = effectiveColumns();
    if (!m_ds || column < 0 || column >= cols.size())
        return -1;
    // Looked up by name on each call, so the answer follows the dataset when its fields change
    // places.
    Field *f = m_ds->FindField(cols[column].field);
    return f ? f->Index() : -1;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_ds || index.row() >= m_ds->RecordCount())
        return QVariant();
    const auto cols = effectiveColumns();
    const Column &c = cols[index.column()];
    const int fi = fieldIndex(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alignment);
    // Alignment was answered above, so a column whose field is missing still has one, while its
    // cells stay blank.
    if (role != Qt::DisplayRole || fi < 0)
        return QVariant();
    // Reads the row by its number, leaving the dataset's current row where it is. value() gives an
    // invalid QVariant should the row be shorter than fi.
    const QVariant v = m_ds->rows()[index.row()].value(fi);
    return c.format ? c.format(v) : Field::toText(v);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != ui::LarguraColunaRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto cols = effectiveColumns();
    if (section < 0 || section >= cols.size())
        return QVariant();
    if (role == ui::LarguraColunaRole) // the grid opens the column at this width
        return cols[section].width > 0 ? QVariant(cols[section].width) : QVariant();
    return cols[section].title;
}

} // namespace db
