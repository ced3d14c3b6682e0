#pragma once
#include "finance/relatorios/RelatorioTitulos.h"

// The report form of the titles due or issued in a period, grouped by the order chosen.
class TFormRelRPerQui : public FormRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelRPerQui(db::DataSet *titulos, QObject *parent = nullptr)
        : FormRelatorioTitulos(RelatorioReceber::Periodo, QStringLiteral(":/relatorios/UnitRelRPerQui.json"), titulos,
                               parent)
    {
    }
};
