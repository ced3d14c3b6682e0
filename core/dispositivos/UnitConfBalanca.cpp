/*
 * Shows a fixed, frameless dialog that reads and stores nothing; its one connected button closes
 * it with accept, and the size is frozen only after setupUi has set it.
 */
#include "core/dispositivos/UnitConfBalanca.h"

#include "core/nucleo/uMensagem.h"
#include "ui_UnitConfBalanca.h"

#include <QStyle>

TFormConfBalanca::TFormConfBalanca(QWidget *parent) : QDialog(parent), ui(new Ui::TFormConfBalanca)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormConfBalanca::BitBtn1Click);
}

TFormConfBalanca::~TFormConfBalanca()
{
    delete ui;
}

void TFormConfBalanca::BitBtn1Click()
{
    accept();
}
