/*
 * Prepares a statement once through the Firebird client library and runs it as often as wanted
 * with fresh values. Prepara describes the columns and the marks into two areas and works out from
 * them whether the statement reads or writes; Executa then points the input area at the new
 * values, runs it, and copies the rows out or counts those changed. The handle, both areas and the
 * bound bytes live together in Dados until the destructor. The caller owns the transaction:
 * nothing here starts or ends one.
 */
#include "platform/db/ComandoPreparado.h"

#include "platform/db/ClienteFb.h"

#include <atomic>
#include <cstdlib>

namespace db {

using namespace fb;

namespace {

// The type a '?' mark was described with, as a parameter of that type is
// declared. Texts keep their length in characters; a scaled number keeps its
// scale (the precision of its storage: what it holds is the same).
QString tipoDaMarca(const XSQLVAR &v)
{
    // Firebird gives the scale as a power of ten, zero or negative: a sqlscale of -3 on SQL_INT64
    // makes escala 3 and the text NUMERIC(18,3).
    const int escala = -v.sqlscale;
    // The low bit of sqltype only says whether null is allowed; without it both forms reach the
    // same case.
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT: {
        // The character set in the low byte; lengths come in bytes.
        switch (v.sqlsubtype & 0xff) {
        case 4: // UTF8, as every connection of the program talks
            // UTF8 reserves four bytes a character, so a sqllen of 56 is VARCHAR(14). The minimum
            // of 1 is there because VARCHAR(0) cannot be declared.
            return QStringLiteral("VARCHAR(%1) CHARACTER SET UTF8").arg(qMax(1, v.sqllen / 4));
        case 0:
            return QStringLiteral("VARCHAR(%1) CHARACTER SET NONE").arg(qMax(1, int(v.sqllen)));
        case 1:
            return QStringLiteral("VARCHAR(%1) CHARACTER SET OCTETS").arg(qMax(1, int(v.sqllen)));
        default:
            return QString();
        }
    }
    case SQL_SHORT:
        return escala > 0 ? QStringLiteral("NUMERIC(4,%1)").arg(escala) : QStringLiteral("SMALLINT");
    case SQL_LONG:
        return escala > 0 ? QStringLiteral("NUMERIC(9,%1)").arg(escala) : QStringLiteral("INTEGER");
    case SQL_INT64:
        return escala > 0 ? QStringLiteral("NUMERIC(18,%1)").arg(escala) : QStringLiteral("BIGINT");
    case SQL_FLOAT:
        return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QStringLiteral("DOUBLE PRECISION");
    case SQL_TYPE_DATE:
        return QStringLiteral("DATE");
    case SQL_TYPE_TIME:
        return QStringLiteral("TIME");
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP");
    case SQL_BOOLEAN:
        return QStringLiteral("BOOLEAN");
    default:
        return QString();
    }
}

// Asks the library what kind of statement was prepared. A failed request gives 0, which equals
// none of the isc_info_sql_stmt_ codes, so the statement then counts as neither insert, update nor
// delete.
int tipoDoComando(isc_stmt_handle *comando)
{
    ISC_STATUS_ARRAY s;
    char pedido[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(s, comando, sizeof(pedido), pedido, sizeof(resposta), resposta);
    if (Falhou(s) || resposta[0] != isc_info_sql_stmt_type)
        return 0;
    // The reply is one item byte, a two-byte length and then the value: the length is read at +1
    // and the value at +3.
    return int(isc_vax_integer(resposta + 3, short(isc_vax_integer(resposta + 1, 2))));
}

// The rows the last run of a write changed.
int linhasAfetadas(isc_stmt_handle *comando, int tipo)
{
    ISC_STATUS_ARRAY s;
    char pedido[] = {isc_info_sql_records};
    char resposta[64] = {};
    isc_dsql_sql_info(s, comando, sizeof(pedido), pedido, sizeof(resposta), resposta);
    if (Falhou(s) || resposta[0] != isc_info_sql_records)
        return 0;
    long incluidas = 0, alteradas = 0, excluidas = 0;
    // Past the outer item byte and its two length bytes, the counts follow as item, length and
    // value again, until isc_info_end.
    const char *p = resposta + 3;
    const char *fim = resposta + sizeof(resposta);
    while (p < fim && *p != isc_info_end) {
        const char item = *p++;
        const short tamanho = short(isc_vax_integer(p, 2));
        p += 2;
        const long n = isc_vax_integer(p, tamanho);
        p += tamanho;
        if (item == isc_info_req_insert_count)
            incluidas = n;
        else if (item == isc_info_req_update_count)
            alteradas = n;
        else if (item == isc_info_req_delete_count)
            excluidas = n;
    }
    // A plain write reports only its own kind of count. For any other type the three are added: 2
    // rows inserted and 3 updated give 5.
    switch (tipo) {
    case isc_info_sql_stmt_insert:
        return int(incluidas);
    case isc_info_sql_stmt_update:
        return int(alteradas);
    case isc_info_sql_stmt_delete:
        return int(excluidas);
    default:
        return int(incluidas + alteradas + excluidas);
    }
}

} // namespace

struct ComandoPreparado::Dados {
    isc_stmt_handle comando = 0;
    XSQLDA *entrada = nullptr;
    XSQLDA *saida = nullptr;
    int tipo = 0;
    QVector<QByteArray> valores; // the values bound, alive while the statement runs
};

// Also runs when Prepara gives up halfway, so the handle and the input area are tested before they
// are touched. The loop stops at sqln too, since sqld can tell of more marks than the area has
// entries for.
ComandoPreparado::~ComandoPreparado()
{
    if (!d)
        return;
    ISC_STATUS_ARRAY s;
    if (d->comando)
        isc_dsql_free_statement(s, &d->comando, DSQL_drop);
    // The values bound point into `valores`, not into memory of the area.
    if (d->entrada)
        for (int i = 0; i < d->entrada->sqld && i < d->entrada->sqln; ++i)
            d->entrada->sqlvar[i].sqldata = nullptr;
    LiberaDA(d->entrada);
    LiberaDA(d->saida);
}

std::unique_ptr<ComandoPreparado> ComandoPreparado::Prepara(void *base, void *transacao, const QString &sql,
                                                            QString *erro)
{
    // Atomic, so that two threads preparing at once still draw different numbers; the first one is
    // 1.
    static std::atomic<quint64> serie{0};
    std::unique_ptr<ComandoPreparado> c(new ComandoPreparado);
    c->d = std::make_unique<Dados>();
    c->m_texto = sql;
    c->m_numero = ++serie;
    Dados &d = *c->d;
    const QByteArray texto = sql.toUtf8();
    if (!fb::Prepara(static_cast<isc_db_handle *>(base), static_cast<isc_tr_handle *>(transacao), &d.comando, texto,
                     &d.saida, &d.entrada, erro))
        return nullptr;
    d.tipo = tipoDoComando(&d.comando);
    // An INSERT with RETURNING describes output columns, so it counts as a read here and not as a
    // write.
    c->m_escrita = (d.tipo == isc_info_sql_stmt_insert || d.tipo == isc_info_sql_stmt_update
                    || d.tipo == isc_info_sql_stmt_delete)
                   && d.saida->sqld == 0;
    c->m_leitura = d.saida->sqld > 0;
    for (int i = 0; i < d.saida->sqld; ++i) {
        const XSQLVAR &v = d.saida->sqlvar[i];
        Coluna coluna;
        // Refused before anything has run; leaving here destroys `c`, whose destructor frees the
        // statement.
        if (!TipoDaColuna(v, &coluna.tipo)) {
            if (erro)
                *erro = QStringLiteral("A coluna %1 (BLOB ou ARRAY) não pode ser lida dentro desta transação: %2")
                            .arg(QString::fromUtf8(v.aliasname, v.aliasname_length).simplified(), sql.simplified());
            return nullptr;
        }
        coluna.nome = QString::fromUtf8(v.aliasname, v.aliasname_length).simplified();
        c->m_colunas << coluna;
    }
    if (c->m_leitura)
        PreparaSaida(d.saida);
    for (int i = 0; i < d.entrada->sqld; ++i) {
        XSQLVAR &v = d.entrada->sqlvar[i];
        c->m_tiposMarcas << tipoDaMarca(v);
        // The value, a text's length, its null flag, alignment.
        c->m_bytesMarcas += v.sqllen + 8;
        // The value's pointer stays null until Executa binds one, but the null flag must exist by
        // then, because Liga writes to it.
        v.sqldata = nullptr;
        v.sqlind = new short[1]{0};
    }
    d.valores.resize(d.entrada->sqld);
    return c;
}

// `linhas` and `afetadas` may be null when not wanted; `erro` must not be, as failures write to it
// directly. One object holds a single set of bound values, so its runs must come one after
// another.
bool ComandoPreparado::Executa(void *transacao, const QVariantList &valores, QVector<DataSet::Row> *linhas,
                               int *afetadas, QString *erro)
{
    Dados &d = *this->d;
    auto *t = static_cast<isc_tr_handle *>(transacao);
    if (valores.size() != d.entrada->sqld) {
        *erro = QStringLiteral("O comando tem %1 marcas e recebeu %2 valores: %3")
                    .arg(d.entrada->sqld)
                    .arg(valores.size())
                    .arg(m_texto.simplified().left(200));
        return false;
    }
    // Each value's bytes replace those of the run before in the same slot of `valores`, and stay
    // there while the statement executes.
    for (int i = 0; i < d.entrada->sqld; ++i)
        if (!Liga(d.entrada->sqlvar[i], valores.at(i), d.valores[i])) {
            *erro = QStringLiteral("Valor de um tipo que o banco não recebe (%1) no comando: %2")
                        .arg(QString::fromLatin1(valores.at(i).typeName()), m_texto.simplified().left(200));
            return false;
        }
    ISC_STATUS_ARRAY s;
    XSQLDA *entrada = d.entrada->sqld > 0 ? d.entrada : nullptr;
    // These statements open no cursor: their output, if they have any, is one row delivered by the
    // execution itself, so there is nothing to fetch or close.
    if (!m_leitura || d.tipo == isc_info_sql_stmt_exec_procedure) {
        // A write, or one row of output straight back (EXECUTE BLOCK or
        // INSERT ... RETURNING).
        if (isc_dsql_execute2(s, t, &d.comando, kDialeto, entrada, m_leitura ? d.saida : nullptr), Falhou(s)) {
            *erro = TextoDoStatus(s);
            return false;
        }
        if (linhas) {
            linhas->clear();
            if (m_leitura) {
                DataSet::Row linha(d.saida->sqld);
                for (int i = 0; i < d.saida->sqld; ++i)
                    linha[i] = ValorDaColuna(d.saida->sqlvar[i]);
                linhas->append(std::move(linha));
            }
        }
        if (afetadas)
            *afetadas = linhasAfetadas(&d.comando, d.tipo);
        return true;
    }
    if (isc_dsql_execute(s, t, &d.comando, kDialeto, entrada), Falhou(s)) {
        *erro = TextoDoStatus(s);
        return false;
    }
    // Rows are gathered aside, so a fetch that fails midway leaves the caller's list as it was.
    QVector<DataSet::Row> lidas;
    bool ok = true;
    for (;;) {
        const ISC_STATUS r = isc_dsql_fetch(s, &d.comando, kDialeto, d.saida);
        // 100 is how the library says that the cursor has no more rows; it is not an error.
        if (r == 100)
            break;
        if (r != 0 || Falhou(s)) {
            *erro = TextoDoStatus(s);
            ok = false;
            break;
        }
        DataSet::Row linha(d.saida->sqld);
        for (int i = 0; i < d.saida->sqld; ++i)
            linha[i] = ValorDaColuna(d.saida->sqlvar[i]);
        lidas.append(std::move(linha));
    }
    ISC_STATUS_ARRAY s2;
    // DSQL_close ends the cursor but keeps the statement prepared. It is needed after a failed
    // fetch too: a statement whose cursor is still open cannot be executed again.
    isc_dsql_free_statement(s2, &d.comando, DSQL_close);
    if (!ok)
        return false;
    if (linhas)
        *linhas = std::move(lidas);
    if (afetadas)
        *afetadas = 0;
    return true;
}

} // namespace db
