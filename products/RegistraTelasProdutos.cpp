#include "products/TelasProdutos.h"

#include "core/nucleo/Telas.h"
#include "products/busca/UnitLcPro.h"
#include "products/cadastro/UnitTitTab.h"
#include "products/grupos/UnitTipos.h"

void RegistraTelasProdutos()
{
    // The ribbon's "Titulo da tabela de venda" and "Grupo  Categorias".
    RegistraForm<TFormTitTab>(QStringLiteral("TFormTitTab"));
    RegistraForm<TFormTipos>(QStringLiteral("TFormTipos"));
    // The product picker: the sale screen's "0" and F12, the counter
    // launcher's "Consulta Preços".
    RegistraForm<TFormLcPro>(QStringLiteral("TFormLcPro"));
}
