/*
 * Lets the user pick a kit from a dataset it is handed and does not delete. Moving through the
 * grid moves the dataset's own current record, so the caller finds the choice there after the
 * dialog closes. The constructor notes the record the list opened on, and done goes back to it
 * unless the dialog was accepted. The event filter turns keys typed in the grid into accepting or
 * rejecting.
 */
#include "products/kits/UnitVerKits.h"

#include "core/nucleo/Grades.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "ui_UnitVerKits.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

TFormVerKits::TFormVerKits(db::DataSet *kits, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVerKits), m_kits(kits)
{
    ui->setupUi(this);
    m_modelo = new db::DataSetModel(kits, this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    db::DataSetModel::Column valor;
    valor.field = QStringLiteral("VALOT");
    valor.title = QStringLiteral("Valor");
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    valor.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::formatFloat(u"0.00", v.toDouble()); };
    m_modelo->addColumn(valor);
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(false);
    ui->DBGrid1->installEventFilter(this);
    // The highlighted row is the kits' current one: what closing hands back.
    // The list's current row follows the grid's.
    ui::Campo::de(ui->DBGrid1).segueLinha([this](int linha) {
        if (m_kits)
            m_kits->setRecNo(linha + 1);
    });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    if (m_kits && !m_kits->IsEmpty()) {
        // Noted before the grid gets its current row, since a row change moves the dataset's
        // record. An empty list leaves it at 0.
        m_linhaInicial = m_kits->RecNo();
        ui->DBGrid1->setCurrentIndex(m_modelo->index(m_kits->currentIndex(), 0));
    }
}

// QDialog brings accept, reject and the window's close button through here, so one place covers
// them. Opened on record 3 and moved to 7, a rejected dialog puts the dataset back on 3; a start
// of 0 means there is no record to return to.
void TFormVerKits::done(int resultado)
{
    if (resultado != QDialog::Accepted && m_kits && m_linhaInicial > 0)
        m_kits->setRecNo(m_linhaInicial);
    QDialog::done(resultado);
}

TFormVerKits::~TFormVerKits()
{
    delete ui;
}

void TFormVerKits::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        AjustaGrid(ui->DBGrid1);
        ui->DBGrid1->setFocus();
    }
}

bool TFormVerKits::eventFilter(QObject *watched, QEvent *event)
{
    // Any key typed in the list closes it, the arrows moving through it
    // first.
    if (watched == ui->DBGrid1 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            // Esc is tested before the text because its key event can carry a character of its
            // own, which would accept the row.
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            // Keys without a text, such as Shift alone, go on to the grid and leave the list open.
            if (!k->text().isEmpty() || ui::TeclaEnter(k)) {
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
