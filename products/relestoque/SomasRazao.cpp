#include "products/relestoque/SomasRazao.h"

#include "platform/db/Query.h"

#include <algorithm>

namespace relestoque {

namespace {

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
    const QDate ate = std::max(inicio.addDays(-1), fim);
    return {inicio, inicio, inicio, fim, inicio, fim, InicioRazao(), ate};
}

SomaPeriodo lePeriodo(db::Query &q)
{
    SomaPeriodo s;
    s.codigo = q.FieldByName(QStringLiteral("codigo")).AsString();
    s.anterior = q.FieldByName(QStringLiteral("ant_ent")).AsFloat() - q.FieldByName(QStringLiteral("ant_sai")).AsFloat();
    s.entrada = q.FieldByName(QStringLiteral("per_ent")).AsFloat();
    s.saida = q.FieldByName(QStringLiteral("per_sai")).AsFloat();
    return s;
}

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
        if (s.mantida())
            *somas << s;
    }
    return true;
}

bool BalancoPeriodo(db::Connection &c, const QDate &inicio, const QDate &fim, const FiltroBalanco &filtro,
                    QVector<LinhaBalanco> *linhas, QString *erro)
{
    linhas->clear();
    QString sql = QStringLiteral(
                      "select p.codigo, p.nome, p.referencia, p.unidade, p.classe, p.fornecedor, p.valor, p.custo,"
                      " p.medio, s.ant_ent, s.ant_sai, s.per_ent, s.per_sai from (")
                  + somasPeriodoSql()
                  + QStringLiteral(") s join produtos p on p.codigo = s.codigo"
                                   // The product of the lowest ID of the code: one look-up in the code
                                   // index per row (a min(id) subquery walks the whole primary key).
                                   " where not exists (select 1 from produtos p2 where p2.codigo = p.codigo"
                                   " and p2.id + 0 < p.id)");
    QVariantList valores = somasPeriodoValores(inicio, fim);
    if (filtro.grupo != 0) {
        sql += QStringLiteral(" and p.classe = ?");
        valores << filtro.grupo;
    }
    if (filtro.fornecedor != 0) {
        sql += QStringLiteral(" and p.fornecedor = ?");
        valores << filtro.fornecedor;
    }
    sql += QStringLiteral(" order by p.codigo");
    db::Query q(&c);
    if (!q.Abre(sql, valores, erro))
        return falha(q, erro);
    linhas->reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaBalanco l;
        l.soma = lePeriodo(q);
        if (!l.soma.mantida())
            continue;
        ProdutoRazao &p = l.produto;
        p.codigo = l.soma.codigo;
        p.nome = q.FieldByName(QStringLiteral("nome")).AsString();
        p.referencia = q.FieldByName(QStringLiteral("referencia")).AsString();
        p.unidade = q.FieldByName(QStringLiteral("unidade")).AsString();
        p.classe = q.FieldByName(QStringLiteral("classe")).AsInteger();
        p.fornecedor = q.FieldByName(QStringLiteral("fornecedor")).AsInteger();
        p.valor = q.FieldByName(QStringLiteral("valor")).AsFloat();
        p.custo = q.FieldByName(QStringLiteral("custo")).AsFloat();
        p.medio = q.FieldByName(QStringLiteral("medio")).AsFloat();
        *linhas << l;
    }
    return true;
}

} // namespace relestoque
