#include "finance/receber/BaixaVarios.h"
