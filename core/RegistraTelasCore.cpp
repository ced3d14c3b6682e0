#include "core/dispositivos/GAVTeste1.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBalcao.h"
#include "core/exporta/UnitCargaBal.h"
#include "core/dispositivos/UnitConBala.h"
#include "core/dispositivos/UnitConfBalanca.h"
#include "core/admin/UnitEmpresa.h"
#include "core/admin/UnitExcluidos.h"
#include "core/exporta/UnitGertec.h"
#include "core/admin/UnitImgPix.h"
#include "core/admin/UnitImgProd.h"
#include "core/admin/UnitLimpa.h"
#include "core/admin/UnitManSen.h"
#include "core/admin/UnitMenComanda.h"
#include "core/admin/UnitRelFidalidade.h"
#include "core/dispositivos/UnitSConfBal.h"
#include "core/impressao/UnitSetCup.h"
#include "core/admin/UnitSetuprede.h"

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
    RegistraTela(QStringLiteral("TFormExcluidos"), [] { ListagemVendasExcluidas(ConexaoDaSessao()); });
    RegistraTela(QStringLiteral("RelatorioFidelidade"), [] { RelatorioFidelidade(ConexaoDaSessao()); });
    RegistraForm<TFormConBala>(QStringLiteral("TFormConBala"));
    RegistraForm<TFormSConfBal>(QStringLiteral("TFormSConfBal"));
    RegistraForm<TFormConfBalanca>(QStringLiteral("TFormConfBalanca"));
    RegistraForm<TForm1>(QStringLiteral("TForm1"));
    RegistraForm<TFormGertec>(QStringLiteral("TFormGertec"));
    RegistraForm<TFormCargaBal>(QStringLiteral("TFormCargaBal"));
}
