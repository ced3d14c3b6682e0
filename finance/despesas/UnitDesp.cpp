#include "finance/despesas/UnitDesp.h"
