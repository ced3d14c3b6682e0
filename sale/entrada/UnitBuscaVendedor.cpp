/*
 * Each edit of the search text rebuilds the seller query and reopens it in m_busca, which the grid
 * shows through m_modelo. Moving in the grid moves the query's record, so the record it stands on
 * is the choice. Accepting and rejecting both end in done(), which stores that record's code in
 * m_escolha before the query closes, so Escolha() is read after the dialog ends.
 */
#include "sale/entrada/UnitBuscaVendedor.h"

#include "sale/modelo/CadastrosVenda.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "ui_UnitBuscaVendedor.h"
#include "core/nucleo/Grades.h"

#include <QKeyEvent>
#include <QShowEvent>

TFormBuscaVendedor::TFormBuscaVendedor(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormBuscaVendedor), m_busca(&con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("TFormBuscaVendedor { border: 3px solid black; }"));
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui::Maiusculas(ui->Edit1);
    m_modelo = new db::DataSetModel(&m_busca, this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    ui->DBGrid1->setModel(m_modelo);
    // The list's current row follows the grid's.
    ui::Campo::de(ui->DBGrid1).segueLinha([this](int linha) {
        // Grid rows count from 0 and records from 1, so row 0 selects record 1.
        m_busca.setRecNo(linha + 1);
    });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFormBuscaVendedor::Edit1Change);
    // Enter in the text or the list closes the picker, accepted.
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->DBGrid1)})
        ui::Campo::de(w).aoEnter([this] { accept(); });
    // Runs last because the first search already uses the model and the grid.
    FormCreate();
}

TFormBuscaVendedor::~TFormBuscaVendedor()
{
    delete ui;
}

void TFormBuscaVendedor::abre(const db::Comando &comando)
{
    db::Query &q = m_busca;
    // Closed before the early return below, so an empty command leaves the query inactive.
    q.Close();
    q.SQL().Clear();
    // A text no name can hold lists nobody.
    if (comando.sql.isEmpty())
        return;
    q.SQL().Add(comando.sql);
    q.SQL().Valores(comando.valores);
    q.Open();
    if (!q.IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TFormBuscaVendedor::FormCreate()
{
    abre(SqlBuscaVendedor(QString()));
}

void TFormBuscaVendedor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore, and skip the setup.
    if (!event->spontaneous())
        FormShow();
}

void TFormBuscaVendedor::FormShow()
{
    centralizaCaixa(this);
    AjustaGrid(ui->DBGrid1, {0, 30});
    ui->Edit1->setFocus();
}

void TFormBuscaVendedor::Edit1Change()
{
    abre(SqlBuscaVendedor(ui->Edit1->text()));
}

void TFormBuscaVendedor::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}

void TFormBuscaVendedor::FormClose()
{
    db::Query &q = m_busca;
    // Active() is tested first because abre() can leave the query closed; the code is then empty.
    m_escolha = q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    q.Close();
}
