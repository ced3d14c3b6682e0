/*
 * Reads the balances of the customers' current accounts, hands them to the report form and
 * previews it. The form is built first, so its own set-up error can be weighed with the one from
 * reading; the dialog stays open in both outcomes.
 */
#include "customers/relatorios/UnitListDebCliente.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "ui_UnitListDebCliente.h"

TFormListDebCliente::TFormListDebCliente(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormListDebCliente), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormListDebCliente::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormListDebCliente::~TFormListDebCliente()
{
    delete ui;
}

void TFormListDebCliente::BitBtn1Click()
{
    ui->BitBtn1->setEnabled(false);
    QVector<SaldoConta> saldos;
    QString erro;
    TFormListDebClienteQui form(m_con);
    // The reading error wins when there is one; the form's is taken if reading left none. Erro is
    // asked again after Preenche to catch a failure while filling.
    if (SaldosContaCorrente(m_con, &saldos, &erro) && form.Erro().isEmpty()) {
        form.Preenche(saldos);
        erro = form.Erro();
    } else if (erro.isEmpty()) {
        erro = form.Erro();
    }
    if (erro.isEmpty())
        form.QuickRep1.visualiza(this);
    else
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    // Whatever happened, the button is back for another run.
    ui->BitBtn1->setEnabled(true);
}
