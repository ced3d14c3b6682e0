/*
 * Runs the title search dialog: the radio buttons and the typed text become one command, the
 * command fills an in-memory list, and a model shows that list in the grid. The choice is read
 * from the list's current record and not from the grid, so row changes in the grid are carried
 * over to the list. A flag shared with the reload suspends that copying. The constructor wires all
 * of this once, and each search then replaces the list's contents.
 */
#include "finance/receber/UnitBusDup.h"

#include "core/nucleo/Grades.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "ui_UnitBusDup.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

// A null amount shows as blank, so it stays distinct from a stored zero, which shows with its two
// decimals.
QString Valor(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : regional::formatFloat(u"0.00", v.toDouble());
}

} // namespace

TFormBusDup::TFormBusDup(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormBusDup), m_con(con)
{
    ui->setupUi(this);
    // Title numbers hold a "." ("01.000000123"): the text is taken as typed,
    // in capitals.
    ui::Maiusculas(ui->Edit1);
    ui::SemBotaoPadrao(this);

    PreparaListaTitulos(m_lista);
    m_modelo = new db::DataSetModel(&m_lista, this);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo->addColumn(QStringLiteral("DUPLICATA"), QStringLiteral("DUPLICATA"));
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), direita);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    m_modelo->addColumn(QStringLiteral("EMISSAO"), QStringLiteral("EMISSAO"));
    m_modelo->addColumn(QStringLiteral("VENCIMENTO"), QStringLiteral("VENCIMENTO"));
    m_modelo->addColumn(QStringLiteral("BAIXA"), QStringLiteral("BAIXA"));
    for (const char *c : {"VALOR", "JUROS"}) {
        db::DataSetModel::Column col;
        col.field = col.title = QLatin1String(c);
        col.alignment = direita;
        col.format = Valor;
        m_modelo->addColumn(col);
    }
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);

    // The button ids are the enum values themselves, so Filtro() and Situacao() get their answer
    // by casting checkedId() back. Two groups keep the two choices independent of each other.
    m_filtros = new QButtonGroup(this);
    m_filtros->addButton(ui->RadioButton1, int(FiltroTitulos::Duplicata));
    m_filtros->addButton(ui->RadioButton2, int(FiltroTitulos::CodigoCliente));
    m_filtros->addButton(ui->RadioButton3, int(FiltroTitulos::NomeCliente));
    m_situacoes = new QButtonGroup(this);
    m_situacoes->addButton(ui->RadioButton4, int(SituacaoTitulos::EmAberto));
    m_situacoes->addButton(ui->RadioButton5, int(SituacaoTitulos::Pagas));
    m_situacoes->addButton(ui->RadioButton6, int(SituacaoTitulos::Todas));
    ui->RadioButton1->setChecked(true);
    ui->RadioButton4->setChecked(true);

    // The list's current row follows the grid's.
    ui::Campo::de(ui->DBGrid1).segueLinha([this](int linha) {
        // Records count from 1 and grid rows from 0, so row 0 is record 1. The flag is handed to
        // RecarregaLista, and while it is set a row change leaves the list where it is.
        if (!m_sincronizando)
            m_lista.setRecNo(linha + 1);
    });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            m_lista.setRecNo(i.row() + 1);
        accept();
    });
    connect(ui->Button1, &QPushButton::clicked, this, &TFormBusDup::Button1Click);
    ui::Campo::de(ui->Edit1).enterPara(ui->Button1);
    ui::Campo::de(ui->Button1).aoEnter([this] { Button1Click(); });
    ui::Campo::de(ui->DBGrid1).aoEnter([this] { accept(); });

    // The list starts empty.
    ui->Edit1->clear();
    ui->LabelLimite->hide();
}

TFormBusDup::~TFormBusDup()
{
    delete ui;
}

void TFormBusDup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // must not move the focus again.
    if (!event->spontaneous())
        FormShow();
}

void TFormBusDup::FormShow()
{
    ajustaColunas();
    ui->Edit1->setFocus();
}

void TFormBusDup::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible())
        ajustaColunas();
}

void TFormBusDup::ajustaColunas()
{
    // One figure per column, in the order the constructor adds them: NOME, the third, has 50. A
    // column added there needs its figure here.
    AjustaGrid(ui->DBGrid1, {6, 2, 50, 2, 2, 2, 3, 3});
}

FiltroTitulos TFormBusDup::Filtro() const
{
    const int id = m_filtros->checkedId();
    // checkedId() is -1 with no button checked; the fallback is the option the constructor checks.
    return id < 0 ? FiltroTitulos::Duplicata : FiltroTitulos(id);
}

SituacaoTitulos TFormBusDup::Situacao() const
{
    const int id = m_situacoes->checkedId();
    return id < 0 ? SituacaoTitulos::EmAberto : SituacaoTitulos(id);
}

void TFormBusDup::Button1Click()
{
    const ComandoBuscaTitulos comando = ComandoDaBuscaTitulos(Filtro(), Situacao(), ui->Edit1->text());
    // A refusal (a code that is not a number, say) leaves the list empty
    // without a message.
    bool avisado = true;
    // Starts false so that a search failing before it sets the flag shows no limit label.
    bool cortada = false;
    RecarregaLista(
        ui->DBGrid1, m_modelo, m_lista,
        [&](QString *erro) { return ExecutaBuscaTitulos(m_con, comando, m_lista, erro, &cortada); }, &avisado,
        &m_sincronizando);
    ui->LabelLimite->setText(comando.aviso);
    ui->LabelLimite->setVisible(cortada);
}

void TFormBusDup::done(int resultado)
{
    m_escolha = m_lista.Active() && !m_lista.IsEmpty() ? m_lista.FieldByName(QStringLiteral("DUPLICATA")).AsString()
                                                       : QString();
    // Must come last: it hides the dialog and emits its signals, and whoever reacts to them may
    // already ask for Escolha().
    QDialog::done(resultado);
}

