#include "core/admin/UnitImgProd.h"

#include "core/admin/ImagemLoja.h"
#include "core/nucleo/uMensagem.h"
#include "ui_UnitImgProd.h"

#include <QStyle>

TFormImgProd::TFormImgProd(QWidget *parent) : QDialog(parent), ui(new Ui::TFormImgProd)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(484, 524);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image2->setPixmap(figuraCabecalho(478, 41));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label3->setFont(titulo);
    ui->Label3->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    QFont aviso(QStringLiteral("Arial"));
    aviso.setPixelSize(13);
    aviso.setBold(true);
    ui->Label1->setFont(aviso);
    ui->Label2->setFont(aviso);
    // The sale screen shows the logo on this grey, so the preview does too.
    ui->Image1->setStyleSheet(QStringLiteral("QLabel { background: rgb(128,128,128); }"));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormImgProd::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormImgProd::BitBtn2Click);
    FormCreate();
}

TFormImgProd::~TFormImgProd()
{
    delete ui;
}

void TFormImgProd::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    QDialog::showEvent(event);
}

void TFormImgProd::FormCreate()
{
    ui->Image1->setPixmap(ImagemAjustada(LogoVendas.caminho(), ui->Image1->size()));
}

void TFormImgProd::BitBtn1Click()
{
    // The preview shows what was stored, not the file as chosen.
    if (LocalizaImagemLoja(this, LogoVendas))
        FormCreate();
}

void TFormImgProd::BitBtn2Click()
{
    accept();
}
