#include "sale/entrada/UnitFatura.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Empresa.h"

#include "sale/fechamento/FechaVenda.h"

#include "core/admin/ImagemLoja.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/impressao/UnitSetCup.h"
#include "platform/files/LinesFile.h"
#include "platform/print/Impressoras.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/EncolheTexto.h"
#include "platform/ui/LayoutParagrafos.h"
#include "platform/ui/Campos.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/AdicionaItem.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/modelo/SessaoCaixa.h"
#include "ui_UnitFatura.h"
#include "core/nucleo/uMensagem.h"
#include "core/nucleo/Grades.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QPainterPath>
#include <QRadioButton>
#include <QRegion>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kPromptCodigo = QStringLiteral("Digite Codigo,Referência ou nome ou (0)zero p/pesquisa");
const QString kDicaVendaAutomatica = QStringLiteral(
    "\r  Marcando venda automatica, apos inserir o codigo  \r  o computador efetuará automaticamente a venda, não \r"
    "  precisando teclar ENTER, reconhecendo o codigo digitado \r  ou capturado pelo leitor de codigo de barra\r");
constexpr int kLarguraReferencia = 452;

// A line break inside a caption is "\r" where the screen's texts are written.
QString legenda(const char *texto)
{
    return QString::fromUtf8(texto).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void aplicaMascara(QWidget *w)
{
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(w->rect()), 10, 10);
    w->setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

// Keeps a control's rounded corners as its layout resizes it.
class Arredondador : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            aplicaMascara(static_cast<QWidget *>(objeto));
        return false;
    }
};

struct FormatoParagrafo {
    QTextBlockFormat bloco;
    QTextCharFormat letra;
};

// The formats of a receipt paragraph, made once per kind (a font's line
// height is resolved against the font files).
const FormatoParagrafo &formatoParagrafo(int tamanho, bool negrito, bool sublinhado, Qt::Alignment alinhamento)
{
    static QHash<quint64, FormatoParagrafo> feitos;
    const quint64 chave = (quint64(qMax(1, tamanho)) << 8) | (negrito ? 1 : 0) | (sublinhado ? 2 : 0)
                          | (quint64(alinhamento.toInt()) << 32);
    auto it = feitos.find(chave);
    if (it != feitos.end())
        return *it;
    FormatoParagrafo f;
    f.bloco.setAlignment(alinhamento);
    // Left to right, said once rather than found by reading each line.
    f.bloco.setLayoutDirection(Qt::LeftToRight);
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setPointSize(qMax(1, tamanho));
    fonte.setBold(negrito);
    fonte.setUnderline(sublinhado);
    fonte.setStyleStrategy(QFont::PreferNoShaping);
    // Lines as tall as their font, with no extra leading: the box sizes
    // count one point of font size as one pixel of height per line unit.
    f.bloco.setLineHeight(QFontInfo(fonte).pixelSize(), QTextBlockFormat::FixedHeight);
    f.letra.setFont(fonte);
    f.letra.setForeground(Qt::black);
    return *feitos.insert(chave, f);
}

void adicionaParagrafo(QTextCursor &cursor, bool primeiro, const QString &texto, int tamanho, bool negrito,
                       bool sublinhado, Qt::Alignment alinhamento)
{
    const FormatoParagrafo &f = formatoParagrafo(tamanho, negrito, sublinhado, alinhamento);
    if (primeiro) {
        cursor.setBlockFormat(f.bloco);
        cursor.setBlockCharFormat(f.letra);
    } else {
        cursor.insertBlock(f.bloco, f.letra);
    }
    cursor.insertText(texto, f.letra);
}

void limpaCaixaTexto(QTextEdit *caixa)
{
    caixa->clear();
    // Written by the program only: no undo history to keep line by line.
    caixa->document()->setUndoRedoEnabled(false);
    caixa->document()->setDocumentMargin(1);
    caixa->setTabStopDistance(48);
}

} // namespace

// --- Plain routines -----------------------------------------------------------------

QString RotuloCaixa(int caixa)
{
    return QStringLiteral("[Cx N.") + FormataValor(QStringLiteral("000000"), 7, caixa) + QStringLiteral("]");
}

QString RotuloEstadoCaixa(int caixa, int terminal)
{
    return (caixa != 0 ? QStringLiteral("CAIXA LIVRE!  [T:") : QStringLiteral("CAIXA FECHADO!  [T:"))
           + FormataValor(QStringLiteral("000"), 3, terminal) + QStringLiteral("]");
}

EscalaTela FatorEscala(const QSize &tela)
{
    EscalaTela e;
    if (tela.width() != 800)
        e.m = qRound(800.0 * tela.height() / 630.0);
    return e;
}

void EscalaForm(QWidget *form, const EscalaTela &escala)
{
    if (!escala.escala())
        return;
    QSet<QWidget *> emLayout;
    QList<QLayout *> layouts = form->findChildren<QLayout *>();
    if (form->layout() && !layouts.contains(form->layout()))
        layouts << form->layout();
    for (QLayout *l : layouts) {
        for (int i = 0; i < l->count(); ++i)
            if (QWidget *w = l->itemAt(i)->widget())
                emLayout.insert(w);
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(escala.aplica(m.left()), escala.aplica(m.top()), escala.aplica(m.right()),
                              escala.aplica(m.bottom()));
        if (l->spacing() > 0)
            l->setSpacing(escala.aplica(l->spacing()));
        if (auto *g = qobject_cast<QGridLayout *>(l)) {
            if (g->horizontalSpacing() > 0)
                g->setHorizontalSpacing(escala.aplica(g->horizontalSpacing()));
            if (g->verticalSpacing() > 0)
                g->setVerticalSpacing(escala.aplica(g->verticalSpacing()));
        }
    }
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *w : widgets) {
        // A font the widget inherits follows its parent's; only fonts set on
        // the widget itself are scaled.
        if (w->testAttribute(Qt::WA_SetFont)) {
            QFont f = w->font();
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * escala.m / escala.d);
            else if (f.pixelSize() > 0)
                f.setPixelSize(escala.aplica(f.pixelSize()));
            w->setFont(f);
        }
        const QSize min = w->minimumSize();
        if (!min.isNull())
            w->setMinimumSize(escala.aplica(min.width()), escala.aplica(min.height()));
        const QSize max = w->maximumSize();
        w->setMaximumSize(max.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : escala.aplica(max.width()),
                          max.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : escala.aplica(max.height()));
        if (w != form && !emLayout.contains(w) && !w->isWindow()) {
            const QRect g = w->geometry();
            w->setGeometry(escala.aplica(g.x()), escala.aplica(g.y()), escala.aplica(g.width()),
                           escala.aplica(g.height()));
        }
    }
}

OpcoesCBarra LeCBarra()
{
    OpcoesCBarra o;
    const files::LinesFile f = files::LinesFile::open(kCBarraIni);
    if (!f.exists())
        return o;
    o.vendaAutomatica = f.line(0) == QLatin1String("S");
    o.confirmaQuantidade = f.line(1) == QLatin1String("S");
    return o;
}

MedidasCupom MedidasDoCupom(int larguraPainel)
{
    const double escala = double(larguraPainel) / kLarguraReferencia;
    MedidasCupom m;
    m.item = qRound(escala * 7);
    m.titulo = qRound(escala * 9);
    return m;
}

CaixaItens CresceCaixaItens(const CaixaItens &atual, const MedidasCupom &m, int alturaPainel)
{
    CaixaItens c = atual;
    const int passo = 3 * m.item;
    if (c.topo - passo > m.cabecalho()) {
        c.altura += passo;
        c.topo -= passo;
    } else {
        // Reached the header: the box takes all the room under it, so its end
        // (the latest line) stays inside the panel.
        c.topo = m.cabecalho();
        c.altura = alturaPainel - m.cabecalho();
    }
    return c;
}

QString TituloItemCupom(int linha, const QString &nome)
{
    return regional::formatFloat(u"000", linha) + QLatin1Char('\t') + nome;
}

QString DetalheItemCupom(const QString &codigo, double quantidade, const QString &unidade, double valor,
                         double total)
{
    return QLatin1Char('\t') + AjustaTexto(codigo, 21)
           + AjustaTexto(FormataValor(QStringLiteral("0.000"), 12, quantidade), 12) + QStringLiteral("  ")
           + AjustaTexto(unidade, 3) + AjustaTexto(FormataValor(QStringLiteral("0.00"), 12, valor), 12)
           + AjustaTexto(FormataValor(QStringLiteral("0.00"), 12, total), 12);
}

void ArredondaControle(QWidget *controle)
{
    if (!controle)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(controle))
        edit->setTextMargins(5, 5, 5, 5);
    aplicaMascara(controle);
    if (!controle->property("arredondado").toBool()) {
        controle->setProperty("arredondado", true);
        controle->installEventFilter(new Arredondador(controle));
    }
    controle->update();
}

// --- The screen ---------------------------------------------------------------------

void TFormFatura::aviso(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
}

TFormFatura::TFormFatura(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormFatura), Produto(sessao.Principal()), m_perguntas(sessao.Principal()),
      m_nomes(&sessao.Principal()), m_ordProd(&sessao.Principal()), m_ordServ(&sessao.Principal()), m_sessao(sessao),
      m_con(sessao.Principal()), m_controle(sessao.Principal())
{
    ui->setupUi(this);
    // Latin text needs no shaping: the fields, totals and receipt are laid
    // out glyph by glyph, at every key of a scan.
    QList<QWidget *> comFonte = findChildren<QWidget *>();
    comFonte << this;
    for (QWidget *w : std::as_const(comFonte)) {
        if (w != this && !w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont semForma = w->font();
        semForma.setStyleStrategy(QFont::PreferNoShaping);
        w->setFont(semForma);
    }
    // The receipt's lines grow at its end: a line added is laid out alone,
    // not after every line above it as Qt's own layout walks them.
    ui->RichEdit2->document()->setDocumentLayout(new ui::LayoutParagrafos(ui->RichEdit2->document()));
    // Maximised, no system menu and so no close box: the sale is left
    // through "Sair" only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    // Enter belongs to the fields; no button of this screen is a default one.
    ui::SemBotaoPadrao(this);
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit4), static_cast<QWidget *>(ui->Label25), static_cast<QWidget *>(ui->Zerar),
                       static_cast<QWidget *>(ui->VerDebito), static_cast<QWidget *>(ui->BtCupom),
                       static_cast<QWidget *>(ui->CheckBox3), static_cast<QWidget *>(ui->ComboBox4),
                       static_cast<QWidget *>(ui->Panel4), static_cast<QWidget *>(ui->Panel11),
                       static_cast<QWidget *>(ui->Panel14), static_cast<QWidget *>(ui->Panel36),
                       static_cast<QWidget *>(ui->Panel38), static_cast<QWidget *>(ui->Panel6)})
        w->hide();
    // Another window coming up (a message, a picker) is not leaving a field.
    ui::Campo::de(ui->Cliente).enterPara(ui->Vendedor).aoSair([this] { ClienteExit(); });
    ui::Campo::de(ui->Vendedor).enterPara(ui->fpagto).aoSair([this] { VendedorExit(); });
    ui::Campo::de(ui->fpagto).enterPara(ui->Edit1).aoSair([this] { fpagtoExit(); });
    // What the cashier types in the header fields is the sale's; the rest of
    // the screen reads the sale, never the fields.
    connect(ui->Cliente, &QLineEdit::textChanged, this, [this](const QString &t) { m_controle.venda().cliente = t; });
    connect(ui->Vendedor, &QLineEdit::textChanged, this, [this](const QString &t) { m_controle.venda().vendedor = t; });
    connect(ui->fpagto, &QLineEdit::textChanged, this, [this](const QString &t) { m_controle.venda().fpagto = t; });
    connect(ui->Edit4, &QLineEdit::textChanged, this, [this](const QString &t) { m_controle.venda().vendedorItens = t; });
    for (QRadioButton *b : {ui->RadioGroup1_0, ui->RadioGroup1_1, ui->RadioGroup1_2})
        connect(b, &QRadioButton::toggled, this, [this] { m_controle.venda().tabela = tabelaMarcada(); });
    {
        Venda &v = m_controle.venda();
        v.cliente = ui->Cliente->text();
        v.nomeCliente = ui->NomeCliente->text();
        v.vendedor = ui->Vendedor->text();
        v.nomeVendedor = ui->NomeVendedor->text();
        v.vendedorItens = ui->Edit4->text();
        v.fpagto = ui->fpagto->text();
        v.nomeFpagto = ui->Nomefpagto->text();
        v.tabela = tabelaMarcada();
    }
    ui->Image1->installEventFilter(this);
    connect(ui->Edit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Upper case as typed, keeping the cursor where it was.
        const QString maiusculas = t.toUpper();
        if (maiusculas == t)
            return;
        const int pos = ui->Edit1->cursorPosition();
        ui->Edit1->setText(maiusculas);
        ui->Edit1->setCursorPosition(pos);
    });
    connect(ui->Edit2, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas == t)
            return;
        const int pos = ui->Edit2->cursorPosition();
        ui->Edit2->setText(maiusculas);
        ui->Edit2->setCursorPosition(pos);
    });
    connect(ui->Zerar, &QPushButton::clicked, this, &TFormFatura::ZerarClick);
    connect(ui->VerDebito, &QPushButton::clicked, this, &TFormFatura::VerDebitoClick);
    connect(ui->BtCupom, &QPushButton::clicked, this, &TFormFatura::BtCupomClick);
    connect(ui->SpeedButton28, &QToolButton::clicked, this, &TFormFatura::SpeedButton28Click);
    connect(ui->SpeedButton27, &QToolButton::clicked, this, &TFormFatura::SpeedButton27Click);
    connect(ui->SpeedButton7, &QToolButton::clicked, this, &TFormFatura::SpeedButton7Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TFormFatura::SpeedButton3Click);
    connect(ui->SpeedButton10, &QPushButton::clicked, this, &TFormFatura::SpeedButton10Click);
    connect(ui->SpeedButton11, &QPushButton::clicked, this, &TFormFatura::SpeedButton11Click);
    ui->SpeedButton11->setEnabled(FechamentoPrazoDisponivel());
    // The pickers belong to other folders: a picker that is not there is not offered.
    ui->SpeedButton28->setEnabled(TelaExiste(QStringLiteral("TFormBusca")));
    ui->SpeedButton27->setEnabled(TelaExiste(QStringLiteral("TFormBuscaVendedor")));
    ui->SpeedButton7->setEnabled(TelaExiste(QStringLiteral("TFormBuscaFpagto")));

    m_ordProd.addCalcField(QStringLiteral("Nome"), QMetaType::QString);
    m_ordProd.setOnCalcFields([this](db::DataSet &d) {
        // The part's name lives in PRODUTOS.
        d.FieldByName(QStringLiteral("Nome"))
            .setAsString(NomeDoProduto(*m_ordProd.connection(), d.FieldByName(QStringLiteral("CODPROD")).AsString()).left(30));
    });

    ligaEntradaItens();
    ligaPaineis();
    ligaBotoes();
    FormCreate();
}

TFormFatura::~TFormFatura()
{
    // The fields' exits must not run on a screen being taken apart.
    desligaEntradaItens();
    desligaBotoes();
    for (QLineEdit *e : {ui->Cliente, ui->Vendedor, ui->fpagto})
        e->removeEventFilter(this);
    ui->Image1->removeEventFilter(this);
    FormClose();
    delete ui;
}

void TFormFatura::FormCreate()
{
    // 1. A new sale.
    m_controle.NovaVenda();
    // 2.
    setWindowTitle(QStringLiteral("Marvetta 25 / ") + NomeEmpresa);
    // 3. Scaling to the display, then filling it.
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        m_escala = FatorEscala(tela->geometry().size());
        EscalaForm(this, m_escala);
        setGeometry(tela->availableGeometry());
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    // The prompt takes two lines and a product's name one: the panel keeps
    // room for two so the fields below do not jump between items.
    ui->Label18->setMinimumHeight(2 * QFontMetrics(ui->Label18->font()).lineSpacing());
    // Long names of customer, seller and payment form shrink to fit their place.
    for (QLabel *nome : {ui->NomeCliente, ui->NomeVendedor, ui->Nomefpagto})
        ui::EncolheParaCaber(nome);
    // 4. Captions of the command buttons.
    const struct {
        QAbstractButton *botao;
        const char *texto;
    } legendas[] = {
        {ui->SpeedButton10, "(F3) Fechar\rvenda\rrápida"},
        {ui->SpeedButton11, "(F11) Fechar\rvenda\ra prazo"},
        {ui->SpeedButton16, "(F5) Excluir\rItem\r"},
        {ui->SpeedButton15, "Pedido\rDelivery\r"},
        {ui->SpeedButton13, "Consulta\rPreços\r"},
        {ui->SpeedButton79, "Relatório\rTipo\rPagamento"},
        {ui->SpeedButton23, "Fezer\rPedido\rOrçamento"},
        {ui->SpeedButton24, "Altera\rPedido\rOrçamento"},
        {ui->SpeedButton25, "Faturar\rPedido\rprogramado"},
        {ui->SpeedButton26, "Listagem\rde Pedidos\r"},
        {ui->SpeedButton80, "Controle\rde Pedidos\r"},
        {ui->SpeedButton59, "(F10)\r%\r"},
        {ui->SpeedButton17, "Abrir/Fechar\rMovimento\rCaixa"},
        {ui->SpeedButton18, "Despesas\rno\rCaixa"},
        {ui->SpeedButton19, "Imprimir\rMovimento\rCaixa"},
        {ui->SpeedButton20, "Sangria\rReforço\rCaixa"},
        {ui->SpeedButton21, "Reimprimir\rCupom\r"},
        {ui->SpeedButton22, "Limite\rpara\rSangria"},
        {ui->SpeedButton38, "Configuração\r do\r Cupom"},
        {ui->SpeedButton37, "Mensagem\r do\r Cupom"},
        {ui->SpeedButton30, "Configura\r Etiq\r Balança"},
        {ui->SpeedButton29, "Configura\r Balança\r"},
        {ui->SpeedButton31, "Cadastro\rde\rProdutos"},
        {ui->SpeedButton32, "Cadastro\rde\rClientes"},
        {ui->SpeedButton39, "Visualizar\rdebito\rCliente"},
        {ui->SpeedButton8, "Contas\ra\rReceber"},
    };
    for (const auto &l : legendas)
        l.botao->setText(legenda(l.texto).trimmed());
    // 5. Logo; a picture that cannot be read leaves the box as drawn.
    if (!ImagemAjustada(LogoVendas.caminho(), QSize(1, 1)).isNull())
        m_logo = LogoVendas.caminho();
    // 6.
    m_controle.venda().prevenda = 0;
    // 7.
    ui->Panel6->hide();
    ui->ComboBox4->clear();
    ui->ComboBox4->addItems(print::Impressoras());
    ui->ComboBox4->addItems({QStringLiteral("Nao Imprimir"), QStringLiteral("Visualizar")});
    ui->Label13->clear();
    // 8.
    MostraEstadoCaixa();
    // 9.
    const OpcoesCBarra opcoes = LeCBarra();
    ui->CheckBox1->setChecked(opcoes.vendaAutomatica);
    ui->CheckBox2->setChecked(opcoes.confirmaQuantidade);
    ui->CheckBox1->setToolTip(QString(kDicaVendaAutomatica).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    ui->Panel4->move(40, 230);
    // 10. The receipt settings as this screen keeps them.
    Cupom = ConfigCupom::Le();
    if (Cupom.existe && Cupom.linha(3).trimmed() != QLatin1String("V")) {
        auto *setup = new TFormSetCup(this);
        ui::showModal(setup);
        delete setup;
    }
    // 11.
    m_controle.NovaVenda();
    // 12.
    setTotalBruto(0);
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    ui->Edit3->clear();
    setVendedorItens(QStringLiteral("1"));
    // 14.
    ui->Label18->setText(kPromptCodigo);
}

void TFormFatura::MostraEstadoCaixa()
{
    LeCaixaDaSessao(m_sessao);
    ui->Label4->setText(RotuloCaixa(m_sessao.Caixa()));
    ui->Label7->setText(QStringLiteral("Operador :") + m_sessao.Operador());
    ui->Label15->setText(RotuloEstadoCaixa(m_sessao.Caixa(), m_sessao.Terminal()));
}

void TFormFatura::FormClose()
{
    if (m_fechada)
        return;
    m_fechada = true;
    // A quote still on the screen was not sold: open again (this also runs
    // when the program closes with the screen up).
    if (prevenda() != 0)
        devolvePedido(false);
    // The timers and the scale stop with the screen.
    encerraPaineis();
    Produto.Limpa();
    m_ordProd.Close();
    m_ordServ.Close();
    // The lines of a sale that was not finished are dropped.
    m_controle.NovaVenda();
}

void TFormFatura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        eShow();
}

void TFormFatura::eShow()
{
    // 1.
    ui->Label14->clear();
    ZerarClick();
    // 2. The price-lookup grid is fitted when its panel opens (its width is
    // known then).
    ui->cxPageControl1->setCurrentIndex(0);
    // 3.
    aplicaTitulosTabelas();
    // 5. Operators whose mask locks the price type no price.
    ui->Edit3->setEnabled(true);
    if (TemPermissao(MascaraAcesso, Direito::BloquearValorVenda) == QLatin1String("S"))
        ui->Edit3->setEnabled(false);
    // 4. The scale, and the rights timer's first tick.
    mostraPaineis();
}

void TFormFatura::aplicaTitulosTabelas()
{
    DadosEmpresa empresa;
    if (LeEmpresa(m_con, &empresa) && empresa.lida) {
        const QStringList titulos = TitulosTabelas(empresa.chave);
        QRadioButton *opcoes[] = {ui->RadioGroup1_0, ui->RadioGroup1_1, ui->RadioGroup1_2};
        for (int i = 0; i < 3; ++i)
            opcoes[i]->setText(titulos.value(i));
    }
    setTabelaPreco(0);
}

void TFormFatura::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TFormFatura::FormResize()
{
    // 1. Opening the screen starts an empty sale. Later passes (the display
    // changed under a sale) keep the lines.
    if (m_primeiroLayout)
        m_controle.NovaVenda();
    m_primeiroLayout = false;
    // 2. The item box keeps to the bottom of the receipt panel.
    QWidget *painel = ui->Panel25;
    m_topoCabecalho = ui->RichEdit1->y();
    m_topoItens = painel->height() - 24;
    ui->RichEdit1->setGeometry(1, m_topoCabecalho, painel->width() - 10, ui->RichEdit1->height());
    ui->RichEdit2->setGeometry(1, m_topoItens, painel->width() - 10, ui->RichEdit2->height());
    // 3.
    m_medidas = MedidasDoCupom(painel->width());
    // 4.
    BtCupomClick();
    // 5.
    for (QWidget *w : {static_cast<QWidget *>(ui->Panel32), static_cast<QWidget *>(ui->Panel33),
                       static_cast<QWidget *>(ui->Panel34), static_cast<QWidget *>(ui->Panel29),
                       static_cast<QWidget *>(ui->Panel35), static_cast<QWidget *>(ui->Panel31),
                       static_cast<QWidget *>(ui->Panel15), static_cast<QWidget *>(ui->Panel30),
                       static_cast<QWidget *>(ui->Panel27), static_cast<QWidget *>(ui->Panel25)})
        ArredondaControle(w);
    CentralizaPainel(this, ui->Panel14);
    ArredondaControle(ui->cxPageControl1);
}

void TFormFatura::BtCupomClick()
{
    const MedidasCupom &m = m_medidas;
    // 1. Header.
    QTextEdit *cabecalho = ui->RichEdit1;
    limpaCaixaTexto(cabecalho);
    cabecalho->resize(cabecalho->width(), m.cabecalho());
    QTextCursor c(cabecalho->document());
    adicionaParagrafo(c, true, QStringLiteral("Venda de Mercadorias"), m.titulo, true, false, Qt::AlignHCenter);
    adicionaParagrafo(c, false, QStringLiteral("\tDescrição do Produto"), m.item, false, false, Qt::AlignLeft);
    adicionaParagrafo(c, false, QLatin1Char('\t') + kColunasCupom, m.item, false, true, Qt::AlignLeft);
    // 2. Items.
    QTextEdit *itens = ui->RichEdit2;
    limpaCaixaTexto(itens);
    CaixaItens caixa{m_topoItens, 20};
    itens->setGeometry(itens->x(), caixa.topo, itens->width(), caixa.altura);
    const QList<ItemVenda> &lista = m_controle.venda().itens;
    // 3a. The box's size for all the lines, set once: resizing it line by
    // line lays the text out again each time.
    for (qsizetype i = 0; i < lista.size(); ++i)
        caixa = CresceCaixaItens(caixa, m, ui->Panel25->height());
    itens->setGeometry(itens->x(), caixa.topo, itens->width(), caixa.altura);
    m_caixaItens = caixa;
    m_linhasDesenhadas = int(lista.size());
    QTextCursor ci(itens->document());
    ci.beginEditBlock();
    bool primeiro = true;
    for (const ItemVenda &linha : lista) {
        // 3b, 3c.
        paragrafosDaLinha(ci, linha, primeiro);
        primeiro = false;
    }
    ci.endEditBlock();
    // 4. The latest line in view (scrolled there rather than focused, so the
    // field being typed in keeps the cursor).
    if (!primeiro) {
        itens->moveCursor(QTextCursor::End);
        itens->ensureCursorVisible();
        itens->verticalScrollBar()->setValue(itens->verticalScrollBar()->maximum());
    }
}

void TFormFatura::paragrafosDaLinha(QTextCursor &c, const ItemVenda &linha, bool primeiro)
{
    adicionaParagrafo(c, primeiro, TituloItemCupom(linha.linha, linha.nome), m_medidas.titulo, true, false,
                      Qt::AlignLeft);
    // A line's amount before its promotion; a service order's with its parts and services.
    const double total = TotalDaLinha(m_con, linha);
    adicionaParagrafo(c, false, DetalheItemCupom(linha.codigo, linha.quantidade, linha.unidade, linha.valor, total),
                      m_medidas.item, false, false, Qt::AlignLeft);
}

void TFormFatura::acrescentaAoCupom(const ItemVenda &linha)
{
    QTextEdit *itens = ui->RichEdit2;
    m_caixaItens = CresceCaixaItens(m_caixaItens, m_medidas, ui->Panel25->height());
    itens->setGeometry(itens->x(), m_caixaItens.topo, itens->width(), m_caixaItens.altura);
    QTextCursor ci(itens->document());
    // Inside the edit block the cursor moves without measuring the text.
    ci.beginEditBlock();
    ci.movePosition(QTextCursor::End);
    paragrafosDaLinha(ci, linha, m_linhasDesenhadas == 0);
    ci.endEditBlock();
    ++m_linhasDesenhadas;
    // The new line in view by the scroll bar alone: placing the box's
    // cursor there would measure the line again.
    itens->verticalScrollBar()->setValue(itens->verticalScrollBar()->maximum());
}

// --- Customer, seller and payment type ---------------------------------------------

ResultadoBusca TFormFatura::consulta(const std::function<ResultadoBusca(db::Connection &, Cadastro *, QString *)> &busca,
                            Cadastro *achado)
{
    QString erro;
    const ResultadoBusca r = busca(m_con, achado, &erro);
    if (r == ResultadoBusca::Erro)
        aviso(erro);
    return r;
}

void TFormFatura::ZerarClick()
{
    // 1.
    mostraTotais(CalculaTotais(m_controle.venda().itens, &m_con));
    mostraCredito(std::nullopt);
    // 2. The first customer by code (the consumer, where the shop keeps one).
    Cadastro achado;
    switch (consulta(PrimeiroCliente, &achado)) {
    case ResultadoBusca::Achou:
        setCliente(achado.codigo);
        setNomeCliente(achado.nome);
        mostraCredito(std::nullopt);
        break;
    case ResultadoBusca::NaoAchou:
        setCliente(QStringLiteral("01"));
        mostraCredito(std::nullopt);
        setNomeCliente(QStringLiteral("VENDA COMSUMIDOR"));
        break;
    case ResultadoBusca::Erro:
        break;
    }
    // 3. Seller and payment type carry over from the last sale.
    if (Vendedor().trimmed().isEmpty()) {
        switch (consulta(PrimeiroVendedor, &achado)) {
        case ResultadoBusca::Achou:
            setVendedor(achado.codigo);
            setNomeVendedor(achado.nome);
            break;
        case ResultadoBusca::NaoAchou:
            setVendedor(QStringLiteral("01"));
            setNomeVendedor(QStringLiteral("LOJA"));
            break;
        case ResultadoBusca::Erro:
            break;
        }
        switch (consulta(PrimeiraFormaPagamento, &achado)) {
        case ResultadoBusca::Achou:
            setFpagto(achado.codigo);
            setNomefpagto(achado.nome);
            break;
        case ResultadoBusca::NaoAchou:
            setFpagto(QStringLiteral("01"));
            setNomefpagto(QStringLiteral("DINHEIRO"));
            break;
        case ResultadoBusca::Erro:
            break;
        }
    }
    // 4.
    ui->Label18->setText(kPromptCodigo);
    // 5, 6.
    const QString pagto = fpagto().trimmed();
    if (pagto.isEmpty() || pagto == QLatin1String("fpagto")) {
        setFpagto(QStringLiteral("1"));
        setNomefpagto(QStringLiteral("DINHEIRO"));
    }
    if (Vendedor().trimmed().isEmpty()) {
        setVendedor(QStringLiteral("1"));
        setNomeVendedor(QStringLiteral("LOJA"));
    }
    // 7.
    BtCupomClick();
    ui->Edit1->setFocus();
}

void TFormFatura::VerDebitoClick()
{
    // 1.
    double limite = 0;
    Cadastro achado;
    const QString codigo = Cliente();
    switch (consulta([&](db::Connection &c, Cadastro *a, QString *e) { return BuscaCliente(c, codigo, a, e); }, &achado)) {
    case ResultadoBusca::Achou:
        setCliente(achado.codigo);
        setNomeCliente(achado.nome);
        limite = achado.limite;
        break;
    case ResultadoBusca::NaoAchou:
        aviso(QStringLiteral(" Cliente não Localizado.... "));
        setCliente(QStringLiteral("01"));
        setNomeCliente(QStringLiteral("CONSUMIDOR"));
        break;
    case ResultadoBusca::Erro:
        return;
    }
    // 2. Open titles add, settled rows without a due date subtract.
    double debito = 0;
    QString erro;
    if (!DebitoDoCliente(m_con, Cliente(), &debito, &erro)) {
        aviso(erro);
        return;
    }
    // 3, 4.
    mostraCredito(::CreditoDisponivel(limite, debito));
    // The name shown with the credit after it; the sale keeps the name.
    ui->NomeCliente->setText(NomeCliente() + NotaDeCredito(CreditoDisponivel()));
}

void TFormFatura::ClienteExit()
{
    VerDebitoClick();
}

void TFormFatura::VendedorExit()
{
    Cadastro achado;
    switch (consulta([&](db::Connection &c, Cadastro *a, QString *e) { return BuscaVendedor(c, Vendedor(), a, e); }, &achado)) {
    case ResultadoBusca::Achou:
        setVendedor(achado.codigo);
        setNomeVendedor(achado.nome);
        break;
    case ResultadoBusca::NaoAchou:
        aviso(QStringLiteral(" Vendedor não Localizado.... "));
        setVendedor(QStringLiteral("01"));
        setNomeVendedor(QStringLiteral("LOJA"));
        break;
    case ResultadoBusca::Erro:
        break;
    }
}

void TFormFatura::fpagtoExit()
{
    Cadastro achado;
    switch (consulta([&](db::Connection &c, Cadastro *a, QString *e) { return BuscaFormaPagamento(c, fpagto(), a, e); }, &achado)) {
    case ResultadoBusca::Achou:
        setFpagto(achado.codigo);
        setNomefpagto(achado.nome);
        break;
    case ResultadoBusca::NaoAchou:
        setFpagto(QStringLiteral("01"));
        setNomefpagto(QStringLiteral("DINHEIRO"));
        break;
    case ResultadoBusca::Erro:
        break;
    }
}

void TFormFatura::escolheCliente(const QString &codigo)
{
    Cadastro achado;
    switch (consulta([&](db::Connection &c, Cadastro *a, QString *e) { return BuscaCliente(c, codigo, a, e); }, &achado)) {
    case ResultadoBusca::Achou:
        setCliente(achado.codigo);
        setNomeCliente(achado.nome);
        break;
    case ResultadoBusca::NaoAchou:
        setCliente(QStringLiteral("01"));
        setNomeCliente(QStringLiteral("CONSUMIDOR"));
        break;
    case ResultadoBusca::Erro:
        break;
    }
}

void TFormFatura::SpeedButton28Click()
{
    if (!TelaExiste(QStringLiteral("TFormBusca")))
        return;
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    if (!escolhido.isEmpty())
        escolheCliente(escolhido);
    // Leaving the field afterwards runs the credit lookup.
    ui->Cliente->setFocus();
    update();
}

void TFormFatura::SpeedButton27Click()
{
    if (!TelaExiste(QStringLiteral("TFormBuscaVendedor")))
        return;
    // Closed without a choice, the seller falls back as an unknown code does.
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBuscaVendedor"));
    Cadastro achado;
    switch (consulta([&](db::Connection &c, Cadastro *a, QString *e) { return BuscaVendedor(c, escolhido, a, e); }, &achado)) {
    case ResultadoBusca::Achou:
        setVendedor(achado.codigo);
        setNomeVendedor(achado.nome);
        break;
    case ResultadoBusca::NaoAchou:
        setVendedor(QStringLiteral("01"));
        setNomeVendedor(QStringLiteral("LOJA"));
        break;
    case ResultadoBusca::Erro:
        break;
    }
    update();
}

void TFormFatura::SpeedButton7Click()
{
    if (!TelaExiste(QStringLiteral("TFormBuscaFpagto")))
        return;
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBuscaFpagto"));
    Cadastro achado;
    switch (consulta([&](db::Connection &c, Cadastro *a, QString *e) { return BuscaFormaPagamento(c, escolhido, a, e); }, &achado)) {
    case ResultadoBusca::Achou:
        setFpagto(achado.codigo);
        setNomefpagto(achado.nome);
        break;
    case ResultadoBusca::NaoAchou:
        setFpagto(QStringLiteral("1"));
        setNomefpagto(QStringLiteral("DINHEIRO"));
        break;
    case ResultadoBusca::Erro:
        break;
    }
    update();
}

// --- Keys, leaving ------------------------------------------------------------------

bool TFormFatura::FormKeyDown(int key)
{
    if (!m_teclasAtivas)
        return false;
    if (teclaItens(key))
        return true;
    switch (key) {
    case Qt::Key_F3:
        SpeedButton10Click();
        return true;
    case Qt::Key_F11:
        if (ui->SpeedButton11->isEnabled())
            SpeedButton11Click();
        return true;
    case Qt::Key_F6:
        SpeedButton28Click();
        return true;
    case Qt::Key_F7:
        SpeedButton27Click();
        return true;
    case Qt::Key_F8:
        SpeedButton7Click();
        return true;
    default:
        return false;
    }
}

void TFormFatura::keyPressEvent(QKeyEvent *event)
{
    if (FormKeyDown(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

bool TFormFatura::eventFilter(QObject *objeto, QEvent *event)
{
    if (filtroItens(objeto, event) || filtroPaineis(objeto, event))
        return true;
    // The logo fills its box in proportion, whatever size the box gets.
    if (objeto == ui->Image1 && event->type() == QEvent::Resize && !m_logo.isEmpty())
        ui->Image1->setPixmap(ImagemAjustada(m_logo, ui->Image1->size()));
    return QDialog::eventFilter(objeto, event);
}

void TFormFatura::SpeedButton3Click()
{
    if (TemPermissao(MascaraAcesso, Direito::SairVendaSemSenha) == QLatin1String("S")
        || TemPermissao(MascaraAcesso, Direito::FecharTelaVenda) == QLatin1String("S")) {
        saiConfirmando();
        return;
    }
    const Autorizacao autorizacao = Autorizacao::PedeSupervisor();
    if (autorizacao.Concedida()) {
        saiConfirmando();
    } else {
        NegaAcesso();
        ficaNaVenda();
    }
}

void TFormFatura::saiConfirmando()
{
    // Leaving drops the lines of an unfinished sale: a whole sale is not
    // lost to one click, nor to Enter (the question opens on "Não").
    if (!m_controle.venda().itens.isEmpty()
        && MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgSairComItens, QStringLiteral("3"), QString())
               != QLatin1String("S")) {
        ficaNaVenda();
        return;
    }
    sai();
}

void TFormFatura::ficaNaVenda()
{
    // The sale goes on: the cursor leaves "Sair" for the code field, where
    // the scanner's next code is read (on "Sair" its Enter would ask again).
    mudaFoco(ui->Edit1);
}

void TFormFatura::sai()
{
    if (prevenda() != 0)
        devolvePedido(true);
    m_podeFechar = true;
    done(QDialog::Accepted);
}

void TFormFatura::reject()
{
    // Only "Sair" leaves the sale.
}

void TFormFatura::done(int resultado)
{
    if (!m_podeFechar)
        return;
    FormClose();
    QDialog::done(resultado);
}

void TFormFatura::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Some window managers (openbox) offer to minimise any window whatever it
    // asks: the sale screen comes straight back, so a cashier is never left
    // before a main window that the modal sale keeps inert.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && isVisible())
        QMetaObject::invokeMethod(
            this, [this] { setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); },
            Qt::QueuedConnection);
}

void TFormFatura::closeEvent(QCloseEvent *event)
{
    if (!m_podeFechar) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// --- VendaAtual ---------------------------------------------------------------------

QString TFormFatura::Cliente() const
{
    return m_controle.venda().cliente;
}

void TFormFatura::setCliente(const QString &codigo)
{
    m_controle.venda().cliente = codigo;
    ui->Cliente->setText(codigo);
}

QString TFormFatura::NomeCliente() const
{
    return m_controle.venda().nomeCliente;
}

void TFormFatura::setNomeCliente(const QString &nome)
{
    m_controle.venda().nomeCliente = nome;
    ui->NomeCliente->setText(nome);
}

std::optional<double> TFormFatura::CreditoDisponivel() const
{
    return m_controle.venda().creditoDisponivel;
}

void TFormFatura::mostraCredito(const std::optional<double> &credito)
{
    m_controle.venda().creditoDisponivel = credito;
    ui->Label25->setText(TextoCredito(credito));
}

QString TFormFatura::Vendedor() const
{
    return m_controle.venda().vendedor;
}

void TFormFatura::setVendedor(const QString &codigo)
{
    m_controle.venda().vendedor = codigo;
    ui->Vendedor->setText(codigo);
}

QString TFormFatura::NomeVendedor() const
{
    return m_controle.venda().nomeVendedor;
}

void TFormFatura::setNomeVendedor(const QString &nome)
{
    m_controle.venda().nomeVendedor = nome;
    ui->NomeVendedor->setText(nome);
}

QString TFormFatura::VendedorItens() const
{
    return m_controle.venda().vendedorItens;
}

void TFormFatura::setVendedorItens(const QString &codigo)
{
    m_controle.venda().vendedorItens = codigo;
    ui->Edit4->setText(codigo);
}

QString TFormFatura::fpagto() const
{
    return m_controle.venda().fpagto;
}

void TFormFatura::setFpagto(const QString &codigo)
{
    m_controle.venda().fpagto = codigo;
    ui->fpagto->setText(codigo);
}

QString TFormFatura::Nomefpagto() const
{
    return m_controle.venda().nomeFpagto;
}

void TFormFatura::setNomefpagto(const QString &nome)
{
    m_controle.venda().nomeFpagto = nome;
    ui->Nomefpagto->setText(nome);
}

int TFormFatura::TabelaPreco() const
{
    return m_controle.venda().tabela;
}

void TFormFatura::setTabelaPreco(int indice)
{
    QRadioButton *opcoes[] = {ui->RadioGroup1_0, ui->RadioGroup1_1, ui->RadioGroup1_2};
    if (indice >= 0 && indice < 3)
        opcoes[indice]->setChecked(true); // the button's toggle keeps the sale's table
}

int TFormFatura::tabelaMarcada() const
{
    if (ui->RadioGroup1_1->isChecked())
        return 1;
    if (ui->RadioGroup1_2->isChecked())
        return 2;
    return ui->RadioGroup1_0->isChecked() ? 0 : -1;
}

void TFormFatura::mostraTotais(const TotaisVenda &t)
{
    m_totais = t;
    ui->Label2->setText(FormataValor(QStringLiteral("0.00"), 12, t.bruto));
    ui->Label14->setText(FormataValor(QStringLiteral("0.00"), 12, t.descontos));
    ui->Label27->setText(FormataValor(QStringLiteral("0.00"), 12, t.liquido));
}

TotaisVenda TFormFatura::AtualizaTotais()
{
    // One line added at the end of what the receipt shows is drawn alone;
    // anything else (a line cancelled or changed, a new sale) is drawn again
    // whole.
    const ControleVenda::Mudanca m = m_controle.Atualiza();
    const QList<ItemVenda> &itens = m_controle.venda().itens;
    if (m.umaLinhaAMais && m_linhasDesenhadas == itens.size() - 1)
        acrescentaAoCupom(itens.last());
    else
        BtCupomClick();
    ui->Label11->setText(QStringLiteral("Qtd Itens : ") + QString::number(itens.size()));
    mostraTotais(m.totais);
    return m.totais;
}

void TFormFatura::setTotalBruto(double valor)
{
    m_totais.bruto = valor;
    ui->Label2->setText(FormataValor(QStringLiteral("0.00"), 12, valor));
}

void TFormFatura::setValorDelivery(const QString &texto)
{
    ui->Label19->setText(texto);
}

bool TFormFatura::EntradaItens() const
{
    return ui->Edit1->isEnabled();
}

void TFormFatura::setEntradaItens(bool habilitada)
{
    ui->Edit1->setEnabled(habilitada);
}

void TFormFatura::setPrevenda(double numero)
{
    if (prevenda() != 0 && numero != prevenda())
        devolvePedido(true);
    m_controle.venda().prevenda = numero;
}

void TFormFatura::devolvePedido(bool avisa)
{
    const int numero = int(prevenda());
    m_controle.venda().prevenda = 0;
    if (numero == 0)
        return;
    QString erro;
    if (DevolvePedido(m_con, numero, &erro))
        return;
    if (avisa)
        aviso(erro);
    else
        qWarning("%s", qPrintable(erro));
}

void TFormFatura::VendaConcluida()
{
    m_controle.NovaVenda();
    ui->Edit1->setEnabled(true);
    AtualizaTotais();
}

// --- Closing the sale ------------------------------------------------------------------

void TFormFatura::SpeedButton10Click()
{
    FechaVenda(m_sessao, *this, TipoFechamento::Rapida);
}

void TFormFatura::SpeedButton11Click()
{
    FechaVenda(m_sessao, *this, TipoFechamento::Prazo);
}

void TFormFatura::VerificaCliente()
{
    VerDebitoClick();
}

QString TFormFatura::CodigoDigitado() const
{
    return ui->Edit1->text();
}

void TFormFatura::setCodigoDigitado(const QString &texto)
{
    ui->Edit1->setText(texto);
}

void TFormFatura::FocaCodigo()
{
    ui->Edit1->setFocus();
}

void TFormFatura::LimpaFormaPagamentoOrcamento()
{
    ui->Label13->clear();
}

void TFormFatura::FechaProduto()
{
    Produto.Limpa();
}

void TFormFatura::ProntoParaItem()
{
    ui->Edit1->clear();
    ui->Edit3->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4})
        e->setEnabled(true);
    // The price stays locked for an operator whose own rights lock it: the
    // rights timer has stopped by now and would not lock it again.
    aplicaDireitoPreco();
    ui->Edit1->setFocus();
}

void TFormFatura::setQuantidade(const QString &texto)
{
    ui->Edit2->setText(texto);
}

void TFormFatura::Redesenha()
{
    update();
}
