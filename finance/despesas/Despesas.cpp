#include "finance/despesas/Despesas.h"
