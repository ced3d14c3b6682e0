/*
 * Edits the instalments of an invoice directly in the EntradaNota it is given, keeping no list of
 * its own. Adding and removing go through that object, and mostra then redraws grid and total from
 * it. Because the receipt is shared, each change is already in place when the window closes, and
 * there is nothing to hand back or undo.
 */
#include "products/recebimento/UnitTPagar.h"

#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "products/recebimento/EntradaNota.h"
#include "ui_UnitTPagar.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace {


// The table that receives the item through setItem owns and deletes it.
QTableWidgetItem *celulaTitulo(const QString &texto, bool direita = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// Holds the receipt by reference, so the receipt must outlive the window.
TFormTPagar::TFormTPagar(EntradaNota &entrada, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormTPagar), m_entrada(entrada)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);
    ui::Maiusculas(ui->Edit1);
    ui->Edit1->setMaxLength(kTamanhoTitulo);
    ui->MaskEdit1->setInputMask(QStringLiteral("00/00/00; "));
    ui::Campo::de(ui->Edit2).valor(quantia::Tipo::Dinheiro, kCampoValorParcelaNF);

    ui->DBGrid1->setColumnCount(3);
    ui->DBGrid1->setHorizontalHeaderLabels({QStringLiteral("TITULO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->DBGrid1->setColumnWidth(0, 150);
    ui->DBGrid1->setColumnWidth(1, 120);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);

    // Enter: title, due date, amount, "Confirmar".
    setTabOrder(ui->Edit1, ui->MaskEdit1);
    setTabOrder(ui->MaskEdit1, ui->Edit2);
    setTabOrder(ui->Edit2, ui->BitBtn1);
    setTabOrder(ui->BitBtn1, ui->BitBtn2);
    setTabOrder(ui->BitBtn2, ui->BitBtn3);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setDefault(false);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormTPagar::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormTPagar::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormTPagar::BitBtn3Click);
    ui::EnterAsTab::install(this);
}

TFormTPagar::~TFormTPagar()
{
    delete ui;
}

// Shows that come from the window system, such as a restore, do not run FormShow again.
void TFormTPagar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormTPagar::FormShow()
{
    centralizaCaixa(this);
    mostra();
    ui->Edit1->setFocus();
}

void TFormTPagar::mostra()
{
    // The grid's row number equals the index in Parcelas(), which BitBtn2Click uses to remove the
    // right one.
    const QVector<ParcelaEntrada> &parcelas = m_entrada.Parcelas();
    ui->DBGrid1->setRowCount(int(parcelas.size()));
    for (int i = 0; i < parcelas.size(); ++i) {
        const ParcelaEntrada &p = parcelas[i];
        ui->DBGrid1->setItem(i, 0, celulaTitulo(p.titulo));
        ui->DBGrid1->setItem(i, 1, celulaTitulo(regional::dateToStr(p.vencimento)));
        ui->DBGrid1->setItem(i, 2, celulaTitulo(regional::formatFloat(u"0.00", p.valor), true));
    }
    ui->Label7->setText(m_entrada.TextoTotalParcelas());
}

void TFormTPagar::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QString());
    // Back from the box: this window takes the keys again.
    activateWindow();
}

// The receipt decides whether the texts make an instalment. The fields are not cleared in any
// case: after a refusal they wait for the correction, and after success they can be altered into
// the next instalment.
void TFormTPagar::BitBtn1Click()
{
    const QString titulo = ui->Edit1->text().trimmed();
    // The trimmed title is written back, so the field shows exactly what was passed on.
    ui->Edit1->setText(titulo);
    QString erro;
    switch (m_entrada.AdicionaParcela(titulo, ui->MaskEdit1->text(), ui->Edit2->text(), &erro)) {
    case EntradaNota::Resultado::Feito:
        mostra();
        ui->DBGrid1->setCurrentCell(ui->DBGrid1->rowCount() - 1, 0);
        break;
    // Nothing was added and there is nothing to tell, so no box appears.
    case EntradaNota::Resultado::Nada:
        break;
    case EntradaNota::Resultado::Recusado:
    case EntradaNota::Resultado::Falhou:
        avisa(erro);
        break;
    }
    ui->Edit1->setFocus();
}

void TFormTPagar::BitBtn2Click()
{
    // The row is -1 when none is current, and then no question is put.
    const int linha = ui->DBGrid1->currentRow();
    if (linha < 0 || linha >= m_entrada.Parcelas().size())
        return;
    if (MostraMensagem(kAtencao, kMsgExcluiRegistroNF, QStringLiteral("3"), QStringLiteral("ALERTA"))
        != QLatin1String("S")) {
        activateWindow();
        return;
    }
    activateWindow();
    // Removed from the receipt first and then redrawn, so the total follows the list.
    m_entrada.ExcluiParcela(linha);
    mostra();
}

// Returning cancels nothing: the instalments are already in the receipt.
void TFormTPagar::BitBtn3Click()
{
    accept();
}
