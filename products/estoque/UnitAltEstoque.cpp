/*
 * Sets up a framed dialog whose one wired button rejects it, and centres the box when the program
 * shows it.
 */
#include "products/estoque/UnitAltEstoque.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "ui_UnitAltEstoque.h"

#include <QShowEvent>

TFormAltEstoque::TFormAltEstoque(QWidget *parent) : QDialog(parent), ui(new Ui::TFormAltEstoque)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormAltEstoque::~TFormAltEstoque()
{
    delete ui;
}

void TFormAltEstoque::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show sent by the window system, such as a restore, keeps the box where it was.
    if (!event->spontaneous())
        centralizaCaixa(this);
}
