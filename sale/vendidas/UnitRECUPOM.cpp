/*
 * Lists sale headers in a grid and previews the receipt rebuilt for the chosen one. Fatura holds
 * the list and feeds the grid through m_modelo; every filter builds a statement and passes it to
 * abre, which reopens Fatura. The grid's highlighted row and Fatura's cursor are separate
 * positions, and segueGrade copies the first to the second. BitBtn1Click relies on that, because
 * the header it gives to RecompoeCupom is read from Fatura's current row.
 */
#include "sale/vendidas/UnitRECUPOM.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "core/nucleo/MolduraTela.h"
#include "sale/vendidas/RecompoeCupom.h"
#include "sale/modelo/VendaGravada.h"
#include "platform/ui/Campo.h"
#include "ui_UnitRECUPOM.h"
#include "core/nucleo/uMensagem.h"
#include "core/nucleo/Grades.h"

#include <QKeyEvent>

namespace {
QString duasCasas(const QVariant &v)
{
    // A null amount shows as an empty cell, which keeps it apart from a stored zero, shown with
    // two decimals.
    return v.isNull() ? QString() : regional::formatFloat(u"0.00", db::Field::toNumber(v));
}
} // namespace

TFormReCupom::TFormReCupom(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormReCupom), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    Fatura.setConnection(&m_con);
    ui::Campo::de(ui->Edit1).valor(quantia::Tipo::Dinheiro, QStringLiteral("Loc Valor"));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo.addColumn(QStringLiteral("TERMINAL"), QStringLiteral("TERMINAL"), direita);
    m_modelo.addColumn(QStringLiteral("DATA"), QStringLiteral("DATA     ."));
    m_modelo.addColumn(QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), direita);
    m_modelo.addColumn(QStringLiteral("NOTA"), QStringLiteral("NOTA"), direita);
    m_modelo.addColumn(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"));
    m_modelo.addColumn({QStringLiteral("VALOR"), QStringLiteral("VALOR     ."), direita, duasCasas});
    m_modelo.addColumn({QStringLiteral("DESCONTOS"), QStringLiteral("DESCONTOS"), direita, duasCasas});
    m_modelo.addColumn({QStringLiteral("ACRESCIMO"), QStringLiteral("ACRESCIMO"), direita, duasCasas});
    // The columns are named after fields of Fatura, so the statements given to abre have to supply
    // them.
    m_modelo.setDataSet(&Fatura);
    ui->DBGrid1->setModel(&m_modelo);
    ui::Campo::de(ui->DBGrid1).aoEnter([this] { BitBtn1Click(); });

    connect(ui->RadioButton1, &QRadioButton::clicked, this, &TFormReCupom::RadioGroup1Click);
    connect(ui->RadioButton2, &QRadioButton::clicked, this, &TFormReCupom::RadioGroup1Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormReCupom::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TFormReCupom::SpeedButton2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormReCupom::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TFormReCupom::BitBtn1Click);
    // Connected after setModel because a view gets a new selection model with each model; a
    // connection made earlier would stay with the old one.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormReCupom::segueGrade);

    // Comes last, when grid, model and signals are in place, so that selecting the last row
    // already passes through segueGrade.
    abre(SqlFaturas(false));
}

TFormReCupom::~TFormReCupom()
{
    delete ui;
}

void TFormReCupom::abre(const db::Comando &comando)
{
    Fatura.Close();
    Fatura.SQL().Clear();
    Fatura.SQL().Add(comando.sql);
    Fatura.SQL().Valores(comando.valores);
    // An empty statement is not run, and a failed one is closed again. Either way the list ends up
    // empty and no message is shown.
    if (!comando.sql.isEmpty() && !Fatura.Open())
        Fatura.Close();
    if (!Fatura.IsEmpty()) {
        Fatura.Last();
        // Highlight and cursor are placed on the same last row: with 12 sales the grid selects
        // index 11, which is record 12. An empty list has no such row and is left alone.
        ui->DBGrid1->setCurrentIndex(m_modelo.index(Fatura.RecordCount() - 1, 0));
    }
}

void TFormReCupom::segueGrade()
{
    const QModelIndex atual = ui->DBGrid1->currentIndex();
    // Grid rows count from 0 and records from 1, so row 4 moves the cursor to record 5. The checks
    // cover a grid without a current row and an index beyond the records now loaded.
    if (atual.isValid() && atual.row() < Fatura.RecordCount())
        Fatura.setRecNo(atual.row() + 1);
}

void TFormReCupom::RadioGroup1Click()
{
    abre(SqlFaturas(ui->RadioButton2->isChecked()));
}

void TFormReCupom::SpeedButton1Click()
{
    // Each search replaces the list instead of narrowing it, so the radio button's filter is not
    // combined with the date or the value.
    abre(SqlFaturasDaData(ui->MaskEdit1->text()));
}

void TFormReCupom::SpeedButton2Click()
{
    abre(SqlFaturasDoValor(ui->Edit1->text()));
}

void TFormReCupom::BitBtn1Click()
{
    // Reached by the button, by Enter in the grid and by a double click, so an empty or closed
    // list has to be ruled out here.
    if (!Fatura.Active() || Fatura.IsEmpty())
        return;
    // Aligns the cursor with the highlighted row once more, so the receipt is that of the sale the
    // user sees selected.
    segueGrade();
    QStringList linhas;
    QString erro;
    if (!RecompoeCupom(m_con, CabecalhoVenda::DaLinha(Fatura), &linhas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    MostraPreview(linhas);
}

void TFormReCupom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The customer's name (50) and the sale number take the room the other
    // columns' titles leave.
    AjustaGrid(ui->DBGrid1, {0, 0, 0, 8, 50, 0, 0, 0});
}

void TFormReCupom::done(int r)
{
    // The list is filled by the constructor and the filter handlers, not on showing. The same
    // object shown again would therefore start with a closed Fatura.
    Fatura.Close();
    QDialog::done(r);
}
