/*
 * Lists the open quotes and lets the user delete one or bill it into the sale in progress. Three
 * positions are kept in step: the query's current record, the grid's selected row and the number
 * field. While code moves the selection itself, `m_sincronizando` is true and the row handler
 * ignores the change. Deleting and billing both take the number from the field at the moment of
 * the click, and their outcome decides whether the screen closes, stays as it is or reads the list
 * again.
 */
#include "customers/orcamento/UnitOrca.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/InteracaoTela.h"
#include "core/nucleo/uMensagem.h"
#include "customers/orcamento/PedidosAbertos.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campos.h"
#include "platform/ui/TeclasAplicacao.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/modelo/VendaAtual.h"
#include "ui_UnitOrca.h"

#include <QDate>
#include <QShowEvent>

namespace {

const QString kId = QStringLiteral("ID");

} // namespace

TFormOrca::TFormOrca(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormOrca), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);
    ui::SemBotaoPadrao(this);

    m_modelo = new db::DataSetModel(&m_lista, this);
    db::DataSetModel::Column numero;
    numero.field = kId;
    numero.title = QStringLiteral("Orça Num");
    numero.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo->addColumn(numero);
    m_modelo->addColumn(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"));
    db::DataSetModel::Column data;
    data.field = data.title = QStringLiteral("DATA");
    // A null date shows as an empty cell.
    data.format = [](const QVariant &v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yy")); };
    m_modelo->addColumn(data);
    db::DataSetModel::Column vendedor;
    vendedor.field = vendedor.title = QStringLiteral("VENDEDOR");
    vendedor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo->addColumn(vendedor);
    // The model is set before the connections below because a view gets a new selection model with
    // each `setModel`; a connection made earlier would listen to the old one.
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->DBGrid1->verticalHeader()->hide();

    // The number field follows the row; a number typed selects its row.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (m_sincronizando || !atual.isValid())
                    return;
                // Grid rows count from 0 and records from 1, so row 0 is record 1.
                m_lista.setRecNo(atual.row() + 1);
                mostraLinha();
            });
    // `textEdited` fires for typing but not for `setText`, so `mostraLinha` can write the field
    // without coming back here. Each keystroke is tried: typing 125 looks for 1, then 12, then
    // 125, and a number not found leaves the selected row alone.
    connect(ui->DBEdit1, &QLineEdit::textEdited, this, [this] {
        int n = 0;
        if (!NumeroDigitado(ui->DBEdit1->text(), &n) || !m_lista.Active() || !m_lista.Locate(kId, n))
            return;
        // Without the flag, the row handler would rewrite the field while the user is still typing
        // in it.
        m_sincronizando = true;
        ui->DBGrid1->selectRow(m_lista.RecNo() - 1);
        m_sincronizando = false;
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormOrca::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormOrca::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormOrca::BitBtn3Click);
    // Comes last because it loads the list and selects a row, which needs the model and the
    // connections in place.
    FormCreate();
}

TFormOrca::~TFormOrca()
{
    // The key callback captures this screen and its actions read `ui`, so the key handler goes
    // first.
    delete m_teclas;
    delete ui;
}

void TFormOrca::FormCreate()
{
    // The keys while this screen is the active window; the sale screen's own
    // come back when it closes.
    m_teclas = new ui::TeclasAplicacao(this, {Qt::Key_F3, Qt::Key_F5, Qt::Key_F7}, [this](int t) { tecla(t); });
    Recarrega();
}

void TFormOrca::tecla(int t)
{
    switch (t) {
    case Qt::Key_F3: BitBtn1Click(); break;
    case Qt::Key_F5: BitBtn2Click(); break;
    case Qt::Key_F7: BitBtn3Click(); break;
    default: break;
    }
}

void TFormOrca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising; it must
    // not move the window or take the focus again.
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        ajustaColunas();
        ui->DBEdit1->setFocus();
        ui->DBEdit1->selectAll();
    }
}

void TFormOrca::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resizes before the window is visible are skipped, since `showEvent` sets the columns then.
    if (isVisible())
        ajustaColunas();
}

void TFormOrca::ajustaColunas()
{
    // One value per column, in the order the constructor adds them: number, customer, date,
    // seller.
    AjustaGrid(ui->DBGrid1, {10, 30, 10, 10});
}

// With 0, or a number no longer listed, the first row is selected instead.
void TFormOrca::Recarrega(int numero)
{
    RecarregaLista(
        ui->DBGrid1, m_modelo, m_lista,
        [this](QString *erro) { return LePedidosAbertos(m_con, m_lista, erro); }, &m_erroMostrado,
        &m_sincronizando);
    if (numero != 0 && m_lista.Active() && m_lista.Locate(kId, numero)) {
        m_sincronizando = true;
        ui->DBGrid1->selectRow(m_lista.RecNo() - 1);
        m_sincronizando = false;
    } else if (m_lista.Active() && !m_lista.IsEmpty()) {
        m_sincronizando = true;
        ui->DBGrid1->selectRow(0);
        m_sincronizando = false;
    }
    // The row handler was muted during the selection, so the field is written here. An empty or
    // closed list clears it.
    mostraLinha();
}

void TFormOrca::mostraLinha()
{
    ui->DBEdit1->setText(m_lista.Active() && !m_lista.IsEmpty() ? m_lista.FieldByName(kId).AsString() : QString());
}

// `numero` is written only on success. The matching row is also selected, so the quote acted on is
// the one highlighted, even if the field and the row differed before.
bool TFormOrca::numeroDaLista(int *numero)
{
    int n = 0;
    if (!NumeroDigitado(ui->DBEdit1->text(), &n) || !m_lista.Active() || !m_lista.Locate(kId, n))
        return false;
    m_sincronizando = true;
    ui->DBGrid1->selectRow(m_lista.RecNo() - 1);
    m_sincronizando = false;
    *numero = n;
    return true;
}

void TFormOrca::BitBtn1Click()
{
    int numero = 0;
    if (!numeroDaLista(&numero)) {
        InteracaoPadrao().Avisa(kMsgPedidoNaoLocalizado);
        return;
    }
    if (MostraMensagem(kAtencao, QStringLiteral("Deseja Excluir Este Orcamento "), QStringLiteral("3"),
                       QStringLiteral("1"))
        == QLatin1String("S")) {
        QString erro;
        switch (ExcluiPedido(m_con, numero, &erro)) {
        // The deleted number is forgotten, so the reload goes to the first row. The other outcomes
        // keep it, and its row stays selected if it is still listed.
        case ExclusaoPedido::Excluido: numero = 0; break;
        case ExclusaoPedido::NaoLocalizado: InteracaoPadrao().Avisa(kMsgPedidoNaoLocalizado); break;
        case ExclusaoPedido::JaFaturado: InteracaoPadrao().Avisa(kMsgPedidoJaFaturado); break;
        case ExclusaoPedido::Erro: InteracaoPadrao().Avisa(erro); break;
        }
    }
    // Runs even when the user declines, which also picks up changes made elsewhere.
    Recarrega(numero);
}

void TFormOrca::BitBtn2Click()
{
    reject();
}

void TFormOrca::BitBtn3Click()
{
    // Opened only over the sale screen, which the quote is billed into.
    if (!m_venda)
        return;
    // Only with a session open on this terminal; otherwise the screen closes.
    if (LeCaixaDaSessao(m_sessao) == 0) {
        InteracaoPadrao().Avisa(kMsgPedidoCaixaFechado);
        reject();
        return;
    }
    // The number is resolved only after the sale and the open session are confirmed, so a closed
    // session is reported before a wrong number.
    int numero = 0;
    if (!numeroDaLista(&numero)) {
        InteracaoPadrao().Avisa(kMsgPedidoNaoLocalizado);
        return;
    }
    switch (FaturaNumeroPedido(m_con, m_sessao.Local(), *m_venda, numero, InteracaoPadrao(), true)) {
    case ResultadoPedido::Faturado:
        // No more items typed into a sale billed from here.
        m_venda->setEntradaItens(false);
        // Closing with accept marks a billed quote for whoever opened the dialog; the other ways
        // of closing here use reject.
        accept();
        return;
    case ResultadoPedido::CaixaFechado: reject(); return;
    case ResultadoPedido::Mantida:
        // The cashier kept the sale in progress: the list stays for another choice.
        return;
    case ResultadoPedido::JaFaturado:
        // Billed on another terminal meanwhile: it leaves the list.
        Recarrega();
        return;
    // Nothing was billed, so the number is passed on and its row stays selected for another try if
    // it is still listed.
    case ResultadoPedido::NaoLocalizado:
    case ResultadoPedido::DescontoInvalido:
    case ResultadoPedido::Erro: Recarrega(numero); return;
    }
}
