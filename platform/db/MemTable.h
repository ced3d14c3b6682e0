#pragma once
#include "platform/db/DataSet.h"

namespace db {

// Rows kept in memory only (the sale's item list, report work tables).
// Columns are declared before Open; rows may be kept in the order of some
// fields (IndexFieldNames, ';'-separated), new rows going to their place.
class MemTable : public DataSet {
    Q_OBJECT
public:
    explicit MemTable(QObject *parent = nullptr);

    // A calculated field declared here keeps its place among the others.
    void addField(const QString &name, QMetaType::Type type, bool calculated = false);
    void clearFields();

    void setIndexFieldNames(const QString &names);
    const QString &IndexFieldNames() const { return m_index; }

    // Removes every row, keeping the table open.
    void EmptyTable();

protected:
    bool doOpen(QVector<FieldDef> &defs, QVector<Row> &rows) override;
    bool doPost(bool inserting, Row &row, const Row &old) override;
    bool doDelete(const Row &) override { return true; }
    int placeForNewRow(const Row &row, int suggested) override;
    int afterEditPosted(int index) override;

private:
    bool lessThan(const Row &a, const Row &b) const;
    int sortRows(int keep);
    QVector<FieldDef> m_defs;
    QString m_index;
    QVector<int> m_indexCols;
};

} // namespace db
