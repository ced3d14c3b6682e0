/*
 * Asks for the order of the supplier listing and previews it through a TFormForQui that lives for
 * one click.
 */
#include "products/fornecedores/UnitRelFor.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "products/fornecedores/UnitForQui.h"
#include "ui_UnitRelFor.h"

TFormRelFor::TFormRelFor(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormRelFor), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRelFor::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormRelFor::~TFormRelFor()
{
    delete ui;
}

OrdemFornecedores TFormRelFor::Ordem() const
{
    return ui->RadioButton1->isChecked() ? OrdemFornecedores::Alfabetica : OrdemFornecedores::Codigo;
}

void TFormRelFor::BitBtn1Click()
{
    // Stays disabled during the preview so a second click cannot start another; a failure enables
    // it again, a success closes the screen.
    ui->BitBtn1->setEnabled(false);
    auto *form = new TFormForQui(m_con, Ordem());
    // Copied out because the form that holds the text is deleted before the message is shown.
    const QString erro = form->Erro();
    if (erro.isEmpty())
        form->QuickRep1.visualiza(this);
    delete form;
    if (!erro.isEmpty()) {
        // Nothing could be read: said, and the screen stays for another try.
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        ui->BitBtn1->setEnabled(true);
        return;
    }
    accept();
}
