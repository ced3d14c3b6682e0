/*
 * Opens the supplier query in the requested order as the report's data; a failure leaves its text
 * in m_erro and skips the header.
 */
#include "products/fornecedores/UnitForQui.h"

#include "core/nucleo/Empresa.h"

TFormForQui::TFormForQui(db::Connection &con, OrdemFornecedores ordem, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitForQui.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreListagemFornecedores(Query1, ordem, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
