#include "platform/db/SqlDataSet.h"

#include "platform/db/ErroSql.h"
#include "platform/db/LeituraPreparada.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {
const QString kRowGone = QStringLiteral(
    "O registro não foi encontrado no banco de dados: outro terminal pode tê-lo alterado ou excluído.");

bool isInexact(QMetaType::Type t)
{
    return t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::QByteArray;
}
} // namespace

SqlDataSet::SqlDataSet(Connection *conn, QObject *parent) : DataSet(parent), m_conn(conn) {}

bool SqlDataSet::needConnection()
{
    if (!m_conn) {
        setError(QStringLiteral("O banco de dados não está conectado."));
        return false;
    }
    if (!m_conn->Pronta()) {
        setError(m_conn->LastError());
        return false;
    }
    return true;
}

bool SqlDataSet::executa(QSqlQuery &q)
{
    const QVariantList valores = selectValues();
    m_conn->contaComando(selectText(), valores);
    if (valores.isEmpty())
        return q.exec(selectText());
    if (!q.prepare(selectText()))
        return false;
    for (const QVariant &v : valores)
        q.addBindValue(v);
    return q.exec();
}

bool SqlDataSet::doOpen(QVector<FieldDef> &defs, QVector<Row> &rows)
{
    if (!needConnection())
        return false;
    // Inside a transaction on the client library the read joins it there.
    if (m_conn->TransacaoNoCliente()) {
        QVector<Connection::Coluna> colunas;
        QVector<Row> lidas;
        if (!m_conn->LeNoCliente(selectText(), selectValues(), &colunas, &lidas)) {
            setError(m_conn->LastError());
            return false;
        }
        for (const Connection::Coluna &c : colunas)
            defs.append({c.nome, c.tipo});
        rows = std::move(lidas);
        return true;
    }
    // A read with bound values runs prepared once, in the connection's
    // read-committed reading transaction; anything it cannot do is read the
    // usual way below.
    const QVariantList valores = selectValues();
    if (!valores.isEmpty()) {
        VigiaResposta vigia(*m_conn);
        LeituraPreparada *preparada = m_conn->leituraPreparada(selectText());
        if (preparada && preparada->Aceita(valores)) {
            m_conn->contaComando(selectText(), valores);
            QVector<Row> lidas;
            if (preparada->Executa(valores, lidas, m_conn->transacaoDeLeitura())) {
                for (const LeituraPreparada::Coluna &c : preparada->colunas())
                    defs.append({c.nome, c.tipo});
                rows = std::move(lidas);
                return true;
            }
        }
    }
    // The statement, its rows and its end are watched; a reopening is not.
    std::optional<VigiaResposta> vigia(std::in_place, *m_conn);
    QSqlQuery q(m_conn->sql());
    q.setForwardOnly(true);
    if (!executa(q)) {
        const QString erro = TextoDoErro(q.lastError());
        // A read on a link found dead runs once more on the reopened one.
        q = QSqlQuery();
        vigia.reset();
        if (!m_conn->ReabreAposFalha(erro)) {
            // With the link lost and not reopened, LastError holds both texts.
            setError(Connection::ConexaoPerdida(erro) && !m_conn->InTransaction() ? m_conn->LastError() : erro);
            return false;
        }
        q = QSqlQuery(m_conn->sql());
        q.setForwardOnly(true);
        vigia.emplace(*m_conn);
        if (!executa(q)) {
            setError(TextoDoErro(q.lastError()));
            return false;
        }
    }
    const QString texto = selectText();
    const QVector<Connection::Coluna> *lembradas = m_conn->colunasLembradas(texto);
    if (!lembradas) {
        const QSqlRecord rec = q.record();
        QVector<Connection::Coluna> colunas;
        for (int i = 0; i < rec.count(); ++i)
            colunas.append({rec.fieldName(i), QMetaType::Type(rec.field(i).metaType().id())});
        m_conn->lembraColunas(texto, colunas);
        lembradas = m_conn->colunasLembradas(texto);
    }
    for (const Connection::Coluna &c : *lembradas)
        defs.append({c.nome, c.tipo});
    const int colunas = int(lembradas->size());
    while (q.next()) {
        Row r(colunas);
        for (int i = 0; i < colunas; ++i)
            r[i] = q.isNull(i) ? QVariant() : q.value(i);
        rows.append(std::move(r));
    }
    // An error Firebird raises on a row (a conversion, a text too long for
    // its cast, an exception of a selectable procedure) ends the walk like
    // the last row does: it must not read as a shorter result.
    if (q.lastError().isValid()) {
        rows.clear();
        setError(TextoDoErro(q.lastError()));
        return false;
    }
    // Leaving scope destroys the statement and ends its transaction.
    return true;
}

bool SqlDataSet::Refresh()
{
    const int recNo = RecNo();
    Close();
    if (!Open())
        return false;
    if (recNo > 0)
        setRecNo(qMin(recNo, RecordCount()));
    return true;
}

bool SqlDataSet::doAfterInsert()
{
    if (m_generator.isEmpty())
        return true;
    const QStringList keys = keyColumns();
    Field *key = keys.size() == 1 ? FindField(keys.first()) : nullptr;
    if (!key)
        return true;
    if (!needConnection())
        return false;
    // Drawn now, as the row is born: a cancelled row leaves a gap.
    const qint64 id = m_conn->GeneratorValue(m_generator);
    if (id < 0) {
        setError(m_conn->LastError());
        return false;
    }
    key->setValue(id);
    return true;
}

QString SqlDataSet::tableForWrites() const
{
    return m_updateTable.isEmpty() ? defaultUpdateTable() : m_updateTable;
}

QStringList SqlDataSet::keyColumns() const
{
    if (!m_keyFields.isEmpty())
        return m_keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (const_cast<SqlDataSet *>(this)->FindField(QStringLiteral("ID")))
        return {QStringLiteral("ID")};
    return {};
}

// Selects the row as it was read: by its key, or, for a table without one,
// by every exact column value it had (first match only).
QString SqlDataSet::whereForRow(const Row &old, QVariantList &binds) const
{
    QStringList conds;
    auto *self = const_cast<SqlDataSet *>(this);
    QStringList cols = m_whereAll ? QStringList() : keyColumns();
    const bool byKey = !cols.isEmpty();
    if (!byKey)
        cols = FieldNames();
    for (const QString &c : cols) {
        Field *f = self->FindField(c);
        if (!f || f->IsCalculated() || (!byKey && isInexact(f->DataType())))
            continue;
        const QVariant v = old.value(f->Index());
        if (v.isNull() || !v.isValid()) {
            conds << QStringLiteral("%1 IS NULL").arg(f->FieldName());
        } else {
            conds << QStringLiteral("%1 = ?").arg(f->FieldName());
            binds << v;
        }
    }
    return conds.join(QStringLiteral(" AND "));
}

bool SqlDataSet::doPost(bool inserting, Row &row, const Row &old)
{
    if (!needConnection())
        return false;
    const QString table = tableForWrites();
    if (table.isEmpty()) {
        setError(QStringLiteral("Este conjunto de dados não pode ser alterado."));
        return false;
    }
    QString sqlText;
    QVariantList binds;
    if (inserting) {
        QStringList cols, marks;
        for (int i = 0; i < FieldCount(); ++i) {
            Field &f = Fields(i);
            if (f.IsCalculated() || row.value(i).isNull() || !row.value(i).isValid())
                continue;
            cols << f.FieldName();
            marks << QStringLiteral("?");
            binds << row.value(i);
        }
        sqlText = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        if (cols.isEmpty())
            sqlText = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i) {
            Field &f = Fields(i);
            if (f.IsCalculated() || row.value(i) == old.value(i))
                continue;
            sets << QStringLiteral("%1 = ?").arg(f.FieldName());
            binds << row.value(i);
        }
        if (sets.isEmpty())
            return true;
        const QString where = whereForRow(old, binds);
        sqlText = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
        if (!where.isEmpty())
            sqlText += QStringLiteral(" WHERE ") + where;
        if (keyColumns().isEmpty())
            sqlText += QStringLiteral(" ROWS 1");
    }
    int affected = 0;
    if (!m_conn->Execute(sqlText, binds, &affected)) {
        setError(m_conn->LastError());
        return false;
    }
    if (affected == 0 && !inserting) {
        setError(kRowGone);
        return false;
    }
    return true;
}

bool SqlDataSet::doDelete(const Row &row)
{
    if (!needConnection())
        return false;
    const QString table = tableForWrites();
    if (table.isEmpty()) {
        setError(QStringLiteral("Este conjunto de dados não pode ser alterado."));
        return false;
    }
    QVariantList binds;
    const QString where = whereForRow(row, binds);
    QString sqlText = QStringLiteral("DELETE FROM %1").arg(table);
    if (!where.isEmpty())
        sqlText += QStringLiteral(" WHERE ") + where;
    if (keyColumns().isEmpty())
        sqlText += QStringLiteral(" ROWS 1");
    int affected = 0;
    if (!m_conn->Execute(sqlText, binds, &affected)) {
        setError(m_conn->LastError());
        return false;
    }
    if (affected == 0) {
        setError(kRowGone);
        return false;
    }
    return true;
}

} // namespace db
