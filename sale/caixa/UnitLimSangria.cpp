#include "sale/caixa/UnitLimSangria.h"
#include "core/nucleo/Empresa.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "core/nucleo/MolduraTela.h"
#include "ui_UnitLimSangria.h"
#include "core/nucleo/uMensagem.h"

TFormLimSangria::TFormLimSangria(QWidget *parent) : QDialog(parent), ui(new Ui::TFormLimSangria)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormLimSangria::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    DadosEmpresa empresa;
    LeEmpresa(Logon->Conecta, &empresa);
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
    try {
        limite = regional::strToFloat(ui->Edit1->text());
    } catch (const regional::ConversionError &e) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), e.message(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    if (!ExecutaSQL(QStringLiteral("atualiza"),
                    QStringLiteral("update empresa set sangria = ") + QuotedStr(NumeroSQL(limite)),
                    QStringLiteral("exec"))) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), Logon->Atualiza.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    accept();
}
