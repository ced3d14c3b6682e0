/*
 * A frameless dialog that searches payment types as the person types. The text goes to m_busca,
 * whose list feeds the grid through the model, and the grid's current row moves the list's in
 * turn. Closing, by whatever route, passes through done, which takes the choice from the list's
 * current row before closing the list.
 */
#include "finance/cadastros/UnitBuscaFpagto.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "ui_UnitBuscaFpagto.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

TFormBuscaFpagto::TFormBuscaFpagto(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormBuscaFpagto), m_busca(std::make_unique<BuscaFormaPagamento>(con))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("TFormBuscaFpagto { border: 3px solid black; }"));
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui::Maiusculas(ui->Edit1);
    m_modelo = new db::DataSetModel(&m_busca->Lista(), this);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    // The list's current row follows the grid's.
    ui::Campo::de(ui->DBGrid1).segueLinha([this](int linha) {
        m_busca->Lista().setRecNo(linha + 1);
    });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFormBuscaFpagto::Edit1Change);
    // Enter in the text or the list closes the picker, accepted.
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->DBGrid1)})
        ui::Campo::de(w).aoEnter([this] { accept(); });
    QString erro;
    if (!m_busca->Abre(&erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    primeiraLinha();
}

TFormBuscaFpagto::~TFormBuscaFpagto()
{
    delete ui;
}

// Setting the grid's index also moves the list, through the segueLinha handler, so after each
// search the choice is the first match until another row is picked.
void TFormBuscaFpagto::primeiraLinha()
{
    if (!m_busca->Lista().IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TFormBuscaFpagto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // they must not centre the window and take the focus again.
    if (!event->spontaneous())
        FormShow();
}

void TFormBuscaFpagto::FormShow()
{
    centralizaCaixa(this);
    AjustaGrid(ui->DBGrid1, {20});
    ui->Edit1->setFocus();
}

void TFormBuscaFpagto::Edit1Change()
{
    // A failed search leaves the list empty: nothing to hand back.
    m_busca->Procura(ui->Edit1->text());
    primeiraLinha();
}

// accept and reject both end here, so the choice is stored on a cancel too: callers must look at
// the dialog's result before using Escolha.
void TFormBuscaFpagto::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}

void TFormBuscaFpagto::FormClose()
{
    // Read before the list closes, since the code comes from its current row.
    m_escolha = m_busca->CodigoAtual();
    m_busca->Lista().Close();
}
