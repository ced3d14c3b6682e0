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

#include <type_traits>

namespace {
template <typename Form>
void mostra(const Sessao &sessao)
{
    Form *form = nullptr;
    if constexpr (std::is_constructible_v<Form, const Sessao &, QWidget *>)
        form = new Form(sessao, QApplication::activeWindow());
    else
        form = new Form(sessao.Principal(), QApplication::activeWindow());
    ui::showModal(form);
    delete form;
}
} // namespace

int BotaoAbreFechaCaixa(const Sessao &sessao)
{
    {
        Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
        if (!a.Concedida())
            NegaAcesso();
        else
            mostra<TFormAbrFec>(sessao);
    }
    return LeCaixaDaSessao(sessao);
}

void BotaoImprimeCaixa(const Sessao &sessao)
{
    Autorizacao a = Autorizacao::PedeDireito(Direito::ImprimirCaixa);
    if (!a.Concedida()) {
        NegaAcesso();
        return;
    }
    mostra<TFormFecha>(sessao);
}

void BotaoSangria(const Sessao &sessao)
{
    Autorizacao a = Autorizacao::PedeDireito(Direito::SangriaReforco);
    if (!a.Concedida()) {
        NegaAcesso();
        return;
    }
    if (LeCaixaDaSessao(sessao) == 0) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), MsgCaixa::FechadoAbrirPrimeiro, QStringLiteral("1"), QString());
        return;
    }
    mostra<TFormSangria>(sessao);
}

void BotaoLimiteSangria(const Sessao &sessao)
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
    mostra<TFormLimSangria>(sessao);
}

void BotaoTipoPagamento(const Sessao &sessao)
{
    Autorizacao a = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
    if (!a.Concedida()) {
        NegaAcesso();
        return;
    }
    mostra<TFormFecDiaPag>(sessao);
}
