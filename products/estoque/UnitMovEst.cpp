#include "products/estoque/UnitMovEst.h"
