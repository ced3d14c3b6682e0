#include "tests/support/TestSupport.h"

#include <QApplication>

QObject *newTestPorta();
QObject *newTestCups();

MARVETTA_TEST_MAIN(QApplication, newTestPorta(), newTestCups())
