#include "products/listagens/Listagens.h"
