/*
 * Previews the customer listing in the order picked by the radio buttons, then closes; when the
 * form reports an error the dialog stays open with its button enabled again.
 */
#include "customers/relatorios/UnitRelCli.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "ui_UnitRelCli.h"

TFormRelCli::TFormRelCli(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormRelCli), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRelCli::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormRelCli::~TFormRelCli()
{
    delete ui;
}

void TFormRelCli::BitBtn1Click()
{
    ui->BitBtn1->setEnabled(false);
    // With RadioButton1 unchecked the listing goes by code, whichever other button is set, so code
    // order is also the fallback.
    TFormListCliQui form(m_con, ui->RadioButton1->isChecked() ? OrdemClientes::Alfabetica : OrdemClientes::Codigo);
    if (!form.Erro().isEmpty()) {
        // Nothing could be read: said, and the screen stays for another try.
        MostraMensagem(QStringLiteral("ATENÇÃO"), form.Erro(), QStringLiteral("1"), QStringLiteral("ALERTA"));
        ui->BitBtn1->setEnabled(true);
        return;
    }
    form.QuickRep1.visualiza(this);
    accept();
}
