#include "customers/pedidos/UnitContped.h"
