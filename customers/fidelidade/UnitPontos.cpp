/*
 * Redeems a customer's points: the constructor loads the customer by code into m_cliente, and
 * confirming checks the typed amount, has ResgataPontos take it off, and previews the slip.
 * m_cliente carries the state from one step to the next, so its points must be brought up to date
 * before the slip is composed. AbrePontosCliente wraps the whole run in one modal call.
 */
#include "customers/fidelidade/UnitPontos.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "ui_UnitPontos.h"

#include <QApplication>
#include <QKeyEvent>

TFormPontos::TFormPontos(const Sessao &sessao, int codigoCliente, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormPontos), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormPontos::BitBtn2Click);
    connect(ui->Edit1, &QLineEdit::returnPressed, ui->BitBtn2, [this] { ui->BitBtn2->setFocus(); });
    QString erro;
    if (!LeClientePontos(m_con, codigoCliente, &m_cliente, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    ui->Label3->setText(TextoPontos(m_cliente.pontos));
    ui->Edit1->setText(QStringLiteral("0"));
    ui->Edit1->selectAll();
    ui->Edit1->setFocus();
}

TFormPontos::~TFormPontos()
{
    delete ui;
}

void TFormPontos::BitBtn2Click()
{
    const int saldo = PontosDoTexto(ui->Label3->text());
    const int resgate = PontosDoTexto(ui->Edit1->text());
    // The balance is tested first, and only an amount that passes both tests reaches
    // ResgataPontos. With 5 points, 8 gives AcimaDoSaldo, -1 gives Negativo and 5 goes through.
    Resgate r = resgate > saldo ? Resgate::AcimaDoSaldo : resgate < 0 ? Resgate::Negativo : Resgate::Feito;
    double restante = 0;
    QString erro;
    if (r == Resgate::Feito)
        r = ResgataPontos(m_con, m_cliente, resgate, &restante, &erro);
    // Falhou shows the text left in erro; the other refusals have a fixed message from
    // MensagemResgate. Both leave the dialog open.
    if (r == Resgate::Falhou) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    if (r != Resgate::Feito) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), MensagemResgate(r), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    m_cliente.pontos = restante;
    ui->Label3->setText(TextoPontos(restante));

    DadosComprovante d;
    d.empresa = NomeEmpresa;
    d.endereco = EnderecoEmpresa;
    d.cidade = CidadeEmpresa;
    d.estado = EstadoEmpresa;
    d.cnpj = CnpjEmpresa;
    DadosEmpresa empresa;
    // The points are already taken off here, so a failed read only leaves the telephone empty on
    // the slip.
    if (LeEmpresa(m_con, &empresa))
        d.telefone = empresa.telefone;
    d.terminal = m_sessao.Terminal();
    d.momento = regional::Clock::now();
    MostraPreview(ComprovanteResgate(d, m_cliente, resgate));
    accept();
}

void AbrePontosCliente(const Sessao &sessao, int codigoCliente)
{
    // The form lives on the stack, so showModal must not return before the dialog is closed.
    TFormPontos f(sessao, codigoCliente, QApplication::activeWindow());
    ui::showModal(&f);
}
