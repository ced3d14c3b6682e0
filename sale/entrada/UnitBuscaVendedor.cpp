#include "sale/entrada/UnitBuscaVendedor.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campos.h"
#include "ui_UnitBuscaVendedor.h"
#include "core/nucleo/Grades.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace {
// Names in Portuguese order, ties by code, then ID.
QString ordemBuscaVendedor()
{
    return QStringLiteral(" order by ") + NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID");
}
} // namespace

QString SqlBuscaVendedor(const QString &texto)
{
    return QStringLiteral("SELECT first 30 * FROM vendedor WHERE NOME LIKE ")
           + QuotedStr(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%')) + ordemBuscaVendedor();
}

TFormBuscaVendedor::TFormBuscaVendedor(QWidget *parent) : QDialog(parent), ui(new Ui::TFormBuscaVendedor)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("TFormBuscaVendedor { border: 3px solid black; }"));
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui::Maiusculas(ui->Edit1);
    m_modelo = new db::DataSetModel(&Logon->PesqBusca, this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    ui->DBGrid1->setModel(m_modelo);
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex &atual) {
                if (atual.isValid())
                    Logon->PesqBusca.setRecNo(atual.row() + 1);
            });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFormBuscaVendedor::Edit1Change);
    ui->Edit1->installEventFilter(this);
    ui->DBGrid1->installEventFilter(this);
    FormCreate();
}

TFormBuscaVendedor::~TFormBuscaVendedor()
{
    delete ui;
}

void TFormBuscaVendedor::abre(const QString &sql)
{
    db::Query &q = Logon->PesqBusca;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(sql);
    q.Open();
    if (!q.IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TFormBuscaVendedor::FormCreate()
{
    abre(QStringLiteral("select first 30 * from vendedor") + ordemBuscaVendedor());
}

void TFormBuscaVendedor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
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

bool TFormBuscaVendedor::eventFilter(QObject *objeto, QEvent *event)
{
    if (EnterFechaSeletor(objeto, event, ui->Edit1, ui->DBGrid1, this))
        return true;
    return QDialog::eventFilter(objeto, event);
}

void TFormBuscaVendedor::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}

void TFormBuscaVendedor::FormClose()
{
    db::Query &q = Logon->PesqBusca;
    CodigoBusca = q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    q.Close();
}
