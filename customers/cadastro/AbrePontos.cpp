#include "customers/cadastro/AbrePontos.h"

namespace {
AbrePontosFn &abridor()
{
    static AbrePontosFn f;
    return f;
}
} // namespace

void RegistraAbrePontos(AbrePontosFn abre)
{
    abridor() = std::move(abre);
}

bool AbrePontosRegistrado()
{
    return bool(abridor());
}

bool AbrePontos(const Sessao &sessao, int codigoCliente)
{
    // A copy: the screen it opens may register another opener meanwhile.
    const AbrePontosFn f = abridor();
    if (!f)
        return false;
    f(sessao, codigoCliente);
    return true;
}
