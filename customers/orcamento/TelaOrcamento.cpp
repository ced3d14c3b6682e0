/*
 * Runs the quote entry dialog: item entry, line changes, totals, instalment plan and the data for
 * printing. Saves take their values from the controls through cabecalho() and campos(); after a
 * line is changed, the lines are read again into m_linhas, and the totals are worked out from them
 * into m_totais. The plan divides m_totais.total, and printing takes m_totais, m_plano and
 * m_promocoes as they were last calculated. montaComum must run before the handlers, since it sets
 * the controls and creates the item entry. Once the quote is found billed, somenteLeitura stops
 * the editing but leaves viewing and printing.
 */
#include "customers/orcamento/TelaOrcamento.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "products/grade/UnitGradeMov.h"
#include "sale/entrada/FaturaPedido.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {


// Trimmed because the labels need the amount alone, without blanks from the formatting around it.
QString dinheiro(Centavos c)
{
    return FormataValor(QStringLiteral("#####0.00"), 12, c.Reais()).trimmed();
}

// The item has no owner until setItem hands it to a table, which then deletes it; the callers here
// pass it on at once.
QTableWidgetItem *celula(const QString &texto, bool direita = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// --- The screen's answers ------------------------------------------------------------

void PerguntasOrcamentoTela::Avisa(const QString &texto, bool alerta)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), alerta ? QStringLiteral("1") : QString());
}

// Only the answer "S" confirms; whatever else the message box returns counts as no.
bool PerguntasOrcamentoTela::Confirma(const QString &texto)
{
    return MostraMensagem(kAtencao, texto, QStringLiteral("2"), QString()) == QLatin1String("S");
}

bool PerguntasOrcamentoTela::AssinaturaSupervisor()
{
    return Autorizacao::PedeSupervisor().Concedida();
}

QString PerguntasOrcamentoTela::BuscaProduto()
{
    return EscolheCodigo(QStringLiteral("TFormLcPro"));
}

// The active window is taken as the parent at the moment of the call, so the grid opens over the
// window in use.
QVector<CelulasGrade::Quantidade> PerguntasOrcamentoTela::QuantidadesGrade(const QString &codigo)
{
    return QuantidadesNaGrade(m_con, codigo, QApplication::activeWindow());
}

// --- Set-up --------------------------------------------------------------------------------

void PreparaGradeOrcamento(QTableWidget *g, const QStringList &titulos, const QList<int> &larguras)
{
    // The columns must exist before their titles and widths are set.
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, larguras.at(i));
    // The last column fills the space left over, so its entry in `larguras` does not fix its final
    // width.
    g->horizontalHeader()->setStretchLastSection(true);
}

TelaOrcamento::TelaOrcamento(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con), m_perguntas(con) {}

TelaOrcamento::~TelaOrcamento() = default;

void TelaOrcamento::montaComum(const ControlesOrcamento &c)
{
    // Kept first, as everything below and the other methods reach the controls through w.
    w = c;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(w.Moldura, w.Panel1, w.Label1);
    for (QLabel *l : {w.Label2, w.LabelNumero})
        l->setStyleSheet(QStringLiteral("color: white;"));
    for (QLineEdit *e : {w.EditCodigo, w.EditAltNome, w.EditAltQuant, w.EditAltValor})
        ui::Maiusculas(e);
    // The texts the header stores are held to their columns as typed; the
    // discount and the quantities to what they can mean.
    w.EditObservacao->setMaxLength(kTamanhoObservacao);
    w.EditIntervalo->setMaxLength(kTamanhoIntervalo);
    w.EditDesconto->setMaxLength(kTamanhoDesconto);
    w.EditQuantidade->setMaxLength(kTamanhoCampoQuantidade);
    w.EditAltQuant->setMaxLength(kTamanhoCampoQuantidade);
    for (QLineEdit *e : {w.EditQuantidade, w.EditAltQuant})
        ui::Campo::de(e).valor(quantia::Tipo::Quantidade, kCampoQuantidadeOrcamento);
    for (QLineEdit *e : {w.EditValor, w.EditAltValor})
        ui::Campo::de(e).valor(quantia::Tipo::Dinheiro, kCampoValorOrcamento);
    // Enter in a field must not press one of the dialog's buttons by default.
    ui::SemBotaoPadrao(this);

    PreparaGradeOrcamento(w.DBGrid1,
                          {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
                           QStringLiteral("VALOR"), QStringLiteral("TOTAL")},
                          {110, 370, 80, 90, 90});
    PreparaGradeOrcamento(w.GridParcelas,
                          {QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Data"),
                           QStringLiteral("Valor")},
                          {108, 108, 108, 108});

    connect(w.SpeedButtonCliente, &QPushButton::clicked, this, &TelaOrcamento::SpeedButtonClienteClick);
    connect(w.BtConfirmar, &QPushButton::clicked, this, &TelaOrcamento::BtConfirmarClick);
    connect(w.BtImpMini, &QPushButton::clicked, this, &TelaOrcamento::BtImpMiniClick);
    connect(w.BtImpA4, &QPushButton::clicked, this, &TelaOrcamento::BtImpA4Click);
    connect(w.BtConfirmaParcelas, &QPushButton::clicked, this, &TelaOrcamento::BtConfirmaParcelasClick);
    connect(w.BtConfirme, &QPushButton::clicked, this, &TelaOrcamento::BtConfirmeClick);
    connect(w.DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });

    // Created here and not in the constructor, so the item handlers, which use m_entrada without
    // testing it, must not run before this point.
    m_entrada = std::make_unique<EntradaItemOrcamento>(m_con, m_perguntas);
}

// A failed read is shown but does not stop the screen: the combos get whatever the lists hold. An
// empty list of payment types or sellers leaves its combo without a selection (-1).
void TelaOrcamento::preencheListas()
{
    ListasOrcamento listas;
    QString erro;
    if (!LeListasOrcamento(m_con, &listas, &erro))
        falha(erro);
    w.ComboTipoVenda->addItems(listas.formas);
    w.ComboTabela->addItems(listas.tabelas);
    w.ComboVendedor->addItems(listas.vendedores);
    w.ComboParcelas->addItems(ItensParcelas());
    w.ComboTipoVenda->setCurrentIndex(listas.formas.isEmpty() ? -1 : 0);
    w.ComboTabela->setCurrentIndex(0);
    w.ComboVendedor->setCurrentIndex(listas.vendedores.isEmpty() ? -1 : 0);
}

void TelaOrcamento::falha(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("1"));
}

// --- Fields as values -----------------------------------------------------------------

CabecalhoOrcamento TelaOrcamento::cabecalho() const
{
    CabecalhoOrcamento h;
    h.prazo = w.ComboTipoVenda->currentText();
    h.cliente = w.EditCliente->text();
    h.data = w.EditData->text();
    h.vendedor = codigoVendedor();
    h.observacao = w.EditObservacao->text();
    h.desconto = w.EditDesconto->text();
    h.intervalo = w.EditIntervalo->text();
    h.tabela = w.ComboTabela->currentText();
    h.nparcela = w.ComboParcelas->currentText();
    return h;
}

CamposItemOrcamento TelaOrcamento::campos() const
{
    return {w.EditCodigo->text(), w.EditQuantidade->text(), w.EditValor->text(), w.LabelProduto->text()};
}

// The reverse of campos(): puts back what the item entry changed in the four fields.
void TelaOrcamento::aplica(const CamposItemOrcamento &c)
{
    w.EditCodigo->setText(c.codigo);
    w.EditQuantidade->setText(c.quantidade);
    w.EditValor->setText(c.preco);
    w.LabelProduto->setText(c.nome);
}

// A text that is not a whole percentage from 0 to 100 counts as 0 here, without a message: "10"
// gives 10, "150" and a blank give 0. descontoValido is the one that warns.
int TelaOrcamento::percentual() const
{
    int p = 0;
    PercentualDesconto(w.EditDesconto->text(), &p);
    return p;
}

// Blank passes, as it means no discount; "150" is refused with the message.
bool TelaOrcamento::descontoValido()
{
    int p = 0;
    if (w.EditDesconto->text().trimmed().isEmpty() || PercentualDesconto(w.EditDesconto->text(), &p))
        return true;
    m_perguntas.Avisa(kMsgDescontoInvalido);
    return false;
}

// A refused discount does not hold up the closing: the user is warned and the field goes out
// blank. SqlFechamentoOrcamento writes DESCONTO only when it is not blank, so the percentage
// already stored stays.
CabecalhoOrcamento TelaOrcamento::cabecalhoParaFechar()
{
    CabecalhoOrcamento h = cabecalho();
    if (!descontoValido())
        h.desconto.clear();
    return h;
}

// The typed header fields become read-only, so their text can still be selected and copied, while
// the combos, the item fields and the editing buttons are disabled. The flag is needed too: the
// grid's double click, the line deletion and the plan's save test it themselves. The print buttons
// are left as they are.
void TelaOrcamento::somenteLeitura()
{
    m_somenteLeitura = true;
    for (QLineEdit *e : {w.EditCliente, w.EditData, w.EditObservacao, w.EditIntervalo, w.EditDesconto})
        e->setReadOnly(true);
    for (QWidget *c : {static_cast<QWidget *>(w.ComboVendedor), static_cast<QWidget *>(w.ComboTabela),
                       static_cast<QWidget *>(w.ComboTipoVenda), static_cast<QWidget *>(w.ComboParcelas),
                       static_cast<QWidget *>(w.EditCodigo), static_cast<QWidget *>(w.EditQuantidade),
                       static_cast<QWidget *>(w.EditValor), static_cast<QWidget *>(w.BtConfirmar),
                       static_cast<QWidget *>(w.BtExcluir), static_cast<QWidget *>(w.SpeedButtonCliente),
                       static_cast<QWidget *>(w.BtConfirme)})
        c->setEnabled(false);
    w.PanelAlterar->hide();
}

// A billed or vanished quote is an expected answer and is shown as a notice; other texts are shown
// as failures.
void TelaOrcamento::recusaGravacao(const QString &erro)
{
    if (erro == kMsgPedidoJaFaturado || erro == kMsgPedidoNaoLocalizado)
        m_perguntas.Avisa(erro);
    else
        falha(erro);
    // The billing mark is read again after whatever refusal, so the screen locks even when the
    // message was about something else. If that read fails the answer is no and the screen stays
    // open to editing.
    if (!m_somenteLeitura && OrcamentoFaturado(m_con, m_numero))
        somenteLeitura();
}

// --- Lines and totals ----------------------------------------------------------------------

bool TelaOrcamento::releLinhas(bool ultima)
{
    // With no current row, mostraLinhas falls back to the last line, which is the one just added.
    if (ultima)
        w.DBGrid1->setCurrentCell(-1, -1);
    QString erro;
    // Without a quote number nothing is read and the lines in memory are shown. On a failed read
    // the grid is not redrawn.
    if (m_numero != 0 && !LeLinhasOrcamento(m_con, m_numero, &m_linhas, &erro)) {
        falha(erro);
        return false;
    }
    mostraLinhas();
    return true;
}

void TelaOrcamento::mostraLinhas()
{
    // Taken before setRowCount, which can move the current row when it removes rows.
    const int atual = w.DBGrid1->currentRow();
    w.DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaOrcamento &l = m_linhas.at(r);
        w.DBGrid1->setItem(r, 0, celula(l.codigo));
        w.DBGrid1->setItem(r, 1, celula(l.nome));
        w.DBGrid1->setItem(r, 2, celula(regional::floatToStr(l.quantidade), true));
        w.DBGrid1->setItem(r, 3, celula(regional::formatFloat(u"0.00", l.valor), true));
        w.DBGrid1->setItem(r, 4, celula(regional::formatFloat(u"0.00", l.Total().Reais()), true));
    }
    // Keeps the selection near where it was. With three lines left, a current row of 3 (the
    // deleted fourth line) becomes 2, and -1 (none) also becomes 2, the last line. An empty quote
    // selects nothing.
    if (!m_linhas.isEmpty())
        w.DBGrid1->setCurrentCell(qBound(0, atual < 0 ? int(m_linhas.size()) - 1 : atual, int(m_linhas.size()) - 1),
                                  0);
}

// Also keeps the totals in m_totais: the plan and the printing use these, so they agree with the
// labels.
void TelaOrcamento::mostraTotais(const TotaisOrcamento &t)
{
    m_totais = t;
    w.LabelSubTotal->setText(dinheiro(t.subTotal));
    w.LabelDesconto->setText(dinheiro(t.desconto));
    w.LabelTotal->setText(dinheiro(t.total));
}

// Shows the percentage discount alone; a promotion discount shown before goes away until
// recalculaPromocoes runs again.
void TelaOrcamento::totaisDoPercentual()
{
    mostraTotais(TotaisDoPercentual(m_linhas, percentual()));
}

// When the promotions cannot be read, the table is emptied so that none from an earlier reading
// stay in the totals or on the printed quote.
void TelaOrcamento::recalculaPromocoes()
{
    QString erro;
    if (!MontaPromocoes(m_con, m_linhas, &m_promocoes, &erro)) {
        falha(erro);
        m_promocoes.clear();
    }
    m_promocoesMontadas = true;
    mostraTotais(TotaisComPromocao(m_linhas, percentual(), DescontoPromocoes(m_promocoes)));
}

// --- Customer ----------------------------------------------------------------------------------

void TelaOrcamento::SpeedButtonClienteClick()
{
    // An empty answer means that nobody was chosen, and the customer on screen stays.
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    if (escolhido.isEmpty())
        return;
    QString nome, codigo;
    // The code as the registry returned it and its name change together; when the customer is not
    // found, neither field is touched.
    if (NomeDoCliente(m_con, escolhido, &nome, &codigo)) {
        w.EditCliente->setText(codigo);
        w.LabelNomeCliente->setText(nome);
    }
}

// --- Item entry ---------------------------------------------------------------------------

void TelaOrcamento::EditCodigoEnter()
{
    // Only the name is put back on the screen; other changes to this copy of the fields are
    // dropped.
    CamposItemOrcamento c = campos();
    m_entrada->EntraCodigo(c);
    w.LabelProduto->setText(c.nome);
}

void TelaOrcamento::EditCodigoExit()
{
    // Messages and focus moves during the handling can make the field lose the focus again, so the
    // flag keeps this method from starting over inside itself. Nothing is looked up without a
    // quote number or with a blank code.
    if (m_tratandoCodigo || m_numero == 0 || w.EditCodigo->text().trimmed().isEmpty())
        return;
    m_tratandoCodigo = true;
    CamposItemOrcamento c = campos();
    const ResultadoItem r = m_entrada->SaiCodigo(c, opcoes());
    aplica(c);
    if (r.confirma) {
        // Released before the confirmation, so that leaving the code field during it is handled in
        // the usual way.
        m_tratandoCodigo = false;
        BtConfirmarClick();
        return;
    }
    // The focus moves while the flag is still set: the exit it causes from the code field returns
    // at the top.
    vaiPara(r.destino);
    m_tratandoCodigo = false;
}

void TelaOrcamento::EditQuantidadeExit()
{
    CamposItemOrcamento c = campos();
    m_entrada->SaiQuantidade(c);
    w.EditQuantidade->setText(c.quantidade);
}

// --- Deleting and changing a line -------------------------------------------------------

void TelaOrcamento::excluiLinhaAtual(qint64 id, bool bipa)
{
    if (m_somenteLeitura)
        return;
    QString erro;
    bool ok = true;
    // An answer other than "S" keeps the line but still saves: the empty command makes
    // GravaCabecalhoOrcamento write the quote's amount again from its lines and stored discount.
    if (MostraMensagem(kAtencao, kMsgExcluirItem, QStringLiteral("3"), bipa ? QStringLiteral("1") : QString()) ==
        QLatin1String("S"))
        ok = ExcluiLinhaOrcamento(m_con, m_numero, id, &erro);
    else
        ok = GravaCabecalhoOrcamento(m_con, m_numero, ComandoCabecalho(), &erro);
    if (!ok)
        recusaGravacao(erro);
    // Read again after a refusal too, so the grid shows what the database holds. The totals come
    // last because they add up m_linhas.
    releLinhas();
    linhasMudaram();
    totaisDoPercentual();
}

void TelaOrcamento::DBGrid1DblClick()
{
    // The grid's row number serves as the index into m_linhas, as mostraLinhas fills both in the
    // same order. Sorting the grid by itself would break this.
    const int r = w.DBGrid1->currentRow();
    if (m_somenteLeitura || r < 0 || r >= m_linhas.size())
        return;
    const LinhaOrcamento &l = m_linhas.at(r);
    w.EditAltNome->setText(l.nome);
    w.EditAltQuant->setText(regional::floatToStr(l.quantidade));
    // The price as money: a single-precision tail an older row keeps
    // ("8,48999977111816") is not shown.
    w.EditAltValor->setText(regional::formatFloat(u"0.00", l.valor));
    w.PanelAlterar->show();
    w.PanelAlterar->raise();
    w.EditAltNome->setFocus();
}

void TelaOrcamento::BtConfirmeClick()
{
    const int r = w.DBGrid1->currentRow();
    if (m_somenteLeitura || r < 0 || r >= m_linhas.size()) {
        w.PanelAlterar->hide();
        return;
    }
    double quantidade = 0;
    // Typing errors leave the panel open to be corrected; a quantity that is refused goes back to
    // "1".
    if (!QuantidadeValida(w.EditAltQuant->text(), &quantidade)) {
        m_perguntas.Avisa(kMsgQuantidadeInvalida);
        w.EditAltQuant->setText(QStringLiteral("1"));
        return;
    }
    bool okV = false;
    // Checked in two steps so that each refusal has its own message: first a text that is no
    // number, then a number that the money field does not accept. The value saved is this one;
    // `conferido` serves the check alone.
    const double valor = quantia::Numero(w.EditAltValor->text(), &okV);
    if (!okV) {
        m_perguntas.Avisa(MsgPrecoNaoNumero(w.EditAltValor->text()));
        return;
    }
    double conferido = 0;
    QString foraDaFaixa;
    if (!quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoValorOrcamento, w.EditAltValor->text(), &conferido,
                         &foraDaFaixa)) {
        m_perguntas.Avisa(foraDaFaixa);
        return;
    }
    QString erro;
    if (!AlteraLinhaOrcamento(m_con, m_numero, m_linhas.at(r).id, w.EditAltNome->text(), quantidade, valor,
                              &erro)) {
        // Unlike a typing error, a refused save closes the panel, and what was typed is not kept
        // for another try.
        recusaGravacao(erro);
        w.PanelAlterar->hide();
        return;
    }
    releLinhas();
    linhasMudaram();
    w.PanelAlterar->hide();
    w.EditCodigo->setFocus();
    totaisDoPercentual();
}

// --- The instalment plan and printing ----------------------------------------------------

void TelaOrcamento::habilitaImpressao(bool sim)
{
    w.BtImpMini->setEnabled(sim);
    w.BtImpA4->setEnabled(sim);
}

// m_plano is replaced before the save, so it holds the new plan even when false is returned;
// m_planoCalculado is set only when the save passed or was not needed. The total comes from
// m_totais, which must be up to date by now.
bool TelaOrcamento::calculaPlano()
{
    m_plano = CalculaPlano(m_totais.total, w.ComboParcelas->currentText(), w.EditIntervalo->text(),
                           regional::Clock::today());
    // A billed quote's plan is shown and printed, not stored.
    QString erro;
    if (!m_somenteLeitura &&
        !GravaCabecalhoOrcamento(m_con, m_numero, SqlPlanoOrcamento(m_numero, cabecalho(), m_plano.texto),
                                 &erro)) {
        recusaGravacao(erro);
        return false;
    }
    m_planoCalculado = true;
    return true;
}

void TelaOrcamento::BtImpMiniClick()
{
    mostraPlano(QStringLiteral("1"));
}

void TelaOrcamento::BtImpA4Click()
{
    mostraPlano(QStringLiteral("2"));
}

void TelaOrcamento::mostraPlano(const QString &formato)
{
    if (m_numero == 0)
        return;
    // Disabled while the plan is open, so that it is not asked for a second time. A failed plan
    // enables them again here, and closing the panel does so in escondePlano.
    habilitaImpressao(false);
    setFormatoImpressaoOrcamento(formato);
    if (!calculaPlano()) {
        habilitaImpressao(true);
        return;
    }
    w.LabelValorPedido->setText(regional::formatFloat(u"0.00", m_totais.total.Reais()));
    // Two instalments share a row: three instalments make two rows, the second with a null data1,
    // whose last two cells stay blank instead of showing an empty date and 0.00.
    const QVector<LinhaParcelas> linhas = LinhasDoPlano(m_plano);
    w.GridParcelas->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const LinhaParcelas &l = linhas.at(r);
        w.GridParcelas->setItem(r, 0, celula(regional::dateToStr(l.data)));
        w.GridParcelas->setItem(r, 1, celula(regional::formatFloat(u"0.00", l.valor.Reais()), true));
        w.GridParcelas->setItem(r, 2, celula(l.data1.isValid() ? regional::dateToStr(l.data1) : QString()));
        w.GridParcelas->setItem(
            r, 3, celula(l.data1.isValid() ? regional::formatFloat(u"0.00", l.valor1.Reais()) : QString(), true));
    }
    w.PanelParcelas->show();
    w.PanelParcelas->raise();
    w.BtConfirmaParcelas->setFocus();
}

void TelaOrcamento::escondePlano()
{
    w.PanelParcelas->hide();
    habilitaImpressao(true);
}

void TelaOrcamento::BtConfirmaParcelasClick()
{
    w.PanelParcelas->hide();
    imprime();
}

// Calculates nothing anew except the percentage, so the plan must have been made first: m_plano
// supplies the instalments and m_totais the amounts, here turned from cents into reais.
OrcamentoImpresso TelaOrcamento::dadosImpressao()
{
    OrcamentoImpresso o;
    o.codigoCliente = w.EditCliente->text();
    o.nomeCliente = w.LabelNomeCliente->text();
    o.prazo = w.ComboTipoVenda->currentText();
    o.observacao = w.EditObservacao->text();
    o.vendedor = w.ComboVendedor->currentText();
    o.tipoVenda = w.ComboTipoVenda->currentText();
    o.percentual = percentual();
    o.desconto = m_totais.desconto.Reais();
    o.total = m_totais.total.Reais();
    o.producao = w.CheckBox1->isChecked();
    for (const PromocaoOrcamento &p : m_promocoes) {
        PromocaoImpressa pi;
        pi.nome = p.nome;
        pi.quantidade = p.quant;
        pi.valorTabela = p.valor;
        // Despite its name, p.desconto is the promotion price and not the amount taken off: with
        // valor 10 and desconto 8, the sheet gets 8 and the customer saves 2 on each unit.
        pi.valorPromocao = p.desconto;
        pi.limite = p.limite;
        o.promocoes.append(pi);
    }
    for (const LinhaParcelas &l : LinhasDoPlano(m_plano)) {
        ParcelaImpressa pi;
        pi.data = l.data;
        pi.valor = l.valor.Reais();
        // On a row with a single instalment the second pair keeps the defaults of ParcelaImpressa.
        if (l.data1.isValid()) {
            pi.data1 = l.data1;
            pi.valor1 = l.valor1.Reais();
        }
        o.parcelas.append(pi);
    }
    return o;
}

// What is stored is the state of CheckBox2; CheckBox1 is not written here but read by
// dadosImpressao when the quote is printed.
void TelaOrcamento::CheckBox1Exit()
{
    QString erro;
    if (!GravaVisuOrca(w.CheckBox2->isChecked(), &erro))
        falha(erro);
}
