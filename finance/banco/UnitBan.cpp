#include "finance/banco/UnitBan.h"
