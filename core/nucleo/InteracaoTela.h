#pragma once
#include "core/nucleo/Interacao.h"

// The screens' answer to a rule's questions: the message box and the
// restricted-operation dialog.
class InteracaoTela : public Interacao {
public:
    void Avisa(const QString &texto, bool alerta = false) override;
    bool Confirma(const QString &texto) override;
    bool ConfirmaPadraoNao(const QString &texto) override;
    bool AssinaturaSupervisor() override;
};

// One for any screen to hand over.
InteracaoTela &InteracaoPadrao();
