#include "customers/orcamento/UnitOrca.h"
