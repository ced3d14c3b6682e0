#include "customers/orcamento/ItensOrcamento.h"
