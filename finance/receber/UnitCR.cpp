/*
 * Shows a customer's account statement and records credits and debits on it. Leaving the customer
 * code loads the statement into m_extrato, whose entries stand in the same order as the lines of
 * text, so a double click finds its sale by line position. Both confirmations go through lanca(),
 * which gathers the fields, hands them on to be written and reports a refusal; the receipt and the
 * clearing of fields follow only a recorded entry. The balance last shown is kept for the receipt,
 * which therefore has to be made before the statement is rebuilt.
 */
#include "finance/receber/UnitCR.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "finance/receber/BaixaVarios.h"
#include "platform/regional/Regional.h"
#include "sale/modelo/SessaoCaixa.h"
#include "platform/ui/Campo.h"
#include "ui_UnitCR.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace {

} // namespace

TFormCR::TFormCR(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormCR), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    ui->Label3->setText(CabecalhoExtrato());
    // The titles over the statement's columns: the text edit's frame and margin.
    ui->ImpTarvo->document()->setDocumentMargin(2);
    ui->Label3->setIndent(ui->ImpTarvo->frameWidth() + 2);
    ui->MaskEdit1->setText(regional::dateToStr(regional::Clock::today()));

    ui::Campo::de(ui->Edit1)
        .aoSair([this] {
            if (isVisible())
                Edit1Exit();
        })
        .aoEnter([this] {
            // With a session open, moving the focus leaves Edit1, and that builds the statement.
            // With none, Edit2 is disabled and cannot take the focus, so the statement is built
            // directly.
            if (ui->Edit2->isEnabled())
                ui->Edit2->setFocus();
            else
                Edit1Exit();
        });
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->Edit2);
    ui::Campo::de(ui->Edit2).enterPara(ui->BitBtn1).valor(quantia::Tipo::Dinheiro, MsgConta::CampoValor);
    ui::Campo::de(ui->Edit3)
        .aoSair([this] {
            if (isVisible())
                Edit3Exit();
        })
        .enterPara(ui->BitBtn1);
    // Mouse events over a text edit arrive at its viewport, so a filter on the edit itself would
    // not see the double click.
    ui->ImpTarvo->viewport()->installEventFilter(this);

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormCR::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TFormCR::SpeedButton2Click);
    // One connection covers both radio buttons, since toggled fires when this one is checked and
    // also when it is unchecked.
    connect(ui->RadioButton1, &QRadioButton::toggled, this, &TFormCR::RadioGroup1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCR::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormCR::BitBtn2Click);
    // The description is kept in capitals as it is typed.
    connect(ui->Edit4, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // setText sends the cursor to the end, so its position is put back; otherwise typing in
        // the middle of the text would jump. setText does not emit textEdited, so the handler does
        // not call itself.
        const int pos = ui->Edit4->cursorPosition();
        ui->Edit4->setText(texto.toUpper());
        ui->Edit4->setCursorPosition(pos);
    });
    // The older confirmation, reached only by its accelerator.
    auto *altS = new QShortcut(QKeySequence(QStringLiteral("Alt+S")), this);
    connect(altS, &QShortcut::activated, this, &TFormCR::BitBtn3Click);

    ui->SpeedButton1->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));
    ui->SpeedButton2->setEnabled(TelaExiste(QStringLiteral("TFormBuscaFpagto")));

    mostraForma(FormaPagamentoConta(m_con, QString()));
    mostraCaixa(LeCaixaDaSessao(m_sessao));
}

TFormCR::~TFormCR()
{
    delete ui;
}

void TFormCR::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ui->Edit1->setFocus();
}

void TFormCR::mostraCaixa(int caixa)
{
    m_caixa = caixa;
    ui->Label7->setText(caixa != 0 ? MsgConta::CaixaAberto : MsgConta::CaixaFechadoRotulo);
    // No session: nothing can be written, the statement and the reprint still work.
    ui->BitBtn1->setEnabled(caixa != 0);
    // Disabling Edit2 also changes what Enter does in Edit1, and the state of BitBtn1 is what both
    // confirmations test before writing.
    ui->Edit2->setEnabled(caixa != 0);
    ui->MaskEdit1->setEnabled(caixa != 0);
}

void TFormCR::mostraForma(const FormaConta &f)
{
    ui->Edit3->setText(f.codigo);
    ui->Label11->setText(f.nome);
}

void TFormCR::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
}

bool TFormCR::eventFilter(QObject *objeto, QEvent *event)
{
    // A double click on a line of the statement.
    if (objeto == ui->ImpTarvo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QTextCursor cursor = ui->ImpTarvo->cursorForPosition(static_cast<QMouseEvent *>(event)->position().toPoint());
        // The block number counts paragraphs, not wrapped screen lines, so it matches the entry's
        // index even when a long line wraps. The event's position is already in viewport
        // coordinates, as cursorForPosition expects.
        ImpTarvoDblClick(cursor.blockNumber());
        // Consuming the event keeps the text edit from selecting the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

// --- The statement ----------------------------------------------------------------

void TFormCR::Edit1Exit()
{
    montaExtrato();
}

void TFormCR::montaExtrato()
{
    const QString texto = ui->Edit1->text().trimmed();
    // A blank code leaves the statement on screen, m_extrato and the kept balance untouched.
    if (texto.isEmpty())
        return;
    bool ok = false;
    const int codigo = regional::toInt(texto, &ok);
    ExtratoCliente extrato;
    QString erro;
    // A code that is no number names no customer: an empty statement.
    if (ok && !LeExtratoCliente(m_con, codigo, QDate(), &extrato, &erro)) {
        avisa(erro);
        return;
    }
    // Replaced only after a successful read, so after a failure the old text and m_extrato still
    // match each other.
    m_extrato = extrato;
    QStringList linhas;
    for (const LinhaExtrato &l : m_extrato.linhas)
        linhas << l.texto;
    linhas << TracoExtrato();
    ui->ImpTarvo->setPlainText(linhas.join(QLatin1Char('\n')));
    ui->ImpTarvo->moveCursor(QTextCursor::End);
    ui->ImpTarvo->ensureCursorVisible();
    const auto valor = [](double v) { return regional::formatFloat(u"0.00", v); };
    ui->Label4->setText(QStringLiteral("Total Lanc. de Debito  ") + valor(m_extrato.totalDebito));
    ui->Label5->setText(QStringLiteral("Total Lanc. de Creditos  ") + valor(m_extrato.totalCredito));
    ui->Label6->setText(QStringLiteral("Saldo Devedor  ") + valor(m_extrato.saldo));
    m_saldoMostrado = m_extrato.saldo;
}

void TFormCR::ImpTarvoDblClick(int linha)
{
    if (linha < 0 || linha >= m_extrato.linhas.size())
        return;
    const LinhaExtrato &l = m_extrato.linhas.at(linha);
    // An entry with sale number 0 has no sale to reprint.
    if (l.nfiscal == 0)
        return;
    QStringList texto;
    QString erro;
    if (!TextoReimpressaoVenda(m_con, l, nomeCliente(regional::toIntDef(ui->Edit1->text().trimmed(), 0)),
                               &texto, &erro)) {
        avisa(erro);
        return;
    }
    MostraPreview(texto);
}

// A failed read gives no message here; the caller goes on with whatever name the record holds.
QString TFormCR::nomeCliente(int codigo)
{
    ClienteConta cliente;
    QString erro;
    LeClienteConta(m_con, codigo, &cliente, &erro);
    return cliente.nome;
}

// --- Pickers ----------------------------------------------------------------------

void TFormCR::SpeedButton1Click()
{
    // Closed without a choice: the code shown stays.
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    if (!escolhido.isEmpty())
        ui->Edit1->setText(escolhido);
    // The statement is not rebuilt by the picker itself; that happens when Edit1 is left or Enter
    // is pressed.
    ui->Edit1->setFocus();
}

void TFormCR::SpeedButton2Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBuscaFpagto"));
    if (!escolhido.isEmpty())
        ui->Edit3->setText(escolhido);
    // Setting the text moves no focus, so the name beside the code has to be refreshed by hand.
    Edit3Exit();
}

void TFormCR::Edit3Exit()
{
    const QString codigo = ui->Edit3->text().trimmed();
    // An empty code is no type: the fallback rather than the first row.
    mostraForma(codigo.isEmpty() ? FormaConta() : FormaPagamentoConta(m_con, codigo));
}

void TFormCR::RadioGroup1Click()
{
    // Hiding the payment type does not clear it: entrada(true) still reads the code in Edit3 for a
    // debit.
    const bool credito = ui->RadioButton1->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(ui->Label10), static_cast<QWidget *>(ui->Edit3),
                       static_cast<QWidget *>(ui->SpeedButton2), static_cast<QWidget *>(ui->Label11)})
        w->setVisible(credito);
}

// --- Entries ----------------------------------------------------------------------

EntradaLancamento TFormCR::entrada(bool completa) const
{
    // Customer, date and value go on as typed, and a refusal comes back through lanca(). Without
    // completa the description and payment type keep the defaults of EntradaLancamento.
    EntradaLancamento e;
    e.codigoCliente = ui->Edit1->text();
    e.data = ui->MaskEdit1->text();
    e.valor = ui->Edit2->text();
    e.tipo = ui->RadioButton2->isChecked() ? TipoLancamento::Debito : TipoLancamento::Credito;
    if (completa) {
        e.descricao = ui->Edit4->text().trimmed();
        e.fpagto = regional::toIntDef(ui->Edit3->text().trimmed(), 0);
    }
    return e;
}

bool TFormCR::lanca(bool completa, LancamentoGravado *gravado)
{
    QString erro;
    // The session is passed as a function and not as m_caixa, which was read when the dialog was
    // built; the session may have been closed since.
    const ResultadoLancamento r = LancaContaCliente(m_con, entrada(completa), m_sessao.Terminal(),
                                                        [this] { return LeCaixaDaSessao(m_sessao); }, gravado, &erro);
    if (r == ResultadoLancamento::Gravado)
        return true;
    // Nothing was written: the fields keep what was typed.
    avisa(erro);
    // The screen follows the refusal: the value, the date and the confirm button are disabled, as
    // when the dialog opens without a session.
    if (r == ResultadoLancamento::CaixaFechado)
        mostraCaixa(0);
    return false;
}

// Customer, date and payment type stay, ready for another entry.
void TFormCR::limpaLancamento()
{
    ui->Edit2->setText(QStringLiteral("0"));
    ui->Edit4->setText(MsgConta::DescricaoPadrao);
}

void TFormCR::BitBtn1Click()
{
    if (!ui->BitBtn1->isEnabled())
        return;
    LancamentoGravado gravado;
    if (!lanca(true, &gravado))
        return;
    if (MostraMensagem(kAtencao, MsgConta::PerguntaRecibo, QStringLiteral("2"), QString()) == QLatin1String("S")) {
        const ConfigCupom cupom = ConfigCupom::Le();
        ReciboConta r;
        r.nomeEmpresa = NomeEmpresa;
        r.cidadeEmpresa = CidadeEmpresa;
        r.nomeCliente = nomeCliente(gravado.codigo);
        // This is still the balance from before the entry, because montaExtrato() runs only at the
        // end. With 100 shown and a credit of 30 recorded, the receipt gets 100 as the previous
        // balance and 30 as the value.
        r.saldoAnterior = m_saldoMostrado;
        r.valor = gravado.valor;
        r.tipo = gravado.tipo;
        r.momento = regional::Clock::now();
        r.avanco = cupom.AvancoPapel;
        QFont fonte(QStringLiteral("Lucida Console"));
        fonte.setPointSize(cupom.FonteCupom);
        ImprimeTexto(TextoReciboConta(r), fonte, DestinoTexto::DoCupom());
    }
    limpaLancamento();
    // Returning to credit also brings the payment type fields back, through the toggled signal.
    ui->RadioButton1->setChecked(true);
    montaExtrato();
}

void TFormCR::BitBtn2Click()
{
    accept();
}

void TFormCR::BitBtn3Click()
{
    // The shortcut works apart from the button, so a disabled BitBtn1 does not stop it; this test
    // does.
    if (!ui->BitBtn1->isEnabled())
        return;
    LancamentoGravado gravado;
    if (!lanca(false, &gravado))
        return;
    if (MostraMensagem(kAtencao, MsgConta::PerguntaRecibo, QStringLiteral("2"), QString()) == QLatin1String("S")) {
        // The itemised receipt of the settlement of several titles: no
        // title is chosen here, so no title lines, no interest, no name.
        ReciboBaixaVarios r;
        r.codigoCliente = gravado.codigo;
        r.dataBaixa = ui->MaskEdit1->text();
        r.recebido = gravado.valor;
        r.caixa = gravado.sessao;
        r.terminal = m_sessao.Terminal();
        QString erro;
        const QStringList linhas = TextoReciboBaixaVarios(m_con, r, &erro);
        // An empty result stands for failure, with the reason in erro. The entry is already
        // recorded by then and stays so.
        if (linhas.isEmpty())
            avisa(erro);
        else
            MostraPreview(linhas);
    }
    limpaLancamento();
    // The statement is not rebuilt on this path; it still shows the state before the entry until
    // Edit1 is left.
    ui->Edit1->setFocus();
}
