#include "products/listagens/UnitLGeral.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"

TFormLGeral::TFormLGeral(int grupo, OrdemListagem ordem, QObject *parent)
    : QObject(parent), Query1(&Logon->Conecta), QuickRep1(QStringLiteral(":/relatorios/UnitLGeral.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreListagemGeral(Logon->Conecta, Query1, grupo, ordem, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(Logon->Conecta, &empresa, &m_erro))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
