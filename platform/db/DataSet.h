#pragma once
#include "platform/db/Field.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace db {

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum LocateOption { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };

// Rows held in memory with a current row, the way the program's screens walk
// their data (First / Next / Eof, FieldByName, Edit / Post). Subclasses say
// where rows come from and where posted rows go.
class DataSet : public QObject {
    Q_OBJECT
public:
    using Row = QVector<QVariant>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // Opening and closing.
    bool Open();
    void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool a);
    DataSetState State() const { return m_state; }
    const QString &LastError() const { return m_lastError; }
    // For handlers that fail on the dataset's behalf.
    void setLastError(const QString &e) { m_lastError = e; }

    // Moving.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const { return m_rows.isEmpty(); }
    int RecordCount() const { return int(m_rows.size()); }
    int RecNo() const { return m_cur + 1; } // 1-based; 0 when empty
    void setRecNo(int recNo);
    // Finds the first row whose fields (names separated by ';') hold the
    // values; makes it current. PartialKey matches a beginning of text.
    bool Locate(const QString &fieldNames, const QVariant &values, int options = NoLocateOptions);

    // Fields.
    int FieldCount() const { return int(m_fields.size()); }
    // Grows with every change of the rows (opened, closed, a row posted or
    // deleted, all replaced): a reader that saw the rows at one count knows
    // what one more change can have done.
    quint64 Alteracoes() const { return m_alteracoes; }
    Field &Fields(int i) { return *m_fields.at(size_t(i)); }
    Field *FindField(const QString &name);
    // A missing field is a programming error: it is logged and a field that
    // always reads empty is returned, so a screen does not crash.
    Field &FieldByName(const QString &name);
    QStringList FieldNames() const;

    // Changing rows.
    bool Edit();
    bool Insert();
    bool Append();
    bool Post();
    void Cancel();
    bool Delete();

    // A text typed for a field that its reading refused (FieldLink): while
    // one stands, Post writes nothing and fails with its message. An empty
    // message takes the field's back; Cancel and a new row drop them all.
    void setRecusa(const QString &campo, const QString &mensagem);
    QString Recusa() const { return m_recusas.isEmpty() ? QString() : m_recusas.first().second; }

    // Rows as they are, for grids and reports.
    const QVector<Row> &rows() const { return m_rows; }
    int currentIndex() const { return m_cur; }

    // Used by Field.
    QVariant valueAt(int col) const;
    void setValueAt(int col, const QVariant &v);

    // Calculated (and lookup) fields follow the stored ones. They are filled
    // by the handler for each row as rows are loaded or posted, and again on
    // RecalcAll (after the dataset a lookup reads has been opened, say).
    void addCalcField(const QString &name, QMetaType::Type type);
    void setOnCalcFields(std::function<void(DataSet &)> handler) { m_onCalc = std::move(handler); }
    void RecalcAll();

    // The value of resultField in the first row whose keyField holds key,
    // without moving the current row; invalid when there is none.
    QVariant Lookup(const QString &keyField, const QVariant &key, const QString &resultField) const;

    // Runs right after Insert/Append has set up the new row (to give it a
    // key, defaults...). Returning false makes Insert report failure; the
    // row stays in insert so the screen may still cancel it.
    void setAfterInsert(std::function<bool(DataSet &)> handler) { m_afterInsert = std::move(handler); }

signals:
    // Rows or columns were replaced (open, close, sort).
    void reset();
    // The current row moved.
    void currentChanged(int index);
    // One row's values changed (post) or a row came or went.
    void rowChanged(int index);
    void rowInserted(int index);
    void rowRemoved(int index);
    void stateChanged();

protected:
    struct FieldDef {
        QString name;
        QMetaType::Type type;
        bool calculated = false;
    };
    // Loads rows and column definitions. False with m_lastError on failure.
    virtual bool doOpen(QVector<FieldDef> &defs, QVector<Row> &rows) = 0;
    // Writes a posted row. inserting: whether the row is new. old: its values
    // before the edit (empty when inserting). May change `row` (a drawn ID).
    virtual bool doPost(bool inserting, Row &row, const Row &old) = 0;
    virtual bool doDelete(const Row &row) = 0;
    // Called after a new row is set up, before the AfterInsert handler.
    virtual bool doAfterInsert() { return true; }
    // Where an appended row goes once posted (sorted datasets override).
    virtual int placeForNewRow(const Row &row, int suggested) { return suggested; }
    // After an edited row is stored; may reorder rows (returns the row's new index).
    virtual int afterEditPosted(int index) { return index; }

    void setError(const QString &e) { m_lastError = e; }
    void replaceRows(QVector<Row> rows);
    // Replaces rows without moving to the first one.
    void reorderRows(QVector<Row> rows, int current);
    void setFieldDefs(const QVector<FieldDef> &defs);
    void runCalc(int rowIndex);
    QVector<Row> &mutableRows() { return m_rows; }
    bool hasCalcFields() const;

private:
    quint64 m_alteracoes = 0;
    Row emptyRow() const;
    void setState(DataSetState s);

    QVector<Row> m_rows;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_campoPorNome; // names found, as they were asked for
    std::unique_ptr<Field> m_nullField;
    Row m_buffer;
    Row m_bufferOld;
    int m_cur = -1;
    int m_insertAt = -1;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    QString m_lastError;
    QList<QPair<QString, QString>> m_recusas; // field, message, in the order typed
    std::function<void(DataSet &)> m_onCalc;
    std::function<bool(DataSet &)> m_afterInsert;
    QVector<FieldDef> m_calcDefs;
    bool m_calcRunning = false;
    bool m_calcOnBuffer = false;
    void runCalcOnBuffer();
};

} // namespace db
