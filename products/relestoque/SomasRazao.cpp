#include "products/relestoque/SomasRazao.h"
