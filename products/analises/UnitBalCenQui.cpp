/*
 * Prepares the exits report for one preview: the constructor binds the caller's rows and the
 * shop's name, and setCabecalho then fills the heading and the title of the price column to match
 * the chosen valuation.
 */
#include "products/analises/UnitBalCenQui.h"

#include "core/nucleo/Empresa.h"

TFormBalCenQui::TFormBalCenQui(db::Connection &con, db::MemTable *rela, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitBalCenQui.json"))
{
    QuickRep1.setDados(rela);
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}

void TFormBalCenQui::setCabecalho(const QString &texto, const QString &tituloPreco)
{
    QuickRep1.setTexto(QStringLiteral("QRCentro"), texto);
    QuickRep1.setTexto(QStringLiteral("QRLabelPreco"), tituloPreco);
}
