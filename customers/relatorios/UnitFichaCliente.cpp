/*
 * Collects a customer code and a period and previews that customer's account statement, staying
 * open so that further statements can be run. The name in Label4 follows the code: it is looked up
 * on leaving the field, after the picker, and once more before the report is built. Enter leads
 * from the code through both dates and, on the last one, starts the report.
 */
#include "customers/relatorios/UnitFichaCliente.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "customers/relatorios/RelatoriosQui.h"
#include "platform/ui/Campo.h"
#include "ui_UnitFichaCliente.h"

#include <QFocusEvent>
#include <QKeyEvent>

TFormFichaCliente::TFormFichaCliente(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFichaCliente), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui::Campo::de(ui->Edit1)
        .aoFocar([this] { ui->Label4->setText(QStringLiteral("Nome do Cliente")); })
        .aoSair([this] {
            // Focus can also leave the field while the dialog is not on screen, as when it closes,
            // and no lookup is made then.
            if (isVisible())
                Edit1Exit();
        })
        .enterPara(ui->MaskEdit1);
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->MaskEdit2);
    ui::Campo::de(ui->MaskEdit2).aoEnter([this] { BitBtn1Click(); });
    ui->SpeedButton1->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormFichaCliente::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFichaCliente::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui->Label4->clear();
}

TFormFichaCliente::~TFormFichaCliente()
{
    delete ui;
}

void TFormFichaCliente::Edit1Exit()
{
    int codigo = 0;
    QString nome;
    // A code that names nobody, or is no number, leaves the name blank.
    if (CodigoDigitado(ui->Edit1->text(), &codigo))
        NomeDoCliente(m_con, codigo, &nome, nullptr);
    ui->Label4->setText(nome);
}

// A choice that is empty or no number puts the focus back on the code; a good one fills code and
// name and skips to the first date.
void TFormFichaCliente::SpeedButton1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    int codigo = 0;
    if (!escolhido.isEmpty() && CodigoDigitado(escolhido, &codigo)) {
        QString nome;
        NomeDoCliente(m_con, codigo, &nome, nullptr);
        ui->Edit1->setText(QString::number(codigo));
        ui->Label4->setText(nome);
        ui->MaskEdit1->setFocus();
        return;
    }
    ui->Edit1->setFocus();
}

void TFormFichaCliente::BitBtn1Click()
{
    int codigo = 0;
    QDate inicio, fim;
    if (!ConfereExtrato(ui->Edit1->text(), ui->MaskEdit1->text(), ui->MaskEdit2->text(), &codigo, &inicio, &fim)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMensagemExtrato, QStringLiteral("1"), QString());
        ui->Edit1->setFocus();
        return;
    }
    ui->BitBtn1->setEnabled(false);
    QString nome;
    // Read again from the code ConfereExtrato accepted, so the name shown and printed belongs to
    // the code the report uses.
    NomeDoCliente(m_con, codigo, &nome, nullptr);
    ui->Label4->setText(nome);
    TFormFichaClienteQui form(m_con, codigo, inicio, fim, nome);
    if (form.Erro().isEmpty())
        form.QuickRep1.visualiza(this);
    else
        MostraMensagem(QStringLiteral("ATENÇÃO"), form.Erro(), QStringLiteral("1"), QStringLiteral("ALERTA"));
    ui->BitBtn1->setEnabled(true);
}
