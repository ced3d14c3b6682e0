/*
 * Asks for a group and an order, builds the product listing from them and previews it. The dialog
 * closes after a preview but stays open after an error, so the user can try again.
 */
#include "products/listagens/UnitListGeral.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "products/listagens/UnitLGeral.h"
#include "ui_UnitListGeral.h"

TFormListGeral::TFormListGeral(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormListGeral), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->Panel2->hide();
    ui->BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                           "talves seja necessario configurar a impressora\n"
                                           "no menu \"Configuração da impressora\""));
    ui->ComboBox1->Carrega(m_con);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormListGeral::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormListGeral::~TFormListGeral()
{
    delete ui;
}

void TFormListGeral::BitBtn1Click()
{
    // TFormLGeral reads the rows in its constructor, which holds up the event loop; without the
    // direct repaint the waiting panel might not appear before the work ends.
    ui->Panel2->show();
    ui->Panel2->repaint();
    const OrdemListagem ordem = ui->RadioButton1->isChecked() ? OrdemListagem::Alfabetica : OrdemListagem::Codigo;
    TFormLGeral form(m_con, ui->ComboBox1->Grupo().value_or(0), ordem);
    ui->Panel2->hide();
    // Two sources can fail, the query opened by the form and the report itself, so both texts are
    // tested and joined.
    if (!form.Erro().isEmpty() || !form.QuickRep1.erro().isEmpty()) {
        // The products could not be read: the database's text, and another try.
        MostraMensagem(QStringLiteral("ATENÇÃO"), form.Erro() + form.QuickRep1.erro(), QStringLiteral("1"),
                       QStringLiteral("1"));
        return;
    }
    form.QuickRep1.visualiza(this);
    accept();
}
