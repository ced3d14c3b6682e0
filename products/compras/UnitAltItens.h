#pragma once
#include "products/compras/ItemPedidoTela.h"

// ".: Alterar Itens :.": the grid's current item, its fields filled from it
// (code, quantity, cost, ICMS and IPI) and its product's name and current
// cost shown; "Confirmar" changes that item.
class TFormAltItens : public TelaItemPedido {
    Q_OBJECT
public:
    TFormAltItens(compras::PedidosCompra &pedidos, int idItem, const compras::ItemPedido &item,
                  QWidget *parent = nullptr);
};
