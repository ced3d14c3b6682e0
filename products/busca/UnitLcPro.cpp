#include "products/busca/UnitLcPro.h"

#include "ui_UnitLcPro.h"

TFormLcPro::TFormLcPro(QWidget *parent) : QDialog(parent), ui(new Ui::TFormLcPro)
{
    ui->setupUi(this);
}

TFormLcPro::~TFormLcPro()
{
    delete ui;
}
