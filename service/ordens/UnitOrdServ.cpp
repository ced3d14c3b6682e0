#include "service/ordens/UnitOrdServ.h"
