#include "customers/romaneio/UnitRomanio.h"
