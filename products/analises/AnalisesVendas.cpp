#include "products/analises/AnalisesVendas.h"
