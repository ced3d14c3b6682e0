#include "tests/support/TestSupport.h"

#include <QApplication>

QObject *newTestBiblioteca();
QObject *newTestMensagem();
QObject *newTestAtualiza();
QObject *newTestLogon();
QObject *newTestTabela();
QObject *newTestPrincipal();
QObject *newTestImpressao();
QObject *newTestImpressaoCups();
QObject *newTestLimpa();
QObject *newTestAdmin();
QObject *newTestLoja();
QObject *newTestExcluidos();
QObject *newTestDispositivos();
QObject *newTestExportacoes();

MARVETTA_TEST_MAIN(QApplication, newTestBiblioteca(), newTestMensagem(), newTestAtualiza(), newTestLogon(),
                   newTestTabela(), newTestPrincipal(), newTestAdmin(), newTestImpressao(), newTestLoja(),
                   newTestImpressaoCups(), newTestLimpa(), newTestExcluidos(), newTestDispositivos(),
                   newTestExportacoes())
