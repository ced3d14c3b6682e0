#include "sale/TelasVenda.h"

#include "core/Telas.h"
#include "sale/UnitAbrFec.h"
#include "sale/UnitBuscaVendedor.h"
#include "sale/UnitCancel.h"
#include "sale/UnitExcMovCai.h"
#include "sale/UnitFatura.h"
#include "sale/UnitFecMes.h"
#include "sale/UnitFecVenPraz.h"
#include "sale/FechaVenda.h"
#include "sale/UnitFecha.h"
#include "sale/UnitLcKit.h"
#include "sale/UnitListAber.h"
#include "sale/UnitListSang.h"
#include "sale/UnitRECUPOM.h"
#include "sale/UnitVenDia.h"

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
