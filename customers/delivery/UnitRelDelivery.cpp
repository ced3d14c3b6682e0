#include "customers/delivery/UnitRelDelivery.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {


bool cabecalhoEmpresa(db::Connection &c, report::Relatorio &r, QString *erro)
{
    DadosEmpresa e;
    if (!LeEmpresa(c, &e, erro))
        return false;
    r.setTexto(QStringLiteral("Empresa"), e.nome);
    r.setTexto(QStringLiteral("Endereco"), e.endereco);
    r.setTexto(QStringLiteral("Cidade"), e.cidade);
    r.setTexto(QStringLiteral("Estado"), e.estado);
    r.setTexto(QStringLiteral("Cnpj"), e.cnpj);
    return true;
}

CabecalhoLoja lojaDaSessao()
{
    return {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa};
}

QLabel *cabecalhoRelatorio(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setPointSize(14);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: rgb(43, 87, 154); padding: 6px;"));
    return l;
}

} // namespace

// --- Report forms ------------------------------------------------------------------------------

TFormEntComQ::TFormEntComQ(QObject *parent) : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitEntComQ.json"))
{
    Tabela.addField(QStringLiteral("Codigo"), QMetaType::Int);
    Tabela.addField(QStringLiteral("Nota"), QMetaType::QString);
    Tabela.addField(QStringLiteral("data"), QMetaType::QDate);
    Tabela.addField(QStringLiteral("Caixa"), QMetaType::Int);
    Tabela.addField(QStringLiteral("Valor"), QMetaType::Double);
    Tabela.Open();
    QuickRep1.setDados(&Tabela);
}

bool TFormEntComQ::prepara(db::Connection &c, const QList<VendaEntrega> &vendas, const QString &periodo,
                           const QString &entregador, QString *erro)
{
    if (!QuickRep1.carregado()) {
        *erro = QuickRep1.erro();
        return false;
    }
    Tabela.EmptyTable();
    for (const VendaEntrega &v : vendas) {
        Tabela.Append();
        Tabela.FieldByName(QStringLiteral("Codigo")).setAsInteger(v.entregador);
        Tabela.FieldByName(QStringLiteral("Nota")).setAsString(QString::number(v.nota).left(10));
        Tabela.FieldByName(QStringLiteral("data")).setValue(v.data);
        Tabela.FieldByName(QStringLiteral("Caixa")).setAsInteger(v.caixa);
        Tabela.FieldByName(QStringLiteral("Valor")).setAsFloat(v.taxa);
        if (!Tabela.Post()) {
            *erro = Tabela.LastError();
            return false;
        }
    }
    Tabela.First();
    QuickRep1.setTexto(QStringLiteral("Periodo"), periodo);
    QuickRep1.setTexto(QStringLiteral("Entregador"), entregador);
    return cabecalhoEmpresa(c, QuickRep1, erro);
}

TFormVenDiaQuiDely::TFormVenDiaQuiDely(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitVenDiaQuiDely.json"))
{
    Tabela.addField(QStringLiteral("Nota"), QMetaType::QString);
    Tabela.addField(QStringLiteral("Data"), QMetaType::QDate);
    Tabela.addField(QStringLiteral("Cliente"), QMetaType::QString);
    Tabela.addField(QStringLiteral("Entregador"), QMetaType::QString);
    Tabela.addField(QStringLiteral("Valor"), QMetaType::Double);
    Tabela.addField(QStringLiteral("Taxa"), QMetaType::Double);
    Tabela.Open();
    QuickRep1.setDados(&Tabela);
}

bool TFormVenDiaQuiDely::prepara(db::Connection &c, const QList<VendaEntrega> &vendas, int caixa, QString *erro)
{
    if (!QuickRep1.carregado()) {
        *erro = QuickRep1.erro();
        return false;
    }
    Tabela.EmptyTable();
    for (const VendaEntrega &v : vendas) {
        Tabela.Append();
        Tabela.FieldByName(QStringLiteral("Nota")).setAsString(QString::number(v.nota));
        Tabela.FieldByName(QStringLiteral("Data")).setValue(v.data);
        Tabela.FieldByName(QStringLiteral("Cliente")).setAsString(v.cliente);
        Tabela.FieldByName(QStringLiteral("Entregador")).setAsString(v.nomeEntregador.left(15));
        Tabela.FieldByName(QStringLiteral("Valor")).setAsFloat(double(qRound64(v.Mercadorias() * 100)) / 100);
        Tabela.FieldByName(QStringLiteral("Taxa")).setAsFloat(v.taxa);
        if (!Tabela.Post()) {
            *erro = Tabela.LastError();
            return false;
        }
    }
    Tabela.First();
    QuickRep1.setTexto(QStringLiteral("Caixa"), QStringLiteral("Caixa de Numero.:") + QString::number(caixa));
    return cabecalhoEmpresa(c, QuickRep1, erro);
}

// --- Launchers ---------------------------------------------------------------------------------

TelaRelatorioDelivery::TelaRelatorioDelivery(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con) {}

QWidget *TelaRelatorioDelivery::tiposImpressao()
{
    auto *linha = new QWidget(this);
    auto *h = new QHBoxLayout(linha);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo Impressora"), linha);
    auto *vt = new QVBoxLayout(tipo);
    RbBobina = new QRadioButton(QStringLiteral("Impressora Bobina"), tipo);
    RbA4 = new QRadioButton(QStringLiteral("Impressora A4"), tipo);
    RbBobina->setChecked(true);
    vt->addWidget(RbBobina);
    vt->addWidget(RbA4);
    auto *rel = new QGroupBox(QStringLiteral("Relatório"), linha);
    auto *vr = new QVBoxLayout(rel);
    RbVisualizar = new QRadioButton(QStringLiteral("Visualizar"), rel);
    RbImprimir = new QRadioButton(QStringLiteral("Imprimir"), rel);
    RbVisualizar->setChecked(true);
    vr->addWidget(RbVisualizar);
    vr->addWidget(RbImprimir);
    h->addWidget(tipo);
    h->addWidget(rel);
    return linha;
}

QComboBox *TelaRelatorioDelivery::sessoes(const QList<SessaoEntrega> &lista)
{
    auto *c = new QComboBox(this);
    for (const SessaoEntrega &s : lista)
        c->addItem(QString::number(s.caixa) + QStringLiteral(" - ") + regional::dateToStr(s.data), s.caixa);
    return c;
}

int TelaRelatorioDelivery::caixaDe(QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

void TelaRelatorioDelivery::imprimeTexto(const QStringList &linhas)
{
    const SaidaListagem s = LeSaidaListagem();
    if (RbVisualizar->isChecked()) {
        MostraPreview(linhas);
        return;
    }
    DestinoTexto d;
    d.destino = s.destino;
    d.porta = s.porta;
    d.gaveta = false;
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setPointSize(s.fonte);
    ImprimeTexto(linhas, fonte, d);
}

TFormEntCom::TFormEntCom(db::Connection &con, QWidget *parent) : TelaRelatorioDelivery(con, parent)
{
    setObjectName(QStringLiteral("FormEntCom"));
    setWindowTitle(QStringLiteral("Relatorio de Comissão por Entrega"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalhoRelatorio(QStringLiteral("Relatório Comissão de Entrega"), this));
    raiz->addWidget(new QLabel(QStringLiteral("Informe o entregador"), this));
    CbEntregador = new QComboBox(this);
    QString erro;
    ListaEntregadores(m_con, false, &m_entregadores, &erro);
    for (const Entregador &e : m_entregadores)
        CbEntregador->addItem(e.nome, e.id);
    raiz->addWidget(CbEntregador);
    QList<SessaoEntrega> lista;
    UltimasSessoes(Logon->ConLocal, &lista, &erro);
    auto *periodo = new QHBoxLayout;
    CbCaixaInicial = sessoes(lista);
    CbCaixaFinal = sessoes(lista);
    periodo->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    periodo->addWidget(CbCaixaInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(CbCaixaFinal);
    raiz->addLayout(periodo);
    raiz->addWidget(tiposImpressao());
    auto *botoes = new QHBoxLayout;
    BtRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    BtConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    botoes->addStretch();
    botoes->addWidget(BtRetornar);
    botoes->addWidget(BtConfirmar);
    raiz->addLayout(botoes);
    connect(BtRetornar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtConfirmar, &QPushButton::clicked, this, &TFormEntCom::ConfirmarClick);
}

void TFormEntCom::ConfirmarClick()
{
    // 1-3. A range given backwards selects nothing: the listing comes out empty.
    const int idx = CbEntregador->currentIndex();
    const int id = idx >= 0 ? CbEntregador->currentData().toInt() : 0;
    const QString nome = idx >= 0 ? CbEntregador->currentText() : QString();
    const int inicio = caixaDe(CbCaixaInicial), fim = caixaDe(CbCaixaFinal);
    QList<VendaEntrega> vendas;
    QString erro;
    if (!VendasDoEntregador(m_con, id, inicio, fim, NumTerminal, &vendas, &erro)) {
        MostraMensagem(kAtencao, kMsgErroAbrirArquivo, QStringLiteral("1"), QString());
        return;
    }
    if (RbA4->isChecked()) {
        TFormEntComQ form;
        if (!form.prepara(m_con, vendas, QString::number(inicio) + QStringLiteral(" A ") + QString::number(fim),
                          QStringLiteral("Codigo/Nome ") + QString::number(id) + QLatin1Char(' ') + nome, &erro)) {
            MostraMensagem(kAtencao, erro, QStringLiteral("1"), QStringLiteral("1"));
            return;
        }
        form.QuickRep1.visualiza(this);
        return;
    }
    imprimeTexto(TextoComissao(lojaDaSessao(), nome, vendas));
}

TFormVenDiaDely::TFormVenDiaDely(db::Connection &con, QWidget *parent) : TelaRelatorioDelivery(con, parent)
{
    setObjectName(QStringLiteral("FormVenDiaDely"));
    setWindowTitle(QStringLiteral("Relatorio de venda por nota"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalhoRelatorio(QStringLiteral("Relação Venda Delivery"), this));
    QList<SessaoEntrega> lista;
    QString erro;
    UltimasSessoes(Logon->ConLocal, &lista, &erro);
    auto *linha = new QHBoxLayout;
    CbCaixa = sessoes(lista);
    linha->addWidget(new QLabel(QStringLiteral("Caixa Numero"), this));
    linha->addWidget(CbCaixa, 1);
    raiz->addLayout(linha);
    raiz->addWidget(tiposImpressao());
    auto *botoes = new QHBoxLayout;
    BtRetornar = new QPushButton(QStringLiteral("Retornar"), this);
    BtImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtImprimir->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                          "talves seja necessario configurar a impressora\n"
                                          "no menu \"Configuração da impressora\""));
    botoes->addStretch();
    botoes->addWidget(BtRetornar);
    botoes->addWidget(BtImprimir);
    raiz->addLayout(botoes);
    connect(BtRetornar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtImprimir, &QPushButton::clicked, this, &TFormVenDiaDely::ImprimirClick);
}

void TFormVenDiaDely::ImprimirClick()
{
    const int caixa = caixaDe(CbCaixa);
    QList<VendaEntrega> vendas;
    QString erro;
    if (!VendasDelivery(m_con, caixa, NumTerminal, &vendas, &erro)) {
        MostraMensagem(kAtencao, kMsgErroAbrirArquivo, QStringLiteral("1"), QString());
        return;
    }
    if (RbA4->isChecked()) {
        TFormVenDiaQuiDely form;
        if (!form.prepara(m_con, vendas, caixa, &erro)) {
            MostraMensagem(kAtencao, erro, QStringLiteral("1"), QStringLiteral("1"));
            return;
        }
        form.QuickRep1.visualiza(this);
        return;
    }
    imprimeTexto(TextoVendasDelivery(lojaDaSessao(), caixa, DataDaSessao(Logon->ConLocal, caixa), vendas));
}
