#include "service/TelasServico.h"

#include "core/nucleo/Telas.h"

void RegistraTelasServico()
{
}
