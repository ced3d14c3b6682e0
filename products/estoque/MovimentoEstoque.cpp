#include "products/estoque/MovimentoEstoque.h"
