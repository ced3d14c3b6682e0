/*
 * Registers the service screens under their class names and connects the order code to printing
 * and searching through two callbacks.
 */
#include "service/TelasServico.h"

#include "core/nucleo/Telas.h"
#include "service/ordens/OrdensServico.h"
#include "service/ordens/UnitCfgOrdem.h"
#include "service/ordens/UnitLinhasOrdem.h"
#include "service/ordens/UnitMensGar.h"
#include "service/ordens/UnitOrdServ.h"
#include "service/relatorios/UnitBuscaServ.h"
#include "service/relatorios/UnitImpOrd.h"
#include "service/relatorios/UnitImpServ.h"
#include "service/relatorios/UnitRelServ.h"

void RegistraTelasServico()
{
    RegistraForm<TFormOrdServ>(QStringLiteral("TFormOrdServ"));
    RegistraForm<TFormCadServ>(QStringLiteral("TFormCadServ"));
    RegistraForm<TFormLocServ>(QStringLiteral("TFormLocServ"));
    RegistraForm<TFormCfgOrdem>(QStringLiteral("TFormCfgOrdem"));
    RegistraForm<TFormMensGar>(QStringLiteral("TFormMensGar"));
    RegistraForm<TFormBuscaServ>(QStringLiteral("TFormBuscaServ"));
    RegistraForm<TFormImpServ>(QStringLiteral("TFormImpServ"));
    RegistraForm<TFormRelServ>(QStringLiteral("TFormRelServ"));
    // The order screen passes only its number, id and technician; the origin is fixed here, so a
    // print asked for through this callback counts as coming from that screen.
    servico::RegistraImpressaoOrdem([](db::Connection &c, const servico::ImpressaoDaTela &p) {
        ImprimeOrdemServico(c, p.numero, servico::OrigemImpressao::TelaOrdem, p.id, p.tecnico);
    });
    servico::RegistraBuscaOrdem([](db::Connection &c) {
        // The dialog is local and modal: the chosen order is read after it closes and before it is
        // destroyed.
        TFormBuscaServ busca(c, QApplication::activeWindow());
        ui::showModal(&busca);
        return busca.OrdemEscolhida();
    });
}
