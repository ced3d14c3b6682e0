/*
 * Asks for a session number and a terminal number and has ExcluiMovimentoCaixa delete what that
 * session recorded. The dialog holds no deletion logic: it turns the two fields into numbers,
 * passes them on with both of the session's connections and its own terminal number, and maps the
 * outcome to a message.
 */
#include "sale/vendidas/UnitExcMovCai.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/modelo/VendaGravada.h"
#include "ui_UnitExcMovCai.h"
#include "core/nucleo/uMensagem.h"

TFormExcMovCai::TFormExcMovCai(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormExcMovCai), m_sessao(sessao)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormExcMovCai::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormExcMovCai::~TFormExcMovCai()
{
    delete ui;
}

void TFormExcMovCai::BitBtn1Click()
{
    // Text that is not a number becomes 0. Both fields are then rewritten from the parsed values,
    // so the user sees the numbers the deletion was called with.
    const int caixa = regional::toIntDef(ui->Edit1->text(), 0);
    const int terminal = regional::toIntDef(ui->Edit2->text(), 0);
    ui->Edit1->setText(FormataValor(QStringLiteral("0"), 0, caixa));
    ui->Edit2->setText(FormataValor(QStringLiteral("0"), 0, terminal));
    const RespostaExclusaoCaixa r =
        ExcluiMovimentoCaixa(m_sessao.Principal(), m_sessao.Local(), m_sessao.Terminal(), caixa, terminal);
    // Success shows nothing and leaves the dialog open. Two outcomes have fixed texts, while
    // ParcelaRecebida and Erro show the text carried in r.erro.
    switch (r.resultado) {
    case ResultadoExclusaoCaixa::Excluido:
        break;
    case ResultadoExclusaoCaixa::SemCaixa:
        MostraMensagem(QStringLiteral("ATENÇÃO"), MsgExclusaoCaixa::SemCaixa, QStringLiteral("1"), QString());
        break;
    case ResultadoExclusaoCaixa::CaixaAberto:
        MostraMensagem(QStringLiteral("ATENÇÃO"), MsgExclusaoCaixa::CaixaAberto, QStringLiteral("1"), QStringLiteral("1"));
        break;
    case ResultadoExclusaoCaixa::ParcelaRecebida:
    case ResultadoExclusaoCaixa::Erro:
        MostraMensagem(QStringLiteral("ATENÇÃO"), r.erro, QStringLiteral("1"), QStringLiteral("1"));
        break;
    }
}
