/*
 * Sets the shared launch screen to the period report and creates its form, owned by the caller.
 */
#include "finance/relatorios/UnitRelPeriodo.h"

#include "finance/relatorios/UnitRelRPerQui.h"

TFormRelPeriodo::TFormRelPeriodo(db::Connection &con, QWidget *parent)
    : TelaRelatorioTitulos(con, RelatorioReceber::Periodo, parent)
{
}

FormRelatorioTitulos *TFormRelPeriodo::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelRPerQui(titulos);
}
