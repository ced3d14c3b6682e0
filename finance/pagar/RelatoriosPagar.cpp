/*
 * Turns the filter of a bills-payable report into SQL text, its bound values and the headings to
 * print, without running the query. The kind of report picks the date column that serves for the
 * range, the grouping and the order. The filter's fields then add conditions, each with its value
 * appended in the same order as its placeholder. ListaTiposPagar supplies the type choices that
 * the paid-bills report expects back in the filter.
 */
#include "finance/pagar/RelatoriosPagar.h"

#include "core/nucleo/Entidades.h"
#include "finance/pagar/TitulosPagar.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/regional/Regional.h"

bool ComporConsultaPagar(const FiltroPagar &filtro, ConsultaRelatorio *consulta, QString *erro)
{
    bool ok1 = false, ok2 = false;
    const QDate de = regional::toDate(filtro.de.trimmed(), &ok1);
    const QDate ate = regional::toDate(filtro.ate.trimmed(), &ok2);
    if (!ok1 || !ok2) {
        if (erro)
            *erro = kMsgErroRelatorio;
        return false;
    }
    // Built in a local and copied to the caller at the end, so a refused filter leaves *consulta
    // unchanged.
    ConsultaRelatorio q;
    q.de = de;
    q.ate = ate;
    QString nome = QStringLiteral("NOME");
    switch (filtro.relatorio) {
    case RelatorioPagar::Baixados:
        q.colunaGrupo = QStringLiteral("BAIXA");
        q.titulo = QStringLiteral("Contas a Pagar - Relatório de Baixa");
        q.legendaGrupo = QStringLiteral("DATA DA BAIXA");
        // The supplier's name as it is now (empty when it is gone): the row
        // the code names, looked up on the code's index.
        nome = QStringLiteral("(select first 1 FN.NOME from FORNECEDOR FN where FN.CODIGO = PG.CODIGO and ")
               + CodigoUnicoSql(QStringLiteral("FORNECEDOR"), QStringLiteral("FN")) + QStringLiteral(") as NOME");
        break;
    case RelatorioPagar::Emitidos:
        q.colunaGrupo = QStringLiteral("EMISSAO");
        q.titulo = QStringLiteral("Contas a Pagar - Relatório de Titulos Emitidos");
        q.legendaGrupo = QStringLiteral("DATA DA EMISSÃO");
        break;
    case RelatorioPagar::Periodo:
        q.colunaGrupo = QStringLiteral("VENCIMENTO");
        q.titulo = QStringLiteral("Contas a Pagar - Relatório de Titulos por Periodo");
        q.legendaGrupo = QStringLiteral("DATA DO VENCIMENTO");
        break;
    case RelatorioPagar::PorFornecedor:
        q.colunaGrupo = QStringLiteral("VENCIMENTO");
        q.titulo = QStringLiteral("Contas a Pagar - Relatório por Fornecedores");
        q.legendaGrupo = QStringLiteral("DATA DO VENCIMENTO");
        break;
    }
    // The same column filters, groups and sorts; a different one in ORDER BY would scatter the
    // rows of a day over several groups. BETWEEN takes in both end dates.
    const QString col = QStringLiteral("PG.") + q.colunaGrupo;
    QStringList sql;
    sql << QStringLiteral("SELECT PG.DUPLICATA, PG.CODIGO, %1, PG.EMISSAO, PG.VENCIMENTO, PG.BAIXA, PG.VALOR, "
                          "PG.JUROS, PG.TIPO, CAST(NULL AS VARCHAR(20)) AS HORA, %2 AS DIA")
               .arg(nome == QLatin1String("NOME") ? QStringLiteral("PG.NOME") : nome, col)
        << QStringLiteral("FROM PAGARQ PG") << QStringLiteral("WHERE (%1 BETWEEN ? AND ?)").arg(col);
    q.valores << de << ate;

    if (filtro.relatorio == RelatorioPagar::Baixados) {
        // Only the paid-bills report needs a type; an empty one is refused, while kTodosTiposPagar
        // adds no condition.
        const QString tipo = filtro.tipo.trimmed();
        if (tipo.isEmpty()) {
            if (erro)
                *erro = MsgPagar::FaltaTipo;
            return false;
        }
        if (tipo != kTodosTiposPagar) {
            bool ok = false;
            // The code is read from the item's first three characters: an item starting with "12 "
            // gives 12.
            const int codigo = regional::toInt(tipo.left(3).trimmed(), &ok);
            if (!ok) {
                if (erro)
                    *erro = MsgPagar::FaltaTipo;
                return false;
            }
            sql << QStringLiteral("AND PG.TIPO = ?");
            q.valores << codigo;
        }
    } else {
        // The report of issued bills ignores the paid or open choice.
        if (filtro.relatorio != RelatorioPagar::Emitidos) {
            if (filtro.situacao == SituacaoRelatorio::Abertos)
                sql << QStringLiteral("AND PG.BAIXA IS NULL");
            else if (filtro.situacao == SituacaoRelatorio::Baixados)
                sql << QStringLiteral("AND PG.BAIXA IS NOT NULL");
        }
        // An empty supplier reads as 0, which means no condition, so even the report by supplier
        // then lists all of them.
        const int fornecedor = regional::toIntDef(filtro.fornecedor.trimmed(), 0);
        if (fornecedor != 0) {
            sql << QStringLiteral("AND PG.CODIGO = ?");
            q.valores << fornecedor;
        }
    }
    // PG.ID comes last to keep a supplier's bills of the same day in a steady order.
    sql << QStringLiteral("ORDER BY %1, PG.CODIGO, PG.ID").arg(col);
    q.sql = sql.join(QLatin1Char('\n'));
    // Shows the dates as typed, not as parsed.
    q.periodo = QStringLiteral("Periodo de ") + filtro.de.trimmed() + QStringLiteral(" a ") + filtro.ate.trimmed();
    *consulta = q;
    return true;
}

bool ListaTiposPagar(db::Connection &c, QStringList *itens, QString *erro)
{
    QStringList tipos;
    // On failure *itens is left untouched. On success kTodosTiposPagar comes first, the same
    // constant ComporConsultaPagar compares with.
    if (!ItensTiposBaixa(c, &tipos, erro))
        return false;
    *itens = QStringList{kTodosTiposPagar} + tipos;
    return true;
}
