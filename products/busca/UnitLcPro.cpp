#include "products/busca/UnitLcPro.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Grades.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EncolheTexto.h"
#include "ui_UnitLcPro.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

// The keys that move (or confirm) the highlighted row of the list.
bool teclaDaLista(int k)
{
    switch (k) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return false;
    }
}

} // namespace

TFormLcPro::TFormLcPro(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormLcPro), m_con(con)
{
    ui->setupUi(this);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui::Maiusculas(ui->Edit1);
    PreparaListaBusca(m_lista);
    m_modelo = new db::DataSetModel(&m_lista, this);
    montaColunas({QStringLiteral("VAREJO"), QStringLiteral("ATACADO"), QStringLiteral("PROMOCAO")});
    ui->DBGrid1->setModel(m_modelo);
    // One line a product.
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui::EncolheParaCaber(ui->Label4);

    // The radio group's items in their order: Nome, Referencia, Cod.Interno, Cod.Barra.
    m_modos = new QButtonGroup(this);
    m_modos->addButton(ui->RadioButton1, int(ModoBusca::Nome));
    m_modos->addButton(ui->RadioButton2, int(ModoBusca::Referencia));
    m_modos->addButton(ui->RadioButton3, int(ModoBusca::CodInterno));
    m_modos->addButton(ui->RadioButton4, int(ModoBusca::CodBarra));
    connect(m_modos, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            RadioGroup1Click();
    });

    // The list's current row follows the grid's.
    ui::Campo::de(ui->DBGrid1).segueLinha([this](int linha) {
        if (!m_sincronizando)
            m_lista.setRecNo(linha + 1);
    });
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormLcPro::DBGrid1Click);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, [this] {
        DBGrid1Click();
        accept();
    });
    // The capitals are put in by a second change of the text: the search
    // runs on that one only.
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (texto == texto.toUpper())
            Edit1Change();
    });
    ui->Edit1->installEventFilter(this);
    ui->DBGrid1->installEventFilter(this);
    FormCreate();
}

TFormLcPro::~TFormLcPro()
{
    delete ui;
}

void TFormLcPro::montaColunas(const QStringList &titulos)
{
    const int linha = m_lista.currentIndex();
    m_modelo->clearColumns();
    m_modelo->addColumn(kCodigo, kCodigo);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    const QString precos[] = {QStringLiteral("VALOR"), QStringLiteral("VALOR1"), QStringLiteral("VALOR2")};
    for (int i = 0; i < 3; ++i) {
        db::DataSetModel::Column c;
        c.field = precos[i];
        c.title = titulos.value(i);
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::formatFloat(u"0.00", v.toDouble()); };
        m_modelo->addColumn(c);
    }
    m_modelo->addColumn(QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"));
    m_modelo->addColumn(QStringLiteral("MARCA"), QStringLiteral("MARCA"));
    // The columns were replaced: the highlighted row stays where it was.
    if (linha >= 0 && linha < m_modelo->rowCount()) {
        m_sincronizando = true;
        ui->DBGrid1->setCurrentIndex(m_modelo->index(linha, 0));
        m_sincronizando = false;
    }
}

void TFormLcPro::ajustaColunas()
{
    // The name takes most of the room; the prices keep their titles' width.
    AjustaGrid(ui->DBGrid1, {6, 40, 0, 0, 0, 4, 14});
}

void TFormLcPro::FormCreate()
{
    busca(ComandoInicial());
    ui->RadioButton1->setChecked(true);
    DBGrid1Click();
    // Nothing is chosen until the user chooses.
    m_escolha.clear();
}

void TFormLcPro::setTextoBusca(const QString &texto)
{
    ui->Edit1->setText(texto);
}

void TFormLcPro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormLcPro::FormShow()
{
    // The price columns take the titles the shop gave its tables (a read
    // that fails keeps the ones drawn).
    DadosEmpresa empresa;
    if (LeEmpresa(m_con, &empresa))
        montaColunas(TitulosTabelas(empresa.chave));
    ajustaColunas();
    ui->Edit1->setFocus();
}

void TFormLcPro::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible())
        ajustaColunas();
}

ModoBusca TFormLcPro::Modo() const
{
    const int id = m_modos->checkedId();
    return id < 0 ? ModoBusca::Nome : ModoBusca(id);
}

void TFormLcPro::Edit1Change()
{
    busca(ComandoDaBusca(Modo(), ui->Edit1->text()));
}

void TFormLcPro::RadioGroup1Click()
{
    // Emptying a text that was there is a change of the text: it searches.
    ui->Edit1->clear();
    const ComandoBusca comando = ComandoDoModo(Modo());
    // The barcode has no list of its own: the last one stays.
    if (!comando.vazio())
        busca(comando);
}

void TFormLcPro::busca(const ComandoBusca &comando)
{
    RecarregaLista(
        ui->DBGrid1, m_modelo, m_lista, [&](QString *erro) { return ExecutaBusca(m_con, comando, m_lista, erro); },
        &m_erroMostrado, &m_sincronizando);
    mostraProduto();
}

void TFormLcPro::mostraProduto()
{
    if (!m_lista.Active() || m_lista.IsEmpty()) {
        ui->Label3->clear();
        ui->Label4->clear();
        ui->Label6->clear();
        return;
    }
    const QString codigo = m_lista.FieldByName(kCodigo).AsString();
    ui->Label3->setText(codigo);
    ui->Label4->setText(m_lista.FieldByName(QStringLiteral("NOME")).AsString());
    bool lido = false;
    double estoque = EstoqueProduto(m_con, codigo, &lido);
    if (!lido)
        estoque = 0;
    ui->Label6->setText(FormataValor(QStringLiteral("###0.###"), 12, estoque).trimmed());
}

void TFormLcPro::DBGrid1Click()
{
    mostraProduto();
    const QString codigo = m_lista.Active() && !m_lista.IsEmpty() ? m_lista.FieldByName(kCodigo).AsString() : QString();
    m_escolha = codigo;
}

bool TFormLcPro::eventFilter(QObject *objeto, QEvent *event)
{
    if (m_teclas.Trata(objeto, event, ui->Edit1, ui->DBGrid1, teclaDaLista, [this] { DBGrid1Click(); }, this))
        return true;
    return QDialog::eventFilter(objeto, event);
}
