#include "products/compras/UnitCompras.h"
