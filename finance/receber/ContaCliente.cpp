#include "finance/receber/ContaCliente.h"
