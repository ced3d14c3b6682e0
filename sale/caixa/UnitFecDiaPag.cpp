/*
 * Runs the payment type report from a dialog. The constructor fills the list of types, a session
 * comes from the field or the picker, and the report button hands both to RelatorioTipoPagamento
 * with this session's shop and terminal. The resulting lines go either to the preview or to the
 * printer. The dialog stays open after a run, so another type can follow.
 */
#include "sale/caixa/UnitFecDiaPag.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "sale/caixa/FechamentoPagamento.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/caixa/EscolheCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "ui_UnitFecDiaPag.h"
#include "core/nucleo/uMensagem.h"

TFormFecDiaPag::TFormFecDiaPag(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFecDiaPag), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->ComboBox1->addItems(ItensFormaPagamento(m_con));
    // With no types to offer the index is -1, and currentText() then passes an empty type to the
    // report.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    ui->BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                           "talves seja necessario configurar a impressora\n"
                                           "no menu \"Configuração da impressora\""));
    ui->BitBtn2->setToolTip(QStringLiteral("Retornar ao menu principal"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormFecDiaPag::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormFecDiaPag::SpeedButton1Click);
}

TFormFecDiaPag::~TFormFecDiaPag()
{
    delete ui;
}

void TFormFecDiaPag::SpeedButton1Click()
{
    ui->Edit1->setText(EscolheCaixa(m_sessao, this));
}

void TFormFecDiaPag::BitBtn1Click()
{
    QStringList linhas;
    QString erro;
    ui->ProgressBar1->setValue(0);
    // The lines or the reason come back through the two pointers; the lambda is called with steps
    // done and their total.
    const bool ok = RelatorioTipoPagamento(m_con, m_sessao.Local(), ui->Edit1->text(), ui->ComboBox1->currentText(),
                                           m_sessao.Terminal(), &linhas, &erro, [this](int feitas, int total) {
                                               // The maximum goes first because QProgressBar
                                               // ignores a value outside its range.
                                               ui->ProgressBar1->setMaximum(total);
                                               ui->ProgressBar1->setValue(feitas);
                                           });
    if (!ok) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // The preview replaces the printing; one run never does both.
    if (ui->CheckBox1->isChecked()) {
        MostraPreview(linhas);
        return;
    }
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setPointSize(FonteListagemPagamento());
    ImprimeTexto(linhas, fonte, DestinoListagemPagamento());
}
