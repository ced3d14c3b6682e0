/*
 * Lets the user pick a cash session from a list filtered by terminal. Each change of terminal or
 * filter goes through atualiza and abre, which reopen Query1 under the grid's model. A click
 * copies the session number to the hidden Label9; a double click or a typed key also accepts the
 * dialog. The caller reads Label9 afterwards, since the query is closed by then.
 */
#include "sale/caixa/UnitVerCaixa.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "core/nucleo/MolduraTela.h"
#include "platform/ui/Campo.h"
#include "ui_UnitVerCaixa.h"
#include "core/nucleo/Grades.h"

#include <QKeyEvent>

TFormVerCaixa::TFormVerCaixa(const Sessao &sessao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVerCaixa), m_con(sessao.Principal())
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->Label9->hide();
    Query1.setConnection(&m_con);
    m_modelo.addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    m_modelo.addColumn(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo.setDataSet(&Query1);
    ui->DBGrid1->setModel(&m_modelo);
    ui->DBGrid1->installEventFilter(this);
    ui::Campo::de(ui->Edit1)
        .aoPerderFoco([this] {
            // Focus can also leave the field while the dialog is not on screen; the list must not
            // be queried again then.
            if (isVisible())
                Edit1Exit();
        })
        .enterPara(ui->DBGrid1);

    ui->Edit1->setText(QString::number(sessao.Terminal()));
    abre(SqlCaixas(ui->Edit1->text(), false));

    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormVerCaixa::SpeedButton1Click);
    connect(ui->RadioButton1, &QRadioButton::clicked, this, &TFormVerCaixa::RadioGroup1Click);
    connect(ui->RadioButton2, &QRadioButton::clicked, this, &TFormVerCaixa::RadioGroup1Click);
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormVerCaixa::DBGrid1CellClick);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TFormVerCaixa::DBGrid1DblClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormVerCaixa::~TFormVerCaixa()
{
    delete ui;
}

// Grouping is by date and session, so a session with movements on two dates takes two rows. FIRST
// 60 counts these grouped rows after the sort, which keeps the newest ones.
db::Comando TFormVerCaixa::SqlCaixas(const QString &terminal, bool todos)
{
    if (todos)
        return {QStringLiteral("SELECT data,caixa, COUNT(*) FROM estfic  where caixa <> '0' and terminal = ? "
                               "GROUP BY terminal,data,caixa order  by data desc"),
                {terminal}};
    return {QStringLiteral("SELECT FIRST 60 terminal,data,caixa, COUNT(*) FROM estfic  where caixa <> '0' and "
                           "terminal = ? GROUP BY terminal,data,caixa order  by data desc"),
            {terminal}};
}

void TFormVerCaixa::abre(const db::Comando &comando)
{
    Query1.Close();
    Query1.SQL().Clear();
    Query1.SQL().Add(comando.sql);
    Query1.SQL().Valores(comando.valores);
    Query1.Open();
    // Makes the newest row current, so a key pressed in the grid can take it at once. Label9 is
    // not touched until a choice is made.
    if (!Query1.IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo.index(0, 0));
    AjustaGrid(ui->DBGrid1);
}

void TFormVerCaixa::atualiza(bool todos)
{
    // Only the validity matters here: a terminal that is no number, such as "abc" or an empty
    // field, becomes "1".
    bool ok = false;
    regional::toInt(ui->Edit1->text(), &ok);
    if (!ok)
        ui->Edit1->setText(QStringLiteral("1"));
    if (!ui->Edit1->text().trimmed().isEmpty())
        abre(SqlCaixas(ui->Edit1->text(), todos));
}

void TFormVerCaixa::SpeedButton1Click()
{
    atualiza(ui->RadioButton2->isChecked());
}

void TFormVerCaixa::RadioGroup1Click()
{
    atualiza(ui->RadioButton2->isChecked());
}

void TFormVerCaixa::Edit1Exit()
{
    atualiza(false);
}

void TFormVerCaixa::DBGrid1CellClick()
{
    // Taken from the grid rather than from the signal, so the keyboard path works with the same
    // code.
    const QModelIndex atual = ui->DBGrid1->currentIndex();
    if (!atual.isValid() || Query1.IsEmpty()) {
        // A choice on an empty list hands back nothing.
        ui->Label9->setText(QString());
        return;
    }
    // Grid rows count from 0 and records from 1: row 0 is record 1.
    Query1.setRecNo(atual.row() + 1);
    ui->Label9->setText(Query1.FieldByName(QStringLiteral("CAIXA")).AsString());
}

void TFormVerCaixa::DBGrid1DblClick()
{
    // Must come before accept(), which ends in done() and closes the query this reads from.
    DBGrid1CellClick();
    accept();
}

bool TFormVerCaixa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->DBGrid1 && event->type() == QEvent::KeyPress) {
        // Any typed key (Enter and Esc included) takes the current row;
        // the arrows still move through the list.
        if (!static_cast<QKeyEvent *>(event)->text().isEmpty()) {
            DBGrid1DblClick();
            // The key stops here; otherwise Esc would go on to QDialog and reject the choice just
            // made.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both accept() and reject() pass through here, so the query is closed whichever way the dialog
// ends.
void TFormVerCaixa::done(int r)
{
    Query1.Close();
    QDialog::done(r);
}
