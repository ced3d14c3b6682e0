#include "finance/relatorios/ListagensReceber.h"
