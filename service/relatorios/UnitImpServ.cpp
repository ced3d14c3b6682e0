#include "service/relatorios/UnitImpServ.h"
