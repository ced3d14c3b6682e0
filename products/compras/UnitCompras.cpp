/*
 * Runs the purchase order screen: it shows one order at a time and turns the buttons into calls on
 * the PedidosCompra it owns. That object holds the current order and its items, and
 * mostraCabecalho and mostraItens redraw the fields and grid from it. Header edits stay in the
 * fields until salvaCabecalho stores them, while item changes go through their own screens or the
 * delete button. Starting a new order, opening the list and printing call salvaPendente first and
 * stop when it refuses. m_mostrando marks a redraw, so row changes in the grid then leave the
 * list's record alone.
 */
#include "products/compras/UnitCompras.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/compras/UnitAltItens.h"
#include "products/compras/UnitCompraQui.h"
#include "products/compras/UnitInsItens.h"
#include "products/compras/UnitVerPedComp.h"
#include "ui_UnitCompras.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyle>

namespace {

// One size per grid column, in the order the constructor adds them; the zeros are the five figure
// columns, which ajustaColunas widens to their contents.
const QList<int> kTamanhos{14, 30, 0, 0, 0, 0, 0};

// A null amount gives an empty cell, not 0.00.
QString dinheiro(const QVariant &v)
{
    return v.isNull() ? QString() : regional::formatFloat(u"0.00", v.toDouble());
}

// The grid's columns shared out by their sizes, then each figure column
// widened to its widest value, what it takes coming off the name column.
void ajustaColunas(QTableView *grade)
{
    AjustaGrid(grade, kTamanhos);
    const QAbstractItemModel *m = grade->model();
    const QFontMetrics fm = grade->fontMetrics();
    // Room on both sides of the text: a style margin of 2 pixels gives 2 x (2 + 1) = 6.
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    constexpr int kNome = 1;
    // Starts after the name column, which pays for the others. A cost column 50 wide that needs 72
    // gets 72, and the name gives up 22.
    for (int c = kNome + 1; c < m->columnCount(); ++c) {
        int precisa = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            precisa = qMax(precisa, fm.horizontalAdvance(m->index(r, c).data().toString()) + margem);
        const int falta = precisa - grade->columnWidth(c);
        if (falta <= 0)
            continue;
        grade->setColumnWidth(c, precisa);
        const int nomeMinimo = fm.horizontalAdvance(m->headerData(kNome, Qt::Horizontal).toString()) + margem;
        // The name never goes below its own caption's width; once it is there, further widening
        // makes the columns wider in total.
        grade->setColumnWidth(kNome, qMax(nomeMinimo, grade->columnWidth(kNome) - falta));
    }
}

QString textoData(const QDate &d)
{
    return d.isValid() ? regional::dateToStr(d) : QString();
}

} // namespace

TFormCompras::TFormCompras(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormCompras), m_pedidos(std::make_unique<compras::PedidosCompra>(con))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);

    for (QLineEdit *e : {ui->DBEdit4, ui->DBEdit6})
        ui::Maiusculas(e);
    // Supplier codes are whole numbers: only digits get into the field.
    ui->DBEdit2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), ui->DBEdit2));
    ui::Campo::de(ui->DBEdit2).aoSair([this] {
        // "&D-Confirme" checks the supplier itself.
        if (QApplication::focusWidget() != ui->BitBtn6)
            DBEdit2Exit();
    });

    // The model reads the query inside m_pedidos, so m_pedidos has to exist before it. NOME must
    // stay the second column, because ajustaColunas takes the space from index 1.
    m_modelo = new db::DataSetModel(&m_pedidos->Itens(), this);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    m_modelo->addColumn(QStringLiteral("QUANT"), QStringLiteral("QUANT"), direita);
    m_modelo->addColumn({QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), direita, dinheiro});
    m_modelo->addColumn(QStringLiteral("IPI"), QStringLiteral("IPI"), direita);
    m_modelo->addColumn(QStringLiteral("ICM"), QStringLiteral("ICM"), direita);
    m_modelo->addColumn({QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), direita, dinheiro});
    QTableView *grade = ui->DBGrid1;
    grade->setModel(m_modelo);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->horizontalHeader()->setSectionsClickable(false);
    grade->setWordWrap(false);
    // The viewport is watched because its size is the room the columns really have; it also
    // changes when a scroll bar appears.
    grade->viewport()->installEventFilter(this);
    // The list's current row follows the grid's.
    ui::Campo::de(grade).segueLinha([this](int linha) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1. During a redraw the
        // grid is following the list, and must not move it.
        if (!m_mostrando)
            m_pedidos->Itens().setRecNo(linha + 1);
    });

    connect(ui->BitBtn7, &QPushButton::clicked, this, &TFormCompras::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TFormCompras::BitBtn8Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &TFormCompras::BitBtn9Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TFormCompras::BitBtn6Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCompras::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormCompras::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormCompras::BitBtn3Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormCompras::BitBtn5Click);
    connect(ui->BitBtn10, &QPushButton::clicked, this, &TFormCompras::BitBtn10Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormCompras::SpeedButton1Click);
    ui::EnterAsTab::install(this);
}

TFormCompras::~TFormCompras()
{
    delete ui;
}

void TFormCompras::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Loading again then would go back to the first order and drop what was typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormCompras::FormShow()
{
    centralizaCaixa(this);
    QString erro;
    if (!m_pedidos->Abre(&erro))
        avisa(erro);
    ajustaColunas(ui->DBGrid1);
    mostraCabecalho();
    mostraItens();
    if (temPedido())
        ui->DBEdit1->setFocus();
}

// Judged by the number on screen, which mostraCabecalho fills only when there is a current order.
bool TFormCompras::temPedido() const
{
    return !ui->DBEdit5->text().trimmed().isEmpty();
}

// The texts go as typed; parsing and checking them is left to PedidosCompra.
compras::CabecalhoDigitado TFormCompras::digitado() const
{
    compras::CabecalhoDigitado d;
    d.data = ui->DBEdit1->text();
    d.entrega = ui->DBEdit3->text();
    d.prazo = ui->DBEdit4->text();
    d.fornecedor = ui->DBEdit2->text();
    d.obs = ui->DBEdit6->text();
    return d;
}

void TFormCompras::mostraCabecalho()
{
    m_mostrando = true;
    const bool tem = m_pedidos->TemAtual();
    const compras::CabecalhoPedido &p = m_pedidos->Atual();
    ui->DBEdit5->setText(tem ? QString::number(p.numero) : QString());
    ui->DBEdit1->setText(tem ? textoData(p.data) : QString());
    ui->DBEdit3->setText(tem ? textoData(p.entrega) : QString());
    ui->DBEdit4->setText(tem ? p.prazo : QString());
    // An order without a supplier shows an empty field, not 0, since 0 would be looked up as a
    // code.
    ui->DBEdit2->setText(tem && !p.fornecedor.isNull() ? QString::number(p.fornecedor.toInt()) : QString());
    ui->DBEdit6->setText(tem ? p.obs : QString());
    // Without a current order there is no row to save to, so the fields take no typing.
    for (QLineEdit *e : {ui->DBEdit1, ui->DBEdit3, ui->DBEdit4, ui->DBEdit2, ui->DBEdit6})
        e->setReadOnly(!tem);
    // The dates are typed from their first place (setText leaves the cursor
    // past the mask, where digits would be lost).
    ui->DBEdit1->setCursorPosition(0);
    ui->DBEdit3->setCursorPosition(0);
    // Looks the name up from the text of DBEdit2, so it has to come after that field is set.
    mostraFornecedor();
    m_mostrando = false;
}

// Shows the name for the typed code and tells whether the code may stand. Empty is accepted, as no
// supplier; text that is not a code, or a code no supplier has, gives false. A failed read also
// gives true, so a database error is not reported as a missing supplier.
bool TFormCompras::mostraFornecedor()
{
    bool valido = true;
    const std::optional<int> codigo = compras::CodigoFornecedorDigitado(ui->DBEdit2->text(), &valido);
    ui->DBText1->clear();
    if (!codigo)
        return valido;
    bool achou = false;
    QString nome, erro;
    if (!compras::NomeFornecedorPedido(m_pedidos->Conexao(), *codigo, &achou, &nome, &erro))
        return true; // an optional read: the name stays blank
    ui->DBText1->setText(nome);
    return achou;
}

void TFormCompras::mostraItens()
{
    m_mostrando = true;
    db::Query &itens = m_pedidos->Itens();
    // Puts the grid on the list's current record: record 3 is row 2.
    if (itens.Active() && !itens.IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo->index(itens.RecNo() - 1, 0));
    else
        ui->DBGrid1->clearSelection();
    m_mostrando = false;
    ajustaColunas(ui->DBGrid1);
    mostraTotais();
}

// Two units at 10.00 with 10% IPI and one at 5.00 without IPI show 25.00, 2.00 and 27.00. The
// texts come padded to a fixed width, which the labels do not need.
void TFormCompras::mostraTotais()
{
    const compras::TotaisPedido t = m_pedidos->Totais();
    ui->Label11->setText(compras::TextoTotal(t.pedido).trimmed());
    ui->Label15->setText(compras::TextoTotal(t.ipi).trimmed());
    ui->Label16->setText(compras::TextoTotal(t.total).trimmed());
}

void TFormCompras::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QString());
}

// Only the answer "S" counts as yes; whatever else the message returns leaves things as they are.
bool TFormCompras::pergunta(const QString &texto, bool apaga)
{
    // A question whose "Sim" deletes opens on "Não", in red.
    return MostraMensagem(QStringLiteral("ATENÇÃO"), texto, apaga ? QStringLiteral("3") : QStringLiteral("2"),
                          apaga ? QStringLiteral("ALERTA") : QString())
           == QLatin1String("S");
}

void TFormCompras::focoNoCampo(compras::CampoCabecalho campo)
{
    activateWindow();
    switch (campo) {
    case compras::CampoCabecalho::Entrega:
        ui->DBEdit3->setFocus();
        break;
    case compras::CampoCabecalho::Fornecedor:
        ui->DBEdit2->setFocus();
        break;
    case compras::CampoCabecalho::Prazo:
        ui->DBEdit4->setFocus();
        break;
    case compras::CampoCabecalho::Obs:
        ui->DBEdit6->setFocus();
        break;
    // Also takes Nenhum, so a refusal that names no field puts the cursor on the order date.
    default:
        ui->DBEdit1->setFocus();
        break;
    }
}

bool TFormCompras::salvaCabecalho()
{
    compras::CampoCabecalho campo = compras::CampoCabecalho::Nenhum;
    QString erro;
    if (m_pedidos->SalvaCabecalho(digitado(), &campo, &erro)) {
        // Redrawn from the stored order, so the fields show what was kept. After a refusal they
        // are left as typed, ready to be corrected.
        mostraCabecalho();
        return true;
    }
    avisa(erro);
    focoNoCampo(campo);
    return false;
}

// True when the caller may go on: no order, nothing changed, or the changes were stored. Texts
// that cannot be parsed count as changes, so they are refused with a message and not silently
// lost.
bool TFormCompras::salvaPendente()
{
    if (!temPedido() || !m_pedidos->CabecalhoMudou(digitado()))
        return true;
    return salvaCabecalho();
}

void TFormCompras::BitBtn7Click()
{
    if (!pergunta(compras::kMsgNovoPedido, false))
        return;
    // Saved before Novo changes the current order; a refusal stops here, before a new number is
    // taken.
    if (!salvaPendente())
        return;
    QString erro;
    const bool feito = m_pedidos->Novo(&erro);
    if (!feito)
        avisa(erro);
    mostraCabecalho();
    mostraItens();
    if (feito) {
        activateWindow();
        ui->DBEdit1->setFocus();
    }
}

void TFormCompras::BitBtn8Click()
{
    if (!salvaPendente())
        return;
    auto *lista = new TFormVerPedComp(m_pedidos->Conexao(), this);
    if (m_pedidos->TemAtual())
        lista->setPedidoAtual(m_pedidos->Atual().id);
    const bool escolheu = ui::showModal(lista) == QDialog::Accepted;
    // Read before the list is deleted, as the choice lives in it.
    const int id = lista->idEscolhido();
    delete lista;
    if (!escolheu)
        return; // closed by Esc: the order shown stays
    QString erro;
    // Accepted without a chosen order gives 0, which goes back to the first order.
    if (!(id ? m_pedidos->VaiPara(id, &erro) : m_pedidos->Abre(&erro)))
        avisa(erro);
    mostraCabecalho();
    mostraItens();
}

void TFormCompras::BitBtn9Click()
{
    if (!temPedido())
        return;
    if (!pergunta(compras::kMsgExcluiPedido, true))
        return;
    QString erro;
    // The typed header is not saved first, since it goes with the order. The redraw below then
    // shows whichever order is current, or empty fields when none is left.
    if (!m_pedidos->ExcluiPedido(&erro))
        avisa(erro);
    mostraCabecalho();
    mostraItens();
}

void TFormCompras::BitBtn6Click()
{
    if (!temPedido())
        return;
    if (!salvaCabecalho())
        return;
    activateWindow();
    ui->BitBtn1->setFocus();
}

void TFormCompras::BitBtn1Click()
{
    if (!temPedido())
        return;
    auto *tela = new TFormInsItens(*m_pedidos, this);
    ui::showModal(tela);
    delete tela;
    // Only the list and the totals are redrawn, so header text typed but not yet saved stays in
    // the fields.
    mostraItens();
}

void TFormCompras::BitBtn2Click()
{
    const int id = m_pedidos->IdItemAtual();
    if (!temPedido() || id == 0)
        return;
    const QVector<compras::ItemPedido> itens = m_pedidos->ItensAtuais();
    // RecNo counts from 1 and the vector from 0: record 3 is index 2. Should the index fall
    // outside the vector, value() gives an empty line instead of failing.
    const int linha = m_pedidos->Itens().RecNo() - 1;
    auto *tela = new TFormAltItens(*m_pedidos, id, itens.value(linha), this);
    ui::showModal(tela);
    delete tela;
    mostraItens();
}

void TFormCompras::BitBtn3Click()
{
    // Taken before the question, so the item deleted is the one that was current when the button
    // was pressed.
    const int id = m_pedidos->IdItemAtual();
    if (!temPedido() || id == 0)
        return;
    if (!pergunta(compras::kMsgExcluiItem, true))
        return;
    QString erro;
    if (!m_pedidos->ExcluiItem(id, &erro))
        avisa(erro);
    mostraItens();
}

void TFormCompras::BitBtn5Click()
{
    if (!temPedido())
        return;
    // The printed order is read from the database, so typed changes have to be stored first or
    // they would be absent from the paper.
    if (!salvaPendente())
        return;
    // The result is not needed, because a failure has already been shown to the user.
    ImprimePedidoCompra(*m_pedidos, this);
}

void TFormCompras::BitBtn10Click()
{
    reject();
}

void TFormCompras::DBEdit2Exit()
{
    if (!temPedido() || mostraFornecedor())
        return;
    avisa(compras::kMsgFornecedorNaoLocalizado);
    activateWindow();
    ui->DBEdit2->setFocus();
    // The refused code is left selected, so the next digit typed replaces it.
    ui->DBEdit2->selectAll();
}

void TFormCompras::SpeedButton1Click()
{
    if (!temPedido())
        return;
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBuscaFor"));
    activateWindow();
    // Nothing chosen in the search keeps the code already typed.
    if (escolhido.isEmpty())
        return;
    // Only the field changes here; the supplier is stored with the rest of the header at the next
    // save.
    ui->DBEdit2->setText(escolhido);
    mostraFornecedor();
}

bool TFormCompras::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == ui->DBGrid1->viewport() && event->type() == QEvent::Resize) {
        ajustaColunas(ui->DBGrid1);
    }
    // The resize is only observed: the event still goes on to the viewport unless the base class
    // stops it.
    return QDialog::eventFilter(objeto, event);
}
