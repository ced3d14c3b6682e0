/*
 * Lets the user find a supplier by typing part of its name. Each change of the text reruns the
 * search in m_busca, whose list feeds the grid through m_modelo, and the grid's current row is
 * passed back to the list so that both stand on the same supplier. Accepting and rejecting both
 * end in done(), where FormClose() takes the code and then closes the list.
 */
#include "products/fornecedores/UnitBuscaFor.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "ui_UnitBuscaFor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

TFormBuscaFor::TFormBuscaFor(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormBuscaFor), m_busca(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("TFormBuscaFor { border: 3px solid black; }"));
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui::Maiusculas(ui->Edit1);
    m_modelo = new db::DataSetModel(&m_busca.Lista(), this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    m_modelo->addColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"));
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    ui->DBGrid1->setWordWrap(false);
    ui->DBGrid1->viewport()->installEventFilter(this);
    // The highlighted row is the list's current one: what closing hands back.
    // The list's current row follows the grid's.
    ui::Campo::de(ui->DBGrid1).segueLinha([this](int linha) {
        // Grid rows count from 0 and records from 1: row 0 is record 1.
        m_busca.Lista().setRecNo(linha + 1);
    });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFormBuscaFor::Edit1Change);
    // Enter in the text or the list closes the picker, accepted.
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->DBGrid1)})
        ui::Campo::de(w).aoEnter([this] { accept(); });
    // Fills the list before the first show; from then on Edit1Change() asks for the searches.
    procura(QString());
}

TFormBuscaFor::~TFormBuscaFor()
{
    delete ui;
}

void TFormBuscaFor::procura(const QString &texto)
{
    QString erro;
    if (!m_busca.Procura(texto, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    // An empty list has no row to stand on. Otherwise the first match is highlighted, so Enter
    // right after typing chooses it.
    if (!m_busca.Lista().IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TFormBuscaFor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window returns;
    // centring and focus are then left alone.
    if (!event->spontaneous())
        FormShow();
}

void TFormBuscaFor::FormShow()
{
    centralizaCaixa(this);
    AjustaGrid(ui->DBGrid1, {0, 40, 20});
    ui->Edit1->setFocus();
}

void TFormBuscaFor::Edit1Change()
{
    // Letters typed in lower case come back at once in capitals: one search
    // for the text as shown.
    const QString texto = ui->Edit1->text();
    if (texto != texto.toUpper())
        return;
    procura(texto);
}

bool TFormBuscaFor::eventFilter(QObject *objeto, QEvent *event)
{
    // The columns share the grid's width in proportion to their fields.
    if (objeto == ui->DBGrid1->viewport() && event->type() == QEvent::Resize)
        AjustaGrid(ui->DBGrid1, {0, 40, 20});
    return QDialog::eventFilter(objeto, event);
}

void TFormBuscaFor::done(int resultado)
{
    // Runs before QDialog::done(), so m_escolha is already set when the caller learns that the
    // dialog finished.
    FormClose();
    QDialog::done(resultado);
}

void TFormBuscaFor::FormClose()
{
    // Read while the list is still open, since the code comes from its current record. This
    // happens on a rejection too.
    m_escolha = m_busca.CodigoAtual();
    m_busca.Lista().Close();
}
