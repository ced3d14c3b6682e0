#pragma once
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

class QSqlQuery;

namespace db {

// A dataset read from a Firebird database. Rows are fetched in full when it
// opens and the statement's transaction ends at once, so no transaction stays
// open while a screen shows the rows (a long-open transaction would hold back
// garbage collection for every terminal). Posted rows are written back to one
// table and committed at once (unless the connection is inside an explicit
// transaction).
class SqlDataSet : public DataSet {
    Q_OBJECT
public:
    explicit SqlDataSet(Connection *conn = nullptr, QObject *parent = nullptr);

    void setConnection(Connection *conn) { m_conn = conn; }
    Connection *connection() const { return m_conn; }

    // The table posted rows go to, its key columns (';'-separated) and the
    // generator that gives a new row its key when the row has none.
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    const QString &updateTable() const { return m_updateTable; }
    void setKeyFields(const QString &keys) { m_keyFields = keys; }
    // The generator's next value goes into the key as soon as a row is inserted.
    void setGenerator(const QString &generator) { m_generator = generator; }
    const QString &generator() const { return m_generator; }

    // Updates and deletes find the row by every column value it was read
    // with (not by key alone), so a row another terminal changed meanwhile
    // is not overwritten: the post fails instead.
    void setWhereAll(bool on) { m_whereAll = on; }

    // Reopens, keeping the current row number where possible.
    bool Refresh();

protected:
    virtual QString selectText() const = 0;
    // Values bound to the statement's '?' marks when it opens.
    virtual QVariantList selectValues() const { return {}; }
    bool doOpen(QVector<FieldDef> &defs, QVector<Row> &rows) override;
    bool doPost(bool inserting, Row &row, const Row &old) override;
    bool doDelete(const Row &row) override;
    bool doAfterInsert() override;

    // Table that posts go to when none was set.
    virtual QString defaultUpdateTable() const { return QString(); }

    bool needConnection();
    Connection *m_conn = nullptr;

private:
    QStringList keyColumns() const;
    QString whereForRow(const Row &old, QVariantList &binds) const;
    QString tableForWrites() const;

    QString m_updateTable;
    QString m_keyFields;
    QString m_generator;
    bool m_whereAll = false;
    bool executa(QSqlQuery &q);
};

} // namespace db
