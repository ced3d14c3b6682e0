#include "products/listagens/RegistraListagens.h"

#include "core/nucleo/Telas.h"
#include "products/listagens/UnitAten.h"
#include "products/listagens/UnitEntrada.h"
#include "products/listagens/UnitExpExcel.h"
#include "products/listagens/UnitFrete.h"
#include "products/listagens/UnitListGeral.h"
#include "products/listagens/UnitRelMDev.h"
#include "products/listagens/UnitRelSai.h"
#include "products/listagens/UnitVenda.h"

void RegistraTelasListagens()
{
    // The ribbon's "Tabela de venda", "Listagem dos Produtos", "Exportar
    // Excel/CSV", "Relatorio de Entrada" and "Relatorio de Saida" (rights bit
    // 64), "Relatório mercadorias devolvidas", "Atendimento vendedor
    // p/caixa", "Relatorio de Frete".
    RegistraForm<TFormVenda>(QStringLiteral("TFormVenda"));
    RegistraForm<TFormListGeral>(QStringLiteral("TFormListGeral"));
    RegistraForm<TFormExpExcel>(QStringLiteral("TFormExpExcel"));
    RegistraForm<TFormEntrada>(QStringLiteral("TFormEntrada"));
    RegistraForm<TFormRelSai>(QStringLiteral("TFormRelSai"));
    RegistraForm<TFormRelMDev>(QStringLiteral("TFormRelMDev"));
    RegistraForm<TFormAten>(QStringLiteral("TFormAten"));
    RegistraForm<TFormFrete>(QStringLiteral("TFormFrete"));
}
