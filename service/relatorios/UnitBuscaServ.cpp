/*
 * Runs the order search dialog: radio buttons and a text field become a Condicao, and the rows
 * found fill a grid from which one order is taken. Both kinds of search go through mostra(), which
 * refills the shared query Lista that the grid's model reads. Moving the grid's current row moves
 * Lista's record with it, so BitBtn1Click() reads the highlighted order straight from Lista. The
 * caller reads the choice once the dialog has closed.
 */
#include "service/relatorios/UnitBuscaServ.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "service/ordens/OrdensServico.h"
#include "ui_UnitBuscaServ.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>

using namespace servico;

TFormBuscaServ::TFormBuscaServ(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormBuscaServ), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->SpeedButton2->raise();
    ui->LabelLimite->setText(kMsgBuscaCortada);
    ui->LabelLimite->hide();
    ui::Maiusculas(ui->Edit1);
    // The captions are written with their defaults when the file is missing.
    QString erro;
    if (!CriaLegendasSeFaltar(&erro))
        qWarning("%s", qPrintable(erro));
    const QStringList itens = ItensOpcoesBusca(LeLegendasEquipamento());
    const QList<QRadioButton *> opcoes = Opcoes();
    // value(i) gives an empty caption, not an out-of-range access, should the list have fewer
    // items than there are buttons.
    for (int i = 0; i < opcoes.size(); ++i)
        opcoes[i]->setText(itens.value(i));

    Lista.setConnection(&m_con);
    m_modelo = new db::DataSetModel(&Lista, this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Ord Serv"), Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->addColumn(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"));
    m_modelo->addColumn(QStringLiteral("DATAENTRADA"), QStringLiteral("DATAENTRADA"));
    m_modelo->addColumn(QStringLiteral("DATARETIRADA"), QStringLiteral("DATARETIRADA"));
    m_modelo->addColumn(QStringLiteral("STATUS"), QStringLiteral("STATUS"));
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    ui->DBGrid1->setWordWrap(false);
    ui::Campo::de(ui->DBGrid1).aoEnter([this] { BitBtn1Click(); });
    ui->Label2->installEventFilter(this);
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Grid rows count from 0 and records from 1, so row 0 is record 1. An invalid
                // index means no current row, and the record stays put.
                if (atual.isValid())
                    Lista.setRecNo(atual.row() + 1);
            });
    for (QRadioButton *r : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            // Changing the choice toggles two buttons, one off and one on; reacting only to the
            // one switched on runs a single query.
            if (marcado)
                TipoBuscaClick();
        });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormBuscaServ::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormBuscaServ::BitBtn1Click);
    // "em Aberto" is chosen on opening, and so are the orders listed.
    TipoBuscaClick();
}

TFormBuscaServ::~TFormBuscaServ()
{
    delete ui;
}

// The positions must follow OpcaoBusca from 0 to 6, since SpeedButton1Click() casts the index to
// it: Opcao1 gives 1, CodCliente.
QList<QRadioButton *> TFormBuscaServ::Opcoes() const
{
    return {ui->Opcao0, ui->Opcao1, ui->Opcao2, ui->Opcao3, ui->Opcao4, ui->Opcao5, ui->Opcao6};
}

void TFormBuscaServ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and leave the columns as they are.
    if (!event->spontaneous())
        AjustaGrid(ui->DBGrid1, {0, 40, 0, 0, 2});
}

void TFormBuscaServ::mostra(const Condicao &condicao)
{
    QString erro;
    bool cortada = false;
    if (!BuscaOrdens(m_con, condicao, Lista, &erro, &cortada)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    ui->LabelLimite->setVisible(cortada);
    // Making row 0 current also puts Lista on record 1 through the selection signal, so Retornar
    // has an order without a click.
    if (!Lista.IsEmpty())
        ui->DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TFormBuscaServ::TipoBuscaClick()
{
    // Aberto is the fallback when neither of the other two is checked.
    const TipoBusca tipo = ui->RadioButton2->isChecked()   ? TipoBusca::Concluido
                           : ui->RadioButton3->isChecked() ? TipoBusca::Todos
                                                           : TipoBusca::Aberto;
    mostra(CondicaoTipoBusca(tipo));
}

void TFormBuscaServ::SpeedButton1Click()
{
    const QList<QRadioButton *> opcoes = Opcoes();
    int escolhida = -1;
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            escolhida = i;
    if (escolhida < 0)
        return;
    // Only the option and its text are passed on; "Tipo de busca" does not narrow this search.
    mostra(CondicaoOpcaoBusca(OpcaoBusca(escolhida), ui->Edit1->text()));
}

void TFormBuscaServ::BitBtn1Click()
{
    // Cleared first because the dialog is accepted even over an empty list: callers must test
    // OrdemEscolhida() for 0, not the dialog's result.
    m_escolhida = 0;
    m_numeroEscolhido = 0;
    if (Lista.Active() && !Lista.IsEmpty() && Lista.currentIndex() >= 0) {
        const qint64 id = Lista.FieldByName(QStringLiteral("ID")).Value().toLongLong();
        m_escolhida = id;
        m_numeroEscolhido = Lista.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    }
    accept();
}

QString TFormBuscaServ::Escolha() const
{
    // The row's ID decides whether there is a choice, so an order numbered 0 still gives its text.
    return m_escolhida != 0 ? TextoNumeroOrdem(m_numeroEscolhido) : QString();
}

bool TFormBuscaServ::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Label2 && event->type() == QEvent::MouseButtonRelease) {
        BitBtn1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
