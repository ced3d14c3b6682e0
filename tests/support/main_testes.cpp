// The main of the test executables of screens: their classes register
// themselves (MARVETTA_REGISTER_TEST), and the program's edits behave under
// test as in the program.
#include "platform/ui/AutoSelecao.h"
#include "platform/ui/Icones.h"
#include "platform/ui/TeclasBotoes.h"
#include "tests/support/TestSupport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::InstalaAutoSelecao();
    ui::InstalaTeclasBotoes();
    ui::InstalaTemaIcones();
    return testsupport::runRegistered(argc, argv);
}
