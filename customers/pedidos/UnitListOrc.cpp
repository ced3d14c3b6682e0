#include "customers/pedidos/UnitListOrc.h"
