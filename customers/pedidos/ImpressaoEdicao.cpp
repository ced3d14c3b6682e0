#include "customers/pedidos/ImpressaoEdicao.h"
