/*
 * Lists the open orders in a dialog and prints the one whose number stands in Edit1. Moving
 * through the grid sets the current record of Lista, and NumeroDaLinha copies that record's CODIGO
 * to Edit1; the search can fill the same field. BitBtn1Click reads only Edit1, so the field and
 * not the selected row decides what prints. AbreLista refills Lista at the start, on a change of
 * order, and after a search or a print attempt.
 */
#include "service/relatorios/UnitImpServ.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Modal.h"
#include "service/ordens/OrdensServico.h"
#include "service/relatorios/UnitBuscaServ.h"
#include "service/relatorios/UnitImpOrd.h"
#include "ui_UnitImpServ.h"

#include <QHeaderView>
#include <QShowEvent>

using namespace servico;

TFormImpServ::TFormImpServ(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormImpServ), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->LabelLimite->setText(kMsgImpressaoCortada);
    ui->LabelLimite->hide();
    Lista.setConnection(&m_con);
    m_modelo = new db::DataSetModel(&Lista, this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"));
    m_modelo->addColumn(QStringLiteral("EQUIPAMENTO"), QStringLiteral("EQUIPAMENTO"));
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    ui->DBGrid1->setWordWrap(false);
    ui->DBGrid1->installEventFilter(this);
    // Connected after setModel, because setModel gives the grid a new selection model and a
    // connection to the former one would be lost.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                // Model rows count from 0 and records from 1, so row 0 is record 1.
                if (atual.isValid())
                    Lista.setRecNo(atual.row() + 1);
                NumeroDaLinha();
            });
    connect(ui->DBGrid1, &QTableView::clicked, this, &TFormImpServ::NumeroDaLinha);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TFormImpServ::NumeroDaLinha);
    // Switching order toggles both radio buttons, one off and one on; testing `marcado` makes that
    // a single reading.
    connect(ui->RadioButton1, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            AbreLista();
    });
    connect(ui->RadioButton2, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            AbreLista();
    });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormImpServ::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormImpServ::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    AbreLista();
}

TFormImpServ::~TFormImpServ()
{
    delete ui;
}

void TFormImpServ::AbreLista()
{
    QString erro;
    bool cortada = false;
    // The customer order needs RadioButton2 checked; in any other state the list goes by number.
    const OrdemLista ordem = ui->RadioButton2->isChecked() ? OrdemLista::Cliente : OrdemLista::Numero;
    // A failed reading leaves the notice of a cut list as it was.
    if (!ListaOrdensAbertas(m_con, ordem, Lista, &erro, &cortada)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    ui->LabelLimite->setVisible(cortada);
}

void TFormImpServ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // skipping them keeps column widths the user has since changed.
    if (!event->spontaneous())
        AjustaGrid(ui->DBGrid1, {0, 40, 20});
}

void TFormImpServ::NumeroDaLinha()
{
    // With no current row the field keeps its text, so a typed number survives an empty list.
    if (!Lista.Active() || Lista.IsEmpty() || Lista.currentIndex() < 0)
        return;
    ui->Edit1->setText(Lista.FieldByName(QStringLiteral("CODIGO")).AsString());
}

bool TFormImpServ::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the key before the grid handles it. Queuing the call lets the grid move
    // first; a direct call would copy the row being left.
    if (watched == ui->DBGrid1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const bool r = QDialog::eventFilter(watched, event);
        // The list moves on the key's press: its order is what the field shows.
        QMetaObject::invokeMethod(this, &TFormImpServ::NumeroDaLinha, Qt::QueuedConnection);
        return r;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormImpServ::SpeedButton1Click()
{
    TFormBuscaServ busca(m_con, this);
    ui::showModal(&busca);
    // Only a choice changes "Número".
    if (busca.OrdemEscolhida() != 0)
        ui->Edit1->setText(TextoNumeroOrdem(busca.NumeroEscolhido()));
    // Only the open orders again, in the order chosen.
    AbreLista();
}

void TFormImpServ::BitBtn1Click()
{
    // Off while the preview is open, so a second click cannot start another print.
    ui->BitBtn1->setEnabled(false);
    const int numero = NumeroOrdem(ui->Edit1->text());
    // Text that gives no order number turns into a visible 0 and nothing prints; the list is read
    // again either way.
    if (numero == 0)
        ui->Edit1->setText(QStringLiteral("0"));
    else
        ImprimeOrdemServico(m_con, numero, OrigemImpressao::ListaImpressao, 0, QString(), this);
    AbreLista();
    ui->BitBtn1->setEnabled(true);
}
