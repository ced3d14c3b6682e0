#pragma once
#include <functional>

class Sessao;

// The loyalty points screen of one customer, opened from the registry's
// points button in the registry's session with the customer's code. The
// loyalty screens register the opener; while none is registered the button
// is greyed.
using AbrePontosFn = std::function<void(const Sessao &sessao, int codigoCliente)>;

// An empty function takes the opener away again.
void RegistraAbrePontos(AbrePontosFn abre);
bool AbrePontosRegistrado();
// Opens it for the customer; false when none is registered.
bool AbrePontos(const Sessao &sessao, int codigoCliente);
