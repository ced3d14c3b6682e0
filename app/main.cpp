#include "core/nucleo/Inicio.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "customers/TelasClientes.h"
#include "finance/TelasFinanceiro.h"
#include "products/TelasProdutos.h"
#include "sale/TelasVenda.h"
#include "service/TelasServico.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Every subsystem's screens, before the main window builds its ribbon.
    RegistraTelasCore();
    RegistraTelasVenda();
    RegistraTelasProdutos();
    RegistraTelasClientes();
    RegistraTelasFinanceiro();
    RegistraTelasServico();
    return IniciaPrograma(app, []() -> QWidget * {
        auto *principal = new TFormPrincipal(SessaoDoPrograma());
        if (!principal->CLear()) {
            delete principal;
            return nullptr;
        }
        principal->setWindowState(Qt::WindowMaximized);
        return principal;
    });
}
