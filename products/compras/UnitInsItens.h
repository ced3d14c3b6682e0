#pragma once
#include "products/compras/ItemPedidoTela.h"

// ".: Inserir Itens :.": a new item of the order screen's current order,
// starting with every field empty; the product found brings its current cost
// into "Custo".
class TFormInsItens : public TelaItemPedido {
    Q_OBJECT
public:
    explicit TFormInsItens(compras::PedidosCompra &pedidos, QWidget *parent = nullptr);
};
