#include "sale/TelasVenda.h"

#include "core/Telas.h"

void RegistraTelasVenda()
{
}
