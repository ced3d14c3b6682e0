#include "products/fornecedores/UnitForQui.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"

TFormForQui::TFormForQui(OrdemFornecedores ordem, QObject *parent)
    : QObject(parent), Query1(&Logon->Conecta), QuickRep1(QStringLiteral(":/relatorios/UnitForQui.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreListagemFornecedores(Query1, ordem, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(Logon->Conecta, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
