#include "products/TelasProdutos.h"

#include "core/nucleo/Telas.h"
#include "products/busca/UnitLcPro.h"
#include "products/cadastro/UnitTitTab.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "products/fornecedores/UnitRelFor.h"
#include "products/fornecedores/Unitforne.h"
#include "products/grupos/UnitTipos.h"

void RegistraTelasProdutos()
{
    // The ribbon's "Titulo da tabela de venda" and "Grupo  Categorias".
    RegistraForm<TFormTitTab>(QStringLiteral("TFormTitTab"));
    RegistraForm<TFormTipos>(QStringLiteral("TFormTipos"));
    // The product picker: the sale screen's "0" and F12, the counter
    // launcher's "Consulta Preços".
    RegistraForm<TFormLcPro>(QStringLiteral("TFormLcPro"));
    // The ribbon's "Cadastro Fornecedor" and "Listagem de Fornecedores"; the
    // supplier picker of the purchase, stock and payables screens.
    RegistraForm<TFormForne>(QStringLiteral("TFormForne"));
    RegistraForm<TFormRelFor>(QStringLiteral("TFormRelFor"));
    RegistraForm<TFormBuscaFor>(QStringLiteral("TFormBuscaFor"));
}
