/*
 * Answers a rule's messages and questions with the message box and the supervisor dialog. The
 * box's third argument selects its buttons, and its text answer is turned into a bool here.
 */
#include "core/nucleo/InteracaoTela.h"

#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/uMensagem.h"

namespace {
}

void InteracaoTela::Avisa(const QString &texto, bool alerta)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), alerta ? QStringLiteral("1") : QString());
}

bool InteracaoTela::Confirma(const QString &texto)
{
    // Only "S" counts as consent; any other answer is a no.
    return MostraMensagem(kAtencao, texto, QStringLiteral("2"), QString()) == QLatin1String("S");
}

bool InteracaoTela::ConfirmaPadraoNao(const QString &texto)
{
    return MostraMensagem(kAtencao, texto, QStringLiteral("3"), QString()) == QLatin1String("S");
}

bool InteracaoTela::AssinaturaSupervisor()
{
    const Autorizacao autorizacao = Autorizacao::PedeSupervisor();
    return autorizacao.Concedida();
}

InteracaoTela &InteracaoPadrao()
{
    static InteracaoTela interacao;
    return interacao;
}
