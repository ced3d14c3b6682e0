#include "products/recebimento/EntradaNota.h"
