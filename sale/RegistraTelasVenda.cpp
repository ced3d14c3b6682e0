#include "sale/TelasVenda.h"

#include "core/nucleo/Telas.h"
#include "sale/caixa/UnitAbrFec.h"
#include "sale/entrada/UnitBuscaVendedor.h"
#include "sale/vendidas/UnitCancel.h"
#include "sale/vendidas/UnitExcMovCai.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/vendidas/UnitFecMes.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "sale/fechamento/FechaVenda.h"
#include "sale/caixa/UnitFecha.h"
#include "sale/entrada/UnitLcKit.h"
#include "sale/vendidas/UnitListAber.h"
#include "sale/vendidas/UnitListSang.h"
#include "sale/vendidas/UnitRECUPOM.h"
#include "sale/vendidas/UnitVenDia.h"

void RegistraTelasVenda()
{
    RegistraForm<TFormFatura>(QStringLiteral("TFormFatura"));
    // The ribbon's cash items ("Abrir Mov Caixa", "Imp Mov Caixa",
    // "Fechamento do Caixa"); the sale screen's cash buttons go through
    // sale/BotoesCaixa.h.
    RegistraForm<TFormAbrFec>(QStringLiteral("TFormAbrFec"));
    RegistraForm<TFormFecha>(QStringLiteral("TFormFecha"));
    // The sale screen's "Reimprimir Cupom".
    RegistraForm<TFormReCupom>(QStringLiteral("TFormReCupom"));
    // The ribbon's "Cancelar Vendas" and "Excluir Mov Caixa" (each after
    // its signature), "Venda do dia" and "Faturamento por período" (for
    // supervisors), and the two session listings.
    RegistraForm<TFormCancel>(QStringLiteral("TFormCancel"));
    RegistraForm<TFormExcMovCai>(QStringLiteral("TFormExcMovCai"));
    RegistraForm<TFormVenDia>(QStringLiteral("TFormVenDia"));
    RegistraForm<TFormFecMes>(QStringLiteral("TFormFecMes"));
    RegistraForm<TFormListSang>(QStringLiteral("TFormListSang"));
    RegistraForm<TFormListAber>(QStringLiteral("TFormListAber"));
    RegistraForm<TFormBuscaVendedor>(QStringLiteral("TFormBuscaVendedor"));
    RegistraForm<TFormLcKit>(QStringLiteral("TFormLcKit"));
    // F11 on the sale screen: the term-sale screen with the sale's hand-over.
    RegistraFechamentoPrazo(AbreFecVenPraz);
}
