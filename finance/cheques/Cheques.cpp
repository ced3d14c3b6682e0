#include "finance/cheques/Cheques.h"
