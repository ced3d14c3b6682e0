/*
 * Turns the delivery sales into two reports: a courier's commission over a range of sessions, and
 * the sales of one session. Each launch screen fills its session combos from the local connection,
 * and its confirm button reads the sales through m_con, the session's main connection. The A4
 * choice copies them into a report form's memory table, where prepara has to succeed before
 * visualiza is called. The other choice turns them into text lines for the preview or the printer.
 */
#include "customers/delivery/UnitRelDelivery.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Sessao.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {


// Sets the five shop captions from the company row, or returns false before touching any of them
// when the row can't be read. Both prepara methods call it last, so its result and its erro become
// theirs.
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

// The text listings take their header from NomeEmpresa and its companions instead of reading the
// row as cabecalhoEmpresa does, so this step has no failure to report.
CabecalhoLoja lojaDaSessao()
{
    return {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa};
}

} // namespace

// --- Report forms ------------------------------------------------------------------------------

TFormEntComQ::TFormEntComQ(QObject *parent) : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitEntComQ.json"))
{
    // prepara finds these columns by name, so a name changed here has to change there too. The
    // table is open before the report receives it.
    Tabela.addField(QStringLiteral("Codigo"), QMetaType::Int);
    Tabela.addField(QStringLiteral("Nota"), QMetaType::QString);
    Tabela.addField(QStringLiteral("data"), QMetaType::QDate);
    Tabela.addField(QStringLiteral("Caixa"), QMetaType::Int);
    Tabela.addField(QStringLiteral("Valor"), QMetaType::Double);
    Tabela.Open();
    QuickRep1.setDados(&Tabela);
}

// The layout is checked first, so a form that failed to load fills nothing. An empty list of sales
// is no failure: the table stays empty and the captions are still set.
bool TFormEntComQ::prepara(db::Connection &c, const QList<VendaEntrega> &vendas, const QString &periodo,
                           const QString &entregador, QString *erro)
{
    if (!QuickRep1.carregado()) {
        *erro = QuickRep1.erro();
        return false;
    }
    // Emptied first, so a second call replaces the rows of the first instead of adding to them.
    Tabela.EmptyTable();
    for (const VendaEntrega &v : vendas) {
        Tabela.Append();
        Tabela.FieldByName(QStringLiteral("Codigo")).setAsInteger(v.entregador);
        // At most ten characters go in, and left keeps the leading ones: 12345678901 would become
        // 1234567890.
        Tabela.FieldByName(QStringLiteral("Nota")).setAsString(QString::number(v.nota).left(10));
        Tabela.FieldByName(QStringLiteral("data")).setValue(v.data);
        Tabela.FieldByName(QStringLiteral("Caixa")).setAsInteger(v.caixa);
        // Valor holds the delivery fee here; in TFormVenDiaQuiDely the field of the same name
        // holds the goods, and the fee goes into Taxa.
        Tabela.FieldByName(QStringLiteral("Valor")).setAsFloat(v.taxa);
        if (!Tabela.Post()) {
            *erro = Tabela.LastError();
            return false;
        }
    }
    // Appending leaves the table on its last row, so it goes back to the first one before the
    // report is shown.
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
        // Rounded to whole cents, because subtracting amounts held as doubles can leave a tiny
        // remainder: 37.499999 times 100 is 3749.9999, which rounds to 3750 and is stored as 37.5.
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

TelaRelatorioDelivery::TelaRelatorioDelivery(const Sessao &sessao, const QString &legenda, const QString &cabecalho,
                                             QWidget *parent)
    : TelaMontada(legenda, cabecalho, parent), m_sessao(sessao), m_con(sessao.Principal())
{
    m_cabecalho->setStyleSheet(QStringLiteral("QLabel { background: rgb(43, 87, 154); color: white; font-weight: bold; "
                                              "font-size: 14pt; padding: 6px; }"));
    m_cabecalho->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Both are set in the base constructor, so they are in place before the derived constructors
    // create their buttons with botao.
    m_larguraBotao = 0;
    m_botoesComEnter = true;
}

// Creates the four radio buttons, which are null until then, so a derived constructor has to call
// this before a click can test RbA4 or reach imprimeTexto. The lists are read by position, in the
// order of the captions: index 0 is the roll printer and index 1 the A4 one, and likewise preview
// before print.
QWidget *TelaRelatorioDelivery::tiposImpressao()
{
    auto *linha = new QWidget(this);
    auto *h = new QHBoxLayout(linha);
    QList<QRadioButton *> tipo, saida;
    h->addWidget(opcoes(QStringLiteral("Tipo Impressora"),
                        {QStringLiteral("Impressora Bobina"), QStringLiteral("Impressora A4")}, 0, &tipo, Qt::Vertical));
    RbBobina = tipo[0];
    RbA4 = tipo[1];
    h->addWidget(opcoes(QStringLiteral("Relatório"), {QStringLiteral("Visualizar"), QStringLiteral("Imprimir")}, 0,
                        &saida, Qt::Vertical));
    RbVisualizar = saida[0];
    RbImprimir = saida[1];
    return linha;
}

// An entry shows the session's number and date but carries the number alone as its data. caixaDe
// reads that data, so the caption's wording can change without affecting the queries.
QComboBox *TelaRelatorioDelivery::sessoes(const QList<SessaoEntrega> &lista)
{
    auto *c = new QComboBox(this);
    for (const SessaoEntrega &s : lista)
        c->addItem(QString::number(s.caixa) + QStringLiteral(" - ") + regional::dateToStr(s.data), s.caixa);
    return c;
}

// A combo without entries has current index -1 and yields 0 as the session number.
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

TFormEntCom::TFormEntCom(const Sessao &sessao, QWidget *parent)
    : TelaRelatorioDelivery(sessao, QStringLiteral("Relatorio de Comissão por Entrega"),
                            QStringLiteral("Relatório Comissão de Entrega"), parent)
{
    setObjectName(QStringLiteral("FormEntCom"));
    auto *raiz = new QVBoxLayout;
    corpo(raiz);
    raiz->addWidget(new QLabel(QStringLiteral("Informe o entregador"), this));
    CbEntregador = new QComboBox(this);
    QString erro;
    ListaEntregadores(m_con, false, &m_entregadores, &erro);
    for (const Entregador &e : m_entregadores)
        CbEntregador->addItem(e.nome, e.id);
    raiz->addWidget(CbEntregador);
    QList<SessaoEntrega> lista;
    UltimasSessoes(m_sessao.Local(), &lista, &erro);
    auto *periodo = new QHBoxLayout;
    // One read fills both combos, so the two ends of the period offer the same sessions in the
    // same order.
    CbCaixaInicial = sessoes(lista);
    CbCaixaFinal = sessoes(lista);
    periodo->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    periodo->addWidget(CbCaixaInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(CbCaixaFinal);
    raiz->addLayout(periodo);
    raiz->addWidget(tiposImpressao());
    BtRetornar = botao(QString(), QStringLiteral("&Retornar"));
    BtConfirmar = botao(QString(), QStringLiteral("&Confirmar"));
    connect(BtRetornar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtConfirmar, &QPushButton::clicked, this, &TFormEntCom::ConfirmarClick);
}

void TFormEntCom::ConfirmarClick()
{
    // 1-3. A range given backwards selects nothing: the listing comes out empty.
    const int idx = CbEntregador->currentIndex();
    // With no courier in the list, the id is 0 and the name blank, and the query still runs with
    // them.
    const int id = idx >= 0 ? CbEntregador->currentData().toInt() : 0;
    const QString nome = idx >= 0 ? CbEntregador->currentText() : QString();
    const int inicio = caixaDe(CbCaixaInicial), fim = caixaDe(CbCaixaFinal);
    QList<VendaEntrega> vendas;
    QString erro;
    if (!VendasDoEntregador(m_con, id, inicio, fim, m_sessao.Terminal(), &vendas, &erro)) {
        avisa(kMsgErroAbrirArquivo, false);
        return;
    }
    if (RbA4->isChecked()) {
        TFormEntComQ form;
        if (!form.prepara(m_con, vendas, QString::number(inicio) + QStringLiteral(" A ") + QString::number(fim),
                          QStringLiteral("Codigo/Nome ") + QString::number(id) + QLatin1Char(' ') + nome, &erro)) {
            avisa(erro);
            return;
        }
        // form is a local, so its table and report exist only until this method returns.
        form.QuickRep1.visualiza(this);
        return;
    }
    imprimeTexto(TextoComissao(lojaDaSessao(), nome, vendas));
}

TFormVenDiaDely::TFormVenDiaDely(const Sessao &sessao, QWidget *parent)
    : TelaRelatorioDelivery(sessao, QStringLiteral("Relatorio de venda por nota"),
                            QStringLiteral("Relação Venda Delivery"), parent)
{
    setObjectName(QStringLiteral("FormVenDiaDely"));
    auto *raiz = new QVBoxLayout;
    corpo(raiz);
    QList<SessaoEntrega> lista;
    QString erro;
    UltimasSessoes(m_sessao.Local(), &lista, &erro);
    auto *linha = new QHBoxLayout;
    CbCaixa = sessoes(lista);
    linha->addWidget(new QLabel(QStringLiteral("Caixa Numero"), this));
    linha->addWidget(CbCaixa, 1);
    raiz->addLayout(linha);
    raiz->addWidget(tiposImpressao());
    BtRetornar = botao(QString(), QStringLiteral("Retornar"));
    BtImprimir = botao(QString(), QStringLiteral("Imprimir"));
    BtImprimir->setToolTip(kDicaImprimir);
    connect(BtRetornar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtImprimir, &QPushButton::clicked, this, &TFormVenDiaDely::ImprimirClick);
}

void TFormVenDiaDely::ImprimirClick()
{
    const int caixa = caixaDe(CbCaixa);
    QList<VendaEntrega> vendas;
    QString erro;
    if (!VendasDelivery(m_con, caixa, m_sessao.Terminal(), &vendas, &erro)) {
        avisa(kMsgErroAbrirArquivo, false);
        return;
    }
    if (RbA4->isChecked()) {
        TFormVenDiaQuiDely form;
        if (!form.prepara(m_con, vendas, caixa, &erro)) {
            avisa(erro);
            return;
        }
        form.QuickRep1.visualiza(this);
        return;
    }
    // The sales came through m_con, but the session's date is looked up on the local connection,
    // the one that also filled the combo.
    imprimeTexto(TextoVendasDelivery(lojaDaSessao(), caixa, DataDaSessao(m_sessao.Local(), caixa), vendas));
}
