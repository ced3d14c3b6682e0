#include "finance/receber/UnitCR.h"
