#include "finance/relatorios/UnitRelRBaiQui.h"
