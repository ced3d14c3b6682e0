#pragma once
#include <QString>

// What a rule has to tell or ask the person at the screen. A rule takes it
// from the screen that runs it: the screens answer with the message box and
// the signature dialog (InteracaoTela), a test answers with a script. So a
// rule never opens a window itself.
class Interacao {
public:
    virtual ~Interacao() = default;
    // A message under "ATENÇÃO" with one Ok; alerta gives the red header.
    virtual void Avisa(const QString &texto, bool alerta = false) = 0;
    // A Sim/Não question under "ATENÇÃO"; true for Sim.
    virtual bool Confirma(const QString &texto) = 0;
    // The same question when Sim destroys or replaces data: the box opens on
    // "Não", so Enter keeps what is there.
    virtual bool ConfirmaPadraoNao(const QString &texto) { return Confirma(texto); }
    // A supervisor's signature for the step being checked; true when given.
    virtual bool AssinaturaSupervisor() = 0;
};
