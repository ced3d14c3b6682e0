#include "products/etiquetas/Etiquetas.h"
