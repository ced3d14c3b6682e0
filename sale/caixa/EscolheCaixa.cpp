#include "sale/caixa/EscolheCaixa.h"

#include "platform/ui/Modal.h"
#include "sale/caixa/UnitVerCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "ui_UnitVerCaixa.h"

QString EscolheCaixa(const Sessao &sessao, QWidget *parent)
{
    auto *picker = new TFormVerCaixa(sessao, parent);
    const bool aceito = ui::showModal(picker) == QDialog::Accepted;
    const QString escolhido = CaixaDevolvido(picker->ui->Label9->text());
    delete picker;
    // Closed without a choice, or a choice on an empty list: nothing.
    return aceito && escolhido != QLatin1String("0") ? escolhido : QString();
}
