/*
 * Edits the withdrawal limit held in the company record. The constructor shows the stored amount,
 * and the button parses the field and writes it back. The dialog is accepted only once the update
 * has worked; a refused amount or a database error leaves it open.
 */
#include "sale/caixa/UnitLimSangria.h"
#include "core/nucleo/Empresa.h"

#include "platform/db/Connection.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "core/nucleo/MolduraTela.h"
#include "ui_UnitLimSangria.h"
#include "core/nucleo/uMensagem.h"

TFormLimSangria::TFormLimSangria(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormLimSangria), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormLimSangria::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::Campo::de(ui->Edit1).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor Limite para a Sangria"));
    DadosEmpresa empresa;
    LeEmpresa(m_con, &empresa);
    ui->Edit1->setText(regional::formatFloat(u"0.00", empresa.sangria));
}

TFormLimSangria::~TFormLimSangria()
{
    delete ui;
}

void TFormLimSangria::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->Edit1->setFocus();
}

void TFormLimSangria::BitBtn1Click()
{
    double limite = 0;
    QString erro;
    // On failure `erro` carries the text to show, and nothing has been written yet.
    if (!ui::Campo::de(ui->Edit1).le(&limite, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        ui->Edit1->setFocus();
        return;
    }
    // There is no where clause, so each row of EMPRESA gets the limit.
    if (!m_con.Execute(QStringLiteral("update empresa set sangria = ?"), {NumeroSQL(limite)})) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), m_con.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    accept();
}
