/*
 * Opens the period's stock issues on the query behind the report, then fills in the company name
 * and the period. Both texts are skipped when the rows cannot be read.
 */
#include "products/listagens/UnitSaiQui.h"

#include "core/nucleo/Empresa.h"

TFormSaiQui::TFormSaiQui(db::Connection &con, const FiltroMovimento &filtro, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitSaiQui.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreSaidas(con, Query1, filtro, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa, &m_erro))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRLabel10"), TextoPeriodo(filtro.de, filtro.ate));
}
