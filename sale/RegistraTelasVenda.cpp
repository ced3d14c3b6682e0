#include "sale/TelasVenda.h"

#include "core/Telas.h"
#include "sale/UnitFatura.h"

void RegistraTelasVenda()
{
    RegistraForm<TFormFatura>(QStringLiteral("TFormFatura"));
}
