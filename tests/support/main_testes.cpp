// The main of the test executables of screens: their classes register
// themselves (MARVETTA_REGISTER_TEST), and the program's edits behave under
// test as in the program.
#include "platform/ui/AutoSelecao.h"
#include "platform/ui/CaracteresLoja.h"
#include "platform/ui/GuardaTeclas.h"
#include "platform/ui/Icones.h"
#include "platform/ui/LarguraColunas.h"
#include "platform/ui/TeclasBotoes.h"
#include "tests/support/TestSupport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::InstalaAutoSelecao();
    ui::InstalaCaracteresDaLoja();
    ui::InstalaTeclasBotoes();
    ui::InstalaLargurasColunas();
    ui::InstalaTemaIcones();
    // A scripted answer waits out each box's hold on early keys: short here.
    ui::DefineGuardaTeclasMs(20);
    return testsupport::runRegistered(argc, argv);
}
