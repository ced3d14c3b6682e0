/*
 * Edits the components of one kit: a grid over the kit's component query, a code and quantity line
 * that appears for a new product, and the kit's cost. MostraKit puts the kit into three labels,
 * and the code label is then the key for the reads, checks and insertions, so it has to run before
 * a line can be opened. Confirming a new component or deleting one ends in leComponentes, which
 * reopens the query and computes the cost again. m_novo says an insertion is pending, and m_saindo
 * keeps the check of the code from starting again inside itself.
 */
#include "products/kits/UnitKitItens.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "products/kits/Kits.h"
#include "ui_UnitKitItens.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

TFormKitItens::TFormKitItens(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormKitItens), m_con(con), m_componentes(&con)
{
    ui->setupUi(this);
    ui::Maiusculas(ui->Edit1);
    // The form's general Enter handling is turned off for the code, because aoEnter below decides
    // whether the focus may move on.
    ui->Edit1->setProperty("enterAsTab", false);
    ui->Edit1->installEventFilter(this);
    ui::Campo::de(ui->Edit1)
        .aoSair([this] {
            // A hidden line has no code to check, and m_saindo is on while the program itself
            // moves the focus or shows a message; neither case may start a check.
            if (ui->Edit1->isVisible() && !m_saindo)
                Edit1Exit();
        })
        .aoEnter([this] {
            // Enter leaves the code here; a refused code keeps the focus.
            if (Edit1Exit() && ui->Edit1->hasFocus()) {
                // Moving to the quantity makes Edit1 lose the focus, which would check the same
                // code a second time; the flag makes that leave do nothing.
                m_saindo = true;
                ui->Edit3->setFocus(Qt::TabFocusReason);
                m_saindo = false;
            }
        });
    ui::Campo::de(ui->Edit3).valor(quantia::Tipo::Quantidade, ui->Label9->text());
    m_modelo = new db::DataSetModel(&m_componentes, this);
    m_modelo->addColumn(QStringLiteral("CODPROD"), QStringLiteral("Cod Produto"));
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    db::DataSetModel::Column quant;
    quant.field = QStringLiteral("QUANT");
    quant.title = QStringLiteral("QUANT");
    quant.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // A NULL quantity gives an empty cell, not a 0. The pattern allows up to two decimals, so 2
    // shows none and 1.5 shows one.
    quant.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::formatFloat(u"0.##", v.toDouble()); };
    m_modelo->addColumn(quant);
    db::DataSetModel::Column valor;
    valor.field = QStringLiteral("VALOR");
    valor.title = QStringLiteral("VALOR");
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    valor.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::formatFloat(u"0.00", v.toDouble()); };
    m_modelo->addColumn(valor);
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(false);
    ui::EnterAsTab::install(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormKitItens::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormKitItens::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormKitItens::BitBtn4Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormKitItens::SpeedButton1Click);
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    mostraLinha(false);
    // No query is open yet, so the cost starts as zero.
    MostraCusto();
}

TFormKitItens::~TFormKitItens()
{
    delete ui;
}

void TFormKitItens::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
    // Back from the box: this window takes the keys again.
    activateWindow();
}

// Shows or hides the code and the quantity together. The visibility of Edit1 is also state: the
// leave handler, Edit1Exit and BitBtn4Click take a hidden Edit1 to mean that no line is being
// typed.
void TFormKitItens::mostraLinha(bool sim)
{
    ui->Edit1->setVisible(sim);
    ui->Edit3->setVisible(sim);
}

void TFormKitItens::MostraKit(const QString &codigo, const QString &nome, const QString &valor)
{
    ui->Label4->setText(codigo);
    ui->Label5->setText(nome);
    ui->Label6->setText(valor);
    // The labels have to be filled by now, since the kit's code is read from Label4.
    leComponentes();
}

void TFormKitItens::leComponentes()
{
    QString erro;
    if (!AbreComponentes(m_componentes, ui->Label4->text(), &erro))
        avisa(erro);
    // Runs after a failed read too, so the cost follows whatever the query holds now.
    MostraCusto();
}

void TFormKitItens::MostraCusto()
{
    const double custo = m_componentes.Active() ? CustoComponentes(m_componentes) : 0;
    ui->Label11->setText(FormataValor(QStringLiteral("0.00"), 12, custo).trimmed());
}

void TFormKitItens::BitBtn1Click()
{
    // A component needs a kit to belong to, so without a code in Label4 no line opens.
    if (ui->Label4->text().trimmed().isEmpty())
        return;
    m_novo = true;
    mostraLinha(true);
    ui->Edit1->setFocus(Qt::OtherFocusReason);
    // The event filter ignores a focus given with OtherFocusReason, so the fields are emptied by a
    // direct call.
    Edit1Enter();
}

void TFormKitItens::Edit1Enter()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
}

bool TFormKitItens::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the code by the keys or the mouse only, not when the program
    // puts the focus back on it.
    if (watched == ui->Edit1 && event->type() == QEvent::FocusIn) {
        const auto r = static_cast<QFocusEvent *>(event)->reason();
        // Edit1Exit gives the focus back with OtherFocusReason after a refusal; clearing on that
        // reason would wipe the code the user is asked to correct.
        if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
            Edit1Enter();
    }
    return QDialog::eventFilter(watched, event);
}

// Normalizes the typed code, looks up the kit and then the product, and fills in the product's
// name only when both are found. A hidden line or an empty code returns true, so having nothing to
// check does not hold the user in the field.
bool TFormKitItens::Edit1Exit()
{
    if (m_saindo || !ui->Edit1->isVisible())
        return true;
    const QString codigo = NormalizaCodigo(ui->Edit1->text());
    ui->Edit1->setText(codigo);
    if (codigo.isEmpty())
        return true;
    // The message box takes the focus away from the field, so the flag stays on until the lookups,
    // the message and the return of the focus are over.
    m_saindo = true;
    QString erro, nome;
    bool achou = false;
    bool ok = true;
    if (!LocalizaKit(m_con, ui->Label4->text(), &achou, nullptr, &erro) || !achou) {
        // A lookup that failed brings its own text in erro; one that merely found nothing leaves
        // it empty and gets the fixed message.
        avisa(erro.isEmpty() ? kMsgSelecioneComposicao : erro);
        ok = false;
    } else if (!LocalizaProduto(m_con, codigo, &achou, &nome, &erro) || !achou) {
        avisa(erro.isEmpty() ? kMsgProdutoKitNaoLocalizado : erro);
        ok = false;
    } else {
        ui->Edit2->setText(nome);
    }
    if (!ok) {
        ui->Edit1->setFocus(Qt::OtherFocusReason);
        ui->Edit1->selectAll();
    }
    m_saindo = false;
    return ok;
}

void TFormKitItens::SpeedButton1Click()
{
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormLcPro"));
    if (escolhido.isEmpty())
        return;
    bool achou = false;
    QString nome, erro;
    // The picker returns only a code, so the name is looked up here. A code that is not found
    // leaves both fields as they were.
    if (!LocalizaProduto(m_con, escolhido, &achou, &nome, &erro)) {
        avisa(erro);
        return;
    }
    if (!achou)
        return;
    ui->Edit1->setText(escolhido);
    ui->Edit2->setText(nome);
}

void TFormKitItens::BitBtn4Click()
{
    // When the confirmation comes with the focus still in the code, the leave handler has not run,
    // so the check is made here; a refused code stops the confirmation with the line still open.
    if (ui->Edit1->isVisible() && ui->Edit1->hasFocus() && !Edit1Exit())
        return;
    mostraLinha(false);
    // With no insertion pending, confirming only hides the line.
    if (!m_novo)
        return;
    QString erro;
    const ResultadoComponente r =
        IncluiComponente(m_con, ui->Label4->text(), ui->Edit1->text(), ui->Edit3->text(), &erro);
    switch (r) {
    case ResultadoComponente::Feito:
        m_novo = false;
        leComponentes();
        if (!m_componentes.IsEmpty())
            ui->DBGrid1->selectRow(m_componentes.RecordCount() - 1);
        Edit1Enter();
        break;
    // The insertion is dropped without a message: the line stays hidden and its fields are
    // emptied.
    case ResultadoComponente::Abandonado:
        m_novo = false;
        Edit1Enter();
        break;
    case ResultadoComponente::QuantidadeInvalida:
        // Nothing stored; the line stays as typed for the correction.
        avisa(erro);
        mostraLinha(true);
        ui->Edit3->setFocus(Qt::OtherFocusReason);
        ui->Edit3->selectAll();
        break;
    // Like an invalid quantity, any other refusal leaves m_novo on, so the next confirmation tries
    // the insertion again; here the cursor goes to the code.
    default:
        avisa(erro);
        mostraLinha(true);
        ui->Edit1->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void TFormKitItens::BitBtn3Click()
{
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgExcluiRegistroKit, QStringLiteral("3"), QStringLiteral("ALERTA"))
            == QLatin1String("S")
        && !ui->Label4->text().trimmed().isEmpty()) {
        const QModelIndex atual = ui->DBGrid1->currentIndex();
        const int linha = atual.isValid() ? atual.row() : -1;
        if (linha >= 0 && linha < m_componentes.RecordCount()) {
            // Grid rows count from 0 and records from 1, so row 2 is record 3. The query has to
            // stand on that record before its ID is read.
            m_componentes.setRecNo(linha + 1);
            QString erro;
            if (!ExcluiComponente(m_con, m_componentes.FieldByName(QStringLiteral("ID")).AsInteger(), &erro))
                avisa(erro);
            leComponentes();
            return;
        }
    }
    // Reached when the question is not answered with S, or there is no kit or no current row;
    // nothing was deleted.
    MostraCusto();
}
