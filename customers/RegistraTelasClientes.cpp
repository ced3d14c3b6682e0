#include "customers/TelasClientes.h"

#include "core/nucleo/Telas.h"
#include "customers/busca/UnitBusca.h"
#include "customers/cadastro/UnitCliente.h"
#include "customers/orcamento/UnitOrca.h"
#include "customers/orcamento/UnitOrcamento.h"

void RegistraTelasClientes()
{
    // The ribbon's and the counter launcher's "Cadastro Clientes", the sale
    // screen's registry button and the term-sale screen's "Cadastro de
    // Clientes".
    RegistraForm<TFormCliente>(QStringLiteral("TFormCliente"));
    // The customer picker: the sale screen's F6, the term-sale screen's
    // picker, the registry's "Pesquisa".
    RegistraForm<TFormBusca>(QStringLiteral("TFormBusca"));
    // The open quotes, billed into the sale: the sale screen's "Faturar
    // Pedido programado".
    RegistraForm<TFormOrca>(QStringLiteral("TFormOrca"));
    // The quote entry: the sale screen's quote button (SpeedButton23) and
    // the counter launcher's "Fazer Pedido".
    RegistraForm<TFormOrcamento>(QStringLiteral("TFormOrcamento"));
}
