/*
 * Hands the shared item screen std::nullopt, so no existing item is named, and sets the insertion
 * titles.
 */
#include "products/compras/UnitInsItens.h"

#include "ui_ItemPedidoTela.h"

TFormInsItens::TFormInsItens(compras::PedidosCompra &pedidos, QWidget *parent)
    : TelaItemPedido(pedidos, std::nullopt, parent)
{
    setWindowTitle(QStringLiteral(".: Inserir Itens :."));
    ui->Label1->setText(QStringLiteral("Inserir Itens"));
}
