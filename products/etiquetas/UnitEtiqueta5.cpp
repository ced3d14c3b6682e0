#include "products/etiquetas/UnitEtiqueta5.h"
