/*
 * Drives the entry of a new quote, from the number taken as the screen is built to the header
 * saved when it closes. The constructor ties focus, Enter and clicks to the handlers; confirming
 * an item passes header and item to m_entrada and reads the lines back. Two flags tell whether the
 * promotions and the plan still match the lines, so a direct print redoes what is out of date. A
 * third, m_tratandoCodigo, is up while handlers fill fields or move the focus themselves. A quote
 * number of 0 means none was obtained, and nothing is saved then.
 */
#include "customers/orcamento/UnitOrcamento.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "customers/orcamento/UnitImpOrca.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "ui_UnitOrcamento.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>

// FormCreate() comes last because it fills widgets that setupUi() creates and montaComum()
// receives.
TFormOrcamento::TFormOrcamento(db::Connection &con, QWidget *parent)
    : TelaOrcamento(con, parent), ui(new Ui::TFormOrcamento)
{
    ui->setupUi(this);
    montaComum(ControlesDe(ui));

    // The header's fields go on by Enter, the last ones to the item's code.
    ui::Campo::de(ui->EditCliente).enterPara(ui->EditData).aoSair([this] { EditClienteExit(); });
    ui::Campo::de(ui->EditData).enterPara(ui->EditObservacao);
    ui::Campo::de(ui->ComboVendedor).enterPara(ui->ComboTabela);
    ui::Campo::de(ui->ComboTipoVenda).enterPara(ui->ComboParcelas);
    for (QWidget *w : {static_cast<QWidget *>(ui->ComboTabela), static_cast<QWidget *>(ui->ComboParcelas),
                       static_cast<QWidget *>(ui->EditDesconto), static_cast<QWidget *>(ui->EditObservacao),
                       static_cast<QWidget *>(ui->EditIntervalo)})
        ui::Campo::de(w).enterPara(ui->EditCodigo);
    ui::Campo::de(ui->EditDesconto).aoSair([this] { EditDescontoExit(); });
    // Sends the field's key presses through eventFilter(), which turns away what is not a digit.
    ui->EditDesconto->installEventFilter(this);
    // An empty code left by the mouse leaves the cursor where it went.
    ui::Campo::de(ui->EditCodigo)
        .aoEntrar([this] {
            // Skipped when a handler put the focus here itself, so the entry step does not run in
            // the middle of that handler's work.
            if (!m_tratandoCodigo)
                EditCodigoEnter();
        })
        .aoSair([this] { EditCodigoExit(); })
        .aoEnter([this] {
            if (ui->EditCodigo->text().trimmed().isEmpty())
                ImprimeDireto();
            else
                EditCodigoExit();
        });
    ui::Campo::de(ui->EditQuantidade)
        .aoSair([this] { EditQuantidadeExit(); })
        .aoEnter([this] {
            // Enter in the quantity goes one of three ways: back to the code when there is none,
            // on to the price when it may be edited, or straight to confirming when the price is
            // locked.
            if (ui->EditCodigo->text().trimmed().isEmpty()) {
                ui->EditCodigo->setFocus();
            } else if (ui->EditValor->isEnabled()) {
                ui->EditValor->setFocus();
            } else {
                // The focus is still in the quantity at this point, so its leave handler is run by
                // hand before the item is confirmed.
                EditQuantidadeExit();
                BtConfirmarClick();
            }
        });
    ui::Campo::de(ui->EditValor).aoEnter([this] { BtConfirmarClick(); });
    ui::Campo::de(ui->CheckBox1).aoSair([this] { CheckBox1Exit(); });

    connect(ui->BtPesqCodProd, &QPushButton::clicked, this, &TFormOrcamento::BtPesqCodProdClick);
    connect(ui->BtExcluir, &QPushButton::clicked, this, &TFormOrcamento::BtExcluirClick);
    connect(ui->BtRetornar, &QPushButton::clicked, this, &TFormOrcamento::BtRetornarClick);
    connect(ui->BtSair, &QPushButton::clicked, this, &TFormOrcamento::BtSairClick);

    FormCreate();
}

TFormOrcamento::~TFormOrcamento()
{
    delete ui;
}

void TFormOrcamento::FormCreate()
{
    preencheListas();
    QString erro;
    if (NumeraOrcamento(m_con, &m_numero, &erro)) {
        ui->LabelNumero->setText(FormataValor(QStringLiteral("#0"), 10, m_numero).trimmed());
    } else {
        // Zero marks a quote without a number. BtConfirmarClick(), BtExcluirClick(),
        // ImprimeDireto() and done() test for it, and the widgets that would need a number are
        // disabled below.
        m_numero = 0;
        falha(erro);
        for (QWidget *w : {static_cast<QWidget *>(ui->EditCodigo), static_cast<QWidget *>(ui->BtConfirmar),
                           static_cast<QWidget *>(ui->BtPesqCodProd), static_cast<QWidget *>(ui->BtImpMini),
                           static_cast<QWidget *>(ui->BtImpA4), static_cast<QWidget *>(ui->BtExcluir)})
            w->setEnabled(false);
    }

    // Customer 1 with the name kConsumidor is the starting pair, and imprime() falls back to the
    // same pair when the customer is not found.
    ui->EditCliente->setText(QStringLiteral("1"));
    ui->LabelNomeCliente->setText(kConsumidor);
    ui->EditCodigo->clear();
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->EditValor->setText(QStringLiteral("0,00"));
    ui->EditDesconto->setText(QStringLiteral("0"));
    ui->EditData->setText(regional::dateToStr(regional::Clock::today()));
    ui->ComboParcelas->setCurrentIndex(0);
    ui->EditIntervalo->setText(QStringLiteral("30"));
    // Stays "0" until BtConfirmarClick() takes the seller from the list.
    m_codVendedor = QStringLiteral("0");
    releLinhas();
    mostraTotais(TotaisOrcamento());
}

void TFormOrcamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Running FormShow() on those would pull the focus back to the customer in the
    // middle of an item.
    if (!event->spontaneous())
        FormShow();
}

bool TFormOrcamento::precoBloqueado() const
{
    // This right works as a restriction: "S" locks the price field instead of opening it.
    return TemPermissao(MascaraOperador(), Direito::BloquearValorVenda) == QLatin1String("S");
}

void TFormOrcamento::FormShow()
{
    // The operator who may not change prices takes the table's.
    ui->EditValor->setEnabled(!precoBloqueado());
    ui->EditCliente->setFocus();
}

OpcoesItemOrcamento TFormOrcamento::opcoes() const
{
    OpcoesItemOrcamento o;
    // A combo with nothing selected has index -1, which is taken as table 0.
    o.tabela = qMax(0, ui->ComboTabela->currentIndex());
    return o;
}

void TFormOrcamento::vaiPara(DestinoItem destino)
{
    switch (destino) {
    case DestinoItem::Codigo:
        ui->EditCodigo->setFocus();
        break;
    case DestinoItem::Quantidade:
        ui->EditQuantidade->setFocus();
        break;
    case DestinoItem::Preco:
        // A disabled field cannot take the focus, so with the price locked the cursor goes to the
        // quantity.
        if (ui->EditValor->isEnabled())
            ui->EditValor->setFocus();
        else
            ui->EditQuantidade->setFocus();
        break;
    // Format "2" picks the A4 button and anything else the small one, the same test imprime() uses
    // to choose the printout.
    case DestinoItem::Imprime:
        (FormatoImpressaoOrcamento() == QLatin1String("2") ? ui->BtImpA4 : ui->BtImpMini)->setFocus();
        break;
    }
}

void TFormOrcamento::linhasMudaram()
{
    // Lowering both flags makes ImprimeDireto() rebuild the promotions and the plan before it
    // prints the changed lines.
    m_planoCalculado = false;
    m_promocoesMontadas = false;
}

void TFormOrcamento::EditClienteExit()
{
    // A code too long for its column is said and kept as typed, never
    // dropped as no customer (which the header would store as 0).
    QString recusa;
    if (!quantia::CodigoCabe(kCampoClienteOrcamento, ui->EditCliente->text(), &recusa)) {
        ui->LabelNomeCliente->clear();
        m_perguntas.Avisa(recusa);
        return;
    }
    QString nome, codigo;
    // The code handed back by the lookup replaces what was typed. A customer that is not found
    // leaves code and name blank.
    if (NomeDoCliente(m_con, ui->EditCliente->text(), &nome, &codigo)) {
        ui->EditCliente->setText(codigo);
        ui->LabelNomeCliente->setText(nome);
    } else {
        ui->EditCliente->clear();
        ui->LabelNomeCliente->clear();
    }
}

void TFormOrcamento::BtConfirmarClick()
{
    if (m_numero == 0 || m_somenteLeitura)
        return;
    // The header carries the seller of the list.
    m_codVendedor = CodigoDoVendedor(ui->ComboVendedor->currentText());
    // Taken after m_codVendedor is set, since the header gets its seller through codigoVendedor().
    CabecalhoOrcamento h = cabecalho();
    CamposItemOrcamento c = campos();
    const bool gravada = m_entrada->Confirma(m_numero, c, h);
    // Shows the discount as h holds it after Confirma(), whether or not the item was written.
    ui->EditDesconto->setText(h.desconto);
    // Billed on another terminal meanwhile: the quote is only shown now.
    if (!gravada && OrcamentoFaturado(m_con, m_numero))
        somenteLeitura();
    // Up until the end of the handler, because aplica() and the setFocus() below would otherwise
    // set off EditCodigoEnter().
    m_tratandoCodigo = true;
    aplica(c);
    // A refused item that still has its code skips this block, so the typed values and the cursor
    // stay for correction.
    if (gravada || c.codigo.isEmpty()) {
        // The line just added is the grid's current one.
        if (releLinhas(gravada))
            recalculaPromocoes();
        // Dropped even when releLinhas() answers false, so the next direct print calculates the
        // plan again.
        m_planoCalculado = false;
        ui->EditCodigo->setFocus();
    }
    m_tratandoCodigo = false;
}

void TFormOrcamento::BtPesqCodProdClick()
{
    CamposItemOrcamento c = campos();
    // The search works on the copy c; aplica() then puts the result in the fields before vaiPara()
    // moves the cursor where the result asks.
    const ResultadoItem r = m_entrada->PesquisaCodigo(c, opcoes());
    m_tratandoCodigo = true;
    aplica(c);
    vaiPara(r.destino);
    m_tratandoCodigo = false;
}

void TFormOrcamento::EditDescontoExit()
{
    // A discount that is no percentage is told; the totals stay as they were.
    if (!descontoValido())
        return;
    totaisDoPercentual();
}

void TFormOrcamento::BtExcluirClick()
{
    const int r = ui->DBGrid1->currentRow();
    // The grid's row is used as an index into m_linhas, so the two must keep the same order. With
    // no current row r is -1. The test comes before the signature, so no supervisor is called for
    // nothing.
    if (m_numero == 0 || m_somenteLeitura || r < 0 || r >= m_linhas.size())
        return;
    // A supervisor's signature for this one deletion.
    Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
    if (!a.Concedida())
        return;
    excluiLinhaAtual(m_linhas.at(r).id, true);
}

void TFormOrcamento::BtRetornarClick()
{
    escondePlano();
}

void TFormOrcamento::ImprimeDireto()
{
    if (m_numero == 0)
        return;
    // The promotions and the plan as the print buttons would make them,
    // when nothing since the screen opened has made them.
    if (!m_promocoesMontadas)
        recalculaPromocoes();
    // A plan that cannot be calculated stops the printing.
    if (!m_planoCalculado && !calculaPlano())
        return;
    imprime();
}

void TFormOrcamento::imprime()
{
    // Printing stays off while this runs, and each way out below turns it on again, refused saves
    // included.
    habilitaImpressao(false);
    // A billed quote is printed as it stands; an open one is saved first.
    if (!m_somenteLeitura) {
        CabecalhoOrcamento h = cabecalho();
        ComandoCabecalho cmd;
        QString erro;
        // A header that cannot be composed or stored ends the method before anything is printed.
        if (!SqlCabecalhoImpressao(m_numero, h, &cmd, &erro)) {
            m_perguntas.Avisa(erro);
            habilitaImpressao(true);
            return;
        }
        if (!GravaCabecalhoOrcamento(m_con, m_numero, cmd, &erro)) {
            recusaGravacao(erro);
            habilitaImpressao(true);
            return;
        }
    }
    QString nome, codigo;
    if (NomeDoCliente(m_con, ui->EditCliente->text(), &nome, &codigo)) {
        ui->EditCliente->setText(codigo);
        ui->LabelNomeCliente->setText(nome);
    } else {
        ui->EditCliente->setText(QStringLiteral("1"));
        ui->LabelNomeCliente->setText(kConsumidor);
    }
    OrcamentoImpresso o = dadosImpressao();
    o.numero = QString::number(m_numero);
    // dadosImpressao() gives the common part; the number and the items, in the order of m_linhas,
    // are added here.
    for (const LinhaOrcamento &l : m_linhas)
        o.itens.append({l.codigo, l.nome, l.valor, l.quantidade, l.grade});
    if (FormatoImpressaoOrcamento() == QLatin1String("2"))
        ImprimeOrcamentoA4(m_con, o, nullptr, this);
    else
        ImprimeOrcamentoTexto(o);
    // Readies the entry fields for another item, with the flag up so that focusing the code does
    // not run its entry handler.
    m_tratandoCodigo = true;
    ui->EditCodigo->clear();
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->EditValor->clear();
    ui->EditCodigo->setFocus();
    m_tratandoCodigo = false;
    habilitaImpressao(true);
}

void TFormOrcamento::BtSairClick()
{
    // QDialog turns close() into reject(), which ends in done(), where the header is saved.
    close();
}

void TFormOrcamento::done(int r)
{
    // done() can be reached more than once. The flag goes up before the save, so the closing
    // header is tried a single time, even if it is refused.
    if (!m_fechado) {
        m_fechado = true;
        if (m_numero != 0 && !m_somenteLeitura) {
            QString erro;
            ComandoCabecalho cmd;
            // The second call runs only when the command was composed, and erro holds the message
            // of whichever failed. The dialog closes in either case.
            if (!SqlFechamentoOrcamento(m_numero, cabecalhoParaFechar(), &cmd, &erro)
                || !GravaCabecalhoOrcamento(m_con, m_numero, cmd, &erro))
                recusaGravacao(erro);
        }
    }
    QDialog::done(r);
}

// --- Keys and focus --------------------------------------------------------------------------

bool TFormOrcamento::eventFilter(QObject *objeto, QEvent *event)
{
    // The discount is a whole number: anything else typed is refused, told.
    if (objeto == ui->EditDesconto && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Arrows have no text and Backspace or Enter are not printable, so they pass. "7" passes
        // too, while "a", "," and "-" are stopped.
        if (!k->text().isEmpty() && k->text().at(0).isPrint() && !k->text().at(0).isDigit()) {
            m_perguntas.Avisa(kMsgSomenteInteiro);
            return true;
        }
    }
    return TelaOrcamento::eventFilter(objeto, event);
}
