#include "finance/cadastros/UnitBuscaFpagto.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campos.h"
#include "ui_UnitBuscaFpagto.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

TFormBuscaFpagto::TFormBuscaFpagto(QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormBuscaFpagto), m_busca(std::make_unique<BuscaFormaPagamento>(Logon->Conecta))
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
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid())
                    m_busca->Lista().setRecNo(atual.row() + 1);
            });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFormBuscaFpagto::Edit1Change);
    ui->Edit1->installEventFilter(this);
    ui->DBGrid1->installEventFilter(this);
    QString erro;
    if (!m_busca->Abre(&erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    primeiraLinha();
}

TFormBuscaFpagto::~TFormBuscaFpagto()
{
    delete ui;
}

void TFormBuscaFpagto::primeiraLinha()
{
    if (!m_busca->Lista().IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TFormBuscaFpagto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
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

bool TFormBuscaFpagto::eventFilter(QObject *objeto, QEvent *event)
{
    if (EnterFechaSeletor(objeto, event, ui->Edit1, ui->DBGrid1, this))
        return true;
    return QDialog::eventFilter(objeto, event);
}

void TFormBuscaFpagto::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}

void TFormBuscaFpagto::FormClose()
{
    CodigoBusca = m_busca->CodigoAtual();
    m_busca->Lista().Close();
}
