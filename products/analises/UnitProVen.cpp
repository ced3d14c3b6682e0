#include "products/analises/UnitProVen.h"
