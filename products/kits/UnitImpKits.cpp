/*
 * Prepares the kit listing for preview: opens its rows, binds them to the report layout and fills
 * in the shop's heading.
 */
#include "products/kits/UnitImpKits.h"

#include "core/nucleo/Empresa.h"
#include "products/kits/Kits.h"

TFormImpKits::TFormImpKits(db::Connection &con, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitImpKits.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreListagemKits(Query1, &m_erro))
        return;
    DadosEmpresa empresa;
    // The heading is optional: when the shop's data cannot be read, m_erro stays empty and the
    // listing can still be previewed.
    if (LeEmpresa(con, &empresa)) {
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
        QuickRep1.setTexto(QStringLiteral("QRDBText2"), empresa.endereco);
        QuickRep1.setTexto(QStringLiteral("QRDBText3"), empresa.cidade + QStringLiteral(" - ") + empresa.estado);
        QuickRep1.setTexto(QStringLiteral("QRDBText4"), empresa.cnpj);
    }
}
