#include "finance/comissoes/Comissoes.h"
