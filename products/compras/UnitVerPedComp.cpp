/*
 * Lists purchase orders in a grid and keeps the number and ID of the one chosen for the caller to
 * read after closing. The query feeds the grid through a model, and each move in the grid moves
 * the query's current record with it. Closing therefore reads the choice from the query, not from
 * the grid, and a close that is not an acceptance clears it again.
 */
#include "products/compras/UnitVerPedComp.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "products/compras/PedidosCompra.h"
#include "platform/ui/Campo.h"
#include "ui_UnitVerPedComp.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace {
// Passed to AjustaGrid on showing and on each resize; four numbers for the four columns the
// constructor adds.
const QList<int> kTamanhosPendentes{8, 10, 30, 60};
}

TFormVerPedComp::TFormVerPedComp(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVerPedComp), m_lista(&con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    m_modelo = new db::DataSetModel(&m_lista, this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("DATA"), QStringLiteral("DATA"));
    m_modelo->addColumn(QStringLiteral("NOMEFORNE"), QStringLiteral("FORNECEDOR"));
    m_modelo->addColumn(QStringLiteral("OBS"), QStringLiteral("OBS"));
    QTableView *grade = ui->DBGrid1;
    grade->setModel(m_modelo);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->setWordWrap(false);
    // Both filters are needed: eventFilter takes resizes from the viewport and key presses from
    // the grid itself.
    grade->viewport()->installEventFilter(this);
    grade->installEventFilter(this);
    // The list's current row follows the grid's.
    ui::Campo::de(grade).segueLinha([this](int linha) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1.
        m_lista.setRecNo(linha + 1);
    });
    connect(grade, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    QString erro;
    if (!compras::AbreListaPedidos(m_lista, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    else if (!m_lista.IsEmpty())
        grade->setCurrentIndex(m_modelo->index(0, 0));
}

TFormVerPedComp::~TFormVerPedComp()
{
    delete ui;
}

void TFormVerPedComp::setPedidoAtual(int id)
{
    // Locate moves the query to the order, and its record number less 1 gives the grid row. An ID
    // not in the list leaves the highlight where it was.
    if (m_lista.Active() && m_lista.Locate(QStringLiteral("ID"), id))
        ui->DBGrid1->setCurrentIndex(m_modelo->index(m_lista.RecNo() - 1, 0));
}

void TFormVerPedComp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and must not repeat the opening steps.
    if (!event->spontaneous())
        FormShow();
}

void TFormVerPedComp::FormShow()
{
    AjustaGrid(ui->DBGrid1, kTamanhosPendentes);
    ui->DBGrid1->setFocus();
    if (ui->DBGrid1->currentIndex().isValid())
        ui->DBGrid1->scrollTo(ui->DBGrid1->currentIndex());
}

bool TFormVerPedComp::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == ui->DBGrid1->viewport() && event->type() == QEvent::Resize)
        AjustaGrid(ui->DBGrid1, kTamanhosPendentes);
    if (objeto == ui->DBGrid1 && event->type() == QEvent::KeyPress) {
        // A key that types something (Enter included) closes the list with
        // its row; the keys that move in it move, and Esc closes it choosing
        // nothing.
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (!tecla->text().isEmpty() && tecla->key() != Qt::Key_Escape) {
            accept();
            // The key stops here, so the grid does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void TFormVerPedComp::done(int resultado)
{
    // QDialog's accept() and reject() both end here, so the choice is taken on either way out and
    // then dropped unless accepted.
    FormClose();
    if (resultado != QDialog::Accepted)
        m_numero = m_id = 0; // closed by Esc: nothing chosen
    QDialog::done(resultado);
}

void TFormVerPedComp::FormClose()
{
    m_numero = 0;
    m_id = 0;
    // The zeros set above stay when the query did not open or has no rows.
    if (!m_lista.Active() || m_lista.IsEmpty())
        return;
    m_numero = m_lista.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    m_id = m_lista.FieldByName(QStringLiteral("ID")).AsInteger();
}
