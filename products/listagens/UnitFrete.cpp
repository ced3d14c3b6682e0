/*
 * Reads the freights of a range of cash sessions for this terminal and previews them as text. The
 * two pickers fill the range fields; BitBtn1Click normalises those fields, reads the rows and
 * hands them to TextoFrete with the company's details.
 */
#include "products/listagens/UnitFrete.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/EscolheCaixa.h"
#include "ui_UnitFrete.h"

TFormFrete::TFormFrete(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFrete), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { ui->Edit1->setText(EscolheCaixa(m_sessao, this)); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { ui->Edit2->setText(EscolheCaixa(m_sessao, this)); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFrete::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
}

TFormFrete::~TFormFrete()
{
    delete ui;
}

void TFormFrete::BitBtn1Click()
{
    // The normalised text is put back in the fields before it is parsed, so the user sees the
    // range that is really used.
    ui->Edit1->setText(CaixaDoCampo(ui->Edit1->text()));
    ui->Edit2->setText(CaixaDoCampo(ui->Edit2->text()));
    // Text that is not an integer counts as 0.
    const int de = regional::toIntDef(ui->Edit1->text().trimmed(), 0);
    const int ate = regional::toIntDef(ui->Edit2->text().trimmed(), 0);
    QVector<FreteCaixa> fretes;
    QString erro;
    // On failure the message is shown and the dialog stays open with the range kept for another
    // try.
    if (!LeFretes(m_con, m_sessao.Terminal(), de, ate, &fretes, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    MostraPreview(TextoFrete({NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa}, de, ate, fretes));
}
