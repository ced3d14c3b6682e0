/*
 * Previews what one customer bought in a period, by default the thirty days up to today. The code
 * must be a number; the two dates go to the report form as picked, and a failure there is answered
 * with a fixed message about the dates.
 */
#include "customers/relatorios/UnitProdCliente.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "ui_UnitProdCliente.h"

#include <QKeyEvent>

TFormProdCliente::TFormProdCliente(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormProdCliente), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    const QDate hoje = regional::Clock::today();
    // On 31 March, for example, the period starts on 1 March.
    ui->DateTimePicker1->setDate(hoje.addDays(-30));
    ui->DateTimePicker2->setDate(hoje);
    // The casts give the list one element type, without which its type could not be deduced.
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->DateTimePicker1),
                       static_cast<QWidget *>(ui->DateTimePicker2)})
        ui::Campo::de(w).aoEnter([this] { focusNextChild(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormProdCliente::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormProdCliente::~TFormProdCliente()
{
    delete ui;
}

void TFormProdCliente::BitBtn1Click()
{
    ui->BitBtn1->setEnabled(false);
    int codigo = 0;
    // A code that is no number ends the click without a message; the button must be enabled again
    // here.
    if (!CodigoDigitado(ui->Edit1->text(), &codigo)) {
        ui->BitBtn1->setEnabled(true);
        return;
    }
    ui->Edit1->setText(QString::number(codigo));
    TFormProdClienteQui form(m_con, codigo, ui->DateTimePicker1->date(), ui->DateTimePicker2->date());
    if (!form.Erro().isEmpty()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("|     Erro no relatório, verifique as datas     |"),
                       QStringLiteral("1"), QString());
        ui->BitBtn1->setEnabled(true);
        return;
    }
    form.QuickRep1.visualiza(this);
    accept();
}
