#include "finance/receber/UnitCadDup.h"
