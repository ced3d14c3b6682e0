/*
 * Ties the report layout to the caller's work table and fills in its company name and period.
 */
#include "products/analises/UnitSaiQuiABC.h"

#include "core/nucleo/Empresa.h"

TFormSaiQuiABC::TFormSaiQuiABC(db::Connection &con, db::MemTable *tabRela, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitSaiQuiABC.json"))
{
    QuickRep1.setDados(tabRela);
    DadosEmpresa empresa;
    // When the read fails, the layout keeps its own text there.
    if (LeEmpresa(con, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}

void TFormSaiQuiABC::setPeriodo(const QString &periodo)
{
    QuickRep1.setTexto(QStringLiteral("QRPeriodo"), periodo);
}
