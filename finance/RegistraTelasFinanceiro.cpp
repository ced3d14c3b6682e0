#include "finance/TelasFinanceiro.h"

#include "core/nucleo/Telas.h"
#include "finance/cadastros/UnitBuscaFpagto.h"
#include "finance/cadastros/UnitFPaga.h"
#include "finance/cadastros/UnitTipBaixa.h"
#include "finance/cadastros/UnitVendedor.h"

void RegistraTelasFinanceiro()
{
    RegistraForm<TFormFPaga>(QStringLiteral("TFormFPaga"));
    RegistraForm<TFormBuscaFpagto>(QStringLiteral("TFormBuscaFpagto"));
    RegistraForm<TFormVendedor>(QStringLiteral("TFormVendedor"));
    RegistraForm<TFormTipBaixa>(QStringLiteral("TFormTipBaixa"));
}
