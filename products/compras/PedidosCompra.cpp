#include "products/compras/PedidosCompra.h"
