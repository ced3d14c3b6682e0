#include "customers/orcamento/Orcamentos.h"
