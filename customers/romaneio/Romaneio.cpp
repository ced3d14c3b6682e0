#include "customers/romaneio/Romaneio.h"
