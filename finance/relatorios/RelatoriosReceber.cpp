#include "finance/relatorios/RelatoriosReceber.h"
