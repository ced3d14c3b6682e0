#pragma once
#include "finance/relatorios/RelatorioTitulos.h"

// The report form of the settled titles, grouped by settlement date.
class TFormRelRBaiQui : public FormRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelRBaiQui(db::DataSet *titulos, QObject *parent = nullptr)
        : FormRelatorioTitulos(RelatorioReceber::Baixados, QStringLiteral(":/relatorios/UnitRelRBaiQui.json"), titulos,
                               parent)
    {
    }
};
