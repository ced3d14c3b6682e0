#pragma once
#include "finance/relatorios/RelatorioTitulos.h"

// The report form of the issued titles, grouped by the order chosen (issue or due date).
class TFormRelREmiQui : public FormRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelREmiQui(db::DataSet *titulos, QObject *parent = nullptr)
        : FormRelatorioTitulos(RelatorioReceber::Emitidos, QStringLiteral(":/relatorios/UnitRelREmiQui.json"), titulos,
                               parent)
    {
    }
};
