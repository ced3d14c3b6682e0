#include "sale/caixa/BotoesCaixa.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Modal.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/caixa/UnitAbrFec.h"
#include "sale/caixa/UnitFecDiaPag.h"
#include "sale/caixa/UnitFecha.h"
#include "sale/caixa/UnitLimSangria.h"
#include "sale/caixa/UnitSangria.h"

#include <QApplication>
#include <QMessageBox>

namespace {
template <typename Form>
void mostra(db::Connection &c)
{
    auto *form = new Form(c, QApplication::activeWindow());
    ui::showModal(form);
    delete form;
}
} // namespace

int BotaoAbreFechaCaixa(db::Connection &c)
{
    {
        Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
        if (!a.Concedida())
            NegaAcesso();
        else
            mostra<TFormAbrFec>(c);
    }
    return AtualizaCaixaAtual();
}

void BotaoImprimeCaixa(db::Connection &c)
{
    Autorizacao a = Autorizacao::PedeDireito(Direito::ImprimirCaixa);
    if (!a.Concedida()) {
        NegaAcesso();
        return;
    }
    mostra<TFormFecha>(c);
}

void BotaoSangria(db::Connection &c)
{
    Autorizacao a = Autorizacao::PedeDireito(Direito::SangriaReforco);
    if (!a.Concedida()) {
        NegaAcesso();
        return;
    }
    if (AtualizaCaixaAtual() == 0) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), MsgCaixa::FechadoAbrirPrimeiro, QStringLiteral("1"), QString());
        return;
    }
    mostra<TFormSangria>(c);
}

void BotaoLimiteSangria(db::Connection &c)
{
    Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
    if (!a.Concedida()) {
        QMessageBox caixa(QMessageBox::Warning, kNomePrograma,
                          QStringLiteral("     Usuario não autorizado      "), QMessageBox::Ok,
                          QApplication::activeWindow());
        ui::noteShown(QStringLiteral("QMessageBox"), caixa.windowTitle(), caixa.text());
        ui::showModal(&caixa);
        return;
    }
    mostra<TFormLimSangria>(c);
}

void BotaoTipoPagamento(db::Connection &c)
{
    Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
    if (!a.Concedida()) {
        NegaAcesso();
        return;
    }
    mostra<TFormFecDiaPag>(c);
}
