#include "customers/pedidos/UnitAltOrcamento.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campos.h"
#include "customers/pedidos/UnitImpOrca2.h"
#include "ui_UnitAltOrcamento.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");

bool saiDeVerdade(const QFocusEvent *e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

bool enter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

QString dinheiro(Centavos c)
{
    return FormataValor(QStringLiteral("#####0.00"), 12, c.Reais()).trimmed();
}

QTableWidgetItem *celula(const QString &texto, bool direita = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

void preparaGrade(QTableWidget *g, const QStringList &titulos, const QList<int> &larguras)
{
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, larguras.at(i));
    g->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

TFormAltOrcamento::TFormAltOrcamento(QWidget *parent) : QDialog(parent), ui(new Ui::TFormAltOrcamento)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);
    for (QLabel *l : {ui->Label2, ui->LabelNumero})
        l->setStyleSheet(QStringLiteral("color: white;"));
    ui::Maiusculas(ui->EditCodigo);
    ui::Maiusculas(ui->EditAltNome);
    ui::Maiusculas(ui->EditAltQuant);
    ui::Maiusculas(ui->EditAltValor);
    ui::SemBotaoPadrao(this);

    preparaGrade(ui->DBGrid1,
                 {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANT"), QStringLiteral("VALOR"),
                  QStringLiteral("TOTAL")},
                 {110, 370, 80, 90, 90});
    preparaGrade(ui->GridParcelas,
                 {QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Data"), QStringLiteral("Valor")},
                 {108, 108, 108, 108});
    preparaGrade(ui->DBGridLista,
                 {QStringLiteral("Orça Num"), QStringLiteral("FATURADO"), QStringLiteral("CLIENTE"),
                  QStringLiteral("DATA"), QStringLiteral("VENDEDOR"), QStringLiteral("VALOR")},
                 {90, 80, 280, 90, 90, 100});
    ui->ComboSelecione->addItems({QStringLiteral("À Faturar"), QStringLiteral("Faturados"), QStringLiteral("Todos")});

    for (QWidget *w : {static_cast<QWidget *>(ui->EditObservacao), static_cast<QWidget *>(ui->EditIntervalo),
                       static_cast<QWidget *>(ui->ComboVendedor), static_cast<QWidget *>(ui->ComboTabela),
                       static_cast<QWidget *>(ui->ComboTipoVenda), static_cast<QWidget *>(ui->ComboParcelas),
                       static_cast<QWidget *>(ui->EditCodigo), static_cast<QWidget *>(ui->EditQuantidade),
                       static_cast<QWidget *>(ui->EditDesconto), static_cast<QWidget *>(ui->CheckBox1),
                       static_cast<QWidget *>(ui->DBGridLista), static_cast<QWidget *>(ui->EditNumero)})
        w->installEventFilter(this);

    connect(ui->SpeedButtonCliente, &QPushButton::clicked, this, &TFormAltOrcamento::SpeedButtonClienteClick);
    connect(ui->BtConfirmar, &QPushButton::clicked, this, &TFormAltOrcamento::BtConfirmarClick);
    connect(ui->BtExcluir, &QPushButton::clicked, this, &TFormAltOrcamento::BtExcluirClick);
    connect(ui->BtImpMini, &QPushButton::clicked, this, &TFormAltOrcamento::BtImpMiniClick);
    connect(ui->BtImpA4, &QPushButton::clicked, this, &TFormAltOrcamento::BtImpA4Click);
    connect(ui->BtRetornar, &QPushButton::clicked, this, &TFormAltOrcamento::BtRetornarClick);
    connect(ui->BtConfirmaParcelas, &QPushButton::clicked, this, &TFormAltOrcamento::BtConfirmaParcelasClick);
    connect(ui->BtRetornarParcelas, &QPushButton::clicked, this, &TFormAltOrcamento::BtRetornarParcelasClick);
    connect(ui->BtConfirme, &QPushButton::clicked, this, &TFormAltOrcamento::BtConfirmeClick);
    connect(ui->DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(ui->BtMarcarFaturado, &QPushButton::clicked, this, &TFormAltOrcamento::BtMarcarFaturadoClick);
    connect(ui->BtExcluirAbertos, &QPushButton::clicked, this, &TFormAltOrcamento::BtExcluirAbertosClick);
    connect(ui->BtAConfirmar, &QPushButton::clicked, this, &TFormAltOrcamento::BtAConfirmarClick);
    connect(ui->DBGridLista, &QTableWidget::cellDoubleClicked, this, [this] { BtAConfirmarClick(); });
    connect(ui->DBGridLista, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (m_selecionando || r < 0 || r >= m_lista.size())
            return;
        m_selecionando = true;
        ui->EditNumero->setText(QString::number(m_lista.at(r).id));
        m_selecionando = false;
    });
    connect(ui->EditNumero, &QLineEdit::textEdited, this, [this] { EditNumeroChange(); });
    connect(ui->ComboSelecione, &QComboBox::currentIndexChanged, this, [this] { ComboSelecioneChange(); });

    m_entrada = std::make_unique<EntradaItemOrcamento>(Logon->Conecta, m_perguntas);
    FormCreate();
}

TFormAltOrcamento::~TFormAltOrcamento()
{
    delete ui;
}

void TFormAltOrcamento::falha(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("1"));
}

void TFormAltOrcamento::FormCreate()
{
    // The list covers the quote layer until a quote is loaded.
    ui->PanelLista->show();
    ui->PanelLista->raise();
    ui->DBGrid1->hide();
    ui->EditValor->setEnabled(false);
    EsvaziaGrade(Logon->Grade);
    ListasOrcamento listas;
    QString erro;
    if (!LeListasOrcamento(Logon->Conecta, &listas, &erro))
        falha(erro);
    ui->ComboTipoVenda->addItems(listas.formas);
    ui->ComboTabela->addItems(listas.tabelas);
    ui->ComboVendedor->addItems(listas.vendedores);
    ui->ComboParcelas->addItems(ItensParcelas());
    ui->ComboTipoVenda->setCurrentIndex(listas.formas.isEmpty() ? -1 : 0);
    ui->ComboTabela->setCurrentIndex(0);
    ui->ComboVendedor->setCurrentIndex(listas.vendedores.isEmpty() ? -1 : 0);
    ui->EditIntervalo->setText(QStringLiteral("30"));
    ui->EditDesconto->setText(QStringLiteral("0"));
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->LabelNumero->clear();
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
    switch (ui->ComboSelecione->currentIndex()) {
    case 1:
        return FiltroEdicao::Faturados;
    case 2:
        return FiltroEdicao::Todos;
    default:
        return FiltroEdicao::AFaturar;
    }
}

void TFormAltOrcamento::preencheLista()
{
    QString erro;
    if (!LeListaEdicao(Logon->Conecta, filtro(), &m_lista, &erro))
        falha(erro);
    m_selecionando = true;
    ui->DBGridLista->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const ItemListaEdicao &i = m_lista.at(r);
        ui->DBGridLista->setItem(r, 0, celula(QString::number(i.id), true));
        ui->DBGridLista->setItem(r, 1, celula(i.faturado));
        ui->DBGridLista->setItem(r, 2, celula(i.cliente));
        ui->DBGridLista->setItem(r, 3, celula(i.data.isValid() ? regional::dateToStr(i.data) : QString()));
        ui->DBGridLista->setItem(r, 4, celula(i.vendedor, true));
        ui->DBGridLista->setItem(r, 5, celula(regional::formatFloat(u"0.00", i.valor), true));
    }
    m_selecionando = false;
    if (m_lista.isEmpty()) {
        ui->EditNumero->clear();
    } else {
        ui->DBGridLista->setCurrentCell(0, 0);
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
    if (!AlternaFaturado(Logon->Conecta, n, &achado, &erro))
        falha(erro);
    preencheLista();
}

void TFormAltOrcamento::BtExcluirAbertosClick()
{
    {
        Autorizacao a = Autorizacao::PedeSupervisor();
        if (!a.Concedida())
            return;
    }
    QString erro;
    if (!ExcluiNaoFaturados(Logon->Conecta, nullptr, &erro))
        falha(erro);
    preencheLista();
}

void TFormAltOrcamento::BtAConfirmarClick()
{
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
    if (!LeOrcamentoEditado(Logon->Conecta, n, &o, &achado, &erro)) {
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
    const int v = IndiceDoCodigo([this] {
        QStringList l;
        for (int i = 0; i < ui->ComboVendedor->count(); ++i)
            l << ui->ComboVendedor->itemText(i);
        return l;
    }(), o.vendedor);
    if (v >= 0)
        ui->ComboVendedor->setCurrentIndex(v);
    ui->EditObservacao->setText(o.observacao);
    ui->EditDesconto->setText(o.desconto.isEmpty() ? QStringLiteral("0") : o.desconto);
    ui->EditIntervalo->setText(o.intervalo);
    ui->EditData->setText(o.data);
    // The payment type, the instalments and the price table the quote was
    // made with.
    if (!o.prazo.isEmpty()) {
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
    if (ui->ComboTabela->count() > 0)
        ui->ComboTabela->setCurrentIndex(qMin(IndiceTabela(o.tabela), ui->ComboTabela->count() - 1));

    releLinhas();
    recalculaPromocoes();
    limpaEntrada();
}

// --- Fields as values ------------------------------------------------------------------------

CabecalhoOrcamento TFormAltOrcamento::cabecalho() const
{
    CabecalhoOrcamento h;
    h.prazo = ui->ComboTipoVenda->currentText();
    h.cliente = ui->EditCliente->text();
    h.data = ui->EditData->text();
    // The seller's whole code, the text before "-".
    h.vendedor = ui->ComboVendedor->currentText().isEmpty() ? QString()
                                                            : CodigoDoVendedor(ui->ComboVendedor->currentText());
    h.observacao = ui->EditObservacao->text();
    h.desconto = ui->EditDesconto->text();
    h.intervalo = ui->EditIntervalo->text();
    h.tabela = ui->ComboTabela->currentText();
    h.nparcela = ui->ComboParcelas->currentText();
    return h;
}

CamposItemOrcamento TFormAltOrcamento::campos() const
{
    return {ui->EditCodigo->text(), ui->EditQuantidade->text(), ui->EditValor->text(), ui->LabelProduto->text()};
}

void TFormAltOrcamento::aplica(const CamposItemOrcamento &c)
{
    ui->EditCodigo->setText(c.codigo);
    ui->EditQuantidade->setText(c.quantidade);
    ui->EditValor->setText(c.preco);
    ui->LabelProduto->setText(c.nome);
}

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

int TFormAltOrcamento::percentual()
{
    int p = 0;
    if (!PercentualDesconto(ui->EditDesconto->text(), &p)) {
        ui->EditDesconto->setText(QStringLiteral("0"));
        p = 0;
    }
    return p;
}

void TFormAltOrcamento::limpaEntrada()
{
    m_tratandoCodigo = true;
    ui->EditCodigo->clear();
    ui->EditValor->clear();
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->EditCodigo->setFocus();
    m_tratandoCodigo = false;
}

// --- Lines and totals ------------------------------------------------------------------------

bool TFormAltOrcamento::releLinhas(bool ultima)
{
    if (ultima)
        ui->DBGrid1->setCurrentCell(-1, -1);
    QString erro;
    if (m_numero != kNumeroNenhumOrcamento && !LeLinhasOrcamento(Logon->Conecta, m_numero, &m_linhas, &erro)) {
        falha(erro);
        return false;
    }
    mostraLinhas();
    return true;
}

void TFormAltOrcamento::mostraLinhas()
{
    const int atual = ui->DBGrid1->currentRow();
    ui->DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaOrcamento &l = m_linhas.at(r);
        ui->DBGrid1->setItem(r, 0, celula(l.codigo));
        ui->DBGrid1->setItem(r, 1, celula(l.nome));
        ui->DBGrid1->setItem(r, 2, celula(regional::floatToStr(l.quantidade), true));
        ui->DBGrid1->setItem(r, 3, celula(regional::formatFloat(u"0.00", l.valor), true));
        ui->DBGrid1->setItem(r, 4, celula(regional::formatFloat(u"0.00", l.Total().Reais()), true));
    }
    if (!m_linhas.isEmpty())
        ui->DBGrid1->setCurrentCell(
            qBound(0, atual < 0 ? int(m_linhas.size()) - 1 : atual, int(m_linhas.size()) - 1), 0);
}

void TFormAltOrcamento::mostraTotais(const TotaisOrcamento &t)
{
    m_totais = t;
    ui->LabelSubTotal->setText(dinheiro(t.subTotal));
    ui->LabelDesconto->setText(dinheiro(t.desconto));
    ui->LabelTotal->setText(dinheiro(t.total));
}

void TFormAltOrcamento::totaisDoPercentual()
{
    mostraTotais(TotaisDoPercentual(m_linhas, percentual()));
}

void TFormAltOrcamento::recalculaPromocoes()
{
    QString erro;
    if (!MontaPromocoes(Logon->Conecta, m_linhas, &m_promocoes, &erro)) {
        falha(erro);
        m_promocoes.clear();
    }
    mostraTotais(TotaisComPromocao(m_linhas, percentual(), DescontoPromocoes(m_promocoes)));
}

// --- Header ------------------------------------------------------------------------------------

void TFormAltOrcamento::SpeedButtonClienteClick()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    if (escolhido.isEmpty())
        return;
    QString nome, codigo;
    if (NomeDoCliente(Logon->Conecta, escolhido, &nome, &codigo)) {
        ui->EditCliente->setText(codigo);
        ui->LabelNomeCliente->setText(nome);
    }
}

// --- Item entry -------------------------------------------------------------------------------

void TFormAltOrcamento::EditCodigoEnter()
{
    CamposItemOrcamento c = campos();
    m_entrada->EntraCodigo(c);
    ui->LabelProduto->setText(c.nome);
}

void TFormAltOrcamento::EditCodigoExit()
{
    if (m_tratandoCodigo || m_numero == kNumeroNenhumOrcamento)
        return;
    if (ui->EditCodigo->text().trimmed().isEmpty())
        return;
    m_tratandoCodigo = true;
    CamposItemOrcamento c = campos();
    const ResultadoItem r = m_entrada->SaiCodigo(c, opcoes());
    aplica(c);
    if (r.confirma) {
        m_tratandoCodigo = false;
        BtConfirmarClick();
        return;
    }
    vaiPara(r.destino);
    m_tratandoCodigo = false;
}

void TFormAltOrcamento::EditQuantidadeExit()
{
    CamposItemOrcamento c = campos();
    m_entrada->SaiQuantidade(c);
    ui->EditQuantidade->setText(c.quantidade);
}

void TFormAltOrcamento::BtConfirmarClick()
{
    if (m_numero == kNumeroNenhumOrcamento)
        return;
    CabecalhoOrcamento h = cabecalho();
    CamposItemOrcamento c = campos();
    const int numero = m_numero;
    const bool gravada = m_entrada->Confirma(m_numero, c, h, [numero](const CabecalhoOrcamento &cab, QString *sql,
                                                                         QString *) {
        *sql = SqlCabecalhoEdicao(numero, cab);
        return true;
    });
    ui->EditDesconto->setText(h.desconto);
    m_tratandoCodigo = true;
    aplica(c);
    m_tratandoCodigo = false;
    if (gravada || c.codigo.isEmpty()) {
        if (releLinhas(gravada))
            recalculaPromocoes();
        limpaEntrada();
    }
}

void TFormAltOrcamento::EditDescontoExit()
{
    if (m_numero == kNumeroNenhumOrcamento)
        return;
    const int p = percentual();
    totaisDoPercentual();
    // The percentage is kept in DESCONTO; CODIGO stays the order number.
    QString erro;
    if (!GravaCabecalho(Logon->Conecta, SqlDescontoEdicao(m_numero, p), &erro))
        falha(erro);
}

// --- Deleting and changing a line ---------------------------------------------------------

void TFormAltOrcamento::BtExcluirClick()
{
    const int r = ui->DBGrid1->currentRow();
    if (m_numero == kNumeroNenhumOrcamento || r < 0 || r >= m_linhas.size())
        return;
    const qint64 id = m_linhas.at(r).id;
    {
        // A signature holding bit 1, for this one deletion.
        Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
        if (!a.Concedida()) {
            MostraMensagem(kAtencao, kMsgSomenteSenhaMaster, QStringLiteral("1"), QString());
            return;
        }
    }
    QString erro;
    const int p = percentual();
    bool ok = true;
    if (MostraMensagem(kAtencao, kMsgExcluirItem, QStringLiteral("2"), QString()) == QLatin1String("S"))
        ok = ExcluiLinhaOrcamento(Logon->Conecta, m_numero, id, p, &erro);
    else
        ok = RegravaValor(Logon->Conecta, m_numero, p, &erro);
    if (!ok)
        falha(erro);
    releLinhas();
    totaisDoPercentual();
}

void TFormAltOrcamento::DBGrid1DblClick()
{
    const int r = ui->DBGrid1->currentRow();
    if (r < 0 || r >= m_linhas.size())
        return;
    const LinhaOrcamento &l = m_linhas.at(r);
    ui->EditAltNome->setText(l.nome);
    ui->EditAltQuant->setText(regional::floatToStr(l.quantidade));
    ui->EditAltValor->setText(regional::floatToStr(l.valor));
    ui->PanelAlterar->show();
    ui->PanelAlterar->raise();
    ui->EditAltNome->setFocus();
}

void TFormAltOrcamento::BtConfirmeClick()
{
    const int r = ui->DBGrid1->currentRow();
    if (r < 0 || r >= m_linhas.size()) {
        ui->PanelAlterar->hide();
        return;
    }
    const QString qtd = ui->EditAltQuant->text().trimmed();
    if (!QuantidadeAceita(qtd)) {
        m_perguntas.Avisa(kMsgSaidaIncorreta + qtd);
        ui->EditAltQuant->setText(QStringLiteral("1"));
        return;
    }
    bool okQ = false, okV = false;
    const double quantidade = regional::toDouble(qtd, &okQ);
    const double valor = regional::toDouble(ui->EditAltValor->text().trimmed(), &okV);
    if (!okQ || !okV) {
        m_perguntas.Avisa(kMsgErroPreenchimento);
        return;
    }
    QString erro;
    if (!AlteraLinhaOrcamento(Logon->Conecta, m_numero, m_linhas.at(r).id, ui->EditAltNome->text(), quantidade,
                              valor, percentual(), &erro)) {
        falha(erro);
        return;
    }
    releLinhas();
    ui->PanelAlterar->hide();
    ui->EditCodigo->setFocus();
    totaisDoPercentual();
}

// --- Printing and closing -----------------------------------------------------------------------

void TFormAltOrcamento::habilitaImpressao(bool sim)
{
    ui->BtImpMini->setEnabled(sim);
    ui->BtImpA4->setEnabled(sim);
}

void TFormAltOrcamento::BtImpMiniClick()
{
    mostraPlano(QStringLiteral("1"));
}

void TFormAltOrcamento::BtImpA4Click()
{
    mostraPlano(QStringLiteral("2"));
}

void TFormAltOrcamento::mostraPlano(const QString &formato)
{
    if (m_numero == kNumeroNenhumOrcamento)
        return;
    habilitaImpressao(false);
    setFormatoImpressaoOrcamento(formato);
    m_plano = CalculaPlano(m_totais.total, ui->ComboParcelas->currentText(), ui->EditIntervalo->text(),
                           regional::Clock::today());
    QString erro;
    if (!GravaCabecalho(Logon->Conecta, SqlPlanoOrcamento(m_numero, cabecalho(), m_plano.texto), &erro)) {
        falha(erro);
        habilitaImpressao(true);
        return;
    }
    ui->LabelValorPedido->setText(regional::formatFloat(u"0.00", m_totais.total.Reais()));
    const QVector<LinhaParcelas> linhas = LinhasDoPlano(m_plano);
    ui->GridParcelas->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const LinhaParcelas &l = linhas.at(r);
        ui->GridParcelas->setItem(r, 0, celula(regional::dateToStr(l.data)));
        ui->GridParcelas->setItem(r, 1, celula(regional::formatFloat(u"0.00", l.valor.Reais()), true));
        ui->GridParcelas->setItem(r, 2, celula(l.data1.isValid() ? regional::dateToStr(l.data1) : QString()));
        ui->GridParcelas->setItem(
            r, 3, celula(l.data1.isValid() ? regional::formatFloat(u"0.00", l.valor1.Reais()) : QString(), true));
    }
    ui->PanelParcelas->show();
    ui->PanelParcelas->raise();
    ui->BtConfirmaParcelas->setFocus();
}

void TFormAltOrcamento::BtRetornarParcelasClick()
{
    ui->PanelParcelas->hide();
    habilitaImpressao(true);
}

void TFormAltOrcamento::BtConfirmaParcelasClick()
{
    ui->PanelParcelas->hide();
    imprime();
}

void TFormAltOrcamento::imprime()
{
    OrcamentoImpresso o;
    o.codigoCliente = ui->EditCliente->text();
    o.nomeCliente = ui->LabelNomeCliente->text();
    o.prazo = ui->ComboTipoVenda->currentText();
    o.observacao = ui->EditObservacao->text();
    o.vendedor = ui->ComboVendedor->currentText();
    o.tipoVenda = ui->ComboTipoVenda->currentText();
    o.percentual = percentual();
    o.desconto = m_totais.desconto.Reais();
    o.total = m_totais.total.Reais();
    o.producao = ui->CheckBox1->isChecked();
    for (const PromocaoOrcamento &p : m_promocoes) {
        PromocaoImpressa pi;
        pi.nome = p.nome;
        pi.quantidade = p.quant;
        pi.valorTabela = p.valor;
        pi.valorPromocao = p.desconto;
        pi.limite = p.limite;
        o.promocoes.append(pi);
    }
    for (const LinhaParcelas &l : LinhasDoPlano(m_plano)) {
        ParcelaImpressa pi;
        pi.data = l.data;
        pi.valor = l.valor.Reais();
        if (l.data1.isValid()) {
            pi.data1 = l.data1;
            pi.valor1 = l.valor1.Reais();
        }
        o.parcelas.append(pi);
    }
    const FimImpressaoEdicao fim =
        FormatoImpressaoOrcamento() == QLatin1String("2")
            ? ImprimeEdicaoCompleto(Logon->Conecta, m_numero, cabecalho(), o, nullptr, this)
            : ImprimeEdicaoCompacto(Logon->Conecta, m_numero, cabecalho(), o);
    if (LimpaItensApos(fim))
        limpaEntrada();
    // The print buttons come back whatever the print ended with.
    habilitaImpressao(true);
}

void TFormAltOrcamento::CheckBox1Exit()
{
    QString erro;
    if (!GravaVisuOrca(ui->CheckBox2->isChecked(), &erro))
        falha(erro);
}

void TFormAltOrcamento::BtRetornarClick()
{
    accept();
}

void TFormAltOrcamento::done(int r)
{
    if (!m_fechado) {
        m_fechado = true;
        if (m_numero != kNumeroNenhumOrcamento) {
            QString erro;
            if (!GravaCabecalho(Logon->Conecta, SqlFechamentoEdicao(m_numero, cabecalho()), &erro))
                falha(erro);
        }
        FechaTabelas();
    }
    QDialog::done(r);
}

// --- Keys and focus --------------------------------------------------------------------------

bool TFormAltOrcamento::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && objeto == ui->EditCodigo) {
        if (saiDeVerdade(static_cast<QFocusEvent *>(event)) && !m_tratandoCodigo)
            EditCodigoEnter();
    } else if (event->type() == QEvent::FocusOut) {
        if (!saiDeVerdade(static_cast<QFocusEvent *>(event)))
            return QDialog::eventFilter(objeto, event);
        if (objeto == ui->EditCodigo && !ui->EditCodigo->text().trimmed().isEmpty())
            EditCodigoExit();
        else if (objeto == ui->EditQuantidade)
            EditQuantidadeExit();
        else if (objeto == ui->EditDesconto)
            EditDescontoExit();
        else if (objeto == ui->CheckBox1)
            CheckBox1Exit();
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (objeto == ui->DBGridLista) {
            // Any key typed in the list loads the selected quote.
            if (enter(k) || (!k->text().isEmpty() && k->text().at(0).isPrint())) {
                BtAConfirmarClick();
                return true;
            }
            return QDialog::eventFilter(objeto, event);
        }
        if (objeto == ui->EditDesconto && !k->text().isEmpty() &&
            (k->text() == QLatin1String(".") || k->text() == QLatin1String(","))) {
            m_perguntas.Avisa(kMsgSomenteInteiro);
            return true;
        }
        if (objeto == ui->EditQuantidade && k->text() == QLatin1String(".")) {
            ui->EditQuantidade->insert(QStringLiteral(","));
            return true;
        }
        if (!enter(k))
            return QDialog::eventFilter(objeto, event);
        if (objeto == ui->EditNumero) {
            BtAConfirmarClick();
        } else if (objeto == ui->EditDesconto) {
            ui->EditCodigo->setFocus();
        } else if (objeto == ui->EditObservacao) {
            ui->BtConfirmar->setFocus();
        } else if (objeto == ui->EditCodigo) {
            if (!ui->EditCodigo->text().trimmed().isEmpty())
                EditCodigoExit();
        } else if (objeto == ui->EditQuantidade) {
            if (ui->EditCodigo->text().trimmed().isEmpty()) {
                ui->EditCodigo->setFocus();
            } else {
                // "Confirma" checks the quantity itself.
                BtConfirmarClick();
            }
        } else {
            return QDialog::eventFilter(objeto, event);
        }
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}
