/*
 * Binds the result report's layout to the caller's work table and sets the shop's name and the
 * period text, which must be given before the preview.
 */
#include "products/analises/UnitApuQui.h"

#include "core/nucleo/Empresa.h"

TFormApuQui::TFormApuQui(db::Connection &con, db::MemTable *tabRela, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitApuQui.json"))
{
    QuickRep1.setDados(tabRela);
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}

void TFormApuQui::setPeriodo(const QString &texto)
{
    QuickRep1.setTexto(QStringLiteral("QRPeriodo"), texto);
}
