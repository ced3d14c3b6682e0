#include "finance/funcionarios/Funcionarios.h"
