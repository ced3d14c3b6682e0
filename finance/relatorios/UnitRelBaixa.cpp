#include "finance/relatorios/UnitRelBaixa.h"

#include "finance/relatorios/UnitRelRBaiQui.h"

TFormRelBaixa::TFormRelBaixa(QWidget *parent) : TelaRelatorioTitulos(RelatorioReceber::Baixados, parent) {}

FormRelatorioTitulos *TFormRelBaixa::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelRBaiQui(titulos);
}
