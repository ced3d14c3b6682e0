#include "products/precos/AtualizaPrecos.h"
