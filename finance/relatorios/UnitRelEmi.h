#pragma once
#include "finance/relatorios/TelaRelatorioTitulos.h"

// "Listagem de Dup emitidas": the titles issued (or due) in a period, on the report TFormRelREmiQui.
class TFormRelEmi : public TelaRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelEmi(db::Connection &con, QWidget *parent = nullptr);

protected:
    FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) override;
};
