#include "customers/delivery/UnitPedDelivery.h"
