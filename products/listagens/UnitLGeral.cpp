/*
 * Binds the report to the query, opens the product rows in the chosen order and prints the company
 * name, which is skipped when the rows fail.
 */
#include "products/listagens/UnitLGeral.h"

#include "core/nucleo/Empresa.h"

TFormLGeral::TFormLGeral(db::Connection &con, int grupo, OrdemListagem ordem, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitLGeral.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreListagemGeral(con, Query1, grupo, ordem, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa, &m_erro))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
