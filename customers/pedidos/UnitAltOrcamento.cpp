#include "customers/pedidos/UnitAltOrcamento.h"
