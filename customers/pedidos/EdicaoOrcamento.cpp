#include "customers/pedidos/EdicaoOrcamento.h"
