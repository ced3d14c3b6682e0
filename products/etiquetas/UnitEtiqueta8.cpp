/*
 * Shows the rows TelaProduto has already put in Etiqueta through a report template, so mostra
 * ignores its argument; the true passed up reaches MontaProduto as m_mini.
 */
#include "products/etiquetas/UnitEtiqueta8.h"

#include "platform/report/Relatorio.h"

#include <QLineEdit>

TFormEtiqueta8::TFormEtiqueta8(db::Connection &con, QWidget *parent)
    : TelaProduto(con, QStringLiteral("Etiqueta Mini Epson"), true, parent)
{
    setObjectName(QStringLiteral("FormEtiqueta8"));
}

void TFormEtiqueta8::mostra(const etiquetas::ResultadoProduto &)
{
    report::Relatorio rel;
    rel.setDados(QStringLiteral("frxDBDataset1"), &Etiqueta);
    MostraModelo(this, rel, QStringLiteral("etiqMiniEpson.fr3"));
}
