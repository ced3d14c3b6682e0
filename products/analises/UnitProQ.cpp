/*
 * Prepares the sold-products report for one preview. The constructor binds the caller's rows and
 * sets the shop's name, address and city with state together, provided the company can be read;
 * setCaixas adds the session range.
 */
#include "products/analises/UnitProQ.h"

#include "core/nucleo/Empresa.h"

TFormProQ::TFormProQ(db::Connection &con, db::MemTable *tabRela, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitProQ.json"))
{
    QuickRep1.setDados(tabRela);
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa)) {
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
        QuickRep1.setTexto(QStringLiteral("QRDBText2"), empresa.endereco);
        QuickRep1.setTexto(QStringLiteral("QRDBText3"), empresa.cidade + QStringLiteral("  ") + empresa.estado);
    }
}

void TFormProQ::setCaixas(const QString &texto)
{
    QuickRep1.setTexto(QStringLiteral("QRCaixas"), texto);
}
