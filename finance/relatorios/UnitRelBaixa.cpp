/*
 * Fixes the shared launch screen to settled titles and supplies their report form, which the
 * caller frees.
 */
#include "finance/relatorios/UnitRelBaixa.h"

#include "finance/relatorios/UnitRelRBaiQui.h"

TFormRelBaixa::TFormRelBaixa(db::Connection &con, QWidget *parent)
    : TelaRelatorioTitulos(con, RelatorioReceber::Baixados, parent)
{
}

FormRelatorioTitulos *TFormRelBaixa::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelRBaiQui(titulos);
}
