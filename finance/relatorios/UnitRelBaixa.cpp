#include "finance/relatorios/UnitRelBaixa.h"
