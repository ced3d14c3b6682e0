#include "finance/banco/LivroCaixa.h"
