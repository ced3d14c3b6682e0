/*
 * Calls the registration function of each area, core first and service last, so that the program
 * needs a single call.
 */
#include "app/TelasPrograma.h"

#include "core/nucleo/Telas.h"
#include "customers/TelasClientes.h"
#include "finance/TelasFinanceiro.h"
#include "products/TelasProdutos.h"
#include "sale/TelasVenda.h"
#include "service/TelasServico.h"

void RegistraTelasPrograma()
{
    RegistraTelasCore();
    RegistraTelasVenda();
    RegistraTelasProdutos();
    RegistraTelasClientes();
    RegistraTelasFinanceiro();
    RegistraTelasServico();
}
