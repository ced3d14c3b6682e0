#include "tests/support/TestSupport.h"

#include <QApplication>

QObject *newTestDb();
QObject *newTestMemTable();
QObject *newTestSchema();
QObject *newTestServer();

MARVETTA_TEST_MAIN(QApplication, newTestDb(), newTestMemTable(), newTestSchema(), newTestServer())
