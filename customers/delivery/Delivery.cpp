#include "customers/delivery/Delivery.h"
