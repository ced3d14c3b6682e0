#include "products/analises/UnitBalFor.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"

TFormBalFor::TFormBalFor(db::MemTable *tabBalancete, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitBalFor.json"))
{
    QuickRep1.setDados(tabBalancete);
    DadosEmpresa empresa;
    if (LeEmpresa(Logon->Conecta, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
