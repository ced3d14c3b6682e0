#include "finance/relatorios/UnitRelPeriodo.h"

#include "finance/relatorios/UnitRelRPerQui.h"

TFormRelPeriodo::TFormRelPeriodo(QWidget *parent) : TelaRelatorioTitulos(RelatorioReceber::Periodo, parent) {}

FormRelatorioTitulos *TFormRelPeriodo::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelRPerQui(titulos);
}
