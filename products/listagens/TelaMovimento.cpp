/*
 * Runs the flow shared by the ledger report screens: the button rewrites the product field in its
 * final form, gathers the fields into a filter, checks it and hands it to the subclass's
 * Visualiza. Only a successful preview closes the dialog.
 */
#include "products/listagens/TelaMovimento.h"

#include "core/nucleo/MolduraTela.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_TelaMovimento.h"

TelaMovimento::TelaMovimento(db::Connection &con, QWidget *parent)
    : TelaMontada(parent), ui(new Ui::TelaMovimento), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::EnterAsTab::install(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TelaMovimento::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TelaMovimento::~TelaMovimento()
{
    delete ui;
}

FiltroMovimento TelaMovimento::Filtro() const
{
    FiltroMovimento f;
    f.de = ui->DateTimePicker1->date();
    f.ate = ui->DateTimePicker2->date();
    // isHidden is true only for a field hidden explicitly, so the filter is also right before the
    // dialog is shown, when isVisible would be false for every field.
    if (!ui->Edit1->isHidden())
        f.notaFiscal = ui->Edit1->text();
    if (!ui->Edit2->isHidden())
        f.produto = ProdutoDoCampo(ui->Edit2->text());
    return f;
}

void TelaMovimento::BitBtn1Click()
{
    if (!ui->Edit2->isHidden())
        ui->Edit2->setText(ProdutoDoCampo(ui->Edit2->text()));
    const FiltroMovimento f = Filtro();
    const QString recusa = ConfereFiltroMovimento(f);
    if (!recusa.isEmpty()) {
        avisa(recusa);
        return;
    }
    // Blocks a second click while the report runs; only a failure needs to enable it again.
    ui->BitBtn1->setEnabled(false);
    QString mensagem;
    if (!Visualiza(f, &mensagem)) {
        avisa(mensagem);
        ui->BitBtn1->setEnabled(true);
        return;
    }
    accept();
}
