/*
 * Drives a dialog that shows the points base read by LeBasePontos and, on confirm, hands the raw
 * text of both fields to GravaFidelidade. The form parses nothing itself; it moves text between
 * the fields and those two functions. A refused save leaves the dialog open, while a stored one
 * closes it with accept.
 */
#include "customers/fidelidade/UnitFidelidade.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/fidelidade/Fidelidade.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "ui_UnitFidelidade.h"

TFormFidelidade::TFormFidelidade(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFidelidade), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::Maiusculas(ui->Edit1);
    ui::Campo::de(ui->Edit1).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor Base R$"));
    ui::Maiusculas(ui->Edit2);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormFidelidade::BitBtn2Click);
    double base = 0;
    QString erro;
    // A failed read is reported but does not stop the form: it still opens, with base at 0 unless
    // the call changed it.
    if (!LeBasePontos(m_con, &base, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    ui->Edit1->setText(TextoBasePontos(base));
    ui->Edit2->setText(QStringLiteral("N"));
}

TFormFidelidade::~TFormFidelidade()
{
    delete ui;
}

void TFormFidelidade::BitBtn2Click()
{
    QString base, erro;
    if (!GravaFidelidade(m_con, ui->Edit1->text(), ui->Edit2->text(), &base, &erro)) {
        // Nothing was stored: said, and what was typed stays.
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    ui->Edit1->setText(base);
    accept();
}
