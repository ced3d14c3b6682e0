#include "finance/pagar/TitulosPagar.h"
