#include "sale/TelasVenda.h"

#include "core/Telas.h"
#include "sale/UnitBuscaVendedor.h"
#include "sale/UnitFatura.h"
#include "sale/UnitLcKit.h"

void RegistraTelasVenda()
{
    RegistraForm<TFormFatura>(QStringLiteral("TFormFatura"));
    RegistraForm<TFormBuscaVendedor>(QStringLiteral("TFormBuscaVendedor"));
    RegistraForm<TFormLcKit>(QStringLiteral("TFormLcKit"));
}
