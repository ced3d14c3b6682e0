#pragma once
#include "finance/relatorios/TelaRelatorioTitulos.h"

// "Listagem de Dup baixadas": the titles settled in a period, by settlement date, on the report TFormRelRBaiQui.
class TFormRelBaixa : public TelaRelatorioTitulos {
    Q_OBJECT
public:
    explicit TFormRelBaixa(db::Connection &con, QWidget *parent = nullptr);

protected:
    FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) override;
};
