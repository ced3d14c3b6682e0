/*
 * Adds up the stock ledger per product code, letting the database do the grouping, and turns each
 * row of the answer into a sum record. The plain sums cover the whole ledger or the rows up to a
 * date and share one reader. The period sums and the balance share one inner statement, so both
 * bind the same eight values in the same order. The balance wraps that statement in a join to the
 * products and reads it through a different cursor. Output lists are cleared on entry, so a failed
 * call leaves no rows of an earlier one.
 */
#include "products/relestoque/SomasRazao.h"

#include "platform/db/Leitura.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace relestoque {

namespace {

// Passes the query's error text on when the caller asked for it; the constant false lets a caller
// report and return in one statement.
bool falha(const db::Query &q, QString *erro)
{
    if (erro)
        *erro = q.LastError();
    return false;
}

// The grouped statement of the opening and period sums: one pass over the
// ledger rows from the first day to the later of the day before the start
// and the end (a start after the end still gets its opening balance).
QString somasPeriodoSql()
{
    // A case without an else gives null for the other rows, which sum skips, so one scan fills
    // four separate totals. The placeholders are positional: somasPeriodoValores must list its
    // values in this order.
    return QStringLiteral(
        "select codigo,"
        " sum(case when data < ? then entrada end) as ant_ent,"
        " sum(case when data < ? then saida end) as ant_sai,"
        " sum(case when data >= ? and data <= ? then entrada end) as per_ent,"
        " sum(case when data >= ? and data <= ? then saida end) as per_sai"
        " from estfic where data >= ? and data <= ? and codigo is not null group by codigo");
}

QVariantList somasPeriodoValores(const QDate &inicio, const QDate &fim)
{
    // From 10 to 31 March the scan ends on 31 March. With a start of 10 March and an end of 5
    // March it ends on 9 March: the opening is whole, and no date can be both on or after the 10th
    // and on or before the 5th.
    const QDate ate = std::max(inicio.addDays(-1), fim);
    return {inicio, inicio, inicio, fim, inicio, fim, InicioRazao(), ate};
}

SomaPeriodo lePeriodo(db::Query &q)
{
    SomaPeriodo s;
    s.codigo = q.FieldByName(QStringLiteral("codigo")).AsString();
    // Ten in and four out before the period make an opening of 6; only the difference is kept.
    s.anterior = q.FieldByName(QStringLiteral("ant_ent")).AsFloat() - q.FieldByName(QStringLiteral("ant_sai")).AsFloat();
    s.entrada = q.FieldByName(QStringLiteral("per_ent")).AsFloat();
    s.saida = q.FieldByName(QStringLiteral("per_sai")).AsFloat();
    return s;
}

// A statement read here must name its columns codigo, ent and sai.
bool leSomas(db::Query &q, QVector<SomaRazao> *somas)
{
    somas->reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        SomaRazao s;
        s.codigo = q.FieldByName(QStringLiteral("codigo")).AsString();
        s.entrada = q.FieldByName(QStringLiteral("ent")).AsFloat();
        s.saida = q.FieldByName(QStringLiteral("sai")).AsFloat();
        *somas << s;
    }
    q.Close();
    return true;
}

} // namespace

QDate InicioRazao()
{
    return QDate(2001, 1, 1);
}

bool SomasRazaoTodo(db::Connection &c, QVector<SomaRazao> *somas, QString *erro)
{
    somas->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select codigo, sum(entrada) as ent, sum(saida) as sai from estfic"
                               " where codigo is not null group by codigo order by codigo"),
                {}, erro))
        return falha(q, erro);
    return leSomas(q, somas);
}

bool SomasRazaoAte(db::Connection &c, const QDate &ate, QVector<SomaRazao> *somas, QString *erro)
{
    somas->clear();
    // Not an error: nothing is counted up to an invalid date or one before the first ledger day,
    // so the list stays empty and no statement runs.
    if (!ate.isValid() || ate < InicioRazao())
        return true;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select codigo, sum(entrada) as ent, sum(saida) as sai from estfic"
                               " where data >= ? and data <= ? and codigo is not null group by codigo order by codigo"),
                {InicioRazao(), ate}, erro))
        return falha(q, erro);
    return leSomas(q, somas);
}

bool SomasRazaoPeriodo(db::Connection &c, const QDate &inicio, const QDate &fim, QVector<SomaPeriodo> *somas,
                       QString *erro)
{
    somas->clear();
    db::Query q(&c);
    if (!q.Abre(somasPeriodoSql() + QStringLiteral(" order by codigo"), somasPeriodoValores(inicio, fim), erro))
        return falha(q, erro);
    somas->reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        const SomaPeriodo s = lePeriodo(q);
        // A code with 5 in and 5 out before the period and nothing in it comes to 0, 0 and 0 and
        // is dropped, though the database did return a row for it.
        if (s.mantida())
            *somas << s;
    }
    return true;
}

// The values are appended, so the list must come in empty to line up with the placeholders: those
// of the inner statement first, then the group, then the supplier.
QString SqlBalancoPeriodo(const QDate &inicio, const QDate &fim, const FiltroBalanco &filtro, QVariantList *valores)
{
    QString sql = QStringLiteral(
                      "select p.codigo, p.nome, p.referencia, p.unidade, p.classe, p.fornecedor, p.valor, p.custo,"
                      " p.medio, s.ant_ent, s.ant_sai, s.per_ent, s.per_sai from (")
                  + somasPeriodoSql()
                  + QStringLiteral(") s join produtos p on p.codigo = s.codigo"
                                   // The product of the lowest ID of the code: one look-up in the code
                                   // index per row (a min(id) subquery walks the whole primary key).
                                   " where not exists (select 1 from produtos p2 where p2.codigo = p.codigo"
                                   " and p2.id + 0 < p.id)");
    *valores << somasPeriodoValores(inicio, fim);
    // The where clause is already open, so a filter is one more "and"; its text and its value must
    // be added together.
    if (filtro.grupo != 0) {
        sql += QStringLiteral(" and p.classe = ?");
        *valores << filtro.grupo;
    }
    if (filtro.fornecedor != 0) {
        sql += QStringLiteral(" and p.fornecedor = ?");
        *valores << filtro.fornecedor;
    }
    return sql + QStringLiteral(" order by p.codigo");
}

bool BalancoPeriodo(db::Connection &c, const QDate &inicio, const QDate &fim, const FiltroBalanco &filtro,
                    QVector<LinhaBalanco> *linhas, QString *erro)
{
    linhas->clear();
    QVariantList valores;
    const QString sql = SqlBalancoPeriodo(inicio, fim, filtro, &valores);
    // Up to a row per product: read straight from the client library.
    db::Leitura q(c);
    if (!q.Abre(sql, valores, erro))
        return false;
    // Column positions are looked up once here instead of by name for each row.
    const int codigo = q.Indice(QStringLiteral("codigo")), antEnt = q.Indice(QStringLiteral("ant_ent")),
              antSai = q.Indice(QStringLiteral("ant_sai")), perEnt = q.Indice(QStringLiteral("per_ent")),
              perSai = q.Indice(QStringLiteral("per_sai")), nome = q.Indice(QStringLiteral("nome")),
              referencia = q.Indice(QStringLiteral("referencia")), unidade = q.Indice(QStringLiteral("unidade")),
              classe = q.Indice(QStringLiteral("classe")), fornecedor = q.Indice(QStringLiteral("fornecedor")),
              valor = q.Indice(QStringLiteral("valor")), custo = q.Indice(QStringLiteral("custo")),
              medio = q.Indice(QStringLiteral("medio"));
    while (q.Proxima()) {
        LinhaBalanco l;
        SomaPeriodo &s = l.soma;
        s.anterior = q.Numero(antEnt) - q.Numero(antSai);
        s.entrada = q.Numero(perEnt);
        s.saida = q.Numero(perSai);
        // Tested before any text is read, so a product that did not move costs only its four
        // numbers.
        if (!s.mantida())
            continue;
        s.codigo = q.Texto(codigo);
        ProdutoRazao &p = l.produto;
        p.codigo = s.codigo;
        p.nome = q.Texto(nome);
        p.referencia = q.Texto(referencia);
        p.unidade = q.Texto(unidade);
        p.classe = int(q.Inteiro(classe));
        p.fornecedor = int(q.Inteiro(fornecedor));
        p.valor = q.Numero(valor);
        p.custo = q.Numero(custo);
        p.medio = q.Numero(medio);
        // s and p refer into l, so neither may be used after this move.
        linhas->append(std::move(l));
    }
    // Running out of rows and failing midway both end the loop; the error text tells them apart.
    // On failure the rows read so far stay in the list, so callers must go by the result.
    if (!q.Erro().isEmpty()) {
        if (erro)
            *erro = q.Erro();
        return false;
    }
    return true;
}

} // namespace relestoque
