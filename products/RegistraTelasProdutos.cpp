#include "products/TelasProdutos.h"

#include "core/nucleo/Telas.h"
#include "products/analises/UnitApura.h"
#include "products/analises/UnitBalCen.h"
#include "products/analises/UnitEstFor.h"
#include "products/analises/UnitProVen.h"
#include "products/analises/UnitRelSaiABC.h"
#include "products/busca/UnitLcPro.h"
#include "products/cadastro/UnitProd.h"
#include "products/cadastro/UnitTitTab.h"
#include "products/compras/UnitCompras.h"
#include "products/compras/UnitVerPedComp.h"
#include "products/estoque/UnitAltEstoque.h"
#include "products/estoque/UnitAltLan.h"
#include "products/estoque/UnitMovEst.h"
#include "products/etiquetas/UnitCurvaabc.h"
#include "products/etiquetas/UnitEtiqsimples.h"
#include "products/etiquetas/UnitEtiqueta.h"
#include "products/etiquetas/UnitEtiqueta5.h"
#include "products/etiquetas/UnitEtiqueta6.h"
#include "products/etiquetas/UnitEtiqueta8.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "products/fornecedores/UnitRelFor.h"
#include "products/fornecedores/Unitforne.h"
#include "products/grupos/UnitTipos.h"
#include "products/kits/UnitCalculo.h"
#include "products/kits/UnitKit.h"
#include "products/kits/UnitMovEstKit.h"
#include "products/listagens/RegistraListagens.h"
#include "products/precos/UnitAtuPreco.h"
#include "products/precos/UnitPromocao.h"
#include "products/recebimento/UnitNFEntrada.h"
#include "products/relestoque/TelasEstoque.h"

void RegistraTelasProdutos()
{
    // The ribbon's "Cadastro produtos" and the sale screen's "Cad Produt".
    RegistraForm<TFormProd>(QStringLiteral("TFormProd"));
    // The ribbon's "Titulo da tabela de venda" and "Grupo  Categorias".
    RegistraForm<TFormTitTab>(QStringLiteral("TFormTitTab"));
    RegistraForm<TFormTipos>(QStringLiteral("TFormTipos"));
    // The ribbon's "Kits Composição"; "Baixar Kits no Estoque" and "Baixar
    // estoque c/composição" (rights bit 64), whose screen opens the
    // sale-price composition.
    RegistraForm<TFormKit>(QStringLiteral("TFormKit"));
    RegistraForm<TFormMovEstKit>(QStringLiteral("TFormMovEstKit"));
    RegistraForm<TFormCalculo>(QStringLiteral("TFormCalculo"));
    // The ribbon's "Atualiza Preços (Custo/Vendas)" and "Produtos em Promoção".
    RegistraForm<TFormAtuPreco>(QStringLiteral("TFormAtuPreco"));
    RegistraForm<TFormPromocao>(QStringLiteral("TFormPromocao"));
    // The product picker: the sale screen's "0" and F12, the counter
    // launcher's "Consulta Preços".
    RegistraForm<TFormLcPro>(QStringLiteral("TFormLcPro"));
    // The ribbon's "Cadastro Fornecedor" and "Listagem de Fornecedores"; the
    // supplier picker of the purchase, stock and payables screens.
    RegistraForm<TFormForne>(QStringLiteral("TFormForne"));
    RegistraForm<TFormRelFor>(QStringLiteral("TFormRelFor"));
    RegistraForm<TFormBuscaFor>(QStringLiteral("TFormBuscaFor"));
    // The ribbon's two "Controle de Compras"; the pending orders, which the
    // goods receipt also opens.
    RegistraForm<TFormCompras>(QStringLiteral("TFormCompras"));
    RegistraForm<TFormVerPedComp>(QStringLiteral("TFormVerPedComp"));
    // Goods receipt: the stock movement screen's "Entradas NF".
    RegistraForm<TFormNFEntrada>(QStringLiteral("TFormNFEntrada"));
    // The ribbon's "Mov Estoque (Ent/Sai)" (rights bit 64); "Alterar
    // Lançamento" and "Conserta estoque" (a signature holding bit 1).
    RegistraForm<TFormMovEst>(QStringLiteral("TFormMovEst"));
    RegistraForm<TFormAltLan>(QStringLiteral("TFormAltLan"));
    RegistraForm<TFormAltEstoque>(QStringLiteral("TFormAltEstoque"));
    // Listings and exports: the price list, the product listing, the CSV
    // export, entries, exits and returns, attendance and freight.
    RegistraTelasListagens();
    // The sales analyses: "Curva ABC" (best sellers), "Produtos vendidos no
    // caixa", "Relo de saida Grupo/Familia", "Apura Resultados" (master only).
    RegistraForm<TFormRelSaiABC>(QStringLiteral("TFormRelSaiABC"));
    RegistraForm<TFormProVen>(QStringLiteral("TFormProVen"));
    RegistraForm<TFormBalCen>(QStringLiteral("TFormBalCen"));
    RegistraForm<TFormApura>(QStringLiteral("TFormApura"));
    // The ribbon's "Balancete fornecedor".
    RegistraForm<TFormEstFor>(QStringLiteral("TFormEstFor"));
    // The stock reports: "Imprimir Estoque", "Balancete Mensal", "Ficha de
    // Movimento", "Invetário do Estoque", "Rel Estoque Minimo" (the last four
    // behind rights bit 64), "Rel produtos por data validade", and the
    // monthly memory's "Fechar balanço mensal e gravar" and "Imprimir
    // Balanço Gravado".
    RegistraForm<TFormImpRap>(QStringLiteral("TFormImpRap"));
    RegistraForm<TFormBalMen>(QStringLiteral("TFormBalMen"));
    RegistraForm<TFormFicMov>(QStringLiteral("TFormFicMov"));
    RegistraForm<TFormInve>(QStringLiteral("TFormInve"));
    RegistraForm<TFormEstMin>(QStringLiteral("TFormEstMin"));
    RegistraForm<TFormMenGera>(QStringLiteral("TFormMenGera"));
    RegistraForm<TFormMenImp>(QStringLiteral("TFormMenImp"));
    RegistraForm<TFormDatValid>(QStringLiteral("TFormDatValid"));
    // The labels and the ABC curve.
    RegistraForm<TFormEtiqueta5>(QStringLiteral("TFormEtiqueta5"));
    RegistraForm<TFormEtiqueta>(QStringLiteral("TFormEtiqueta"));
    RegistraForm<TFormEtiqueta2>(QStringLiteral("TFormEtiqueta2"));
    RegistraForm<TFormEtiqueta6>(QStringLiteral("TFormEtiqueta6"));
    RegistraForm<TFormEtiqueta7>(QStringLiteral("TFormEtiqueta7"));
    RegistraForm<TFormEtiqueta8>(QStringLiteral("TFormEtiqueta8"));
    RegistraForm<TFormEtiqsimples>(QStringLiteral("TFormEtiqsimples"));
    RegistraForm<TFormCurvaabc>(QStringLiteral("TFormCurvaabc"));
}
