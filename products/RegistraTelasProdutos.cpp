#include "products/TelasProdutos.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "products/busca/UnitLcPro.h"
#include "products/cadastro/UnitProd.h"
#include "products/cadastro/UnitTitTab.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "products/fornecedores/UnitRelFor.h"
#include "products/fornecedores/Unitforne.h"
#include "products/grade/UnitGradeMov.h"
#include "products/grupos/UnitTipos.h"

void RegistraTelasProdutos()
{
    // The ribbon's "Cadastro produtos" and the sale screen's "Cad Produt".
    RegistraForm<TFormProd>(QStringLiteral("TFormProd"));
    // The ribbon's "Titulo da tabela de venda" and "Grupo  Categorias".
    RegistraForm<TFormTitTab>(QStringLiteral("TFormTitTab"));
    RegistraForm<TFormTipos>(QStringLiteral("TFormTipos"));
    // The product picker: the sale screen's "0" and F12, the counter
    // launcher's "Consulta Preços".
    RegistraForm<TFormLcPro>(QStringLiteral("TFormLcPro"));
    // The grid quantities of one product, for the screens of other areas:
    // CodigoBusca names the product; Logon.Grade holds the cells afterwards.
    RegistraTela(QStringLiteral("TFormGradeMov"), [] {
        auto *form = new TFormGradeMov(QApplication::activeWindow());
        form->setCodigo(CodigoBusca);
        ui::showModal(form);
        delete form;
    });
    // The ribbon's "Cadastro Fornecedor" and "Listagem de Fornecedores"; the
    // supplier picker of the purchase, stock and payables screens.
    RegistraForm<TFormForne>(QStringLiteral("TFormForne"));
    RegistraForm<TFormRelFor>(QStringLiteral("TFormRelFor"));
    RegistraForm<TFormBuscaFor>(QStringLiteral("TFormBuscaFor"));
}
