/*
 * Runs a two-layer dialog: a list of quotes covers the quote's fields until one is picked, then
 * its header and lines are changed straight in the database. BtAConfirmarClick reads the number
 * and carrega fills the fields and sets m_numero; the item, discount, deletion and print handlers
 * then work on that quote. While m_numero is kNumeroNenhumOrcamento they return at once, and
 * m_somenteLeitura stops the ones that write. Closing goes through done, which stores the header
 * once more for a quote still open to changes.
 */
#include "customers/pedidos/UnitAltOrcamento.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "customers/pedidos/UnitImpOrca2.h"
#include "ui_UnitAltOrcamento.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The item is made without a parent: setItem in preencheLista hands it to the table, which owns
// and deletes it from then on.
QTableWidgetItem *celula(const QString &texto, bool direita = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// The order counts: setupUi makes the widgets, montaComum passes them to the base screen, then the
// handlers are tied to them, and FormCreate comes last because it fills fields and reads the list
// through all of these.
TFormAltOrcamento::TFormAltOrcamento(db::Connection &con, QWidget *parent)
    : TelaOrcamento(con, parent), ui(new Ui::TFormAltOrcamento)
{
    ui->setupUi(this);
    ui->LabelLimite->setText(kMsgListaEdicaoCortada);
    ui->LabelLimite->hide();
    montaComum(ControlesDe(ui));
    PreparaGradeOrcamento(ui->DBGridLista,
                          {QStringLiteral("Orça Num"), QStringLiteral("FATURADO"), QStringLiteral("CLIENTE"),
                           QStringLiteral("DATA"), QStringLiteral("VENDEDOR"), QStringLiteral("VALOR")},
                          {90, 80, 280, 90, 90, 100});
    // Filled before currentIndexChanged is connected: adding to an empty combo moves its index
    // from -1 to 0, which would read the list here and again in FormCreate. filtro() goes by the
    // position of these three texts, so both must change together.
    ui->ComboSelecione->addItems({QStringLiteral("À Faturar"), QStringLiteral("Faturados"), QStringLiteral("Todos")});

    // Keys pressed in these two widgets reach eventFilter first: the list loads a quote with them,
    // the discount refuses decimal marks.
    ui->DBGridLista->installEventFilter(this);
    ui->EditDesconto->installEventFilter(this);
    ui::Campo::de(ui->EditNumero).aoEnter([this] { BtAConfirmarClick(); });
    ui::Campo::de(ui->EditDesconto).enterPara(ui->EditCodigo).aoSair([this] { EditDescontoExit(); });
    ui::Campo::de(ui->EditObservacao).enterPara(ui->BtConfirmar);
    // Leaving the code field and pressing Enter in it end in the same handler, so a code is dealt
    // with whichever way the user goes on.
    ui::Campo::de(ui->EditCodigo)
        .aoEntrar([this] {
            if (!m_tratandoCodigo)
                EditCodigoEnter();
        })
        .aoSair([this] { EditCodigoExit(); })
        .aoEnter([this] { EditCodigoExit(); });
    ui::Campo::de(ui->EditQuantidade)
        .aoSair([this] { EditQuantidadeExit(); })
        .aoEnter([this] {
            // Enter on the quantity confirms the item only when there is a code; with a blank one
            // the focus goes back to ask for it.
            if (ui->EditCodigo->text().trimmed().isEmpty())
                ui->EditCodigo->setFocus();
            else
                BtConfirmarClick(); // "Confirma" checks the quantity itself.
        });
    ui::Campo::de(ui->CheckBox1).aoSair([this] { CheckBox1Exit(); });

    connect(ui->BtExcluir, &QPushButton::clicked, this, &TFormAltOrcamento::BtExcluirClick);
    connect(ui->BtRetornar, &QPushButton::clicked, this, &TFormAltOrcamento::BtRetornarClick);
    connect(ui->BtRetornarParcelas, &QPushButton::clicked, this, &TFormAltOrcamento::BtRetornarParcelasClick);
    connect(ui->BtMarcarFaturado, &QPushButton::clicked, this, &TFormAltOrcamento::BtMarcarFaturadoClick);
    connect(ui->BtExcluirAbertos, &QPushButton::clicked, this, &TFormAltOrcamento::BtExcluirAbertosClick);
    connect(ui->BtAConfirmar, &QPushButton::clicked, this, &TFormAltOrcamento::BtAConfirmarClick);
    connect(ui->DBGridLista, &QTableWidget::cellDoubleClicked, this, [this] { BtAConfirmarClick(); });
    // The new row is -1 when the table has no current cell, and the flag is up while preencheLista
    // refills the table; in both cases m_lista is not read.
    connect(ui->DBGridLista, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (m_selecionando || r < 0 || r >= m_lista.size())
            return;
        m_selecionando = true;
        ui->EditNumero->setText(QString::number(m_lista.at(r).id));
        m_selecionando = false;
    });
    // textEdited comes from typing only, not from setText, so a number written from the selected
    // row does not come back here as if the user had typed it.
    connect(ui->EditNumero, &QLineEdit::textEdited, this, [this] { EditNumeroChange(); });
    connect(ui->ComboSelecione, &QComboBox::currentIndexChanged, this, [this] { ComboSelecioneChange(); });
    FormCreate();
}

TFormAltOrcamento::~TFormAltOrcamento()
{
    delete ui;
}

void TFormAltOrcamento::FormCreate()
{
    // The list covers the quote layer until a quote is loaded.
    ui->PanelLista->show();
    ui->PanelLista->raise();
    ui->DBGrid1->hide();
    ui->EditValor->setEnabled(false);
    preencheListas();
    ui->EditIntervalo->setText(QStringLiteral("30"));
    ui->EditDesconto->setText(QStringLiteral("0"));
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->LabelNumero->clear();
    // The stored choice reaches the box only when LeVisuOrca says there is one; otherwise the box
    // keeps the state it has in the form.
    bool existe = false;
    const bool visualizar = LeVisuOrca(&existe);
    if (existe)
        ui->CheckBox2->setChecked(visualizar);
    preencheLista();
    ui->EditNumero->setFocus();
}

// --- The list ------------------------------------------------------------------------------

FiltroEdicao TFormAltOrcamento::filtro() const
{
    // Index 0 and -1, a combo with nothing selected, both mean the open quotes.
    switch (ui->ComboSelecione->currentIndex()) {
    case 1:
        return FiltroEdicao::Faturados;
    case 2:
        return FiltroEdicao::Todos;
    default:
        return FiltroEdicao::AFaturar;
    }
}

// Grid row r and m_lista.at(r) stand for the same quote. The selection handler and
// EditNumeroChange go from one to the other by that index, so sorting or skipping rows here would
// make them pick the wrong quote.
void TFormAltOrcamento::preencheLista()
{
    QString erro;
    bool cortada = false;
    if (!LeListaEdicao(m_con, filtro(), &m_lista, &erro, &cortada))
        falha(erro);
    ui->LabelLimite->setVisible(cortada);
    // Changing the row count can move the current cell; with the flag up, the selection handler
    // does not write a number halfway through the refill.
    m_selecionando = true;
    ui->DBGridLista->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const ItemListaEdicao &i = m_lista.at(r);
        ui->DBGridLista->setItem(r, 0, celula(QString::number(i.id), true));
        ui->DBGridLista->setItem(r, 1, celula(i.faturado));
        ui->DBGridLista->setItem(r, 2, celula(i.cliente));
        // A quote without a valid date shows an empty cell.
        ui->DBGridLista->setItem(r, 3, celula(i.data.isValid() ? regional::dateToStr(i.data) : QString()));
        ui->DBGridLista->setItem(r, 4, celula(i.vendedor, true));
        ui->DBGridLista->setItem(r, 5, celula(regional::formatFloat(u"0.00", i.valor), true));
    }
    m_selecionando = false;
    // An empty list clears the number, and BtAConfirmarClick then closes the screen. Otherwise the
    // first quote is chosen beforehand, so Enter loads it.
    if (m_lista.isEmpty()) {
        ui->EditNumero->clear();
    } else {
        ui->DBGridLista->setCurrentCell(0, 0);
        // Written here as well because setCurrentCell emits nothing when the current cell is
        // already the first one: after a refill the field would keep the former quote's number.
        ui->EditNumero->setText(QString::number(m_lista.first().id));
    }
}

void TFormAltOrcamento::ComboSelecioneChange()
{
    preencheLista();
}

void TFormAltOrcamento::EditNumeroChange()
{
    // A number typed selects its quote when the list shows it.
    if (m_selecionando)
        return;
    int n = 0;
    if (!NumeroDoOrcamento(ui->EditNumero->text(), &n))
        return;
    // Typing 120 passes through 1 and 12, and each of them that is listed takes the selection on
    // the way. A number not listed leaves the row as it is and can still be loaded, since
    // BtAConfirmarClick goes by the text and not by the row.
    for (int r = 0; r < m_lista.size(); ++r) {
        if (m_lista.at(r).id == n) {
            m_selecionando = true;
            ui->DBGridLista->setCurrentCell(r, 0);
            m_selecionando = false;
            return;
        }
    }
}

void TFormAltOrcamento::BtMarcarFaturadoClick()
{
    {
        // The inner block limits the authorisation to the question: the object is gone before the
        // quote is changed.
        Autorizacao a = Autorizacao::PedeSupervisor();
        if (!a.Concedida()) {
            MostraMensagem(kAtencao, kMsgAcessoNaoAutorizado, QStringLiteral("1"), QString());
            return;
        }
    }
    int n = 0;
    if (!NumeroDoOrcamento(ui->EditNumero->text(), &n))
        return;
    bool achado = false;
    QString erro;
    if (!AlternaFaturado(m_con, n, &achado, &erro))
        falha(erro);
    // Read again because the new flag can take the quote out of the current filter: one marked
    // billed no longer belongs under "À Faturar".
    preencheLista();
}

// Two gates stand before the deletion: a supervisor's authorisation, then an answer that has to be
// exactly "S". Any other answer leaves the quotes as they are.
void TFormAltOrcamento::BtExcluirAbertosClick()
{
    {
        Autorizacao a = Autorizacao::PedeSupervisor();
        if (!a.Concedida())
            return;
    }
    // Every open quote goes: asked on "Não", so a stray Enter keeps them.
    if (MostraMensagem(kAtencao, kPerguntaExcluiNaoFaturados, QStringLiteral("3"), QStringLiteral("1"))
        != QLatin1String("S"))
        return;
    QString erro;
    if (!ExcluiNaoFaturados(m_con, nullptr, &erro))
        falha(erro);
    preencheLista();
}

void TFormAltOrcamento::BtAConfirmarClick()
{
    // The button, Enter in the number, a key in the list and a double click all come here; once a
    // quote is loaded, a further call must not load another over it.
    if (m_numero != kNumeroNenhumOrcamento)
        return;
    int n = 0;
    if (!NumeroDoOrcamento(ui->EditNumero->text(), &n)) {
        // Nothing to load (an empty list): the screen closes.
        reject();
        return;
    }
    OrcamentoEditado o;
    bool achado = false;
    QString erro;
    // A false return is a failed read and closes the screen. A read that works but leaves achado
    // false is only a wrong number, and the user may type another.
    if (!LeOrcamentoEditado(m_con, n, &o, &achado, &erro)) {
        falha(erro);
        reject();
        return;
    }
    if (!achado) {
        // A number that is no quote loads nothing.
        ui->EditNumero->setFocus();
        ui->EditNumero->selectAll();
        return;
    }
    carrega(o);
}

void TFormAltOrcamento::carrega(const OrcamentoEditado &o)
{
    // Setting the number is what opens the quote layer: until then the handlers of items, discount
    // and printing refuse to act, and done stores nothing.
    m_numero = o.numero;
    ui->PanelLista->hide();
    ui->DBGrid1->show();
    ui->EditCodigo->setEnabled(true);
    ui->EditQuantidade->setEnabled(true);
    ui->LabelNumero->setText(QString::number(m_numero));
    ui->BtExcluir->setText(QStringLiteral("&Excluir\nItem Orçamento"));
    ui->BtImpMini->setText(QStringLiteral("&Imprimir Compacto"));
    ui->BtImpA4->setText(QStringLiteral("Imprimir &Completo"));

    ui->EditCliente->setText(o.cliente);
    ui->LabelNomeCliente->setText(o.nomeCliente);
    // The combo's texts are gathered into a list so that the seller can be found by code. A code
    // that is not there leaves the combo where it was.
    const int v = IndiceDoCodigo([this] {
        QStringList l;
        for (int i = 0; i < ui->ComboVendedor->count(); ++i)
            l << ui->ComboVendedor->itemText(i);
        return l;
    }(), o.vendedor);
    if (v >= 0)
        ui->ComboVendedor->setCurrentIndex(v);
    ui->EditObservacao->setText(o.observacao);
    // A quote without a discount shows 0, the value FormCreate starts with, so the field is not
    // left blank for the header saves that read it.
    ui->EditDesconto->setText(o.desconto.isEmpty() ? QStringLiteral("0") : o.desconto);
    ui->EditIntervalo->setText(o.intervalo);
    ui->EditData->setText(o.data);
    // The payment type, the instalments and the price table the quote was
    // made with.
    if (!o.prazo.isEmpty()) {
        // A payment type missing from the combo is added at the top and selected, so the quote
        // keeps its own type instead of taking over whatever was selected.
        int f = ui->ComboTipoVenda->findText(o.prazo);
        if (f < 0) {
            ui->ComboTipoVenda->insertItem(0, o.prazo);
            f = 0;
        }
        ui->ComboTipoVenda->setCurrentIndex(f);
    }
    const int p = ui->ComboParcelas->findText(o.nparcela);
    if (p >= 0)
        ui->ComboParcelas->setCurrentIndex(p);
    // The index is held to the last entry: with three tables in the combo, an index of 4 selects
    // entry 2. An empty combo is skipped, as the limit would be -1.
    if (ui->ComboTabela->count() > 0)
        ui->ComboTabela->setCurrentIndex(qMin(IndiceTabela(o.tabela), ui->ComboTabela->count() - 1));

    // The lines are read after the price table is selected, and the promotions are worked out once
    // the lines are there.
    releLinhas();
    recalculaPromocoes();
    limpaEntrada();
    // A billed quote is there to be read and printed.
    if (o.faturado)
        somenteLeitura();
}

// --- Fields as values ------------------------------------------------------------------------

QString TFormAltOrcamento::codigoVendedor() const
{
    // The seller's whole code, the text before "-".
    return ui->ComboVendedor->currentText().isEmpty() ? QString() : CodigoDoVendedor(ui->ComboVendedor->currentText());
}

// The options the item entry works with on this screen. An empty table combo has index -1, which
// qMax turns into table 0.
OpcoesItemOrcamento TFormAltOrcamento::opcoes() const
{
    OpcoesItemOrcamento o;
    o.tabela = qMax(0, ui->ComboTabela->currentIndex());
    o.avisaNaoLocalizado = true;
    o.zeroAbreBusca = true;
    return o;
}

void TFormAltOrcamento::vaiPara(DestinoItem destino)
{
    // The price is never typed here.
    if (destino == DestinoItem::Quantidade || destino == DestinoItem::Preco)
        ui->EditQuantidade->setFocus();
    else
        ui->EditCodigo->setFocus();
}

void TFormAltOrcamento::limpaEntrada()
{
    // The flag is up while the focus moves to the code field, so a focus set by the program does
    // not run EditCodigoEnter as if the user had entered the field.
    m_tratandoCodigo = true;
    ui->EditCodigo->clear();
    ui->EditValor->clear();
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->EditCodigo->setFocus();
    m_tratandoCodigo = false;
}

// --- Item entry -------------------------------------------------------------------------------

void TFormAltOrcamento::BtConfirmarClick()
{
    if (m_numero == kNumeroNenhumOrcamento || m_somenteLeitura)
        return;
    CabecalhoOrcamento h = cabecalho();
    CamposItemOrcamento c = campos();
    const int numero = m_numero;
    // The lambda gives Confirma this screen's way of building the header save. It holds its own
    // copy of the number, and the discount and item fields are put back on the screen from h and c
    // afterwards.
    const bool gravada = m_entrada->Confirma(m_numero, c, h, [numero](const CabecalhoOrcamento &cab,
                                                                         ComandoCabecalho *cmd, QString *erro) {
        return SqlCabecalhoEdicao(numero, cab, cmd, erro);
    });
    ui->EditDesconto->setText(h.desconto);
    m_tratandoCodigo = true;
    aplica(c);
    m_tratandoCodigo = false;
    // Billed on another terminal meanwhile: the quote is only shown now.
    if (!gravada && OrcamentoFaturado(m_con, m_numero)) {
        somenteLeitura();
        return;
    }
    // A refused item that still has its code stays in the fields to be corrected; a stored one, or
    // one whose code came back empty, gives way to a fresh entry. Promotions are worked out again
    // only when releLinhas returns true.
    if (gravada || c.codigo.isEmpty()) {
        if (releLinhas(gravada))
            recalculaPromocoes();
        limpaEntrada();
    }
}

void TFormAltOrcamento::EditDescontoExit()
{
    if (m_numero == kNumeroNenhumOrcamento || m_somenteLeitura)
        return;
    // A discount that is no percentage is told and nothing is written.
    if (!descontoValido())
        return;
    const int p = percentual();
    totaisDoPercentual();
    // The percentage is kept in DESCONTO (CODIGO stays the order number) and
    // the amount follows it.
    QString erro;
    ComandoCabecalho cmd;
    // The write runs only if the command could be built; a failure of either step ends in the same
    // refusal, with its text in erro.
    if (!SqlDescontoEdicao(m_numero, p, &cmd, &erro) || !GravaCabecalhoOrcamento(m_con, m_numero, cmd, &erro))
        recusaGravacao(erro);
}

// --- Deleting and changing a line ---------------------------------------------------------

void TFormAltOrcamento::BtExcluirClick()
{
    const int r = ui->DBGrid1->currentRow();
    if (m_numero == kNumeroNenhumOrcamento || m_somenteLeitura || r < 0 || r >= m_linhas.size())
        return;
    // Taken before the signature is asked for, so the deletion aims at the line that was current
    // at the click.
    const qint64 id = m_linhas.at(r).id;
    {
        // A signature holding bit 1, for this one deletion.
        Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
        if (!a.Concedida()) {
            MostraMensagem(kAtencao, kMsgSomenteSenhaMaster, QStringLiteral("1"), QString());
            return;
        }
    }
    excluiLinhaAtual(id, false);
}

// --- Printing and closing -----------------------------------------------------------------------

void TFormAltOrcamento::BtRetornarParcelasClick()
{
    escondePlano();
}

// Format "2" prints the A4 page, any other the receipt. The format has to be read before the call,
// since both routines set it and leave it at "1". They also save the header themselves, so nothing
// is stored here.
void TFormAltOrcamento::imprime()
{
    if (m_numero == kNumeroNenhumOrcamento)
        return;
    const OrcamentoImpresso o = dadosImpressao();
    const FimImpressaoEdicao fim =
        FormatoImpressaoOrcamento() == QLatin1String("2")
            ? ImprimeEdicaoCompleto(m_con, m_numero, cabecalho(), o, nullptr, this)
            : ImprimeEdicaoCompacto(m_con, m_numero, cabecalho(), o);
    // After a refused header or a printer not found, the item being typed stays, so the user can
    // put that right and print again.
    if (LimpaItensApos(fim))
        limpaEntrada();
    // The print buttons come back whatever the print ended with.
    habilitaImpressao(true);
}

void TFormAltOrcamento::BtRetornarClick()
{
    accept();
}

// QDialog's accept, reject and window close all end here, so this one place covers every way out.
// m_fechado keeps the save to a single time, and a screen closed before a quote was loaded writes
// nothing.
void TFormAltOrcamento::done(int r)
{
    if (!m_fechado) {
        m_fechado = true;
        if (m_numero != kNumeroNenhumOrcamento && !m_somenteLeitura) {
            QString erro;
            ComandoCabecalho cmd;
            if (!SqlFechamentoEdicao(m_numero, cabecalhoParaFechar(), &cmd, &erro)
                || !GravaCabecalhoOrcamento(m_con, m_numero, cmd, &erro))
                recusaGravacao(erro);
        }
    }
    QDialog::done(r);
}

// --- Keys and focus --------------------------------------------------------------------------

bool TFormAltOrcamento::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    auto *k = static_cast<QKeyEvent *>(event);
    // Arrows carry no text and pass on to the table, where they move the selection. Control
    // characters such as Tab's fail isPrint and keep their usual meaning too.
    if (objeto == ui->DBGridLista) {
        // Any key typed in the list loads the selected quote.
        if (ui::TeclaEnter(k) || (!k->text().isEmpty() && k->text().at(0).isPrint())) {
            BtAConfirmarClick();
            // The key is used up here, so the table does not also act on it after the quote has
            // been loaded.
            return true;
        }
        return QDialog::eventFilter(objeto, event);
    }
    // The discount is a whole number.
    if (objeto == ui->EditDesconto && !k->text().isEmpty() &&
        (k->text() == QLatin1String(".") || k->text() == QLatin1String(","))) {
        // Both marks are refused, whichever one the regional settings use for decimals, and the
        // field never receives the key.
        m_perguntas.Avisa(kMsgSomenteInteiro);
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}
