// The main of the test executables whose classes register themselves
// (MARVETTA_REGISTER_TEST) and need a GUI application.
#include "tests/support/TestSupport.h"

#include <QApplication>

MARVETTA_TEST_MAIN_REGISTERED(QApplication)
