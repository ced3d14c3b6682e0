#include "products/recebimento/UnitNFEntrada.h"
