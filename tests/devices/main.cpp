#include "tests/support/TestSupport.h"

#include <QCoreApplication>

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
