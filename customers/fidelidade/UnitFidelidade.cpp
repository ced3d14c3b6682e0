#include "customers/fidelidade/UnitFidelidade.h"
