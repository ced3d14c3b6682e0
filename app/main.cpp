/*
 * Starts the program: creates the QApplication, registers the screens and hands IniciaPrograma a
 * factory for the main window.
 */
#include "app/TelasPrograma.h"
#include "core/nucleo/Inicio.h"
#include "core/nucleo/UnitPrincipal.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Every subsystem's screens, before the main window builds its ribbon.
    RegistraTelasPrograma();
    return IniciaPrograma(app, []() -> QWidget * {
        auto *principal = new TFormPrincipal(SessaoDoPrograma());
        // On false the window is deleted here and the factory returns null.
        if (!principal->CLear()) {
            delete principal;
            return nullptr;
        }
        principal->setWindowState(Qt::WindowMaximized);
        return principal;
    });
}
