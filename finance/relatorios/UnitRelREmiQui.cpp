#include "finance/relatorios/UnitRelREmiQui.h"
