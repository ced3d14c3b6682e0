#include "finance/receber/BuscaTitulos.h"
