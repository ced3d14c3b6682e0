#include "core/UnitConfBalanca.h"

#include "core/uMensagem.h"
#include "ui_UnitConfBalanca.h"

#include <QStyle>

TFormConfBalanca::TFormConfBalanca(QWidget *parent) : QDialog(parent), ui(new Ui::TFormConfBalanca)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(19);
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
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
