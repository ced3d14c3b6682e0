#include "finance/relatorios/UnitRelPorCli.h"
