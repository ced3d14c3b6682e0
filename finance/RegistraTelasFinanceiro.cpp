#include "finance/TelasFinanceiro.h"

#include "core/nucleo/Telas.h"
#include "finance/cadastros/UnitBuscaFpagto.h"
#include "finance/cadastros/UnitFPaga.h"
#include "finance/cadastros/UnitTipBaixa.h"
#include "finance/cadastros/UnitVendedor.h"
#include "finance/receber/UnitBusDup.h"
#include "finance/receber/UnitCadDup.h"
#include "finance/receber/UnitCR2.h"
#include "finance/receber/UnitCR.h"
#include "finance/relatorios/UnitListDupCliProd.h"
#include "finance/relatorios/UnitRelBaixa.h"
#include "finance/relatorios/UnitRelEmi.h"
#include "finance/relatorios/UnitRelPeriodo.h"
#include "finance/relatorios/UnitRelPorCli.h"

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
}
