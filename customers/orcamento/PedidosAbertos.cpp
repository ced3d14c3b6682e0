#include "customers/orcamento/PedidosAbertos.h"
