/*
 * Binds the caller's list to the report layout and fills in the shop's name when the company data
 * can be read.
 */
#include "products/precos/UnitImpPromQui.h"

#include "core/nucleo/Empresa.h"
#include "platform/db/MemTable.h"

TFormImpPromQui::TFormImpPromQui(db::Connection &con, db::MemTable &lista, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpPromQui.json"))
{
    QuickRep1.setDados(&lista);
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
