/*
 * Edits the six percentages of the price composition and turns them into a mark-up. The boxes are
 * filled from the settings file when the dialog is built. Confirming checks each box alone, then
 * the six together, and after that normalises them, writes them back and keeps the result as text
 * for the caller. A refusal in either check keeps the dialog open with nothing written.
 */
#include "products/kits/UnitCalculo.h"

#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campo.h"
#include "platform/ui/EnterAsTab.h"
#include "products/kits/Kits.h"
#include "ui_UnitCalculo.h"

#include <QKeyEvent>

TFormCalculo::TFormCalculo(QWidget *parent) : QDialog(parent), ui(new Ui::TFormCalculo)
{
    ui->setupUi(this);
    const QStringList caixas = LeCalculo();
    const QLabel *const rotulos[] = {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6};
    // Captions and boxes are paired by position, so the label array must keep the order of the
    // array in Caixa; a refusal would otherwise name the wrong field.
    for (int i = 0; i < kCaixasCalculo; ++i) {
        Caixa(i)->setText(caixas.value(i));
        ui::Campo::de(Caixa(i)).valor(quantia::Tipo::Percentual, rotulos[i]->text(), true);
    }
    // Enter goes from box to box, and from the last to "&Retornar/Confirmar".
    ui::EnterAsTab::install(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCalculo::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormCalculo::~TFormCalculo()
{
    delete ui;
}

QLineEdit *TFormCalculo::Caixa(int i) const
{
    QLineEdit *const caixas[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6};
    // An index outside 0..5 is clamped to the nearest box, so the array is never read past its
    // ends.
    return caixas[qBound(0, i, kCaixasCalculo - 1)];
}

void TFormCalculo::BitBtn1Click()
{
    // A box holding no number writes nothing: said with its caption, and
    // what was typed stays for the correction.
    const QLabel *const rotulos[] = {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6};
    for (int i = 0; i < kCaixasCalculo; ++i) {
        QString erro;
        if (!ConfereCaixaCalculo(rotulos[i]->text(), Caixa(i)->text(), &erro)) {
            MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
            activateWindow();
            Caixa(i)->setFocus();
            return;
        }
    }
    QStringList caixas;
    for (int i = 0; i < kCaixasCalculo; ++i)
        caixas << Caixa(i)->text();
    // Boxes that pass alone can still fail together: six times 40 is 240, leaving a mark-up of
    // -140. No single box is to blame, so the focus goes to the first.
    QString soma;
    if (!ConfereSomaCalculo(caixas, &soma)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), soma, QStringLiteral("1"), QStringLiteral("ALERTA"));
        activateWindow();
        Caixa(0)->setFocus();
        return;
    }
    // Runs after the checks, so a "0" put in here stands for a blank box and not for mistyped
    // text.
    caixas = CaixasCalculo(caixas);
    for (int i = 0; i < kCaixasCalculo; ++i)
        Caixa(i)->setText(caixas[i]);
    QString erro;
    if (!GravaCalculo(caixas, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    // Worked out from the boxes, not from the file, so a failed write is told and the result still
    // reaches the caller. With 10, 5, 0, 2,5, 20 and 0 the sum is 37,5 and the text is "62,5".
    m_resultado = TextoResultadoCalculo(ResultadoCalculo(caixas));
    accept();
}
