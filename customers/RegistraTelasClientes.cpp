#include "customers/TelasClientes.h"

#include "core/nucleo/Telas.h"
#include "customers/busca/UnitBusca.h"
#include "customers/cadastro/AbrePontos.h"
#include "customers/cadastro/UnitCliente.h"
#include "customers/delivery/UnitEntregador.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "customers/delivery/UnitRelDelivery.h"
#include "customers/fidelidade/UnitFidelidade.h"
#include "customers/fidelidade/UnitPontos.h"
#include "customers/fidelidade/UnitVerDebito.h"
#include "customers/orcamento/UnitOrca.h"
#include "customers/orcamento/UnitOrcamento.h"
#include "customers/pedidos/UnitAltOrcamento.h"
#include "customers/pedidos/UnitContped.h"
#include "customers/pedidos/UnitListOrc.h"
#include "customers/relatorios/UnitAniv.h"
#include "customers/relatorios/UnitFichaCliente.h"
#include "customers/relatorios/UnitListDebCliente.h"
#include "customers/relatorios/UnitMalaDir.h"
#include "customers/relatorios/UnitProdCliente.h"
#include "customers/relatorios/UnitRelCli.h"
#include "customers/romaneio/UnitRomanio.h"

#include "platform/ui/Modal.h"
#include "sale/modelo/VendaAtual.h"

#include <QApplication>

namespace {
// A screen that works on the sale in progress, opened on it over the sale screen.
template <typename Form>
AbreNaVendaFn naVenda()
{
    return [](VendaAtual &venda) {
        Form *form = nullptr;
        if constexpr (std::is_constructible_v<Form, const Sessao &, QWidget *>)
            form = new Form(SessaoDoPrograma(), QApplication::activeWindow());
        else
            form = new Form(ConexaoDaSessao(), QApplication::activeWindow());
        form->setVenda(&venda);
        ui::showModal(form);
        delete form;
    };
}
} // namespace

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
    RegistraTelaNaVenda(QStringLiteral("TFormOrca"), naVenda<TFormOrca>());
    // The quote entry: the sale screen's quote button (SpeedButton23) and
    // the counter launcher's "Fazer Pedido".
    RegistraForm<TFormOrcamento>(QStringLiteral("TFormOrcamento"));
    // The quote editing: the sale screen's "Alterar Pedido" (SpeedButton24)
    // and the counter launcher's "Alterar Pedidos".
    RegistraForm<TFormAltOrcamento>(QStringLiteral("TFormAltOrcamento"));
    // The production packing list: the sale screen's "Listar Pedido"
    // (SpeedButton26) and the order-control hub's F6.
    RegistraForm<TFormRomanio>(QStringLiteral("TFormRomanio"));
    // The order-control hub: the sale screen's "Controle de Pedidos"
    // (SpeedButton80).
    RegistraForm<TFormContped>(QStringLiteral("TFormContped"));
    RegistraTelaNaVenda(QStringLiteral("TFormContped"), naVenda<TFormContped>());
    // The quotes list, previewed: the hub's F8.
    RegistraTela(QStringLiteral("TFormListOrc"),
                [] { VisualizaListaOrcamentos(ConexaoDaSessao(), QApplication::activeWindow()); });
    // Delivery: the sale screen's "Delivery" button; the delivery screen's
    // ribbon opens the registries and the two reports.
    RegistraForm<TFormPedDelivery>(QStringLiteral("TFormPedDelivery"));
    RegistraTelaNaVenda(QStringLiteral("TFormPedDelivery"), naVenda<TFormPedDelivery>());
    RegistraForm<TFormEntregador>(QStringLiteral("TFormEntregador"));
    RegistraForm<TFormTaxaEnt>(QStringLiteral("TFormTaxaEnt"));
    RegistraForm<TFormEntCom>(QStringLiteral("TFormEntCom"));
    RegistraForm<TFormVenDiaDely>(QStringLiteral("TFormVenDiaDely"));
    // Loyalty points: the ribbon's "Pontos Fidelidade" and the registry's
    // points button; the sale screen's "Ver Deb Cli".
    RegistraForm<TFormFidelidade>(QStringLiteral("TFormFidelidade"));
    RegistraAbrePontos(AbrePontosCliente);
    RegistraForm<TFormVerDebito>(QStringLiteral("TFormVerDebito"));
    // The customer reports of the ribbon's "Relatórios".
    RegistraForm<TFormRelCli>(QStringLiteral("TFormRelCli"));
    RegistraForm<TFormAniv>(QStringLiteral("TFormAniv"));
    RegistraForm<TFormMalaDir>(QStringLiteral("TFormMalaDir"));
    RegistraForm<TFormListDebCliente>(QStringLiteral("TFormListDebCliente"));
    RegistraForm<TFormFichaCliente>(QStringLiteral("TFormFichaCliente"));
    RegistraForm<TFormProdCliente>(QStringLiteral("TFormProdCliente"));
}
