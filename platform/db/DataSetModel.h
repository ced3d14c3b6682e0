#pragma once
#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

namespace db {

// Shows a dataset in a QTableView: one row per record, the columns chosen
// with addColumn (all fields when none were chosen). Follows the dataset as
// it opens, posts and deletes. Read-only: screens edit through the dataset.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Optional text for a value (a money mask, say).
        std::function<QString(const QVariant &)> format;
        // The width in pixels the grid opens the column with (-1: the
        // header's default); answered as ui::LarguraColunaRole.
        int width = -1;
    };

    explicit DataSetModel(DataSet *dataSet = nullptr, QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_ds; }
    void addColumn(const Column &c);
    void addColumn(const QString &field, const QString &title,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, int width = -1);
    void clearColumns();
    const QVector<Column> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Field index shown in a column (-1 when the field is missing).
    int fieldIndex(int column) const;

private:
    void connectDataSet();
    QVector<Column> effectiveColumns() const;

    QPointer<DataSet> m_ds;
    QVector<Column> m_columns;
    QVector<QMetaObject::Connection> m_links;
};

} // namespace db
