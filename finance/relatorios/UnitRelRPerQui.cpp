#include "finance/relatorios/UnitRelRPerQui.h"
