/*
 * Collects the group, the order and the division per group, builds the price list and previews it.
 * An error keeps the dialog open; a preview closes it.
 */
#include "products/listagens/UnitVenda.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "products/listagens/UnitVenQui.h"
#include "ui_UnitVenda.h"

TFormVenda::TFormVenda(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVenda), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->ComboBox1->Carrega(m_con);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormVenda::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormVenda::~TFormVenda()
{
    delete ui;
}

void TFormVenda::BitBtn1Click()
{
    const OrdemListagem ordem = ui->RadioButton1->isChecked() ? OrdemListagem::Alfabetica : OrdemListagem::Codigo;
    // With no group chosen, 0 is passed on. The form reads its rows while being constructed, so
    // its errors can be tested right after.
    TFormVenQui form(m_con, ui->ComboBox1->Grupo().value_or(0), ordem, ui->RadioButton3->isChecked());
    if (!form.Erro().isEmpty() || !form.QuickRep1.erro().isEmpty()) {
        // The joined texts of the form and the report go to the log; the user sees a fixed
        // message.
        qWarning("%s", qPrintable(form.Erro() + form.QuickRep1.erro()));
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgErroRelatorioListagem, QStringLiteral("1"), QStringLiteral("1"));
        ui->BitBtn1->setEnabled(true);
        return;
    }
    form.QuickRep1.visualiza(this);
    accept();
}
