#include "customers/fidelidade/Fidelidade.h"
