// The engine's tests need fonts and painting, not screens.
#include "tests/support/TestSupport.h"

#include <QGuiApplication>

MARVETTA_TEST_MAIN_REGISTERED(QGuiApplication)
