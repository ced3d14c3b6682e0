#include "customers/pedidos/ListaOrcamentos.h"
