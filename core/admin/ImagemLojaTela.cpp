#include "core/admin/ImagemLojaTela.h"

#include "core/nucleo/uMensagem.h"
#include "ui_ImagemLojaTela.h"

#include <QStyle>

TFormImagemLoja::TFormImagemLoja(const TelaImagemLoja &tela, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormImagemLoja), m_imagem(*tela.imagem)
{
    setObjectName(tela.classe);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The form is drawn at its shortest; a taller screen has a taller
    // preview box and keeps the buttons at its foot.
    const int cresce = tela.altura - height();
    setFixedSize(width(), tela.altura);
    ui->Moldura->resize(width(), tela.altura);
    ui->Image1->resize(ui->Image1->width(), ui->Image1->height() + cresce);
    for (QWidget *b : {static_cast<QWidget *>(ui->BitBtn1), static_cast<QWidget *>(ui->BitBtn2)})
        b->move(b->x(), b->y() + cresce);

    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image2->setPixmap(figuraCabecalho(478, 41));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label6->setText(tela.cabecalho);
    ui->Label6->setFont(titulo);
    ui->Label6->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    ui->Label6->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->SpeedButton4->setFont(titulo);
    ui->SpeedButton4->setStyleSheet(QStringLiteral("color: navy; border: none;"));
    if (!tela.fechaNoCabecalho)
        ui->SpeedButton4->hide();

    QFont aviso(QStringLiteral("Arial"));
    aviso.setPixelSize(tela.fonteAvisos);
    aviso.setBold(true);
    int n = 0;
    for (const AvisoImagemLoja &a : tela.avisos) {
        auto *l = new QLabel(a.texto, ui->Moldura);
        l->setObjectName(QStringLiteral("Label%1").arg(++n));
        l->setGeometry(291, a.y, 184, a.altura);
        l->setFont(aviso);
        if (a.quebra) {
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setWordWrap(true);
        }
    }
    ui->Image1->setStyleSheet(QStringLiteral("QLabel { background: %1; }").arg(tela.fundo.name()));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormImagemLoja::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormImagemLoja::BitBtn2Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TFormImagemLoja::SpeedButton4Click);
    FormCreate();
}

TFormImagemLoja::~TFormImagemLoja()
{
    delete ui;
}

void TFormImagemLoja::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    QDialog::showEvent(event);
}

void TFormImagemLoja::FormCreate()
{
    ui->Image1->setPixmap(ImagemAjustada(m_imagem.caminho(), ui->Image1->size()));
}

void TFormImagemLoja::BitBtn1Click()
{
    // The preview shows what was stored, not the file as chosen.
    if (LocalizaImagemLoja(this, m_imagem))
        FormCreate();
}

void TFormImagemLoja::BitBtn2Click()
{
    accept();
}

void TFormImagemLoja::SpeedButton4Click()
{
    accept();
}
