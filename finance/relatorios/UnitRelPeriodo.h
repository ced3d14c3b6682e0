#pragma once
#include "finance/relatorios/TelaRelatorioTitulos.h"

// "Listagem de Dup por periodo": the titles due (or issued) in a period, on the report TFormRelRPerQui.
class TFormRelPeriodo : public TelaRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelPeriodo(db::Connection &con, QWidget *parent = nullptr);

protected:
    FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) override;
};
