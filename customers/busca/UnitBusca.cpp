/*
 * Runs the customer picker: typed text becomes a search command, its rows go into m_lista, and the
 * grid shows them through m_modelo. Touching a row by mouse or key copies the current record's
 * code into m_escolha, which the caller reads once the dialog has closed. The grid's row and the
 * list's record have to stay in step, since the choice is read from the record and not from the
 * grid.
 */
#include "customers/busca/UnitBusca.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "ui_UnitBusca.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

// Keys of the list that choose nothing: leaving, moving the focus away, a
// modifier alone.
bool naoEscolhe(int k)
{
    switch (k) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr: return true;
    default: return false;
    }
}

} // namespace

TFormBusca::TFormBusca(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormBusca), m_con(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1, ui->SpeedButton1);
    ui::Maiusculas(ui->Edit1);
    ui::SemBotaoPadrao(this);
    PreparaListaClientes(m_lista);
    m_modelo = new db::DataSetModel(&m_lista, this);
    db::DataSetModel::Column codigo;
    codigo.field = codigo.title = kCodigo;
    codigo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo->addColumn(codigo);
    for (const char *c : {"NOME", "ENDERECO", "FONE"})
        m_modelo->addColumn(QLatin1String(c), QLatin1String(c));
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->DBGrid1->verticalHeader()->hide();

    m_tipos = new QButtonGroup(this);
    // The button ids are the enum's own values, so Tipo() can cast the checked id straight back:
    // id 1 is Endereco.
    m_tipos->addButton(ui->RadioButton1, int(TipoBuscaCliente::Nome));
    m_tipos->addButton(ui->RadioButton2, int(TipoBuscaCliente::Endereco));
    m_tipos->addButton(ui->RadioButton3, int(TipoBuscaCliente::Telefone));
    ui->RadioButton1->setChecked(true);

    // The list's current row follows the grid's.
    ui::Campo::de(ui->DBGrid1).segueLinha([this](int linha) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1. Row changes are ignored
        // while m_sincronizando is set.
        if (!m_sincronizando)
            m_lista.setRecNo(linha + 1);
    });
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormBusca::DBGrid1Click);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, [this] {
        // The choice is taken before accept(), so Escolha() already holds this row when the dialog
        // ends.
        DBGrid1Click();
        accept();
    });
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormBusca::SpeedButton1Click);
    // The capitals are put in by a second change of the text: the search
    // runs on that one only.
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // Typing "a" searches only once it has become "A"; "12" equals its own upper case and
        // searches at once.
        if (texto == texto.toUpper())
            Edit1Change();
    });
    ui->Edit1->installEventFilter(this);
    ui->DBGrid1->installEventFilter(this);
    // Comes last because the first search needs the model and grid set up above.
    FormCreate();
}

TFormBusca::~TFormBusca()
{
    delete ui;
}

void TFormBusca::FormCreate()
{
    // Nothing is chosen until the user chooses.
    m_escolha.clear();
    busca(ComandoInicialClientes());
}

void TFormBusca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as after minimising, and leaves the focus
    // where it was.
    if (!event->spontaneous())
        FormShow();
}

void TFormBusca::FormShow()
{
    ajustaColunas();
    ui->Edit1->setFocus();
}

void TFormBusca::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible())
        ajustaColunas();
}

void TFormBusca::ajustaColunas()
{
    AjustaGrid(ui->DBGrid1, {8, 40, 50, 15});
}

TipoBuscaCliente TFormBusca::Tipo() const
{
    // checkedId() is -1 when no button is checked; the search then goes by name.
    const int id = m_tipos->checkedId();
    return id < 0 ? TipoBuscaCliente::Nome : TipoBuscaCliente(id);
}

void TFormBusca::Edit1Change()
{
    busca(ComandoDaBuscaCliente(Tipo(), ui->Edit1->text()));
}

void TFormBusca::busca(const ComandoBuscaCliente &comando)
{
    RecarregaLista(
        ui->DBGrid1, m_modelo, m_lista,
        [&](QString *erro) { return ExecutaBuscaClientes(m_con, comando, m_lista, erro); }, &m_erroMostrado,
        &m_sincronizando);
}

void TFormBusca::DBGrid1Click()
{
    // An empty list clears any earlier choice.
    m_escolha = m_lista.Active() && !m_lista.IsEmpty() ? CodigoDevolvido(m_lista.FieldByName(kCodigo).Value())
                                                       : QString();
}

void TFormBusca::SpeedButton1Click()
{
    // m_escolha is not cleared here, so a caller must check the dialog's result before using
    // Escolha().
    reject();
}

bool TFormBusca::eventFilter(QObject *objeto, QEvent *event)
{
    if (m_teclas.Trata(objeto, event, ui->Edit1, ui->DBGrid1, [](int k) { return !naoEscolhe(k); }, [this] { DBGrid1Click(); }, this))
        return true;
    return QDialog::eventFilter(objeto, event);
}
