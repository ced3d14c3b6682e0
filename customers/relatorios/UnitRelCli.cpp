#include "customers/relatorios/UnitRelCli.h"
