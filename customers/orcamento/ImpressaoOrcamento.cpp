#include "customers/orcamento/ImpressaoOrcamento.h"
