#include "customers/orcamento/UnitOrcamento.h"
