#include "finance/receber/UnitCR2.h"
