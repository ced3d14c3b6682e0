/*
 * Enters the finance forms in the routing table, binding a form class to a text key that repeats
 * its class name. One function does the whole job with a run of RegistraForm calls: the class goes
 * in as the template argument and the key as the run-time argument. The form headers are included
 * because the template is instantiated here with the real classes, so a new screen needs both its
 * header and its own call.
 */
#include "finance/TelasFinanceiro.h"
#include "finance/banco/UnitBan.h"
#include "finance/cheques/UnitContChe.h"
#include "finance/comissoes/UnitComissao.h"
#include "finance/funcionarios/UnitDebCreFunc.h"
#include "finance/funcionarios/UnitValeFic.h"

#include "core/nucleo/Telas.h"
#include "finance/cadastros/UnitBuscaFpagto.h"
#include "finance/cadastros/UnitFPaga.h"
#include "finance/cadastros/UnitTipBaixa.h"
#include "finance/cadastros/UnitVendedor.h"
#include "finance/despesas/UnitCentroCusto.h"
#include "finance/despesas/UnitDesp.h"
#include "finance/despesas/UnitRelDesp.h"
#include "finance/pagar/TelaRelatorioPagar.h"
#include "finance/pagar/UnitBusDupX.h"
#include "finance/pagar/UnitCadDupX.h"
#include "finance/pagar/UnitFicMovX.h"
#include "finance/pagar/UnitLocObsPag.h"
#include "finance/receber/UnitBusDup.h"
#include "finance/receber/UnitCadDup.h"
#include "finance/receber/UnitCR2.h"
#include "finance/receber/UnitCR.h"
#include "finance/relatorios/UnitListDupCliProd.h"
#include "finance/relatorios/UnitRelBaixa.h"
#include "finance/relatorios/UnitRelEmi.h"
#include "finance/relatorios/UnitRelPeriodo.h"
#include "finance/relatorios/UnitRelPorCli.h"

// The compiler checks the template argument but not the text beside it: a misspelt key still
// builds, and the form is then filed under the wrong name. Renaming a class therefore means
// changing both spellings on its line. There is no guard against a second run; calling this again
// repeats the registrations.
void RegistraTelasFinanceiro()
{
    RegistraForm<TFormFPaga>(QStringLiteral("TFormFPaga"));
    RegistraForm<TFormBuscaFpagto>(QStringLiteral("TFormBuscaFpagto"));
    RegistraForm<TFormVendedor>(QStringLiteral("TFormVendedor"));
    RegistraForm<TFormTipBaixa>(QStringLiteral("TFormTipBaixa"));
    RegistraForm<TFormRelBaixa>(QStringLiteral("TFormRelBaixa"));
    RegistraForm<TFormRelEmi>(QStringLiteral("TFormRelEmi"));
    RegistraForm<TFormRelPeriodo>(QStringLiteral("TFormRelPeriodo"));
    RegistraForm<TFormCR>(QStringLiteral("TFormCR"));
    RegistraForm<TFormRelPorCli>(QStringLiteral("TFormRelPorCli"));
    RegistraForm<TFormListDupCliProd>(QStringLiteral("TFormListDupCliProd"));
    RegistraForm<TFormCR2>(QStringLiteral("TFormCR2"));
    RegistraForm<TFormBusDup>(QStringLiteral("TFormBusDup"));
    RegistraForm<TFormCadDup>(QStringLiteral("TFormCadDup"));
    RegistraForm<TFormBan>(QStringLiteral("TFormBan"));
    RegistraForm<TFormComissao>(QStringLiteral("TFormComissao"));
    RegistraForm<TFormContChe>(QStringLiteral("TFormContChe"));
    RegistraForm<TFormDebCreFunc>(QStringLiteral("TFormDebCreFunc"));
    RegistraForm<TFormValeFic>(QStringLiteral("TFormValeFic"));
    // Several keys from here on differ from one above by the final X alone, as TFormCadDupX does
    // from TFormCadDup, so a dropped letter would repeat a key already taken by another form.
    RegistraForm<TFormCadDupX>(QStringLiteral("TFormCadDupX"));
    RegistraForm<TFormBusDupX>(QStringLiteral("TFormBusDupX"));
    RegistraForm<TFormLocObsPag>(QStringLiteral("TFormLocObsPag"));
    RegistraForm<TFormFicMovX>(QStringLiteral("TFormFicMovX"));
    RegistraForm<TFormRelBaixaX>(QStringLiteral("TFormRelBaixaX"));
    RegistraForm<TFormRelEmiX>(QStringLiteral("TFormRelEmiX"));
    RegistraForm<TFormRelPeriodoX>(QStringLiteral("TFormRelPeriodoX"));
    RegistraForm<TFormRelPorCliX>(QStringLiteral("TFormRelPorCliX"));
    RegistraForm<TFormCentroCusto>(QStringLiteral("TFormCentroCusto"));
    RegistraForm<TFormDesp>(QStringLiteral("TFormDesp"));
    RegistraForm<TFormRelDesp>(QStringLiteral("TFormRelDesp"));
}
