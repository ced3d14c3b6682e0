#include "products/precos/UnitImpPromQui.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "platform/db/MemTable.h"

TFormImpPromQui::TFormImpPromQui(db::MemTable &lista, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpPromQui.json"))
{
    QuickRep1.setDados(&lista);
    DadosEmpresa empresa;
    if (LeEmpresa(Logon->Conecta, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
