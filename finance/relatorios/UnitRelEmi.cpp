#include "finance/relatorios/UnitRelEmi.h"

#include "finance/relatorios/UnitRelREmiQui.h"

TFormRelEmi::TFormRelEmi(QWidget *parent) : TelaRelatorioTitulos(RelatorioReceber::Emitidos, parent) {}

FormRelatorioTitulos *TFormRelEmi::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelREmiQui(titulos);
}
