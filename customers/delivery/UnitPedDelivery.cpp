/*
 * Runs the phone-order screen, the dialog that adds products and the one with the customer's data.
 * Recarrega reads the open orders and picks a row; mostraPedido then rereads that order and its
 * lines into m_pedido and m_itens, which the keys, slips and billing work on. Actions write
 * through the functions of Delivery.h and then call Recarrega, so the screen follows the database,
 * which other terminals change too. Keys reach the screen by event filter and go to the same
 * methods as the buttons. Billing puts the order's lines in the place of those of the shared sale
 * and leaves the payment to TFormVenRapida.
 */
#include "customers/delivery/UnitPedDelivery.h"

#include "core/impressao/ConfigCupom.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/GravaUmaVez.h"
#include "core/nucleo/IconesMenu.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/MemTable.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ribbon.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/modelo/VendaAtual.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {


QString duas(double v)
{
    return regional::formatFloat(u"0.00", v);
}

QTableWidget *grade(const QStringList &titulos, QWidget *pai, int tamanho)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    QFont f = g->font();
    f.setPointSize(tamanho);
    g->setFont(f);
    // The vertical header is hidden but still sets the row height, so the rows grow with the font
    // chosen.
    g->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    return g;
}

// The grid owns the item and deletes the one it replaces, together with any data stored on it. The
// pickers therefore attach the record's id after calling this, not before.
void poe(QTableWidget *g, int linha, int coluna, const QString &texto, bool direita = false)
{
    auto *item = new QTableWidgetItem(texto);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, item);
}

QPushButton *botao(const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    // Focus by Tab alone: a mouse click on the button leaves the cursor where it was, so the field
    // being typed in is not left and its leaving check does not run because of the click.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLabel *legenda(QWidget *pai, bool destaque = false)
{
    auto *l = new QLabel(pai);
    if (destaque) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(11);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: navy;"));
    }
    return l;
}

} // namespace

// --- The delivery screen ------------------------------------------------------------------

TFormPedDelivery::TFormPedDelivery(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), m_sessao(sessao), m_con(sessao.Principal())
{
    setObjectName(QStringLiteral("FormPedDelivery"));
    setWindowTitle(QStringLiteral("Pedido de Delivery"));
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1024, 700);
    auto *raiz = new QVBoxLayout(this);

    Ribbon = new ui::Ribbon(this);
    ui::RibbonTab *aba = Ribbon->addTab(QStringLiteral("Delivery"));
    ui::RibbonGroup *grupo = aba->addGroup(QStringLiteral("Delivery"));
    const QColor cor(43, 87, 154);
    grupo->addButton(QStringLiteral("Cadastro de Entregador"), IconeDoItem(QStringLiteral("Entregador"), cor),
                     [this] { abreTela(QStringLiteral("TFormEntregador")); });
    grupo->addButton(QStringLiteral("Cadastro Taxas Entregas"), IconeDoItem(QStringLiteral("Taxas"), cor),
                     [this] { abreTela(QStringLiteral("TFormTaxaEnt")); });
    grupo->addButton(QStringLiteral("Comissão Entregadores"), IconeDoItem(QStringLiteral("Comissao"), cor),
                     [this] { abreTela(QStringLiteral("TFormEntCom")); });
    grupo->addButton(QStringLiteral("Relação Venda Delivery"), IconeDoItem(QStringLiteral("Relacao"), cor),
                     [this] { abreTela(QStringLiteral("TFormVenDiaDely")); });
    grupo->addButton(QStringLiteral("Sair do Delivery"), IconeDoItem(QStringLiteral("Sair"), cor), [this] { accept(); });
    raiz->addWidget(Ribbon);

    // The buttons sit in three container widgets, here and below, because disabling a container
    // disables what is inside it. showEvent turns off the screen's actions that way when the cash
    // is closed.
    LinhaTopo = new QWidget(this);
    auto *topo = new QHBoxLayout(LinhaTopo);
    topo->setContentsMargins(0, 0, 0, 0);
    BtNovoPedido = botao(QStringLiteral("F2-Novo Pedido"), LinhaTopo);
    BtExcluiPedido = botao(QStringLiteral("F10-Excluir Pedido"), LinhaTopo);
    topo->addWidget(BtNovoPedido);
    topo->addWidget(BtExcluiPedido);
    topo->addStretch();
    raiz->addWidget(LinhaTopo);

    GridPedidos = grade({QStringLiteral("PEDIDO"), QStringLiteral("FONE"), QStringLiteral("CLIENTE"),
                         QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("MOTOBOY"),
                         QStringLiteral("VALOR"), QStringLiteral("STATUS")},
                        this, 14);
    GridPedidos->setObjectName(QStringLiteral("GridPedidos"));
    raiz->addWidget(GridPedidos, 2);

    LinhaInfo = new QWidget(this);
    auto *info = new QHBoxLayout(LinhaInfo);
    info->setContentsMargins(0, 0, 0, 0);
    LbPedido = legenda(LinhaInfo, true);
    LbFone = legenda(LinhaInfo, true);
    LbCliente = legenda(LinhaInfo, true);
    LbEntregador = legenda(LinhaInfo, true);
    LbLocal = legenda(LinhaInfo, true);
    BtF8 = botao(QStringLiteral("F8"), LinhaInfo);
    BtF9 = botao(QStringLiteral("F9"), LinhaInfo);
    info->addWidget(new QLabel(QStringLiteral("Pedido N."), LinhaInfo));
    info->addWidget(LbPedido);
    info->addSpacing(12);
    info->addWidget(new QLabel(QStringLiteral("Telefone."), LinhaInfo));
    info->addWidget(LbFone);
    info->addSpacing(12);
    info->addWidget(LbCliente, 1);
    info->addWidget(new QLabel(QStringLiteral("Entregador"), LinhaInfo));
    info->addWidget(LbEntregador);
    info->addWidget(BtF8);
    info->addSpacing(12);
    info->addWidget(new QLabel(QStringLiteral("Região/Entrega"), LinhaInfo));
    info->addWidget(LbLocal);
    info->addWidget(BtF9);
    raiz->addWidget(LinhaInfo);

    GridItens = grade({QStringLiteral("CODIGO"), QStringLiteral("PRODUTO"), QStringLiteral("QUANT"),
                       QStringLiteral("VALOR"), QStringLiteral("TOTAL"), QStringLiteral("OBSERVACAO")},
                      this, 14);
    GridItens->setObjectName(QStringLiteral("GridItens"));
    raiz->addWidget(GridItens, 2);

    LinhaBase = new QWidget(this);
    auto *base = new QHBoxLayout(LinhaBase);
    base->setContentsMargins(0, 0, 0, 0);
    BtIncluir = botao(QStringLiteral("F3-Incluir Produto"), LinhaBase);
    BtExcluirItem = botao(QStringLiteral("F4-Excluir Produto"), LinhaBase);
    BtProducao = botao(QStringLiteral("F5-Imp Produção"), LinhaBase);
    BtEntrega = botao(QStringLiteral("F6-Imp Entrega"), LinhaBase);
    BtFaturar = botao(QStringLiteral("F7-Faturar"), LinhaBase);
    for (QPushButton *b : {BtIncluir, BtExcluirItem, BtProducao, BtEntrega, BtFaturar})
        base->addWidget(b);
    base->addStretch();
    auto *rotuloTotal = new QLabel(QStringLiteral("Total R$"), LinhaBase);
    LbTotal = legenda(LinhaBase, true);
    QFont grande = LbTotal->font();
    grande.setPointSize(18);
    LbTotal->setFont(grande);
    rotuloTotal->setFont(grande);
    base->addWidget(rotuloTotal);
    base->addWidget(LbTotal);
    raiz->addWidget(LinhaBase);

    // The new-order panel, over the grids.
    PainelNovo = new QFrame(this);
    PainelNovo->setFrameShape(QFrame::Box);
    PainelNovo->setLineWidth(2);
    // A child widget is transparent by default; without its own background the grids would show
    // through the panel.
    PainelNovo->setAutoFillBackground(true);
    auto *painel = new QVBoxLayout(PainelNovo);
    auto *titulo = new QLabel(QStringLiteral("NOVO PEDIDO DELIVERY"), PainelNovo);
    titulo->setFont(grande);
    painel->addWidget(titulo);
    painel->addWidget(new QLabel(QStringLiteral("Digite o telefone sem o DDD"), PainelNovo));
    EdFone = new QLineEdit(PainelNovo);
    EdFone->setObjectName(QStringLiteral("EdFone"));
    // The largest code, 2147483647, has ten digits. The limit does not replace the check:
    // "3000000000" fits the field and is refused by TelefoneValido.
    EdFone->setMaxLength(10);
    EdFone->setFont(grande);
    painel->addWidget(EdFone);
    auto *botoesNovo = new QHBoxLayout;
    BtPesqNome = botao(QStringLiteral("F2-Pesq p/nome"), PainelNovo);
    BtCancelar = botao(QStringLiteral("F3-Cancelar"), PainelNovo);
    BtConfirmar = botao(QStringLiteral("F4-Confirmar"), PainelNovo);
    for (QPushButton *b : {BtPesqNome, BtCancelar, BtConfirmar})
        botoesNovo->addWidget(b);
    painel->addLayout(botoesNovo);
    // The panel and the two pickers belong to no layout. They float at a fixed place over the
    // grids, so they have to be raised when shown.
    PainelNovo->setGeometry(300, 200, 420, 180);
    PainelNovo->hide();

    PickerEntregador = grade({QStringLiteral("NOME")}, this, 14);
    PickerEntregador->setObjectName(QStringLiteral("PickerEntregador"));
    PickerEntregador->setGeometry(300, 200, 420, 300);
    PickerEntregador->hide();
    PickerLocal = grade({QStringLiteral("BAIRRO"), QStringLiteral("TAXA")}, this, 14);
    PickerLocal->setObjectName(QStringLiteral("PickerLocal"));
    PickerLocal->setGeometry(300, 200, 420, 300);
    PickerLocal->hide();

    connect(BtNovoPedido, &QPushButton::clicked, this, &TFormPedDelivery::NovoPedido);
    connect(BtExcluiPedido, &QPushButton::clicked, this, &TFormPedDelivery::ExcluiPedidoAtual);
    connect(BtF8, &QPushButton::clicked, this, &TFormPedDelivery::EscolheEntregador);
    connect(BtF9, &QPushButton::clicked, this, &TFormPedDelivery::EscolheLocal);
    connect(BtIncluir, &QPushButton::clicked, this, &TFormPedDelivery::IncluiProduto);
    connect(BtExcluirItem, &QPushButton::clicked, this, &TFormPedDelivery::ExcluiProduto);
    connect(BtProducao, &QPushButton::clicked, this, &TFormPedDelivery::ImprimeProducao);
    connect(BtEntrega, &QPushButton::clicked, this, &TFormPedDelivery::ImprimeEntrega);
    connect(BtFaturar, &QPushButton::clicked, this, &TFormPedDelivery::Faturar);
    connect(BtPesqNome, &QPushButton::clicked, this, &TFormPedDelivery::PesquisaNome);
    connect(BtCancelar, &QPushButton::clicked, this, &TFormPedDelivery::CancelaNovo);
    connect(BtConfirmar, &QPushButton::clicked, this, &TFormPedDelivery::ConfirmaNovo);
    // Moving in the order grid shows that order whole.
    connect(GridPedidos, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int anterior, int) {
                // The signal also comes when the current cell moves sideways in the same row.
                // Without this test each arrow key would read the same order from the database
                // again.
                if (linha != anterior)
                    mostraLinha(linha);
            });
    for (QTableWidget *p : {PickerEntregador, PickerLocal})
        connect(p, &QTableWidget::cellDoubleClicked, this, [this, p] { escolhe(p); });

    // Installed ahead of the screen's own filters because Qt calls the filter an object received
    // last before the earlier ones.
    ui::EnterAsTab::install(this);
    // The screen sees every key first.
    installEventFilter(this);
    // Covers the widgets that exist at this moment, so a widget created further down, or later,
    // would not have its keys seen by eventFilter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Leaving a picker takes its row.
    for (QTableWidget *p : {PickerEntregador, PickerLocal})
        ui::Campo::de(p).aoSair([this, p] {
            // Hiding the picker takes the focus from it as well; a picker no longer visible has
            // already been dealt with.
            if (p->isVisible())
                escolhe(p);
        });

    // Creation: the list opened, the captions blank.
    Recarrega();
}

TFormPedDelivery::~TFormPedDelivery()
{
    // The child widgets are deleted by the base class's destructor, after this class's members are
    // gone. Removing the filters first keeps their last events from reaching a half-destroyed
    // screen.
    for (QWidget *w : findChildren<QWidget *>())
        w->removeEventFilter(this);
}

void TFormPedDelivery::avisa(const QString &texto, bool alerta)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), alerta ? QStringLiteral("1") : QString());
}

bool TFormPedDelivery::confirma(const QString &texto)
{
    return MostraMensagem(kAtencao, texto, QStringLiteral("3"), QStringLiteral("1")) == QLatin1String("S");
}

void TFormPedDelivery::abreTela(const QString &classe)
{
    AbreTela(classe);
    // The screens opened from the ribbon can change a courier's name or a district's fee, and with
    // the fee the order's total. Reading again with the same id keeps the selection on the order
    // the user was in.
    Recarrega(m_pedido.id);
}

void TFormPedDelivery::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Skipping them keeps the closed-cash message from returning each time.
    if (event->spontaneous())
        return;
    m_caixaFechado = m_sessao.Caixa() == 0;
    if (m_caixaFechado) {
        avisa(kMsgCaixaFechadoDelivery);
        // The ribbon and the grids are not in the list: with the cash closed the registrations and
        // reports still open and the orders can be looked at.
        for (QWidget *w : {LinhaTopo, LinhaInfo, LinhaBase})
            w->setEnabled(false);
    }
}

// Runs the action of a function key and tells whether the key was used up; false lets it go on to
// the widget that has the focus.
bool TFormPedDelivery::FormKeyDown(int key)
{
    // While the new-order panel is open F2, F3 and F4 belong to it, so F4 confirms the phone
    // instead of deleting a product. F5 to F10 are not acted on, and the order underneath cannot
    // be printed, billed or deleted by key.
    if (PainelNovo->isVisible()) {
        switch (key) {
        case Qt::Key_F2:
            PesquisaNome();
            return true;
        case Qt::Key_F3:
            CancelaNovo();
            return true;
        case Qt::Key_F4:
            ConfirmaNovo();
            return true;
        default:
            return false;
        }
    }
    if (key < Qt::Key_F2 || key > Qt::Key_F10)
        return false;
    // With the cash closed the keys are off, like the buttons they press.
    if (m_caixaFechado)
        return true;
    switch (key) {
    case Qt::Key_F2: NovoPedido(); break;
    case Qt::Key_F3: IncluiProduto(); break;
    case Qt::Key_F4: ExcluiProduto(); break;
    case Qt::Key_F5: ImprimeProducao(); break;
    case Qt::Key_F6: ImprimeEntrega(); break;
    case Qt::Key_F7: Faturar(); break;
    case Qt::Key_F8: EscolheEntregador(); break;
    case Qt::Key_F9: EscolheLocal(); break;
    case Qt::Key_F10: ExcluiPedidoAtual(); break;
    default: return false;
    }
    return true;
}

bool TFormPedDelivery::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // A picker takes its row on any character key, Enter and Esc included.
        for (QTableWidget *p : {PickerEntregador, PickerLocal}) {
            // Arrow keys carry no text, so they keep moving through the picker's rows. Esc has to
            // be caught here, or it would go on and close the whole screen.
            if (objeto == p && p->isVisible()
                && (!k->text().isEmpty() || ui::TeclaEnter(k)
                    || k->key() == Qt::Key_Escape)) {
                escolhe(p);
                return true;
            }
        }
        // A key counts when it was pressed in this window. A popup among the children is a window
        // of its own and keeps its keys.
        if ((objeto == this || (qobject_cast<QWidget *>(objeto) && qobject_cast<QWidget *>(objeto)->window() == this))
            && FormKeyDown(k->key()))
            return true;
    }
    return QDialog::eventFilter(objeto, event);
}

// --- The order shown --------------------------------------------------------------------------

void TFormPedDelivery::Recarrega(int id)
{
    QString erro;
    if (!ListaPedidos(m_con, &m_pedidos, &erro)) {
        avisa(erro, true);
        return;
    }
    // Setting the row count and the current cell emits currentCellChanged. The flag makes
    // mostraLinha ignore it meanwhile; otherwise passing rows would be read from the database, and
    // their totals perhaps written, before the grid is complete.
    m_mostrando = true;
    GridPedidos->setRowCount(int(m_pedidos.size()));
    // The first order is the fallback when the id is 0 or no longer in the list, as after a
    // billing or a delete; -1 stands for an empty list.
    int escolhida = m_pedidos.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_pedidos.size(); ++i) {
        const PedidoEntrega &p = m_pedidos.at(i);
        poe(GridPedidos, i, 0, QString::number(p.id), true);
        poe(GridPedidos, i, 1, p.fone);
        poe(GridPedidos, i, 2, p.cliente);
        poe(GridPedidos, i, 3, p.data.isValid() ? regional::dateToStr(p.data) : QString());
        poe(GridPedidos, i, 4, p.hora);
        poe(GridPedidos, i, 5, p.motoboy ? QString::number(*p.motoboy) : QString(), true);
        poe(GridPedidos, i, 6, duas(p.valor), true);
        poe(GridPedidos, i, 7, p.status);
        if (p.id == id)
            escolhida = i;
    }
    GridPedidos->resizeColumnsToContents();
    if (escolhida >= 0)
        GridPedidos->setCurrentCell(escolhida, 0);
    // Lowered before the call below, which would otherwise return at once and leave the previous
    // order on the screen.
    m_mostrando = false;
    mostraLinha(escolhida);
}

void TFormPedDelivery::mostraLinha(int linha)
{
    if (m_mostrando)
        return;
    // A row outside the list becomes id 0, for which mostraPedido empties the captions, the lines
    // and the total.
    mostraPedido(linha >= 0 && linha < m_pedidos.size() ? m_pedidos.at(linha).id : 0);
}

// Shows an order read afresh, not as the list has it, because another terminal may have changed it
// since. It also writes: the order's stored value is brought in line with the total worked out
// here. Faturar uses it to get the current state before billing.
void TFormPedDelivery::mostraPedido(int id)
{
    m_pedido = PedidoEntrega{};
    m_itens.clear();
    QString erro;
    bool achado = false;
    if (id > 0 && !LePedido(m_con, id, &m_pedido, &achado, &erro)) {
        avisa(erro, true);
        return;
    }
    // An order deleted or billed elsewhere ends up with id 0. The printing, billing and line
    // methods test that id and do nothing, so no action lands on an order that is gone.
    if (id > 0 && !achado)
        m_pedido = PedidoEntrega{};
    if (m_pedido.id > 0 && !ItensPedido(m_con, m_pedido.id, &m_itens, &erro)) {
        avisa(erro, true);
        return;
    }
    LbFone->setText(m_pedido.id > 0 ? m_pedido.fone.trimmed() : QString());
    LbPedido->setText(m_pedido.id > 0 ? QString::number(m_pedido.id) : QString());
    LbCliente->setText(m_pedido.id > 0 ? m_pedido.cliente.trimmed() : QString());
    LbEntregador->setText(m_pedido.id > 0 ? LegendaEntregador(m_pedido) : QString());
    LbLocal->setText(m_pedido.id > 0 ? LegendaLocal(m_pedido) : QString());
    mostraItens();
    // The total follows the sale's way of joining lines, so screen and charge agree. Two lines of
    // 0.5 at 3.33 joined make 1 x 3.33 = 3.33; rounded separately, two halves of 1.665 cannot add
    // up to that and end a cent off.
    const qint64 total = TotalCentavos(m_itens, m_pedido, JuntaProdutos(m_con, &erro));
    // The total is kept in whole cents and divided for display: 1234 shows as 12.34.
    LbTotal->setText(duas(double(total) / 100));
    if (m_pedido.id > 0) {
        bool mudou = false;
        if (!AtualizaValorPedido(m_con, m_pedido, total, &mudou, &erro)) {
            avisa(erro, true);
            return;
        }
        // The new value goes into the order, the list in memory and its one grid cell. A full
        // Recarrega here would come back to this method.
        if (mudou) {
            m_pedido.valor = double(total) / 100;
            for (int i = 0; i < m_pedidos.size(); ++i)
                if (m_pedidos[i].id == m_pedido.id) {
                    m_pedidos[i].valor = m_pedido.valor;
                    poe(GridPedidos, i, 6, duas(m_pedido.valor), true);
                }
            // The list was fitted to the values stored: a wider total shows whole.
            GridPedidos->resizeColumnToContents(6);
        }
    }
}

void TFormPedDelivery::mostraItens()
{
    GridItens->setRowCount(int(m_itens.size()));
    for (int i = 0; i < m_itens.size(); ++i) {
        const ItemEntrega &it = m_itens.at(i);
        poe(GridItens, i, 0, it.codigo);
        poe(GridItens, i, 1, it.nomeProduto);
        // Up to three decimals, without trailing zeros: 2 shows as a plain 2, and 0.125 keeps its
        // three places.
        poe(GridItens, i, 2, regional::formatFloat(u"0.###", it.quant), true);
        poe(GridItens, i, 3, duas(it.valor), true);
        poe(GridItens, i, 4, duas(it.Total()), true);
        poe(GridItens, i, 5, it.obs);
    }
    GridItens->resizeColumnsToContents();
    // A line is current as soon as the order has any, so F4 has something to act on. After each
    // reload that is the first line again, not the one the user was on.
    if (!m_itens.isEmpty())
        GridItens->setCurrentCell(0, 0);
}

// --- New order ---------------------------------------------------------------------------------

void TFormPedDelivery::NovoPedido()
{
    // The phone field is not cleared here, so a number refused by ConfirmaNovo or left by
    // "F3-Cancelar" is still there to be corrected.
    PainelNovo->show();
    PainelNovo->raise();
    EdFone->setFocus();
}

void TFormPedDelivery::PesquisaNome()
{
    // A customer's code is the phone itself, so the code chosen in the search by name can go
    // straight into the phone field.
    PoeEscolhido(EdFone, EscolheCodigo(QStringLiteral("TFormBusca")));
    EdFone->setFocus();
}

void TFormPedDelivery::CancelaNovo()
{
    PainelNovo->hide();
}

void TFormPedDelivery::ConfirmaNovo()
{
    // 1.
    PainelNovo->hide();
    const QString texto = EdFone->text().trimmed();
    EdFone->setText(texto);
    // Confirming with a blank phone just closes the panel; no customer or order is created.
    if (texto.isEmpty())
        return;
    int fone = 0;
    if (!TelefoneValido(texto, &fone)) {
        avisa(kMsgTelefoneInvalido, true);
        // The panel was hidden before the check, so it is opened again with the refused number in
        // it.
        NovoPedido();
        return;
    }
    // 2.
    ClienteEntrega cliente;
    QString erro;
    // The customer row exists from here on, even if the user confirms nothing in the next dialog.
    if (!ClienteDoTelefone(m_con, fone, &cliente, &erro)) {
        avisa(erro, true);
        return;
    }
    // 3.
    auto *dados = new TFormVerCliente(m_con, cliente, this);
    ui::showModal(dados);
    delete dados;
    bool achado = false;
    // The dialog's result is not looked at. Reading the customer back gives the order the name as
    // stored, whether the data were confirmed or the window closed without it.
    if (!LeClienteEntrega(m_con, fone, &cliente, &achado, &erro)) {
        avisa(erro, true);
        return;
    }
    // 4.
    int pedido = 0;
    // A phone with an open order gets that order's number back, so confirming the same phone twice
    // ends up in one order, selected in the list below.
    if (!AbrePedidoEntrega(m_con, fone, cliente.nome, &pedido, &erro)) {
        avisa(erro, true);
        return;
    }
    // 5.
    EdFone->clear();
    Recarrega(pedido);
}

// --- Lines ----------------------------------------------------------------------------------------

void TFormPedDelivery::IncluiProduto()
{
    if (LbFone->text().trimmed().isEmpty() || m_pedido.id == 0)
        return;
    // A copy, because the callback reloads the screen while the dialog is still open and m_pedido
    // is rewritten each time.
    const int id = m_pedido.id;
    // The callback runs after each line stored, so the order behind the dialog grows as products
    // are added. The reload after the dialog closes covers the case in which nothing was added
    // because the order had been billed elsewhere.
    auto *itens = new TFormInsItens2(m_con, id, [this, id] { Recarrega(id); }, this);
    ui::showModal(itens);
    delete itens;
    Recarrega(id);
}

void TFormPedDelivery::ExcluiProduto()
{
    if (!confirma(kMsgExcluirRegistro))
        return;
    const int linha = GridItens->currentRow();
    // The grid row is the index into m_itens. An order without lines has row -1, and the confirmed
    // question then deletes nothing.
    if (linha >= 0 && linha < m_itens.size() && m_itens.at(linha).id > 0) {
        QString erro;
        if (!ExcluiItem(m_con, m_itens.at(linha).id, &erro))
            avisa(erro, true);
    }
    Recarrega(m_pedido.id);
}

void TFormPedDelivery::ExcluiPedidoAtual()
{
    if (!confirma(kMsgExcluirRegistro))
        return;
    if (m_pedido.id > 0) {
        QString erro;
        if (!ExcluiPedidoEntrega(m_con, m_pedido.id, &erro)) {
            avisa(erro, true);
            return;
        }
    }
    // Without an id the selection falls on the first open order, as the one shown no longer
    // exists.
    Recarrega();
}

// --- Courier and district -----------------------------------------------------------------------

void TFormPedDelivery::EscolheEntregador()
{
    QList<Entregador> lista;
    QString erro;
    // Asked for by name here (true), where the registration dialog lists by code.
    if (!ListaEntregadores(m_con, true, &lista, &erro)) {
        avisa(erro, true);
        return;
    }
    PickerEntregador->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        poe(PickerEntregador, i, 0, lista.at(i).nome);
        // The row carries the courier's id, which escolhe reads back; the name shown is not used
        // to find the record.
        PickerEntregador->item(i, 0)->setData(Qt::UserRole, lista.at(i).id);
    }
    if (!lista.isEmpty())
        PickerEntregador->setCurrentCell(0, 0);
    PickerEntregador->show();
    PickerEntregador->raise();
    // The picker needs the focus: the choice is made by a key pressed in it or by leaving it.
    PickerEntregador->setFocus();
}

void TFormPedDelivery::EscolheLocal()
{
    QList<LocalEntrega> lista;
    QString erro;
    if (!ListaLocais(m_con, &lista, &erro)) {
        avisa(erro, true);
        return;
    }
    PickerLocal->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        poe(PickerLocal, i, 0, lista.at(i).bairro);
        poe(PickerLocal, i, 1, duas(lista.at(i).taxa), true);
        // The id goes on column 0 because escolhe looks there, whichever column is current.
        PickerLocal->item(i, 0)->setData(Qt::UserRole, lista.at(i).id);
    }
    if (!lista.isEmpty())
        PickerLocal->setCurrentCell(0, 0);
    PickerLocal->show();
    PickerLocal->raise();
    PickerLocal->setFocus();
}

// Ends either picker: writes the current row's id to the order, hides the picker and reloads. The
// picker's identity decides between courier and district. With no order shown or an empty picker
// nothing is written and the picker simply closes.
void TFormPedDelivery::escolhe(QTableWidget *picker)
{
    // Hiding the picker and moving the focus make it lose the focus, and its leaving handler calls
    // this method again. The flag stops that second pass, which could write the choice twice; it
    // is lowered after the reload, once the focus has settled.
    if (m_escolhendo)
        return;
    m_escolhendo = true;
    const int linha = picker->currentRow();
    QTableWidgetItem *item = linha >= 0 ? picker->item(linha, 0) : nullptr;
    if (item && m_pedido.id > 0) {
        const int id = item->data(Qt::UserRole).toInt();
        QString erro;
        const bool ok = picker == PickerEntregador ? AtribuiEntregador(m_con, m_pedido.id, id, &erro)
                                                   : AtribuiLocal(m_con, m_pedido.id, id, &erro);
        if (!ok)
            avisa(erro, true);
    }
    picker->hide();
    GridPedidos->setFocus();
    Recarrega(m_pedido.id);
    m_escolhendo = false;
}

// --- Slips ------------------------------------------------------------------------------------------

DadosSlip TFormPedDelivery::dadosSlip()
{
    // Gathers what both slips print from the order on the screen, so m_pedido and m_itens must be
    // current. The customer is read by the order's code, which brings the address as stored now.
    DadosSlip d;
    d.empresa = NomeEmpresa;
    d.endereco = EnderecoEmpresa;
    d.cidade = CidadeEmpresa;
    d.estado = EstadoEmpresa;
    d.pedido = m_pedido.id;
    bool achado = false;
    QString erro;
    LeClienteEntrega(m_con, m_pedido.codigo, &d.cliente, &achado, &erro);
    d.itens = m_itens;
    // The fee counts when the order has a district name. An order whose district row was deleted
    // is printed without a fee, as it is also billed.
    d.taxa = m_pedido.TemLocal() ? m_pedido.taxa : 0;
    d.entregador = LegendaEntregador(m_pedido);
    d.momento = regional::Clock::now();
    d.avanco = LinhasAvancoProducao(files::LinesFile::readLine(kCupomIni, 15));
    // The same setting Faturar uses, so the total on the slip and the amount charged come from the
    // same joining of lines.
    d.juntar = JuntaProdutos(m_con, &erro);
    return d;
}

void TFormPedDelivery::ImprimeProducao()
{
    if (m_pedido.id == 0)
        return;
    const int id = m_pedido.id;
    QFont fonte(QStringLiteral("Lucida Console"));
    // The size is the one the screen holds at the moment; printing a delivery slip renews it, and
    // production slips printed afterwards take the new size.
    fonte.setPointSize(m_fonteSlip);
    ImprimeTexto(TextoProducao(dadosSlip()), fonte, DestinoTexto::DoCupom());
    QString erro;
    if (!MarcaStatus(m_con, id, kStatusProducao, &erro))
        avisa(erro, true);
    // The reload brings the new status into the list and keeps this order selected.
    Recarrega(id);
}

void TFormPedDelivery::ImprimeEntrega()
{
    if (m_pedido.id == 0)
        return;
    const int id = m_pedido.id;
    // Read at each printing, so a change to fonte.INI counts without reopening the screen.
    m_fonteSlip = FonteLumbo();
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setPointSize(m_fonteSlip);
    ImprimeTexto(TextoEntrega(dadosSlip()), fonte, DestinoTexto::DoCupom());
    QString erro;
    if (!MarcaStatus(m_con, id, kStatusSaiu, &erro))
        avisa(erro, true);
    Recarrega(id);
}

// --- Billing ------------------------------------------------------------------------------------------

EntregaVenda EntregaDoPedido(const PedidoEntrega &p, const QList<ItemEntrega> &itens)
{
    // Builds the picture of the order that goes with the sale: the courier and fee to record, and
    // the order's own fields and lines against which a change by another terminal can be noticed.
    EntregaVenda e;
    // An order can still hold the number of a courier whose row was deleted. With motoboy 5 and no
    // name, `entregador` becomes 0 while `motoboy` below keeps 5, the value the order row really
    // has.
    e.entregador = p.TemEntregador() ? p.motoboy.value_or(0) : 0;
    e.taxa = p.TemLocal() ? p.taxa : 0;
    e.pedido = p.id;
    e.motoboy = p.motoboy;
    e.local = p.entrega;
    // The lines go one by one with their ids, not joined as in the sale, so they match the rows of
    // the order.
    for (const ItemEntrega &i : itens)
        e.linhas.append({i.id, i.codigo, i.quant, i.valor});
    return e;
}

void TFormPedDelivery::Faturar()
{
    // Without a sale to fill (m_venda null) or an order on the screen, F7 does nothing.
    if (!m_venda || m_pedido.id == 0)
        return;
    const int id = m_pedido.id;
    // A billing of this order whose outcome was unknown is looked up first:
    // found written, the order is billed and the list shows it gone.
    if (const auto anterior = m_faturamentos.find(id); anterior != m_faturamentos.end()) {
        bool jaGravada = false;
        // A false answer has two cases. With `jaGravada` the sale was found written, so the
        // attempt is forgotten and the list reread. Without it nothing is billed now and the
        // attempt stays in the map for the next F7. A true answer drops the attempt and lets a new
        // billing start, so one order is not charged twice.
        if (!PodeGravar(m_con, anterior->gravacao, &jaGravada)) {
            if (jaGravada) {
                m_faturamentos.erase(anterior);
                Recarrega();
            }
            return;
        }
        m_faturamentos.erase(anterior);
    }
    // The order as it is now: courier, district and fee from its own row.
    mostraPedido(id);
    // Billed or deleted on another terminal since the list was read: the user is told and the list
    // is refreshed.
    if (m_pedido.id == 0) {
        avisa(kMsgPedidoEntregaFaturado, true);
        Recarrega();
        return;
    }
    VendaAtual &venda = *m_venda;
    // The sale object is shared with the counter, and its lines are about to be replaced. A no
    // returns before anything in it has been touched.
    if (!venda.Itens().isEmpty() && !confirma(kMsgVendaEmAndamento))
        return;
    QString erro;
    const bool juntar = JuntaProdutos(m_con, &erro);
    const QList<LinhaFaturada> linhas = LinhasFaturadas(m_itens, m_pedido, juntar);
    // 1-3. The sale's lines become the order's.
    const int vendedor = regional::toIntDef(venda.Vendedor().trimmed(), 1);
    Venda &dados = venda.Dados();
    dados.LimpaItens();
    for (const LinhaFaturada &l : linhas) {
        ItemVenda i;
        i.linha = l.linha;
        // Code and name are cut to 14 and 40 characters for the sale's line; the rest of the line
        // is taken over as LinhasFaturadas gave it.
        i.codigo = l.codigo.left(14).trimmed();
        i.nome = l.nome.left(40);
        i.quantidade = l.quantidade;
        i.valor = l.valor;
        // The price before discount equals the price charged, so the line enters the sale with no
        // discount.
        i.semDesconto = l.valor;
        i.vendedor = vendedor;
        i.ativaProm = QStringLiteral("N");
        // The next line typed continues after the order's.
        dados.AcrescentaLinha(i);
    }
    // 4.
    venda.setVendedorItens(QStringLiteral("1"));
    venda.setPrevenda(0);
    // Worked out after the last line was added, since the net total goes to the payment dialog as
    // the amount due.
    const TotaisVenda totais = venda.AtualizaTotais();
    // 5. The amount is what the sale's lines add up to, each rounded to the
    // cent as the counter rounds it (the fee line included): joined lines
    // can differ by a cent from the order's lines added one by one.
    auto *pagamento = new TFormVenRapida(m_sessao, &venda, this);
    pagamento->setValorVenda(totais.liquido);
    pagamento->setCliente(m_pedido.fone.trimmed(), std::nullopt);
    // The order as billed: the sale is refused if another terminal changes it meanwhile.
    pagamento->setEntrega(EntregaDoPedido(m_pedido, m_itens));
    ui::showModal(pagamento);
    // Taken before the dialog is deleted; it decides whether the sale is undone and which order is
    // selected afterwards.
    const bool vendeu = pagamento->Vendeu();
    delete pagamento;
    // 6. Without a sale the order stays, and the sale screen gets its list
    // back empty; a try whose outcome is unknown is kept for the next F7.
    if (!vendeu) {
        // Filed under the order's id, where the lookup at the start of this method finds it. An
        // attempt that is known to have failed is not kept, and the next F7 simply bills again.
        if (dados.tentativa.gravacao.Incerta())
            m_faturamentos.insert(id, dados.tentativa);
        venda.VendaConcluida();
    }
    // 7.
    Recarrega(vendeu ? 0 : id);
}

// --- Item dialog --------------------------------------------------------------------------------------

TFormInsItens2::TFormInsItens2(db::Connection &con, int pedido, std::function<void()> incluido, QWidget *parent)
    : QDialog(parent), m_con(con), m_pedido(pedido), m_incluido(std::move(incluido))
{
    setObjectName(QStringLiteral("FormInsItens2"));
    setWindowTitle(QStringLiteral(".: Inserir Itens :."));
    auto *raiz = new QVBoxLayout(this);
    auto *banner = new QLabel(QStringLiteral("Pedido Delivery"), this);
    QFont f = banner->font();
    f.setPointSize(14);
    f.setBold(true);
    banner->setFont(f);
    banner->setStyleSheet(QStringLiteral("color: white; background: rgb(43, 87, 154); padding: 6px;"));
    raiz->addWidget(banner);
    auto *g = new QGridLayout;
    EdProduto = new QLineEdit(this);
    EdProduto->setObjectName(QStringLiteral("EdProduto"));
    EdProduto->setMaxLength(13);
    EdProduto->setToolTip(QStringLiteral("Codigo do Produto"));
    ui::Maiusculas(EdProduto);
    BtF2 = botao(QStringLiteral("F2"), this);
    LbNome = new QLabel(QStringLiteral("Nome do Produto"), this);
    EdQuantidade = new QLineEdit(this);
    EdQuantidade->setObjectName(QStringLiteral("EdQuantidade"));
    LbValor = new QLabel(this);
    EdObs = new QLineEdit(this);
    EdObs->setObjectName(QStringLiteral("EdObs"));
    EdObs->setMaxLength(40);
    ui::Maiusculas(EdObs);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    g->addWidget(EdProduto, 0, 1);
    g->addWidget(BtF2, 0, 2);
    g->addWidget(LbNome, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 1, 0);
    g->addWidget(EdQuantidade, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), 2, 0);
    g->addWidget(LbValor, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Observação"), this), 3, 0);
    g->addWidget(EdObs, 3, 1, 1, 3);
    raiz->addLayout(g);
    auto *botoes = new QHBoxLayout;
    BtRetornar = botao(QStringLiteral("F11-Retornar"), this);
    BtConfirmar = botao(QStringLiteral("Confirmar"), this);
    botoes->addStretch();
    botoes->addWidget(BtRetornar);
    botoes->addWidget(BtConfirmar);
    raiz->addLayout(botoes);
    // Product, quantity, observation, "Confirmar": the order in which Tab walks through one entry.
    setTabOrder(EdProduto, EdQuantidade);
    setTabOrder(EdQuantidade, EdObs);
    setTabOrder(EdObs, BtConfirmar);

    connect(BtF2, &QPushButton::clicked, this, &TFormInsItens2::F2Click);
    connect(BtRetornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtConfirmar, &QPushButton::clicked, this, &TFormInsItens2::ConfirmarClick);
    ui::EnterAsTab::install(this);
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    ui::Campo::de(EdProduto)
        .aoFocar([this] {
            // Entering the product field starts a new line, so quantity and observation are
            // emptied. Sending the cursor back to this field after an error therefore drops both.
            EdQuantidade->clear();
            EdObs->clear();
        })
        .aoSair([this] {
            // Closing the dialog also takes the focus from the field; without the test a product
            // message could appear on the way out.
            if (isVisible())
                ProdutoExit();
        });
    ui::Campo::de(EdQuantidade).valor(quantia::Tipo::Quantidade, QStringLiteral("Quantidade"));
}

// Looks the product up and fills name and price. True means found; on false the message has been
// shown and the labels keep what they had, so the caller has only the cursor to take care of.
bool TFormInsItens2::leProduto(const QString &codigo)
{
    QString nome, erro;
    double valor = 0;
    bool achado = false;
    if (!LeProdutoEntrega(m_con, codigo, &nome, &valor, &achado, &erro)) {
        MostraMensagem(kAtencao, erro, QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    if (!achado) {
        MostraMensagem(kAtencao, kMsgProdutoNaoLocalizadoDelivery, QStringLiteral("1"), QString());
        return false;
    }
    LbNome->setText(nome);
    LbValor->setText(duas(valor));
    return true;
}

void TFormInsItens2::ProdutoExit()
{
    const QString texto = EdProduto->text().trimmed();
    // An empty field may be left without a lookup, which lets the user go on to "F11-Retornar".
    if (texto.isEmpty())
        return;
    // The normalized code is written back to the field before the lookup, so the code shown, the
    // one looked up and the one confirmed are the same.
    EdProduto->setText(NormalizaCodigo(texto));
    if (!leProduto(EdProduto->text()))
        EdProduto->setFocus();
}

void TFormInsItens2::F2Click()
{
    // Closed without a choice: the line as it was.
    const QString codigo = EscolheCodigo(QStringLiteral("TFormLcPro"));
    if (!codigo.isEmpty()) {
        EdProduto->setText(codigo);
        leProduto(codigo);
    }
    // The cursor goes back to the product whether or not the lookup succeeded, which is why the
    // result of leProduto is not used here.
    EdProduto->setFocus();
}

void TFormInsItens2::ConfirmarClick()
{
    // A quantity its field refuses is said by name and kept as typed.
    QString erro;
    double quantidade = 0;
    if (!ui::Campo::de(EdQuantidade).le(&quantidade, &erro)) {
        MostraMensagem(kAtencao, erro, QStringLiteral("1"), QString());
        EdQuantidade->setFocus();
        return;
    }
    // Replaced by one of the two functions passed below: the first does the insertion, the second
    // stands for a line found to be stored already. If GravaUmaVez returns false, the dialog stays
    // open with the entry as typed.
    InclusaoItem inclusao = InclusaoItem::Erro;
    // Confirmed again after "não foi possível saber se foi gravado": the
    // line is added once (one found written is said so).
    if (!GravaUmaVez(
            this, m_con,
            [&] { inclusao = IncluiItem(m_con, m_pedido, EdProduto->text(), EdQuantidade->text(), EdObs->text(), &erro); },
            [&] { inclusao = InclusaoItem::Incluido; }, QString::number(m_pedido)))
        return;
    switch (inclusao) {
    case InclusaoItem::Fim:
        accept();
        return;
    case InclusaoItem::SemQuantidade:
        MostraMensagem(kAtencao, erro.isEmpty() ? kMsgInformarQuantidade : erro, QStringLiteral("1"), QString());
        // The cursor goes to the quantity and not to the product, whose focus would empty what the
        // user has to correct.
        EdQuantidade->setFocus();
        return;
    case InclusaoItem::ProdutoNaoLocalizado:
        MostraMensagem(kAtencao, kMsgProdutoNaoLocalizadoDelivery, QStringLiteral("1"), QString());
        EdProduto->setFocus();
        return;
    case InclusaoItem::Erro:
        MostraMensagem(kAtencao, kMsgErroPreenchimentoEntrega + QLatin1Char('\n') + erro, QStringLiteral("1"), QStringLiteral("1"));
        EdProduto->setFocus();
        return;
    case InclusaoItem::PedidoFaturado:
        // Billed on another terminal: there is no order to add to any more.
        MostraMensagem(kAtencao, kMsgPedidoEntregaFaturado, QStringLiteral("1"), QStringLiteral("1"));
        // IncluiProduto reloads the list once this dialog is closed, and the billed order leaves
        // the screen.
        reject();
        return;
    case InclusaoItem::Incluido:
        break;
    }
    EdProduto->clear();
    EdQuantidade->clear();
    LbValor->clear();
    // The screen behind is brought up to date before the next product is typed, so its total
    // already includes this line.
    if (m_incluido)
        m_incluido();
    // Ready for the next product. The observation has no clear of its own above: it is emptied
    // when this field takes the focus.
    EdProduto->setFocus();
}

bool TFormInsItens2::eventFilter(QObject *objeto, QEvent *event)
{
    // F2 and F11 work from any field of the dialog because the filter sits on its children too.
    // They go through click(), so a key does what the button does, and a disabled button ignores
    // both.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F2) {
            BtF2->click();
            return true;
        }
        if (key == Qt::Key_F11) {
            BtRetornar->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

// --- Customer data -----------------------------------------------------------------------------------

TFormVerCliente::TFormVerCliente(db::Connection &con, const ClienteEntrega &cliente, QWidget *parent)
    : QDialog(parent), m_con(con), m_cliente(cliente)
{
    setObjectName(QStringLiteral("FormVerCliente"));
    setWindowTitle(QStringLiteral("Dados do Cliente"));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("CLIENTE DELIVERY"), this);
    QFont f = titulo->font();
    f.setPointSize(14);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: white; background: rgb(43, 87, 154); padding: 6px;"));
    raiz->addWidget(titulo);
    raiz->addWidget(new QLabel(QStringLiteral("Dados do Cliente"), this));
    auto *g = new QGridLayout;
    // The phone is a label and not a field: it is the customer's code, by which the row is found
    // when saving.
    LbFone = new QLabel(QString::number(cliente.codigo), this);
    const auto campo = [this](const QString &nome, const QString &texto, int tamanho) {
        // Blanks around the stored text are dropped, so they do not use up the length allowed for
        // typing.
        auto *e = new QLineEdit(texto.trimmed(), this);
        e->setObjectName(nome);
        e->setMaxLength(tamanho);
        ui::Maiusculas(e);
        return e;
    };
    EdNome = campo(QStringLiteral("EdNome"), cliente.nome, 40);
    EdEndereco = campo(QStringLiteral("EdEndereco"), cliente.endereco, 40);
    EdBairro = campo(QStringLiteral("EdBairro"), cliente.bairro, 20);
    EdCidade = campo(QStringLiteral("EdCidade"), cliente.cidade, 20);
    EdEstado = campo(QStringLiteral("EdEstado"), cliente.estado, 2);
    EdRef = campo(QStringLiteral("EdRef"), cliente.ref, 60);
    const QList<QPair<QString, QWidget *>> linhas{
        {QStringLiteral("Fone"), LbFone},         {QStringLiteral("Nome"), EdNome},
        {QStringLiteral("Endereco"), EdEndereco}, {QStringLiteral("Bairro"), EdBairro},
        {QStringLiteral("Cidade"), EdCidade},     {QStringLiteral("Estado"), EdEstado},
        {QStringLiteral("P. Referencia"), EdRef}};
    for (int i = 0; i < linhas.size(); ++i) {
        g->addWidget(new QLabel(linhas.at(i).first, this), i, 0);
        g->addWidget(linhas.at(i).second, i, 1);
    }
    raiz->addLayout(g);
    BtConfirme = botao(QStringLiteral("Confirme"), this);
    raiz->addWidget(BtConfirme, 0, Qt::AlignRight);
    connect(BtConfirme, &QPushButton::clicked, this, &TFormVerCliente::ConfirmeClick);
    ui::EnterAsTab::install(this);
    resize(520, 320);
}

void TFormVerCliente::ConfirmeClick()
{
    // Starts from the record received, so the code and the fields not shown here, such as `fax`,
    // go back unchanged; the six fields typed in are then laid over it.
    ClienteEntrega c = m_cliente;
    c.nome = EdNome->text();
    c.endereco = EdEndereco->text();
    c.bairro = EdBairro->text();
    c.cidade = EdCidade->text();
    c.estado = EdEstado->text();
    c.ref = EdRef->text();
    QString erro;
    if (!GravaClienteEntrega(m_con, c, &erro)) {
        MostraMensagem(kAtencao, erro, QStringLiteral("1"), QStringLiteral("1"));
        // The dialog stays open with the typing kept when the data are refused, for instance a
        // text its column cannot hold.
        return;
    }
    accept();
}

void TFormVerCliente::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close on Esc. Swallowing the key keeps a stray Esc from skipping the
    // customer's data, after which ConfirmaNovo would go on to open the order.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
