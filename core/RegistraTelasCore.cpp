#include "core/GAVTeste1.h"
#include "core/Telas.h"
#include "core/UnitBalcao.h"
#include "core/UnitCargaBal.h"
#include "core/UnitConBala.h"
#include "core/UnitConfBalanca.h"
#include "core/UnitEmpresa.h"
#include "core/UnitExcluidos.h"
#include "core/UnitGertec.h"
#include "core/UnitImgPix.h"
#include "core/UnitImgProd.h"
#include "core/UnitLimpa.h"
#include "core/UnitManSen.h"
#include "core/UnitMenComanda.h"
#include "core/UnitRelFidalidade.h"
#include "core/UnitSConfBal.h"
#include "core/UnitSetCup.h"
#include "core/UnitSetuprede.h"

void RegistraTelasCore()
{
    RegistraForm<TFormbalcao>(QStringLiteral("TFormbalcao"));
    RegistraForm<TFormEmpresa>(QStringLiteral("TFormEmpresa"));
    RegistraForm<TFormManSen>(QStringLiteral("TFormManSen"));
    RegistraForm<TFormSetupRede>(QStringLiteral("TFormSetupRede"));
    RegistraForm<TFormSetCup>(QStringLiteral("TFormSetCup"));
    RegistraForm<TFormLimpa>(QStringLiteral("TFormLimpa"));
    RegistraForm<TFormMenComanda>(QStringLiteral("TFormMenComanda"));
    RegistraForm<TFormImgProd>(QStringLiteral("TFormImgProd"));
    RegistraForm<TFormImgPix>(QStringLiteral("TFormImgPix"));
    // Reports the ribbon previews without showing a form of their own.
    RegistraTela(QStringLiteral("TFormExcluidos"), [] { ListagemVendasExcluidas(); });
    RegistraTela(QStringLiteral("RelatorioFidelidade"), [] { RelatorioFidelidade(); });
    RegistraForm<TFormConBala>(QStringLiteral("TFormConBala"));
    RegistraForm<TFormSConfBal>(QStringLiteral("TFormSConfBal"));
    RegistraForm<TFormConfBalanca>(QStringLiteral("TFormConfBalanca"));
    RegistraForm<TForm1>(QStringLiteral("TForm1"));
    RegistraForm<TFormGertec>(QStringLiteral("TFormGertec"));
    RegistraForm<TFormCargaBal>(QStringLiteral("TFormCargaBal"));
}
