#include "core/admin/UnitImgPix.h"

#include "core/admin/ImagemLoja.h"
#include "core/nucleo/uMensagem.h"
#include "ui_UnitImgPix.h"

#include <QStyle>

TFormImgPix::TFormImgPix(QWidget *parent) : QDialog(parent), ui(new Ui::TFormImgPix)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(484, 318);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image2->setPixmap(figuraCabecalho(478, 41));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label6->setFont(titulo);
    ui->Label6->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    ui->Label6->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->SpeedButton4->setFont(titulo);
    ui->SpeedButton4->setStyleSheet(QStringLiteral("color: navy; border: none;"));
    QFont aviso(QStringLiteral("Arial"));
    aviso.setPixelSize(15);
    aviso.setBold(true);
    for (QLabel *l : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5})
        l->setFont(aviso);
    ui->Image1->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormImgPix::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormImgPix::BitBtn2Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TFormImgPix::SpeedButton4Click);
    FormCreate();
}

TFormImgPix::~TFormImgPix()
{
    delete ui;
}

void TFormImgPix::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    QDialog::showEvent(event);
}

void TFormImgPix::FormCreate()
{
    ui->Image1->setPixmap(ImagemAjustada(ImagemPix.caminho(), ui->Image1->size()));
}

void TFormImgPix::BitBtn1Click()
{
    // The preview shows what was stored, not the file as chosen.
    if (LocalizaImagemLoja(this, ImagemPix))
        FormCreate();
}

void TFormImgPix::BitBtn2Click()
{
    accept();
}

void TFormImgPix::SpeedButton4Click()
{
    accept();
}
