/*
 * Drives a banded report from a titles dataset through callbacks tied to the bands. Each detail
 * row sets its dates and adds its amounts to the day and grand totals; the "dia" footer shows and
 * then clears the day's, and the summary shows the grand totals before clearing everything. The
 * callbacks use this object and the dataset pointer while printing, so both must still exist then.
 */
#include "finance/relatorios/RelatorioTitulos.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

FormRelatorioTitulos::FormRelatorioTitulos(RelatorioReceber tipo, const QString &layout, db::DataSet *titulos,
                                           QObject *parent)
    : QObject(parent), QuickRep1(layout), m_tipo(tipo), m_titulos(titulos)
{
    QuickRep1.setDados(m_titulos);
    // The amounts the layout prints, as numbers (the spreadsheet keeps them so).
    for (const char *v : {"valorLinha", "jurosLinha", "valorDia", "jurosDia", "valorTotal", "jurosTotal"})
        QuickRep1.setVariavel(QString::fromLatin1(v), 0.0);
    // Reads whichever row the dataset stands on. The amounts are added here, so this must run once
    // per title; a second run for the same row would count it twice.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        db::DataSet &t = *m_titulos;
        QuickRep1.setTexto(QStringLiteral("QRDBText4"),
                           EmissaoExibida(m_tipo, t.FieldByName(QStringLiteral("EMISSAO")).Value(),
                                          t.FieldByName(QStringLiteral("HORA")).AsString()));
        QuickRep1.setTexto(QStringLiteral("QRDBText5"),
                           DataExibida(m_tipo, t.FieldByName(QStringLiteral("VENCIMENTO")).Value()));
        QuickRep1.setTexto(QStringLiteral("QRDBText6"), DataExibida(m_tipo, t.FieldByName(QStringLiteral("BAIXA")).Value()));
        const double valor = ValorLido(t.FieldByName(QStringLiteral("VALOR")).Value());
        const double juros = ValorLido(t.FieldByName(QStringLiteral("JUROS")).Value());
        QuickRep1.setVariavel(QStringLiteral("valorLinha"), valor);
        QuickRep1.setVariavel(QStringLiteral("jurosLinha"), juros);
        ValorDia += valor;
        JurosDia += juros;
        ValorTotal += valor;
        JurosTotal += juros;
        return true;
    });
    // The totals are handed over just before the band prints, when the day's rows are already in
    // them.
    QuickRep1.antesDeImprimir(QStringLiteral("dia.rodape"), [this] {
        QuickRep1.setVariavel(QStringLiteral("valorDia"), ValorDia);
        QuickRep1.setVariavel(QStringLiteral("jurosDia"), JurosDia);
        return true;
    });
    // Clearing waits until the footer is out, or it would print zero. Rows of 100 and 50 print
    // 150, the next day starts at 0, and the grand total carries on from 150.
    QuickRep1.depoisDeImprimir(QStringLiteral("dia.rodape"), [this] {
        ValorDia = 0;
        JurosDia = 0;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setVariavel(QStringLiteral("valorTotal"), ValorTotal);
        QuickRep1.setVariavel(QStringLiteral("jurosTotal"), JurosTotal);
        return true;
    });
    // Printed again from the preview, the report starts from nothing.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] {
        ValorDia = JurosDia = ValorTotal = JurosTotal = 0;
    });
}

// Fills the headings from the query's description; they stay the same for the whole run, so call
// it before printing.
void FormRelatorioTitulos::Legendas(const ConsultaRelatorio &consulta, const QString &empresa)
{
    QuickRep1.setTexto(QStringLiteral("QRLabel1"), consulta.titulo);
    QuickRep1.setTexto(QStringLiteral("QRLabel3"), empresa);
    QuickRep1.setTexto(QStringLiteral("QRLabel4"), consulta.periodo);
    QuickRep1.setTexto(QStringLiteral("QRLabel15"), consulta.legendaGrupo);
}
