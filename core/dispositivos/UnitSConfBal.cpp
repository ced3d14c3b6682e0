/*
 * Edits two fields of the company row: the label layout number and whether scale labels are used.
 * FormCreate and Button1Click both go through abreEmpresa, which reopens the table, so confirming
 * edits a freshly read row and not the one loaded when the screen came up. m_layoutGuardado
 * carries a stored number the list cannot show from loading to saving. However the dialog ends,
 * done closes the table.
 */
#include "core/dispositivos/UnitSConfBal.h"

#include "core/nucleo/uMensagem.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitSConfBal.h"

const QStringList &LayoutsEtiquetaBalanca()
{
    // The position in this list is the number stored in the database, so moving or removing an
    // entry changes the meaning of rows already saved. Stored 3 means the fourth entry,
    // ICCCCPPPPPPPD.
    static const QStringList l = {
        QStringLiteral("ICCCCVVVVVVVD  (codigo 4 digiros e valor na etiqueta)"),
        QStringLiteral("ICCCCCVVVVVVD (codigo 5 digiros e valor na etiqueta)"),
        QStringLiteral("ICCCCCCVVVVVD (codigo 6 digiros e valor na etiqueta)"),
        QStringLiteral("ICCCCPPPPPPPD(codigo 4 digiros e peso na etiqueta)"),
        QStringLiteral("ICCCCCPPPPPPD(codigo 5 digiros e peso na etiqueta)"),
        QStringLiteral("ICCCCCCPPPPPD(codigo 6 digiros e peso na etiqueta)"),
    };
    return l;
}

TFormSConfBal::TFormSConfBal(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormSConfBal), m_con(con), m_empresa(&con, QStringLiteral("EMPRESA"))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1, ui->SpeedButton1);
    ui->ComboBox1->addItems(LayoutsEtiquetaBalanca());
    ui->ComboBox2->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    ui::EnterAsTab::install(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormSConfBal::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormSConfBal::Button2Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormSConfBal::SpeedButton1Click);
    // Runs after the combo boxes are filled, because it selects by position and checks the stored
    // number against the item count.
    FormCreate();
}

TFormSConfBal::~TFormSConfBal()
{
    delete ui;
}

// Leaves the table open on its first row and returns true, or tells the user why not and returns
// false. An open that succeeds on an empty table has no database error, so it gets a text of its
// own.
bool TFormSConfBal::abreEmpresa()
{
    db::Table &t = m_empresa;
    t.Close();
    if (!t.Open() || t.IsEmpty()) {
        const QString erro = t.LastError().isEmpty() ? QStringLiteral("Os dados da empresa não foram encontrados.")
                                                     : t.LastError();
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    t.First();
    return true;
}

void TFormSConfBal::FormCreate()
{
    // "Não" is set first so that it stays selected when the row cannot be read.
    ui->ComboBox2->setCurrentIndex(1);
    if (!abreEmpresa())
        return;
    db::Table &t = m_empresa;
    m_layoutGuardado = t.FieldByName(QStringLiteral("CONFIGBALANCA")).AsInteger();
    // A stored number that is no layout shows none; confirming then keeps it.
    ui->ComboBox1->setCurrentIndex(m_layoutGuardado >= 0 && m_layoutGuardado < ui->ComboBox1->count()
                                       ? m_layoutGuardado
                                       : -1);
    const bool usa = t.FieldByName(QStringLiteral("USARBALANCA")).AsString() == QLatin1String("S");
    ui->ComboBox2->setCurrentIndex(usa ? 0 : 1);
}

void TFormSConfBal::Button1Click()
{
    if (!abreEmpresa())
        return;
    db::Table &t = m_empresa;
    // With no layout selected the stored number is written back: a stored 9 matches none of the
    // six layouts, shows as -1 and is saved as 9 again.
    const int layout = ui->ComboBox1->currentIndex() >= 0 ? ui->ComboBox1->currentIndex() : m_layoutGuardado;
    if (!t.Edit()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), t.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    t.FieldByName(QStringLiteral("CONFIGBALANCA")).setAsInteger(layout);
    // Only the first letter is stored, "S" or "N", and FormCreate compares with "S"; changing the
    // labels' initials would change the data.
    t.FieldByName(QStringLiteral("USARBALANCA")).setAsString(ui->ComboBox2->currentText().left(1));
    if (!t.Post()) {
        // The choices stay on the screen for another try.
        const QString erro = t.LastError();
        // The error text was copied before this, so the message reports the failed Post whatever
        // Cancel does. Cancel drops the pending edit.
        t.Cancel();
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    accept();
}

void TFormSConfBal::Button2Click()
{
    reject();
}

void TFormSConfBal::SpeedButton1Click()
{
    reject();
}

void TFormSConfBal::FormClose()
{
    m_empresa.Close();
}

// accept and reject both end here, so the table is closed on either path without each button
// having to do it.
void TFormSConfBal::done(int r)
{
    FormClose();
    QDialog::done(r);
}
