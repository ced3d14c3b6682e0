/*
 * Asks for a month, builds the birthday report for it on the stack and previews it; a report error
 * is shown and leaves the dialog open for another month.
 */
#include "customers/relatorios/UnitAniv.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "ui_UnitAniv.h"

TFormAniv::TFormAniv(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormAniv), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->Edit1, &QLineEdit::returnPressed, ui->BitBtn1, [this] { ui->BitBtn1->setFocus(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAniv::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormAniv::~TFormAniv()
{
    delete ui;
}

void TFormAniv::BitBtn1Click()
{
    const int mes = MesDigitado(ui->Edit1->text());
    // The month MesDigitado made of the text goes back into the field, so the user sees the number
    // the report is run for.
    ui->Edit1->setText(QString::number(mes));
    TFormAnivQui form(m_con, mes);
    if (!form.Erro().isEmpty()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), form.Erro(), QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    form.QuickRep1.visualiza(this);
    accept();
}
