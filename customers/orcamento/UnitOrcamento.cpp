#include "customers/orcamento/UnitOrcamento.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "customers/orcamento/UnitImpOrca.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campos.h"
#include "ui_UnitOrcamento.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");

bool saiDeVerdade(const QFocusEvent *e)
{
    // A box or another window coming up takes the focus for a while: that is
    // not leaving the field.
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

} // namespace

// --- The screen's answers ------------------------------------------------------------

void PerguntasOrcamentoTela::Avisa(const QString &texto, bool alerta)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), alerta ? QStringLiteral("1") : QString());
}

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
    CodigoBusca.clear();
    AbreTela(QStringLiteral("TFormLcPro"));
    return CodigoBusca.trimmed();
}

QVector<CelulasGrade::Quantidade> PerguntasOrcamentoTela::QuantidadesGrade(const QString &codigo)
{
    EsvaziaGrade(Logon->Grade);
    const QString antes = CodigoBusca;
    CodigoBusca = codigo;
    AbreTela(QStringLiteral("TFormGradeMov"));
    CodigoBusca = antes;
    return LeGrade(Logon->Grade);
}

// --- The screen --------------------------------------------------------------------------------

TFormOrcamento::TFormOrcamento(QWidget *parent) : QDialog(parent), ui(new Ui::TFormOrcamento)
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

    ui->DBGrid1->setColumnCount(5);
    ui->DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANT"), QStringLiteral("VALOR"),
         QStringLiteral("TOTAL")});
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    const int larguras[] = {110, 370, 80, 90, 90};
    for (int i = 0; i < 5; ++i)
        ui->DBGrid1->setColumnWidth(i, larguras[i]);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);

    ui->GridParcelas->setColumnCount(4);
    ui->GridParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Data"), QStringLiteral("Valor")});
    ui->GridParcelas->verticalHeader()->hide();
    for (int i = 0; i < 4; ++i)
        ui->GridParcelas->setColumnWidth(i, 108);
    ui->GridParcelas->horizontalHeader()->setStretchLastSection(true);

    for (QWidget *w : {static_cast<QWidget *>(ui->EditCliente), static_cast<QWidget *>(ui->EditData),
                       static_cast<QWidget *>(ui->EditObservacao), static_cast<QWidget *>(ui->EditIntervalo),
                       static_cast<QWidget *>(ui->ComboVendedor), static_cast<QWidget *>(ui->ComboTabela),
                       static_cast<QWidget *>(ui->ComboTipoVenda), static_cast<QWidget *>(ui->ComboParcelas),
                       static_cast<QWidget *>(ui->EditCodigo), static_cast<QWidget *>(ui->EditQuantidade),
                       static_cast<QWidget *>(ui->EditValor), static_cast<QWidget *>(ui->EditDesconto),
                       static_cast<QWidget *>(ui->CheckBox1)})
        w->installEventFilter(this);

    connect(ui->SpeedButtonCliente, &QPushButton::clicked, this, &TFormOrcamento::SpeedButtonClienteClick);
    connect(ui->BtConfirmar, &QPushButton::clicked, this, &TFormOrcamento::BtConfirmarClick);
    connect(ui->BtPesqCodProd, &QPushButton::clicked, this, &TFormOrcamento::BtPesqCodProdClick);
    connect(ui->BtExcluir, &QPushButton::clicked, this, &TFormOrcamento::BtExcluirClick);
    connect(ui->BtImpMini, &QPushButton::clicked, this, &TFormOrcamento::BtImpMiniClick);
    connect(ui->BtImpA4, &QPushButton::clicked, this, &TFormOrcamento::BtImpA4Click);
    connect(ui->BtConfirmaParcelas, &QPushButton::clicked, this, &TFormOrcamento::BtConfirmaParcelasClick);
    connect(ui->BtRetornar, &QPushButton::clicked, this, &TFormOrcamento::BtRetornarClick);
    connect(ui->BtConfirme, &QPushButton::clicked, this, &TFormOrcamento::BtConfirmeClick);
    connect(ui->BtSair, &QPushButton::clicked, this, &TFormOrcamento::BtSairClick);
    connect(ui->DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });

    m_entrada = std::make_unique<EntradaItemOrcamento>(Logon->Conecta, m_perguntas);
    FormCreate();
}

TFormOrcamento::~TFormOrcamento()
{
    delete ui;
}

void TFormOrcamento::falha(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("1"));
}

void TFormOrcamento::FormCreate()
{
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

    if (NumeraOrcamento(Logon->Conecta, &m_numero, &erro)) {
        ui->LabelNumero->setText(FormataValor(QStringLiteral("#0"), 10, m_numero).trimmed());
    } else {
        m_numero = 0;
        falha(erro);
        for (QWidget *w : {static_cast<QWidget *>(ui->EditCodigo), static_cast<QWidget *>(ui->BtConfirmar),
                           static_cast<QWidget *>(ui->BtPesqCodProd), static_cast<QWidget *>(ui->BtImpMini),
                           static_cast<QWidget *>(ui->BtImpA4), static_cast<QWidget *>(ui->BtExcluir)})
            w->setEnabled(false);
    }

    ui->EditCliente->setText(QStringLiteral("1"));
    ui->LabelNomeCliente->setText(kConsumidor);
    ui->EditCodigo->clear();
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->EditValor->setText(QStringLiteral("0,00"));
    ui->EditDesconto->setText(QStringLiteral("0"));
    ui->EditData->setText(regional::dateToStr(regional::Clock::today()));
    ui->ComboParcelas->setCurrentIndex(0);
    ui->EditIntervalo->setText(QStringLiteral("30"));
    m_codVendedor = QStringLiteral("0");
    releLinhas();
    mostraTotais(TotaisOrcamento());
}

void TFormOrcamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TFormOrcamento::precoBloqueado() const
{
    return TemPermissao(MascaraOperador(), Direito::BloquearValorVenda) == QLatin1String("S");
}

void TFormOrcamento::FormShow()
{
    // The operator who may not change prices takes the table's.
    ui->EditValor->setEnabled(!precoBloqueado());
    ui->EditCliente->setFocus();
}

// --- Fields as values -----------------------------------------------------------------

CabecalhoOrcamento TFormOrcamento::cabecalho() const
{
    CabecalhoOrcamento h;
    h.prazo = ui->ComboTipoVenda->currentText();
    h.cliente = ui->EditCliente->text();
    h.data = ui->EditData->text();
    h.vendedor = m_codVendedor;
    h.observacao = ui->EditObservacao->text();
    h.desconto = ui->EditDesconto->text();
    h.intervalo = ui->EditIntervalo->text();
    h.tabela = ui->ComboTabela->currentText();
    h.nparcela = ui->ComboParcelas->currentText();
    return h;
}

CamposItemOrcamento TFormOrcamento::campos() const
{
    return {ui->EditCodigo->text(), ui->EditQuantidade->text(), ui->EditValor->text(), ui->LabelProduto->text()};
}

void TFormOrcamento::aplica(const CamposItemOrcamento &c)
{
    ui->EditCodigo->setText(c.codigo);
    ui->EditQuantidade->setText(c.quantidade);
    ui->EditValor->setText(c.preco);
    ui->LabelProduto->setText(c.nome);
}

OpcoesItemOrcamento TFormOrcamento::opcoes() const
{
    OpcoesItemOrcamento o;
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
        if (ui->EditValor->isEnabled())
            ui->EditValor->setFocus();
        else
            ui->EditQuantidade->setFocus();
        break;
    case DestinoItem::Imprime:
        (FormatoImpressaoOrcamento() == QLatin1String("2") ? ui->BtImpA4 : ui->BtImpMini)->setFocus();
        break;
    }
}

int TFormOrcamento::percentual()
{
    int p = 0;
    if (!PercentualDesconto(ui->EditDesconto->text(), &p)) {
        ui->EditDesconto->setText(QStringLiteral("0"));
        p = 0;
    }
    return p;
}

// --- Lines and totals ----------------------------------------------------------------------

bool TFormOrcamento::releLinhas(bool ultima)
{
    if (ultima)
        ui->DBGrid1->setCurrentCell(-1, -1);
    QString erro;
    if (m_numero != 0 && !LeLinhasOrcamento(Logon->Conecta, m_numero, &m_linhas, &erro)) {
        falha(erro);
        return false;
    }
    mostraLinhas();
    return true;
}

void TFormOrcamento::mostraLinhas()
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
        ui->DBGrid1->setCurrentCell(qBound(0, atual < 0 ? int(m_linhas.size()) - 1 : atual, int(m_linhas.size()) - 1), 0);
}

void TFormOrcamento::mostraTotais(const TotaisOrcamento &t)
{
    m_totais = t;
    ui->LabelSubTotal->setText(dinheiro(t.subTotal));
    ui->LabelDesconto->setText(dinheiro(t.desconto));
    ui->LabelTotal->setText(dinheiro(t.total));
}

void TFormOrcamento::totaisDoPercentual()
{
    mostraTotais(TotaisDoPercentual(m_linhas, percentual()));
}

void TFormOrcamento::recalculaPromocoes()
{
    QString erro;
    if (!MontaPromocoes(Logon->Conecta, m_linhas, &m_promocoes, &erro)) {
        falha(erro);
        m_promocoes.clear();
    }
    m_promocoesMontadas = true;
    mostraTotais(TotaisComPromocao(m_linhas, percentual(), DescontoPromocoes(m_promocoes)));
}

// --- Customer ----------------------------------------------------------------------------------

void TFormOrcamento::EditClienteExit()
{
    QString nome, codigo;
    if (NomeDoCliente(Logon->Conecta, ui->EditCliente->text(), &nome, &codigo)) {
        ui->EditCliente->setText(codigo);
        ui->LabelNomeCliente->setText(nome);
    } else {
        ui->EditCliente->clear();
        ui->LabelNomeCliente->clear();
    }
}

void TFormOrcamento::SpeedButtonClienteClick()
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

// --- Item entry ---------------------------------------------------------------------------

void TFormOrcamento::EditCodigoEnter()
{
    CamposItemOrcamento c = campos();
    m_entrada->EntraCodigo(c);
    ui->LabelProduto->setText(c.nome);
}

void TFormOrcamento::EditCodigoExit()
{
    if (m_tratandoCodigo || m_numero == 0)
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

void TFormOrcamento::EditQuantidadeExit()
{
    CamposItemOrcamento c = campos();
    m_entrada->SaiQuantidade(c);
    ui->EditQuantidade->setText(c.quantidade);
}

void TFormOrcamento::BtConfirmarClick()
{
    if (m_numero == 0)
        return;
    // The header carries the seller of the list.
    m_codVendedor = CodigoDoVendedor(ui->ComboVendedor->currentText());
    CabecalhoOrcamento h = cabecalho();
    CamposItemOrcamento c = campos();
    const bool gravada = m_entrada->Confirma(m_numero, c, h);
    ui->EditDesconto->setText(h.desconto);
    m_tratandoCodigo = true;
    aplica(c);
    if (gravada || c.codigo.isEmpty()) {
        // The line just added is the grid's current one.
        if (releLinhas(gravada))
            recalculaPromocoes();
        m_planoCalculado = false;
        ui->EditCodigo->setFocus();
    }
    m_tratandoCodigo = false;
}

void TFormOrcamento::BtPesqCodProdClick()
{
    CamposItemOrcamento c = campos();
    const ResultadoItem r = m_entrada->PesquisaCodigo(c, opcoes());
    m_tratandoCodigo = true;
    aplica(c);
    vaiPara(r.destino);
    m_tratandoCodigo = false;
}

void TFormOrcamento::EditDescontoExit()
{
    totaisDoPercentual();
}

// --- Deleting and changing a line -------------------------------------------------------

void TFormOrcamento::BtExcluirClick()
{
    const int r = ui->DBGrid1->currentRow();
    if (m_numero == 0 || r < 0 || r >= m_linhas.size())
        return;
    const qint64 id = m_linhas.at(r).id;
    // A supervisor's signature for this one deletion.
    Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
    if (!a.Concedida())
        return;
    QString erro;
    const int p = percentual();
    bool ok = true;
    if (MostraMensagem(kAtencao, kMsgExcluirItem, QStringLiteral("2"), QStringLiteral("1")) == QLatin1String("S"))
        ok = ExcluiLinhaOrcamento(Logon->Conecta, m_numero, id, p, &erro);
    else
        ok = RegravaValor(Logon->Conecta, m_numero, p, &erro);
    if (!ok)
        falha(erro);
    releLinhas();
    m_planoCalculado = false;
    m_promocoesMontadas = false;
    totaisDoPercentual();
}

void TFormOrcamento::DBGrid1DblClick()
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

void TFormOrcamento::BtConfirmeClick()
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
    m_planoCalculado = false;
    m_promocoesMontadas = false;
    ui->PanelAlterar->hide();
    ui->EditCodigo->setFocus();
    totaisDoPercentual();
}

// --- Printing ------------------------------------------------------------------------------

void TFormOrcamento::habilitaImpressao(bool sim)
{
    ui->BtImpMini->setEnabled(sim);
    ui->BtImpA4->setEnabled(sim);
}

bool TFormOrcamento::calculaPlano()
{
    m_plano = CalculaPlano(m_totais.total, ui->ComboParcelas->currentText(), ui->EditIntervalo->text(),
                           regional::Clock::today());
    QString erro;
    if (!GravaCabecalho(Logon->Conecta, SqlPlanoOrcamento(m_numero, cabecalho(), m_plano.texto), &erro)) {
        falha(erro);
        return false;
    }
    m_planoCalculado = true;
    return true;
}

void TFormOrcamento::BtImpMiniClick()
{
    mostraPlano(QStringLiteral("1"));
}

void TFormOrcamento::mostraPlano(const QString &formato)
{
    habilitaImpressao(false);
    setFormatoImpressaoOrcamento(formato);
    if (!calculaPlano()) {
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

void TFormOrcamento::BtImpA4Click()
{
    mostraPlano(QStringLiteral("2"));
}

void TFormOrcamento::BtConfirmaParcelasClick()
{
    ui->PanelParcelas->hide();
    imprime();
}

void TFormOrcamento::BtRetornarClick()
{
    ui->PanelParcelas->hide();
    habilitaImpressao(true);
}

void TFormOrcamento::ImprimeDireto()
{
    if (m_numero == 0)
        return;
    // The promotions and the plan as the print buttons would make them,
    // when nothing since the screen opened has made them.
    if (!m_promocoesMontadas)
        recalculaPromocoes();
    if (!m_planoCalculado && !calculaPlano())
        return;
    imprime();
}

void TFormOrcamento::imprime()
{
    habilitaImpressao(false);
    CabecalhoOrcamento h = cabecalho();
    QString sql, erro;
    if (!SqlCabecalhoImpressao(m_numero, h, &sql, &erro) || !GravaCabecalho(Logon->Conecta, sql, &erro)) {
        falha(erro);
        habilitaImpressao(true);
        return;
    }
    QString nome, codigo;
    if (NomeDoCliente(Logon->Conecta, ui->EditCliente->text(), &nome, &codigo)) {
        ui->EditCliente->setText(codigo);
        ui->LabelNomeCliente->setText(nome);
    } else {
        ui->EditCliente->setText(QStringLiteral("1"));
        ui->LabelNomeCliente->setText(kConsumidor);
    }
    OrcamentoImpresso o;
    o.numero = QString::number(m_numero);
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
    for (const LinhaOrcamento &l : m_linhas)
        o.itens.append({l.codigo, l.nome, l.valor, l.quantidade, l.grade});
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
    if (FormatoImpressaoOrcamento() == QLatin1String("2"))
        ImprimeOrcamentoA4(o, nullptr, this);
    else
        ImprimeOrcamentoTexto(o);
    m_tratandoCodigo = true;
    ui->EditCodigo->clear();
    ui->EditQuantidade->setText(QStringLiteral("1"));
    ui->EditValor->clear();
    ui->EditCodigo->setFocus();
    m_tratandoCodigo = false;
    habilitaImpressao(true);
}

// --- Print option, closing ---------------------------------------------------------------

void TFormOrcamento::CheckBox1Exit()
{
    QString erro;
    if (!GravaVisuOrca(ui->CheckBox2->isChecked(), &erro))
        falha(erro);
}

void TFormOrcamento::BtSairClick()
{
    close();
}

void TFormOrcamento::done(int r)
{
    if (!m_fechado) {
        m_fechado = true;
        if (m_numero != 0) {
            QString erro;
            if (!GravaCabecalho(Logon->Conecta, SqlFechamentoOrcamento(m_numero, cabecalho()), &erro))
                falha(erro);
        }
        FechaTabelas();
    }
    QDialog::done(r);
}

// --- Keys and focus --------------------------------------------------------------------------

bool TFormOrcamento::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && objeto == ui->EditCodigo) {
        if (saiDeVerdade(static_cast<QFocusEvent *>(event)) && !m_tratandoCodigo)
            EditCodigoEnter();
    } else if (event->type() == QEvent::FocusOut) {
        if (!saiDeVerdade(static_cast<QFocusEvent *>(event)))
            return QDialog::eventFilter(objeto, event);
        // An empty code left by the mouse leaves the cursor where it went.
        if (objeto == ui->EditCodigo && !ui->EditCodigo->text().trimmed().isEmpty())
            EditCodigoExit();
        else if (objeto == ui->EditQuantidade)
            EditQuantidadeExit();
        else if (objeto == ui->EditCliente)
            EditClienteExit();
        else if (objeto == ui->EditDesconto)
            EditDescontoExit();
        else if (objeto == ui->CheckBox1)
            CheckBox1Exit();
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (objeto == ui->EditDesconto && !k->text().isEmpty() && k->text().at(0).isPrint() &&
            !k->text().at(0).isDigit()) {
            m_perguntas.Avisa(kMsgSomenteInteiro);
            return true;
        }
        if (objeto == ui->EditQuantidade && k->text() == QLatin1String(".")) {
            ui->EditQuantidade->insert(QStringLiteral(","));
            return true;
        }
        if (!enter(k))
            return QDialog::eventFilter(objeto, event);
        if (objeto == ui->EditCliente) {
            ui->EditData->setFocus();
        } else if (objeto == ui->EditData) {
            ui->EditObservacao->setFocus();
        } else if (objeto == ui->ComboVendedor) {
            ui->ComboTabela->setFocus();
        } else if (objeto == ui->ComboTipoVenda) {
            ui->ComboParcelas->setFocus();
        } else if (objeto == ui->ComboTabela || objeto == ui->ComboParcelas || objeto == ui->EditDesconto ||
                   objeto == ui->EditObservacao || objeto == ui->EditIntervalo) {
            ui->EditCodigo->setFocus();
        } else if (objeto == ui->EditCodigo) {
            if (ui->EditCodigo->text().trimmed().isEmpty())
                ImprimeDireto();
            else
                EditCodigoExit();
        } else if (objeto == ui->EditQuantidade) {
            if (ui->EditCodigo->text().trimmed().isEmpty()) {
                ui->EditCodigo->setFocus();
            } else if (ui->EditValor->isEnabled()) {
                ui->EditValor->setFocus();
            } else {
                EditQuantidadeExit();
                BtConfirmarClick();
            }
        } else if (objeto == ui->EditValor) {
            BtConfirmarClick();
        } else {
            return QDialog::eventFilter(objeto, event);
        }
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}
