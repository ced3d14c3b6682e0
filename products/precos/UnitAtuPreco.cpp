#include "products/precos/UnitAtuPreco.h"
