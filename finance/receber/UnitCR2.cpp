/*
 * Settles several open titles of one customer together. Leaving the customer code loads the titles
 * into m_selecao; the grid's model holds row numbers into that selection, so a change to the
 * selection is followed by recarrega or linhaMudou and by mostraTotais. Payment takes two steps:
 * BitBtn1Click checks the amount, fills m_pedido and shows GroupBox1, then BitBtn3Click settles
 * the marked titles with that request. While GroupBox1 is up, clicks, Space and "Marcar Todas" do
 * nothing. m_carregando is raised when code moves the focus, so that passing through the code
 * field loads nothing.
 */
#include "finance/receber/UnitCR2.h"

#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "core/impressao/Impressao.h"
#include "core/nucleo/Grades.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/modelo/SessaoCaixa.h"
#include "ui_UnitCR2.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShowEvent>

namespace {

const QString kCaixaAberto = QStringLiteral("|     Caixa Aberto      |");
const QString kCaixaFechado = QStringLiteral("|    Caixa Fechado      |");

// The order here is the order on screen: the two tables in headerData and the list given to
// AjustaGrid in FormShow are read by position. A new column needs an entry in each of them and
// goes before NColunas, which is the count.
enum Coluna { ColId, ColMarca, ColDuplicata, ColEmissao, ColVencimento, ColBaixa, ColValor, ColCliente, NColunas };

QString Data(const QDate &d)
{
    // A title not settled yet has no valid date, and its cell stays blank.
    return d.isValid() ? regional::dateToStr(d) : QString();
}

QString Valor(double v)
{
    return regional::formatFloat(u"0.00", v);
}

} // namespace

// --- The grid's model ----------------------------------------------------------

ModeloTitulosCR2::ModeloTitulosCR2(const SelecaoTitulos *selecao, QObject *parent)
    : QAbstractTableModel(parent), m_selecao(selecao)
{
}

// Rebuilds the map from grid rows to selection rows. With four titles, 1 and 3 marked and the
// filter on, m_linhas becomes {1, 3}, so grid row 1 stands for selection row 3. The reset is
// needed because rows may come and go; it also makes the view lose its current cell.
void ModeloTitulosCR2::recarrega()
{
    beginResetModel();
    m_linhas.clear();
    for (int i = 0; i < m_selecao->quantidade(); ++i)
        if (!m_somenteMarcados || m_selecao->titulos().at(i).marcado)
            m_linhas << i;
    endResetModel();
}

void ModeloTitulosCR2::setSomenteMarcados(bool somente)
{
    // The rows depend on this flag, so they are rebuilt here and callers need no recarrega of
    // their own.
    m_somenteMarcados = somente;
    recarrega();
}

// Out-of-range rows give -1, and that includes the row -1 of an invalid index, so callers test one
// value for "no title here".
int ModeloTitulosCR2::linhaDaSelecao(int linhaGrade) const
{
    return linhaGrade >= 0 && linhaGrade < m_linhas.size() ? m_linhas.at(linhaGrade) : -1;
}

// Takes a row of the selection, not of the grid. It repaints that one line and, unlike recarrega,
// keeps the current cell and the scroll position. A title filtered out of the grid is not found
// and nothing is emitted.
void ModeloTitulosCR2::linhaMudou(int linhaSelecao)
{
    const int g = int(m_linhas.indexOf(linhaSelecao));
    if (g >= 0)
        emit dataChanged(index(g, 0), index(g, NColunas - 1));
}

int ModeloTitulosCR2::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloTitulosCR2::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NColunas;
}

QVariant ModeloTitulosCR2::data(const QModelIndex &index, int role) const
{
    const int i = linhaDaSelecao(index.row());
    if (i < 0)
        return {};
    const TituloMarcado &m = m_selecao->titulos().at(i);
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == ColId || index.column() == ColValor)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == ColMarca)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    const TituloReceber &t = m.titulo;
    switch (index.column()) {
    case ColId: return QString::number(t.id);
    case ColMarca: return m.marcado ? QStringLiteral("X") : QString();
    case ColDuplicata: return t.duplicata;
    case ColEmissao: return Data(t.emissao);
    case ColVencimento: return Data(t.vencimento);
    case ColBaixa: return Data(t.baixa);
    case ColValor: return Valor(t.valor);
    case ColCliente: return t.nome.left(30);
    default: return {};
    }
}

QVariant ModeloTitulosCR2::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == TamanhoCampoRole) {
        // One size per column, in the order of Coluna: 1 for the mark, 15 for Duplicata and 30 for
        // Cliente, the same 30 that data cuts the name to. A section out of range gives 0.
        static const int tamanhos[NColunas] = {0, 1, 15, 0, 0, 0, 0, 30};
        return section >= 0 && section < NColunas ? tamanhos[section] : 0;
    }
    if (role != Qt::DisplayRole)
        return {};
    static const char *const titulos[NColunas] = {"ID",         "Marca", "Duplicata", "Emissao",
                                                  "Vencimento", "Baixa", "Valor",     "Cliente"};
    return section >= 0 && section < NColunas ? QString::fromLatin1(titulos[section]) : QVariant();
}

// --- The screen -----------------------------------------------------------------

TFormCR2::TFormCR2(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormCR2), m_sessao(sessao), m_con(sessao.Principal())
{
    ui->setupUi(this);
    // The model keeps a bare pointer to m_selecao. As a child of the dialog it is deleted by the
    // base class, after m_selecao is already gone, so its destructor must not read the selection.
    m_modelo = new ModeloTitulosCR2(&m_selecao, this);
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->GroupBox1->hide();

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TFormCR2::SpeedButton2Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormCR2::BitBtn5Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCR2::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormCR2::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormCR2::BitBtn4Click);
    // One click marks or unmarks the title ("Click no titulo para marcar");
    // a double click arrives as one click more, so it toggles once.
    connect(ui->DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { DBGrid1Click(i.row()); });
    // The filter sees the key before the table does, which lets Space mark a title instead of
    // acting on the view's own selection.
    ui->DBGrid1->installEventFilter(this);
    // Enter loads the customer even when the code is unchanged, which serves as a refresh; leaving
    // the field loads just a code that differs from the one loaded.
    ui::Campo::de(ui->Edit1)
        .aoFocar([this] { ui->Label3->clear(); })
        .aoEnter([this] { Edit1Exit(); })
        .aoSair([this] {
            // Leaving the code loads the customer typed; the focus passing
            // through it (a group hidden, a box closed) reloads nothing.
            if (isVisible() && !m_carregando && ui->Edit1->text() != m_codigoCarregado)
                Edit1Exit();
        });
    ui::Campo::de(ui->Edit2).valor(quantia::Tipo::Percentual, ui->Label7->text()).enterPara(ui->MaskEdit1).aoSair([this] {
        if (isVisible())
            Edit2Exit();
    });
    ui::Campo::de(ui->MaskEdit1).enterPara(ui->Edit3);
    ui::Campo::de(ui->Edit3).enterPara(ui->BitBtn1).valor(quantia::Tipo::Dinheiro, kCampoValorRecebido);

    // Opening: the rate of the settings file, no customer, totals 0, the
    // cash session as it stands.
    ui->Edit2->setText(LeTaxaCrJuros());
    ui->Label3->clear();
    mostraTotais();
    mostraCaixa(LeCaixaDaSessao(m_sessao));
}

TFormCR2::~TFormCR2()
{
    delete ui;
}

void TFormCR2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimised; skipping
    // them leaves the focus and the text selection as they were.
    if (!event->spontaneous())
        FormShow();
}

void TFormCR2::FormShow()
{
    AjustaGrid(ui->DBGrid1, {2, 1, 8, 3, 3, 2, 4, 30});
    ui->Edit1->setFocus();
    ui->Edit1->selectAll();
}

void TFormCR2::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
}

void TFormCR2::mostraTotais()
{
    ui->Label6->setText(Valor(m_selecao.totalMarcado()));
    ui->Label9->setText(Valor(m_selecao.totalJuros()));
    ui->Label11->setText(Valor(m_selecao.total()));
}

void TFormCR2::mostraCaixa(int caixa)
{
    ui->Label14->setText(caixa != 0 ? kCaixaAberto : kCaixaFechado);
}

bool TFormCR2::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == ui->DBGrid1 && event->type() == QEvent::KeyPress) {
        // Space marks or unmarks the current title, as a click does.
        auto *k = static_cast<QKeyEvent *>(event);
        // The keypad flag is ignored, but Space with Ctrl, Shift or Alt goes on to the default
        // handling. With no current cell the row is -1, which DBGrid1Click turns away.
        if (k->key() == Qt::Key_Space && !(k->modifiers() & ~Qt::KeypadModifier)) {
            DBGrid1Click(ui->DBGrid1->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void TFormCR2::Edit1Exit()
{
    // A payment waiting for confirmation belongs to the list about to be replaced, so it is
    // withdrawn first.
    if (ui->GroupBox1->isVisible())
        escondeConfirmacao();
    const int codigo = CodigoClienteDoTexto(ui->Edit1->text());
    ui->Edit1->setText(QString::number(codigo));
    QString erro;
    // Recorded after the text was rewritten as a number: if "0012" is read as 12, both the field
    // and this hold "12" and leaving the field does not load again. It is also set before the
    // read, so a failed load is not repeated by the focus passing through; Enter still tries
    // again.
    m_codigoCarregado = ui->Edit1->text();
    const bool ok = m_selecao.Carrega(m_con, ui->Edit1->text(), &erro);
    // The grid, totals and name are refreshed before ok is tested, so after a failed read the
    // screen still agrees with what m_selecao holds.
    m_modelo->recarrega();
    mostraTotais();
    ui->Label3->setText(m_selecao.nomeCliente());
    if (!ok) {
        avisa(erro);
        return;
    }
    if (codigo != 0) {
        // Moving to the grid makes the code field lose the focus; the flag keeps its leave handler
        // quiet. The first title is made current so Space works at once. Code 0 leaves the focus
        // where it is.
        m_carregando = true;
        ui->DBGrid1->setFocus();
        if (m_modelo->rowCount() > 0)
            ui->DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
        m_carregando = false;
    }
}

void TFormCR2::SpeedButton2Click()
{
    // The marks are dropped before the picker opens, so they are gone even if it is closed without
    // a choice.
    m_selecao.DesmarcaTodas();
    m_modelo->recarrega();
    mostraTotais();
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormBusca"));
    if (!escolhido.isEmpty()) {
        ui->Edit1->setText(escolhido);
        Edit1Exit();
        return;
    }
    m_carregando = true;
    ui->Edit1->setFocus();
    m_carregando = false;
}

void TFormCR2::DBGrid1Click(int linhaGrade)
{
    // While the payment is being confirmed the choice stands.
    if (ui->GroupBox1->isVisible())
        return;
    const int i = m_modelo->linhaDaSelecao(linhaGrade);
    if (i < 0)
        return;
    // The rate is read from the field at each click, so a title is marked with the rate standing
    // at that moment.
    m_selecao.Alterna(i, regional::Clock::now(), TaxaDoTexto(ui->Edit2->text()));
    m_modelo->linhaMudou(i);
    mostraTotais();
}

void TFormCR2::BitBtn5Click()
{
    if (ui->GroupBox1->isVisible())
        return;
    m_selecao.MarcaTodas(regional::Clock::now(), TaxaDoTexto(ui->Edit2->text()));
    // Marking in bulk can touch every row, hence the full rebuild rather than linhaMudou.
    m_modelo->recarrega();
    mostraTotais();
}

void TFormCR2::Edit2Exit()
{
    const QString taxa = NormalizaTaxaMes(ui->Edit2->text());
    // The normalised text goes back into the field, so the next title marked uses the same rate
    // that is saved below.
    ui->Edit2->setText(taxa);
    // The rate stays in force for this payment even when the file cannot be
    // written.
    GravaTaxaCrJuros(taxa);
}

// First step of the payment; nothing is written to the database here.
void TFormCR2::BitBtn1Click()
{
    if (ui->GroupBox1->isVisible())
        return;
    // An amount that cannot be taken is refused by name and stays as typed.
    QString mensagem;
    // On success m_pedido holds the amount and date as read, and both BitBtn3Click and the receipt
    // work from it, not from the fields.
    if (!ConfereBaixa(m_selecao.totalMarcado(), ui->Edit3->text(), ui->MaskEdit1->text(), &m_pedido, &mensagem)) {
        if (mensagem == kMsgValorInferior) {
            QMessageBox caixa(QMessageBox::Warning, kNomePrograma, mensagem, QMessageBox::Ok, this);
            ui::noteShown(QStringLiteral("QMessageBox"), caixa.windowTitle(), caixa.text());
            ui::showModal(&caixa);
        } else {
            avisa(mensagem);
        }
        return;
    }
    m_modelo->setSomenteMarcados(true);
    ui->Label16->setText(ui->MaskEdit1->text());
    // Shows the amount as it was understood, not as typed, so the cashier can check the reading
    // before saying yes.
    ui->Label18->setText(Valor(m_pedido.recebido));
    ui->GroupBox1->show();
    ui->BitBtn3->setFocus();
}

// Takes back what BitBtn1Click put on the screen. The marks stay in the selection, so the unmarked
// titles simply reappear around them.
void TFormCR2::escondeConfirmacao()
{
    ui->GroupBox1->hide();
    m_modelo->setSomenteMarcados(false);
}

void TFormCR2::BitBtn4Click()
{
    // The focus moves before the group is hidden; hiding a focused button would make Qt pass the
    // focus on to a widget of its own choosing.
    ui->Edit3->setFocus();
    escondeConfirmacao();
}

void TFormCR2::BitBtn3Click()
{
    // m_pedido belongs to a payment that passed the check, and the visible group is the sign of
    // that.
    if (!ui->GroupBox1->isVisible())
        return;
    const BaixaVarios feita = BaixaTitulosMarcados(m_con, m_selecao.marcados(), m_pedido, m_sessao.Terminal(),
                                                   [this] { return LeCaixaDaSessao(m_sessao); });
    // The cases that return leave their own state on the screen; NadaMarcado and Feita go on to
    // the common ending, which reloads the list and returns to the customer code.
    switch (feita.resultado) {
    case ResultadoBaixaVarios::Falhou:
        // Nothing was written: the payment stays up to be tried again.
        avisa(feita.erro);
        return;
    case ResultadoBaixaVarios::CaixaFechado:
        // Nothing was written: the payment stays up for when a session is open.
        avisa(feita.erro);
        mostraCaixa(0);
        return;
    case ResultadoBaixaVarios::JaBaixado:
    case ResultadoBaixaVarios::OutroTerminal: {
        // Nothing was written; the list shows what is still open, as it
        // now stands.
        avisa(feita.erro);
        escondeConfirmacao();
        // Used instead of recarregaCliente because it also puts the cursor on the first title,
        // ready for marking again.
        Edit1Exit();
        return;
    }
    case ResultadoBaixaVarios::NadaMarcado:
        avisa(feita.erro);
        break;
    case ResultadoBaixaVarios::Feita:
        mostraCaixa(feita.caixa);
        // Comes before the reload below, as the receipt takes the customer's code from m_selecao.
        oferecerRecibo(feita);
        break;
    }
    // The list shows what the customer still owes, nothing chosen.
    escondeConfirmacao();
    recarregaCliente();
    m_carregando = true;
    ui->Edit1->setFocus();
    m_carregando = false;
}

// Reads by the code that was loaded, not by the text in the field, so a code typed since then is
// not picked up. It leaves the focus alone, unlike Edit1Exit.
void TFormCR2::recarregaCliente()
{
    QString erro;
    const bool ok = m_selecao.Carrega(m_con, m_codigoCarregado, &erro);
    m_modelo->recarrega();
    mostraTotais();
    ui->Label3->setText(m_selecao.nomeCliente());
    if (!ok)
        avisa(erro);
}

void TFormCR2::oferecerRecibo(const BaixaVarios &feita)
{
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Imprimir Recibo"),
                         QStringLiteral("Deseja Imprimir Recibo do pagamento?"), QMessageBox::Yes | QMessageBox::No,
                         this);
    // With No as the default, a stray Enter prints nothing; closing the box with Esc also counts
    // as no.
    pergunta.setDefaultButton(QMessageBox::No);
    ui::noteShown(QStringLiteral("QMessageBox"), pergunta.windowTitle(), pergunta.text());
    ui::showModal(&pergunta);
    if (pergunta.clickedButton() != pergunta.button(QMessageBox::Yes))
        return;
    ReciboBaixaVarios r;
    // The name comes from the last title settled, and is left empty if the list is.
    r.nomeTitulo = feita.titulos.isEmpty() ? QString() : feita.titulos.last().nome;
    r.codigoCliente = m_selecao.codigo();
    r.titulos = feita.titulos;
    r.dataBaixa = m_pedido.dataTexto;
    r.recebido = m_pedido.recebido;
    r.excesso = m_pedido.excesso;
    r.caixa = feita.caixa;
    r.terminal = m_sessao.Terminal();
    QString erro;
    const QStringList linhas = TextoReciboBaixaVarios(m_con, r, &erro);
    // No lines means the receipt could not be made. The settlement is already written by now, so
    // just the receipt is lost.
    if (linhas.isEmpty()) {
        avisa(erro);
        return;
    }
    MostraPreview(linhas);
}
