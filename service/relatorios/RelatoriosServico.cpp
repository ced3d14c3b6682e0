#include "service/relatorios/RelatoriosServico.h"
