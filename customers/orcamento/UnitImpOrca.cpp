#include "customers/orcamento/UnitImpOrca.h"
