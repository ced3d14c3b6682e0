#include "products/kits/UnitKit.h"
