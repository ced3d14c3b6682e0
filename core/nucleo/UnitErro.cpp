/*
 * Builds the fixed-size box that names the database server and turns its two buttons into an
 * answer for the caller. One button sets m_abortou and rejects, the other accepts; the caller
 * reads Abortou() after the box closes.
 */
#include "core/nucleo/UnitErro.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/uMensagem.h"
#include "ui_UnitErro.h"

TFormErro::TFormErro(QWidget *parent) : QDialog(parent), ui(new Ui::TFormErro)
{
    ui->setupUi(this);
    setFixedSize(362, 239);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(199, 208, 217));
    setPalette(pal);
    pintaCabecalho(ui->Panel1, QColor(79, 79, 79));
    pintaCabecalho(ui->Panel2, QColor(79, 79, 79));

    QFont grande(QStringLiteral("Arial"));
    grande.setPixelSize(19);
    ui->Label1->setFont(grande);
    ui->Label2->setFont(grande);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPixelSize(13);
    for (QLabel *l : {ui->Label3, ui->Label4, ui->Label5})
        l->setFont(pequena);
    ui->Label2->setText(QStringLiteral("IP do servidor : ") + ServidorBanco);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormErro::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormErro::BitBtn2Click);
    centralizaCaixa(this);
}

TFormErro::~TFormErro()
{
    delete ui;
}

void TFormErro::BitBtn1Click()
{
    // Esc also ends in reject(), so the result code alone would not tell this button apart; the
    // flag does.
    m_abortou = true;
    reject();
}

void TFormErro::BitBtn2Click()
{
    accept();
}
