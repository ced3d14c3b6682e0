#include "finance/funcionarios/UnitDebCreFunc.h"
