#include "products/listagens/UnitExpExcel.h"
