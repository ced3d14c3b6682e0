/*
 * Binds the supplier stock report's layout to the caller's work table, adding the shop's name when
 * it can be read.
 */
#include "products/analises/UnitBalFor.h"

#include "core/nucleo/Empresa.h"

TFormBalFor::TFormBalFor(db::Connection &con, db::MemTable *tabBalancete, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitBalFor.json"))
{
    QuickRep1.setDados(tabBalancete);
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}
