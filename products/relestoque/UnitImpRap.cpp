#include "products/relestoque/UnitImpRap.h"
