#include "finance/receber/UnitBusDup.h"
