#include "sale/TelasVenda.h"

#include "core/Telas.h"
#include "sale/UnitAbrFec.h"
#include "sale/UnitFatura.h"
#include "sale/UnitFecha.h"

void RegistraTelasVenda()
{
    RegistraForm<TFormFatura>(QStringLiteral("TFormFatura"));
    // The ribbon's cash items ("Abrir Mov Caixa", "Imp Mov Caixa",
    // "Fechamento do Caixa"); the sale screen's cash buttons go through
    // sale/BotoesCaixa.h.
    RegistraForm<TFormAbrFec>(QStringLiteral("TFormAbrFec"));
    RegistraForm<TFormFecha>(QStringLiteral("TFormFecha"));
}
