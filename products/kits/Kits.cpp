#include "products/kits/Kits.h"
