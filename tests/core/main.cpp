#include "tests/support/TestSupport.h"

#include <QApplication>

QObject *newTestBiblioteca();
QObject *newTestMensagem();

MARVETTA_TEST_MAIN(QApplication, newTestBiblioteca(), newTestMensagem())
