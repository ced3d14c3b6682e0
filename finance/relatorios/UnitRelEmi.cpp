/*
 * Ties the shared launch screen to issued titles; the report form it creates belongs to the
 * caller.
 */
#include "finance/relatorios/UnitRelEmi.h"

#include "finance/relatorios/UnitRelREmiQui.h"

TFormRelEmi::TFormRelEmi(db::Connection &con, QWidget *parent)
    : TelaRelatorioTitulos(con, RelatorioReceber::Emitidos, parent)
{
}

FormRelatorioTitulos *TFormRelEmi::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelREmiQui(titulos);
}
