#include "customers/relatorios/RelatoriosClientes.h"
