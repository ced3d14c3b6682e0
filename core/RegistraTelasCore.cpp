#include "core/Telas.h"
#include "core/UnitBalcao.h"
#include "core/UnitEmpresa.h"
#include "core/UnitManSen.h"
#include "core/UnitSetuprede.h"

void RegistraTelasCore()
{
    RegistraForm<TFormbalcao>(QStringLiteral("TFormbalcao"));
    RegistraForm<TFormEmpresa>(QStringLiteral("TFormEmpresa"));
    RegistraForm<TFormManSen>(QStringLiteral("TFormManSen"));
    RegistraForm<TFormSetupRede>(QStringLiteral("TFormSetupRede"));
}
