#include "sale/caixa/EscolheCaixa.h"

#include "platform/ui/Modal.h"
#include "sale/caixa/UnitVerCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "ui_UnitVerCaixa.h"

QString EscolheCaixa(const Sessao &sessao, QWidget *parent)
{
    auto *picker = new TFormVerCaixa(sessao, parent);
    ui::showModal(picker);
    const QString escolhido = CaixaDevolvido(picker->ui->Label9->text());
    delete picker;
    return escolhido;
}
