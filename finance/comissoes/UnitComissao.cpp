#include "finance/comissoes/UnitComissao.h"
