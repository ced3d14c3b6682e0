/*
 * Takes a number of kits out of stock from one dialog holding the kit's code, a date, a history
 * and a quantity. Leaving the code runs Edit1Exit, which empties the other fields and shows the
 * kit's name; BitBtn1Click then hands the typed texts to BaixaEstoqueKit and clears or refocuses
 * the fields by its result. CalculoClick opens the price composition and stores the number it
 * gives as the mark-up. The three share m_saindo, which keeps a focus change made by the program
 * from running the check of the code.
 */
#include "products/kits/UnitMovEstKit.h"

#include "core/nucleo/GravaUmaVez.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "products/kits/Kits.h"
#include "products/kits/UnitCalculo.h"
#include "ui_UnitMovEstKit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>

TFormMovEstKit::TFormMovEstKit(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormMovEstKit), m_con(con)
{
    ui->setupUi(this);
    ui::Maiusculas(ui->Edit1);
    ui::Maiusculas(ui->Edit2);
    // In a Qt mask a 0 is a digit that may stay blank, so an unfinished date can still reach
    // BaixaEstoqueKit as text.
    ui->MaskEdit1->setInputMask(QStringLiteral("00/00/00;_"));
    // "Kit/" and the history fill the ledger's 50 characters.
    ui->Edit2->setMaxLength(kTamanhoHistorico - 4);
    ui->Edit1->clear();
    ui->MaskEdit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit1->setProperty("enterAsTab", false);
    ui::Campo::de(ui->Edit1)
        .aoSair([this] {
            if (!m_saindo)
                Edit1Exit();
        })
        .aoEnter([this] {
            // Enter leaves the code here; a kit not found keeps the focus.
            if (Edit1Exit() && ui->Edit1->hasFocus() && !ui->Edit1->text().isEmpty()) {
                // The code has just been checked; without the flag, losing the focus would look
                // the kit up a second time.
                m_saindo = true;
                ui->MaskEdit1->setFocus(Qt::TabFocusReason);
                m_saindo = false;
            }
        });
    ui::Campo::de(ui->Edit3).valor(quantia::Tipo::Quantidade, ui->Label6->text());
    ui::EnterAsTab::install(this);
    Timer1 = new QTimer(this);
    // Fires once, 100 ms after showEvent starts it, and puts the cursor in the code.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ui->Edit1->setFocus(Qt::OtherFocusReason); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormMovEstKit::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormMovEstKit::CalculoClick);
}

TFormMovEstKit::~TFormMovEstKit()
{
    delete ui;
}

void TFormMovEstKit::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
    // Back from the box: this window takes the keys again.
    activateWindow();
}

void TFormMovEstKit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored; the
    // mark-up and the cursor are handled only when the program shows the dialog.
    if (event->spontaneous())
        return;
    // A mark-up that is not a number (empty) becomes 0.
    ZeraMargemVendaVazia(m_con);
    Timer1->start();
}

bool TFormMovEstKit::Edit1Exit()
{
    if (m_saindo)
        return true;
    m_saindo = true;
    // Emptied before the lookup, whatever the code is: going back to the code and leaving it again
    // discards the date, history and quantity even when the code did not change.
    ui->MaskEdit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    const QString codigo = CodigoKit(ui->Edit1->text());
    // The normalized code goes back into the field, because BitBtn1Click reads it from there.
    ui->Edit1->setText(codigo);
    bool ok = true;
    if (codigo.isEmpty()) {
        ui->Label3->setText(QStringLiteral("Nome do Produto"));
        // An empty code is no refusal: the focus goes to the button that closes the dialog, and
        // the result is true.
        ui->BitBtn2->setFocus(Qt::OtherFocusReason);
    } else {
        bool achou = false;
        QString nome, erro;
        if (!LocalizaKit(m_con, codigo, &achou, &nome, &erro) || !achou) {
            avisa(erro.isEmpty() ? kMsgKitNaoLocalizado : erro);
            ui->Label3->setText(QStringLiteral("Nome do Produto"));
            ui->Edit1->setFocus(Qt::OtherFocusReason);
            ui->Edit1->selectAll();
            ok = false;
        } else {
            ui->Label3->setText(nome);
        }
    }
    m_saindo = false;
    return ok;
}

void TFormMovEstKit::BitBtn1Click()
{
    QString erro;
    // Both functions below leave their outcome here for the switch: the first does the write-off,
    // the second only marks it as done when an earlier try is found written.
    ResultadoBaixa r = ResultadoBaixa::Falhou;
    // Confirmed again after "não foi possível saber se foi gravado": the
    // kits are written off once (a first try found written is said so).
    if (!GravaUmaVez(
            this, m_con,
            [&] {
                r = BaixaEstoqueKit(m_con, ui->Edit1->text(), ui->MaskEdit1->text(), ui->Edit2->text(),
                                    ui->Edit3->text(), nullptr, &erro);
            },
            [&] { r = ResultadoBaixa::Feito; }))
        return;
    switch (r) {
    case ResultadoBaixa::Feito:
        // The history is not cleared with the others here; Edit1Exit empties it when the next code
        // is left.
        ui->Edit1->clear();
        ui->Edit3->clear();
        ui->MaskEdit1->clear();
        ui->Label3->setText(QStringLiteral("Nome do Produto"));
        m_saindo = true;
        ui->Edit1->setFocus(Qt::OtherFocusReason);
        m_saindo = false;
        break;
    // The text in erro opens with the refused field's name and a colon. It is compared with the
    // names of the date and the history, and any other beginning sends the cursor to the quantity.
    case ResultadoBaixa::DadosInvalidos:
        // Nothing written; what was typed stays for the correction, the
        // cursor in the field the refusal names.
        avisa(erro);
        (erro.startsWith(kCampoDataKit + QLatin1Char(':'))        ? ui->MaskEdit1
         : erro.startsWith(kCampoHistoricoKit + QLatin1Char(':')) ? ui->Edit2
                                                                  : ui->Edit3)
            ->setFocus(Qt::OtherFocusReason);
        break;
    case ResultadoBaixa::KitNaoLocalizado:
        avisa(erro);
        m_saindo = true;
        ui->Edit1->setFocus(Qt::OtherFocusReason);
        m_saindo = false;
        break;
    default:
        // Nothing of the kit was written off (Firebird's text for a failure).
        avisa(erro);
        break;
    }
}

void TFormMovEstKit::CalculoClick()
{
    // The mark-up changes only when the composition is confirmed.
    auto *calculo = new TFormCalculo(this);
    const int r = ui::showModal(calculo);
    // The choice has to be read while the dialog exists, so the deletion comes after it.
    const QString resultado = calculo->Escolha();
    delete calculo;
    bool numero = false;
    const double margem = quantia::Numero(resultado, &numero);
    // A cancelled dialog, or a result that is not a number, leaves the stored mark-up as it was.
    if (r == QDialog::Accepted && numero) {
        QString erro;
        if (!GravaMargemVenda(m_con, margem, &erro))
            avisa(erro);
    }
    activateWindow();
    m_saindo = true;
    ui->Edit1->setFocus(Qt::OtherFocusReason);
    m_saindo = false;
}
