/*
 * Holds the rows of an opened dataset in memory behind a cursor, m_cur, and edits one row at a
 * time in a separate buffer. Open fills the rows through doOpen, and the moves shift only m_cur
 * and the two end flags. Edit and Insert prepare the buffer; Post offers it to doPost and touches
 * m_rows only once that succeeds, while Cancel just drops it. valueAt and setValueAt choose
 * between buffer and stored row, also for the calculated-field handler, which m_calcRunning and
 * m_calcOnBuffer direct to the right one.
 */
#include "platform/db/DataSet.h"

#include <QDebug>

#include <algorithm>

namespace db {

DataSet::DataSet(QObject *parent) : QObject(parent) {}
DataSet::~DataSet() = default;

// An open dataset answers true without reading again; fresh data needs Close first. When doOpen
// fails, this returns before the fields, rows or state are replaced.
bool DataSet::Open()
{
    if (Active())
        return true;
    m_lastError.clear();
    QVector<FieldDef> defs;
    QVector<Row> rows;
    if (!doOpen(defs, rows))
        return false;
    // Calculated columns go after those doOpen delivered, and each row is widened to match: with 5
    // columns read and 2 calculated, rows grow from 5 to 7 values and the calculated ones sit at
    // indexes 5 and 6.
    defs += m_calcDefs;
    for (Row &r : rows)
        r.resize(defs.size());
    setFieldDefs(defs);
    m_rows = std::move(rows);
    ++m_alteracoes;
    m_cur = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_bof = m_rows.isEmpty();
    setState(DataSetState::Browse);
    // Runs before reset is emitted, so whoever reloads on that signal finds the calculated values
    // already filled in.
    if (hasCalcFields())
        for (int i = 0; i < m_rows.size(); ++i)
            runCalc(i);
    emit reset();
    emit currentChanged(m_cur);
    return true;
}

// An edit under way is dropped, not posted. The Field objects stay, so a later Open with the same
// columns can keep them.
void DataSet::Close()
{
    if (!Active())
        return;
    m_rows.clear();
    ++m_alteracoes;
    m_cur = -1;
    m_eof = m_bof = true;
    m_buffer.clear();
    setState(DataSetState::Inactive);
    emit reset();
}

void DataSet::setActive(bool a)
{
    if (a)
        Open();
    else
        Close();
}

// Pointers to fields survive only when count, order, names, types and calculated marks are all
// equal; otherwise the old Field objects are destroyed here. The sizes are compared first because
// std::equal reads as many fields as there are defs.
void DataSet::setFieldDefs(const QVector<FieldDef> &defs)
{
    // The same columns again (a statement run anew): the fields and the
    // names already looked up stay.
    if (m_fields.size() == size_t(defs.size())
        && std::equal(defs.begin(), defs.end(), m_fields.begin(), [](const FieldDef &d, const auto &f) {
               return f->DataType() == d.type && f->IsCalculated() == d.calculated && f->FieldName() == d.name;
           }))
        return;
    m_fields.clear();
    // The remembered names map to indexes in m_fields, so they must go together with the old
    // fields.
    m_campoPorNome.clear();
    for (int i = 0; i < defs.size(); ++i) {
        auto f = std::make_unique<Field>(this, i, defs[i].name, defs[i].type);
        f->setCalculated(defs[i].calculated);
        m_fields.push_back(std::move(f));
    }
}

// Only noted here: Open adds these to the columns, so a field added while the dataset is open
// appears after the next Close and Open.
void DataSet::addCalcField(const QString &name, QMetaType::Type type)
{
    m_calcDefs.append({name, type, true});
}

// Works on the stored rows, not on the edit buffer, and leaves the cursor where it was.
void DataSet::RecalcAll()
{
    if (!Active() || !hasCalcFields())
        return;
    for (int i = 0; i < m_rows.size(); ++i)
        runCalc(i);
    emit reset();
    emit currentChanged(m_cur);
}

// Searches the stored rows from the first, comparing as text, and answers from the first match
// without moving the cursor. Changes still in the edit buffer are not seen. An empty QVariant
// means closed, unknown field, null key or no match.
QVariant DataSet::Lookup(const QString &keyField, const QVariant &key, const QString &resultField) const
{
    // FindField is not const because it remembers the names it finds.
    auto *self = const_cast<DataSet *>(this);
    Field *k = self->FindField(keyField);
    Field *r = self->FindField(resultField);
    if (!Active() || !k || !r || !key.isValid() || key.isNull())
        return QVariant();
    const QString wanted = Field::toText(key);
    for (const Row &row : m_rows) {
        const QVariant &have = row.value(k->Index());
        if (have.isNull())
            continue;
        if (Field::toText(have) == wanted)
            return row.value(r->Index());
    }
    return QVariant();
}

// Without a handler the answer is false even if calculated fields exist, which spares the callers
// a useless pass over the rows.
bool DataSet::hasCalcFields() const
{
    if (!m_onCalc)
        return false;
    for (const auto &f : m_fields)
        if (f->IsCalculated())
            return true;
    return false;
}

void DataSet::runCalc(int rowIndex)
{
    if (!m_onCalc || m_calcRunning || rowIndex < 0 || rowIndex >= m_rows.size())
        return;
    // The handler sees the row as the current one.
    const int saved = m_cur;
    const DataSetState savedState = m_state;
    // While this is set, setValueAt writes straight into the row at m_cur instead of starting an
    // edit, and a nested run returns at once. The handler must therefore not move the cursor, or
    // its values land in another row.
    m_calcRunning = true;
    m_cur = rowIndex;
    // Assigned directly, not through setState, so that this passing change emits no stateChanged.
    m_state = DataSetState::Browse;
    m_onCalc(*this);
    m_state = savedState;
    m_cur = saved;
    m_calcRunning = false;
}

// While a row is edited its calculated fields follow each change.
void DataSet::runCalcOnBuffer()
{
    if (!m_onCalc || m_calcRunning || !hasCalcFields())
        return;
    m_calcRunning = true;
    // Sends the handler's reads and writes to m_buffer. Without it they would reach the stored row
    // at m_cur, which during an Insert is a different record.
    m_calcOnBuffer = true;
    const DataSetState savedState = m_state;
    m_state = DataSetState::Browse;
    m_onCalc(*this);
    m_state = savedState;
    m_calcOnBuffer = false;
    m_calcRunning = false;
}

// Rows must come as wide as the field list, calculated columns included and already filled:
// nothing is resized or calculated here, and Locate indexes the columns unchecked.
void DataSet::replaceRows(QVector<Row> rows)
{
    m_rows = std::move(rows);
    ++m_alteracoes;
    m_cur = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_bof = m_rows.isEmpty();
    emit reset();
    emit currentChanged(m_cur);
}

// `current` is the cursor's index in the new order, held within the rows: with 10 rows, 12 becomes
// 9 and -1 becomes 0. The end flags stay as they were.
void DataSet::reorderRows(QVector<Row> rows, int current)
{
    m_rows = std::move(rows);
    ++m_alteracoes;
    m_cur = m_rows.isEmpty() ? -1 : qBound(0, current, int(m_rows.size()) - 1);
    emit reset();
    emit currentChanged(m_cur);
}

DataSet::Row DataSet::emptyRow() const
{
    return Row(int(m_fields.size()));
}

void DataSet::setState(DataSetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

// Moving. A move while editing first posts, as the original datasets did.
void DataSet::First()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    m_cur = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_bof = m_rows.isEmpty();
    if (!m_rows.isEmpty())
        m_bof = true;
    emit currentChanged(m_cur);
}

void DataSet::Last()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    // With no rows this gives -1, the value that stands for no current row.
    m_cur = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
    emit currentChanged(m_cur);
}

// Eof turns true only when a move past the last row is tried, and the cursor then stays on that
// row. From the first of 3 rows, the third call sets it, so a loop testing Eof before each row
// visits all three.
void DataSet::Next()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    m_bof = false;
    if (m_cur + 1 < m_rows.size()) {
        ++m_cur;
        emit currentChanged(m_cur);
    } else {
        m_eof = true;
    }
}

void DataSet::Prior()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    m_eof = false;
    if (m_cur > 0) {
        --m_cur;
        emit currentChanged(m_cur);
    } else {
        m_bof = true;
    }
}

bool DataSet::Eof() const
{
    return m_rows.isEmpty() || m_eof;
}

bool DataSet::Bof() const
{
    // Delete does not update m_bof, so the test for no rows is what makes this true once the last
    // one is gone.
    return m_rows.isEmpty() || m_bof;
}

// Counts from 1: record 1 is m_cur 0. A number outside the rows is ignored.
void DataSet::setRecNo(int recNo)
{
    if (recNo < 1 || recNo > m_rows.size())
        return;
    m_cur = recNo - 1;
    m_eof = m_bof = false;
    emit currentChanged(m_cur);
}

// Scans from the first row, wherever the cursor is. When nothing matches, the cursor stays and an
// edit under way is not posted.
bool DataSet::Locate(const QString &fieldNames, const QVariant &values, int options)
{
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVariantList wanted;
    // Several names, as in "A;B", need a list with one value for each; a different count finds
    // nothing. A single name takes the value as it is.
    if (names.size() > 1)
        wanted = values.toList();
    else
        wanted << values;
    if (wanted.size() != names.size())
        return false;
    QVector<int> cols;
    for (const QString &n : names) {
        Field *f = FindField(n.trimmed());
        if (!f)
            return false;
        cols << f->Index();
    }
    const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < m_rows.size(); ++r) {
        bool all = true;
        for (int k = 0; k < cols.size() && all; ++k) {
            const QVariant &have = m_rows[r][cols[k]];
            const QVariant &want = wanted[k];
            // A null wanted value matches only a null in the row.
            if (!want.isValid() || want.isNull()) {
                all = have.isNull() || !have.isValid();
                continue;
            }
            // Numbers are compared as numbers, so the text "7" finds 7.0, and the case and partial
            // options play no part.
            const int t = have.typeId();
            if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double
                || t == QMetaType::Float || t == QMetaType::Short) {
                bool ok = false;
                double w = want.toDouble(&ok);
                if (!ok)
                    w = Field::toNumber(want);
                // qFuzzyCompare's tolerance is relative to the values, so near zero it would
                // accept almost nothing; adding 1.0 to both sides lets 0 match 1e-13.
                all = !have.isNull() && qFuzzyCompare(1.0 + have.toDouble(), 1.0 + w);
            } else {
                const QString h = Field::toText(have);
                const QString w = Field::toText(want);
                all = (options & PartialKey) ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            }
        }
        if (all) {
            if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
                Post();
            m_cur = r;
            m_eof = m_bof = false;
            emit currentChanged(m_cur);
            return true;
        }
    }
    return false;
}

Field *DataSet::FindField(const QString &name)
{
    // Each name asked for is found once, in any case, and kept as asked.
    const auto it = m_campoPorNome.constFind(name);
    if (it != m_campoPorNome.constEnd())
        return m_fields[size_t(*it)].get();
    // Names equal in any case are as long: the length passes over the rest
    // without comparing their letters.
    for (const auto &f : m_fields)
        if (f->FieldName().size() == name.size() && f->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
            // Another spelling of the same name gets its own entry with the same index. Names not
            // found are not kept, so each such request walks the fields again.
            m_campoPorNome.insert(name, f->Index());
            return f.get();
        }
    return nullptr;
}

// Never fails: an unknown name yields one shared placeholder field at column -1, for which valueAt
// answers an empty QVariant and setValueAt does nothing.
Field &DataSet::FieldByName(const QString &name)
{
    if (Field *f = FindField(name))
        return *f;
    qWarning().noquote() << "Campo" << name << "não encontrado em" << objectName();
    if (!m_nullField)
        m_nullField = std::make_unique<Field>(this, -1, QString(), QMetaType::QString);
    return *m_nullField;
}

QStringList DataSet::FieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields)
        out << f->FieldName();
    return out;
}

QVariant DataSet::valueAt(int col) const
{
    if (col < 0 || col >= int(m_fields.size()))
        return QVariant();
    // m_calcOnBuffer is tested on its own because runCalcOnBuffer sets the state to Browse while
    // the handler runs; by the state alone, the stored row would be read.
    if (m_calcOnBuffer || ((m_state == DataSetState::Edit || m_state == DataSetState::Insert) && !m_calcRunning))
        return m_buffer.value(col);
    if (m_cur < 0 || m_cur >= m_rows.size())
        return QVariant();
    return m_rows[m_cur].value(col);
}

void DataSet::setValueAt(int col, const QVariant &v)
{
    if (col < 0 || col >= int(m_fields.size()))
        return;
    const QVariant value = m_fields[size_t(col)]->coerce(v);
    // A value set by the handler is stored and nothing more: no edit starts and the handler is not
    // run again.
    if (m_calcRunning) {
        if (m_calcOnBuffer)
            m_buffer[col] = value;
        else
            m_rows[m_cur][col] = value;
        return;
    }
    // A calculated field set from outside the handler in Browse starts no edit, and its value is
    // dropped.
    if (m_state == DataSetState::Browse && !m_fields[size_t(col)]->IsCalculated()) {
        // Setting a field outside an edit starts one, as the original did.
        if (!Edit())
            return;
    }
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        m_buffer[col] = value;
        if (!m_fields[size_t(col)]->IsCalculated())
            runCalcOnBuffer();
    }
}

// Calling it again during an edit keeps what was typed. m_bufferOld keeps the row as it was before
// the edit, for doPost to receive beside the new one.
bool DataSet::Edit()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return true;
    if (!Active() || m_cur < 0) {
        m_lastError = QStringLiteral("Não há registro para alterar.");
        return false;
    }
    m_buffer = m_rows[m_cur];
    m_bufferOld = m_buffer;
    m_recusas.clear();
    setState(DataSetState::Edit);
    return true;
}

bool DataSet::Insert()
{
    if (!Active()) {
        m_lastError = QStringLiteral("A tabela não está aberta.");
        return false;
    }
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        if (!Post())
            return false;
    m_buffer = emptyRow();
    m_bufferOld.clear();
    m_recusas.clear();
    // The new row is to go before the current one; nothing enters m_rows until Post.
    m_insertAt = m_cur < 0 ? 0 : m_cur;
    // Set before the two hooks, so that the values they give to fields go into the new row's
    // buffer.
    setState(DataSetState::Insert);
    if (!doAfterInsert())
        return false;
    if (m_afterInsert && !m_afterInsert(*this))
        return false;
    return true;
}

bool DataSet::Append()
{
    const bool ok = Insert();
    // Moves the place chosen by Insert to after the last row: index 4 when there are 4 rows. Post
    // reads it only when the row is stored.
    if (m_state == DataSetState::Insert)
        m_insertAt = int(m_rows.size());
    return ok;
}

// Keeps at most one refusal per field, its name compared in any case; an empty message only
// removes the earlier one. While one remains, Post fails with the message of the oldest.
void DataSet::setRecusa(const QString &campo, const QString &mensagem)
{
    for (qsizetype i = 0; i < m_recusas.size(); ++i)
        if (m_recusas.at(i).first.compare(campo, Qt::CaseInsensitive) == 0)
            m_recusas.removeAt(i--);
    if (!mensagem.isEmpty())
        m_recusas.append({campo, mensagem});
}

bool DataSet::Post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return true;
    if (!m_recusas.isEmpty()) {
        m_lastError = m_recusas.first().second;
        return false; // stays in edit with what was typed
    }
    const bool inserting = m_state == DataSetState::Insert;
    // doPost gets a copy, so when it fails m_buffer still holds what was typed.
    Row row = m_buffer;
    if (!doPost(inserting, row, m_bufferOld))
        return false; // stays in edit so the user can correct and retry
    setState(DataSetState::Browse);
    if (inserting) {
        // The place is held within 0 and the row count, and placeForNewRow has the last word on
        // it.
        const int at = placeForNewRow(row, qBound(0, m_insertAt, int(m_rows.size())));
        m_rows.insert(at, row);
        ++m_alteracoes;
        m_cur = at;
        runCalc(at);
        emit rowInserted(at);
    } else {
        m_rows[m_cur] = row;
        ++m_alteracoes;
        runCalc(m_cur);
        // The answer is the row's index after the edit. When it differs, only the cursor follows,
        // and rowChanged is not emitted here.
        const int moved = afterEditPosted(m_cur);
        if (moved == m_cur)
            emit rowChanged(m_cur);
        m_cur = moved;
    }
    m_eof = m_bof = false;
    m_buffer.clear();
    emit currentChanged(m_cur);
    return true;
}

// m_rows needs no undoing, since the edit lived in the buffer alone. After an Insert the cursor is
// still on the row it had before.
void DataSet::Cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    m_buffer.clear();
    m_recusas.clear();
    setState(DataSetState::Browse);
    emit currentChanged(m_cur);
}

// During an Insert this only discards the unposted row and deletes nothing stored. During an Edit
// the changes are dropped and the stored row is deleted.
bool DataSet::Delete()
{
    if (m_state == DataSetState::Insert) {
        Cancel();
        return true;
    }
    if (m_state == DataSetState::Edit)
        Cancel();
    if (!Active() || m_cur < 0) {
        m_lastError = QStringLiteral("Não há registro para excluir.");
        return false;
    }
    if (!doDelete(m_rows[m_cur]))
        return false;
    const int removed = m_cur;
    m_rows.removeAt(removed);
    ++m_alteracoes;
    // The cursor keeps its index, now on the following row, unless the last was removed: of 3
    // rows, deleting index 2 leaves it at 1, and deleting the only row gives -1.
    if (m_cur >= m_rows.size())
        m_cur = int(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
    emit rowRemoved(removed);
    emit currentChanged(m_cur);
    return true;
}

} // namespace db
