/*
 * Opens the period's stock entries on the query behind the report, then fills in the company name
 * and the period. If the rows cannot be read, it stops before both texts and leaves the reason in
 * Erro().
 */
#include "products/listagens/UnitEntQui.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"

TFormEntQui::TFormEntQui(const FiltroMovimento &filtro, QObject *parent)
    : QObject(parent), Query1(&Logon->Conecta), QuickRep1(QStringLiteral(":/relatorios/UnitEntQui.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreEntradas(Logon->Conecta, Query1, filtro, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(Logon->Conecta, &empresa, &m_erro))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRLabel10"), TextoPeriodo(filtro.de, filtro.ate));
}
