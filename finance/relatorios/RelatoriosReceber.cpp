/*
 * Turns the raw texts of a launch screen into one SQL text, its bound values and its captions,
 * then opens that query and formats the cells it returns. ComporConsulta does the central work:
 * the small filter functions normalise seller, payment type and date column for it, and
 * AbreTitulos runs its result. The functions share no state. Values are bound by position, so each
 * piece of SQL holding a "?" must be added in the same order as its value.
 */
#include "finance/relatorios/RelatoriosReceber.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

#include <QDateTime>

namespace {

// Takes a cell as date, timestamp or text, whichever way it arrives. Null or unreadable gives an
// invalid QDate, which the display functions test before formatting.
QDate comoData(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    bool ok = false;
    const QDate d = regional::toDate(v.toString(), &ok);
    return ok ? d : QDate();
}

// A period's end as typed: a date of the mask with every part filled in.
QDate dataDoPeriodo(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const QDate d = regional::toDate(t, &ok);
    return ok ? d : QDate();
}

} // namespace

// The number is parsed and written out again, so ComporConsulta can compare the result with the
// plain text "0" and convert it back to an integer without a further check.
QString VendedorDoFiltro(const QString &vendedor)
{
    bool ok = false;
    const int v = regional::toInt(vendedor.trimmed(), &ok);
    return ok ? QString::number(v) : QStringLiteral("0");
}

QString CodigoTipoDoFiltro(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t.isEmpty() || t.startsWith(u'T'))
        return QString();
    // "01-DINHEIRO" gives "01". Text typed by hand is cut the same way, and one character stays
    // one character.
    return t.left(2);
}

// For "01" this appends "01." and "01-", one for each "?" in the returned text. Call it at the
// point where the condition joins the statement, or the values shift against their placeholders.
QString CondicaoDoTipo(const QString &cd, QVariantList *valores)
{
    *valores << cd + QLatin1Char('.') << cd + QLatin1Char('-');
    return QStringLiteral("(DUPLICATA STARTING WITH ? OR DUPLICATA STARTING WITH ?)");
}

// Returns fixed column names alone, never typed text. ComporConsulta relies on that, because a
// column name can't be bound and is pasted into the SQL.
QString ColunaDoPeriodo(RelatorioReceber relatorio, OrdemRelatorio ordem)
{
    switch (relatorio) {
    case RelatorioReceber::Baixados:
        return QStringLiteral("BAIXA");
    case RelatorioReceber::Emitidos:
        // Without an order chosen, the issued report falls to EMISSAO while the period report
        // below falls to VENCIMENTO.
        return ordem == OrdemRelatorio::Vencimento ? QStringLiteral("VENCIMENTO") : QStringLiteral("EMISSAO");
    case RelatorioReceber::Periodo:
        return ordem == OrdemRelatorio::Emissao ? QStringLiteral("EMISSAO") : QStringLiteral("VENCIMENTO");
    }
    return QStringLiteral("EMISSAO");
}

bool ComporConsulta(const FiltroRelatorio &filtro, ConsultaRelatorio *consulta, QString *erro)
{
    const QDate de = dataDoPeriodo(filtro.de);
    const QDate ate = dataDoPeriodo(filtro.ate);
    if (!de.isValid() || !ate.isValid()) {
        if (erro)
            *erro = kMsgErroRelatorio;
        return false;
    }
    // Built in a local and copied out at the end, so a refused period leaves the caller's
    // `consulta` as it was.
    ConsultaRelatorio q;
    q.de = de;
    q.ate = ate;
    q.colunaGrupo = ColunaDoPeriodo(filtro.relatorio, filtro.ordem);
    const QString col = q.colunaGrupo;

    QStringList sql;
    // The columns the report prints, and its day under one name for the groups.
    sql << QStringLiteral("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO, HORA, "
                          "%1 AS DIA")
               .arg(col)
        << QStringLiteral("FROM RECARQ")
        << QStringLiteral("WHERE (%1 BETWEEN ? AND ?)").arg(col);
    // First of the positional values. With seller 3 and type "01-DINHEIRO" the list ends as start,
    // end, 3, "01.", "01-", matching five placeholders.
    q.valores << de << ate;

    const QString vendedor = VendedorDoFiltro(filtro.vendedor);
    if (vendedor != QLatin1String("0")) {
        sql << QStringLiteral("AND VENDEDOR = ?");
        q.valores << vendedor.toInt();
    }
    // The settled report needs no status condition: its period is on BAIXA, and BETWEEN is not
    // true for a null BAIXA, so open titles drop out already.
    if (filtro.relatorio != RelatorioReceber::Baixados) {
        if (filtro.situacao == SituacaoRelatorio::Abertos)
            sql << QStringLiteral("AND BAIXA IS NULL");
        else if (filtro.situacao == SituacaoRelatorio::Baixados)
            sql << QStringLiteral("AND BAIXA IS NOT NULL");
    }
    const QString tipo = CodigoTipoDoFiltro(filtro.tipo);
    if (!tipo.isEmpty())
        sql << QStringLiteral("AND ") + CondicaoDoTipo(tipo, &q.valores);
    // The group column must come first: the report breaks its day groups when DIA changes from row
    // to row, and unsorted rows would split one day into several groups.
    sql << QStringLiteral("ORDER BY %1, CODIGO, ID").arg(col);
    q.sql = sql.join(QLatin1Char('\n'));

    // The caption repeats the dates as typed, not as parsed.
    const QString intervalo = filtro.de.trimmed() + QStringLiteral(" A ") + filtro.ate.trimmed();
    switch (filtro.relatorio) {
    case RelatorioReceber::Baixados:
        q.titulo = QStringLiteral("Contas a Receber - Relatório de Baixa");
        q.periodo = QStringLiteral("PERIODO ") + intervalo;
        break;
    case RelatorioReceber::Emitidos:
        q.titulo = QStringLiteral("Contas a Receber - Relatório de Titulos Emitidos");
        q.periodo = QStringLiteral("EMITIDA NO PERIODO DE ") + intervalo;
        break;
    case RelatorioReceber::Periodo:
        q.titulo = QStringLiteral("Contas a Receber - Relatório de Titulos por Periodo");
        q.periodo = QStringLiteral("PERIODO ") + intervalo;
        break;
    }
    // Chosen from the column rather than from the order, so the caption agrees with the grouping
    // even when no order was picked.
    if (col == QLatin1String("BAIXA"))
        q.legendaGrupo = QStringLiteral("DATA DA BAIXA");
    else if (col == QLatin1String("VENCIMENTO"))
        q.legendaGrupo = QStringLiteral("DATA DO VENCIMENTO");
    else
        q.legendaGrupo = QStringLiteral("DATA DA EMISSÃO");
    *consulta = q;
    return true;
}

// The rows stay open in the caller's `query`, which the caller must close once the report is done.
bool AbreTitulos(db::Connection &c, const ConsultaRelatorio &consulta, db::Query &query, QString *erro)
{
    query.setConnection(&c);
    return query.Abre(consulta.sql, consulta.valores, erro);
}

bool ListaTiposPagamento(db::Connection &c, bool comTodos, QStringList *tipos, QString *erro)
{
    // Cleared before the query runs, so after a failure the list holds at most the "all types"
    // item and no leftovers.
    tipos->clear();
    if (comTodos)
        *tipos << kTodosOsTipos;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("SELECT CD, NOME FROM FORMAPAGA ORDER BY ID"), {}, erro))
        return false;
    // CD is padded to two digits, 1 becoming "01-DINHEIRO", because CodigoTipoDoFiltro later cuts
    // exactly two characters from the chosen text.
    for (q.First(); !q.Eof(); q.Next())
        *tipos << QStringLiteral("%1-%2")
                      .arg(q.FieldByName(QStringLiteral("CD")).AsInteger(), 2, 10, QLatin1Char('0'))
                      .arg(q.FieldByName(QStringLiteral("NOME")).AsString());
    q.Close();
    return true;
}

double ValorLido(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return 0;
    // Numeric cells are converted directly; what remains is read as regional text, with 0 for
    // anything unreadable.
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return valor.toDouble();
    default:
        break;
    }
    return regional::toDoubleDef(valor.toString().trimmed(), 0);
}

// In the issued report the date is tested before HORA, so a title without an issue date shows the
// blank mask even if it has a time text. When both exist, HORA's text replaces the date entirely.
QString EmissaoExibida(RelatorioReceber relatorio, const QVariant &emissao, const QString &hora)
{
    const QDate d = comoData(emissao);
    switch (relatorio) {
    case RelatorioReceber::Emitidos:
        if (!d.isValid())
            return QStringLiteral("  /  ");
        if (!hora.trimmed().isEmpty())
            return hora.trimmed();
        return regional::dateToStr(d);
    case RelatorioReceber::Baixados:
        return d.isValid() ? regional::dateToStr(d) : QStringLiteral("  /  /");
    case RelatorioReceber::Periodo:
        return d.isValid() ? regional::dateToStr(d) : QString();
    }
    return QString();
}

QString DataExibida(RelatorioReceber relatorio, const QVariant &data)
{
    const QDate d = comoData(data);
    if (d.isValid())
        return regional::dateToStr(d);
    return relatorio == RelatorioReceber::Periodo ? QString() : QStringLiteral("  /  /");
}
