/*
 * Gives the test program its entry point, passing QApplication to the macro.
 */
#include "tests/support/TestSupport.h"

#include <QApplication>

MARVETTA_TEST_MAIN_REGISTERED(QApplication)
