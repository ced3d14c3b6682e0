#include "customers/pedidos/UnitImpOrca2.h"
