/*
 * Records one debit or credit for an employee and offers a receipt for it. The constructor builds
 * the fields and wires them; choosing or leaving the employee shows the balance. BitBtn1Click then
 * checks the amount, stores the movement, asks about the receipt, and last refreshes the balance
 * and empties the fields. imprimeRecibo sends the receipt to the text preview or, through
 * TFormImpRec, to an A4 page. The movement is stored before the receipt is made, so a receipt that
 * fails does not undo it.
 */
#include "finance/funcionarios/UnitDebCreFunc.h"

#include "platform/ui/Campo.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/GravaUmaVez.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/ValorDigitado.h"
#include "finance/funcionarios/TelaFuncionarios.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campos.h"
#include "platform/report/Visualizador.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// --- The A4 receipt ---------------------------------------------------------------------

TFormImpRec::TFormImpRec(db::Connection &con, const ReciboVale &r, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpRec.json"))
{
    // The A4 page takes the shop's name from the database through LeEmpresa; r.empresa and
    // r.emissao serve the text receipt only.
    DadosEmpresa empresa;
    LeEmpresa(con, &empresa);
    // Formatted with width 0 and trimmed, so the figure follows "R$ " without padding.
    QuickRep1.setTexto(QStringLiteral("QRLabel2"), QStringLiteral("R$ ") + FormataValor(QStringLiteral("0.00"), 0, r.valor).trimmed());
    QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRLabel5"), r.historico);
    QuickRep1.setTexto(QStringLiteral("QRLabel6"), CidadeEmpresa + QLatin1Char('-') + EstadoEmpresa + QLatin1Char(' ') +
                                                       regional::dateToStr(r.data));
    QuickRep1.setTexto(QStringLiteral("QRLabel7"), r.funcionario);
}

// --- The screen ----------------------------------------------------------------------------

TFormDebCreFunc::TFormDebCreFunc(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("FormDebCreFunc"));
    QVBoxLayout *corpo = MontaMoldura(this, QStringLiteral(".: Controle de débito de funcionário :."),
                                      QStringLiteral("Controle de Debito Funcionarios")).corpo;
    auto *form = new QFormLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    funcionarios::PreencheFuncionarios(m_con, ComboBox1);
    form->addRow(QStringLiteral("Selecione um Funcionario"), ComboBox1);
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setMinimumWidth(110);
    form->addRow(QStringLiteral("Saldo Devedor"), Label6);
    CalendarPicker1 = new QDateEdit(regional::Clock::today(), this);
    CalendarPicker1->setObjectName(QStringLiteral("CalendarPicker1"));
    CalendarPicker1->setCalendarPopup(true);
    CalendarPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Data"), CalendarPicker1);
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"));
    // Limits the typing only; GravaVale still checks the text in capitals against the HISTORICO
    // column.
    Edit1->setMaxLength(40);
    ui::MaiusculasAoDigitar(Edit1);
    form->addRow(QStringLiteral("Histórico"), Edit1);
    Edit2 = controles::Campo(this, QStringLiteral("Edit2"), QStringLiteral("0"));
    Edit2->setMaximumWidth(120);
    // Digits, signs and the separators ("." the thousands', "," the cents').
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[*+,. \\-/0-9]*")), Edit2));
    ui::Campo::de(Edit2).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor"), true);
    form->addRow(QStringLiteral("Valor"), Edit2);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // A combo opens on its first item, so a movement is a debit unless the user changes it. The
    // order of the items sets that default.
    ComboBox2->addItems({kMovimentoDebito, kMovimentoCredito});
    form->addRow(QStringLiteral("Movimento (D/C)"), ComboBox2);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({kNaFitaCupom, kNoPapelA4});
    form->addRow(QStringLiteral("Imprimir Onde?"), ComboBox3);
    corpo->addLayout(form);
    BitBtn1 =
        controles::Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("Confirme"), controles::Altura::DoEstilo);
    BitBtn2 =
        controles::Botao(this, QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), controles::Altura::DoEstilo);
    corpo->addLayout(controles::BotoesADireita({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDebCreFunc::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires on the user's choice, not when code sets the index. Leaving the field runs
    // the same read, so the balance is also refreshed when the choice did not change.
    connect(ComboBox1, &QComboBox::activated, this, &TFormDebCreFunc::ComboBox1Exit);
    ui::Campo::de(ComboBox1).aoDeixar([this] { ComboBox1Exit(); });
    ui::Campo::de(Edit1).enterPara(Edit2);
    ui::Campo::de(Edit2).enterPara(ComboBox2);
    resize(460, 300);
}

int TFormDebCreFunc::CodigoEscolhido() const
{
    return funcionarios::CodigoDaLista(ComboBox1);
}

void TFormDebCreFunc::ComboBox1Exit()
{
    const int codigo = CodigoEscolhido();
    // With no employee chosen, Label6 keeps what it shows.
    if (codigo == 0)
        return;
    double saldo = 0;
    QString erro;
    // Read from the database each time, not kept in the screen, so the label takes in movements
    // stored since the last look. On failure the former text stays.
    if (!SaldoDevedorVales(m_con, codigo, &saldo, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    Label6->setText(TextoSaldo(saldo));
}

void TFormDebCreFunc::BitBtn1Click()
{
    const int codigo = CodigoEscolhido();
    if (codigo == 0)
        return;
    // An amount that is not one is refused by name and stays as typed.
    double valor = 0;
    QString mensagem;
    if (!quantia::Le(QStringLiteral("Valor"), Edit2->text(), &valor, &mensagem)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgErroPreenchimentoVale + QLatin1Char('\n') + mensagem,
                       QStringLiteral("1"), QStringLiteral("1"));
        Edit2->setFocus();
        return;
    }
    // kMovimentoDebito ends in a blank, so the comparison uses the constant the combo was filled
    // with; a literal without the blank would turn debits into credits. Any other text counts as a
    // credit.
    const bool debito = ComboBox2->currentText() == kMovimentoDebito;
    QString erro;
    // Set by the callback that runs: the first puts GravaVale's result in it, the second sets it
    // to true outright. It is tested apart from GravaUmaVez's own result, which when false ends
    // the click here with the fields as typed.
    bool gravado = false;
    if (!GravaUmaVez(
            this, m_con,
            [&] { gravado = GravaVale(m_con, codigo, CalendarPicker1->date(), Edit1->text(), valor, debito, &erro); },
            [&] { gravado = true; }))
        return;
    // The fields keep their contents after a refusal, so the user can correct them and confirm
    // again.
    if (!gravado) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), MensagemDaGravacao(kMsgErroPreenchimentoVale, erro),
                       QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kPerguntaImprimeRecibo, QStringLiteral("2"), QStringLiteral("NORMAL")) ==
        QLatin1String("S")) {
        // Built from the fields as they stand, so this must come before they are emptied below.
        ReciboVale r;
        r.empresa = NomeEmpresa;
        r.funcionario = ComboBox1->currentText();
        r.emissao = regional::Clock::now();
        r.valor = valor;
        r.historico = Edit1->text();
        r.data = CalendarPicker1->date();
        // The movement is stored by now: a receipt that fails says so.
        if (!imprimeRecibo(r, &erro))
            MostraMensagem(QStringLiteral("ATENÇÃO"),
                           QStringLiteral("Movimento gravado, mas o recibo não foi impresso:\n") + erro,
                           QStringLiteral("1"), QStringLiteral("1"));
    }
    // The balance shown takes the movement just written.
    ComboBox1Exit();
    // Only the history and the amount are reset; employee, date, kind of movement and output stay
    // for the next entry.
    Edit1->clear();
    Edit2->setText(QStringLiteral("0"));
}

bool TFormDebCreFunc::imprimeRecibo(const ReciboVale &r, QString *erro)
{
    // Anything but the A4 choice goes to the text preview, which reports no failure here. erro
    // must point to a string, since the A4 branches write to it unchecked.
    if (ComboBox3->currentText() != kNoPapelA4) {
        MostraPreview(TextoRecibo(r));
        return true;
    }
    TFormImpRec form(m_con, r);
    // Two separate failures are told apart from success: the layout that did not load, and below
    // it the page that could not be prepared. Either returns before a viewer opens, with the
    // report's own reason.
    if (!form.QuickRep1.carregado()) {
        *erro = form.QuickRep1.erro();
        return false;
    }
    const report::Documento doc = form.QuickRep1.prepara();
    if (!doc.valido()) {
        *erro = form.QuickRep1.erro();
        return false;
    }
    report::Visualizador v(doc, this);
    v.exibe();
    return true;
}

