#include "finance/cheques/UnitContChe.h"
