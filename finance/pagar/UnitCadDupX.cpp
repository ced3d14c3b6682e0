#include "finance/pagar/UnitCadDupX.h"
