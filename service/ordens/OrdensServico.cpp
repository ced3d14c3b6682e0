#include "service/ordens/OrdensServico.h"
