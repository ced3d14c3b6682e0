// The screens' set and Qt Test, for the tests and their support.
#pragma once

#include "platform/pch/telas.h"

#ifdef __cplusplus
#include <QTest>
#endif
