#include "core/nucleo/Dinheiro.h"

#include <cmath>

Centavos Centavos::De(double reais)
{
    // First to a millionth, which takes away the binary representation's
    // error (2.675 is stored as 2.67499...), then to cents, halves away
    // from zero.
    const double milionesimos = std::round(reais * 1e6);
    return Centavos(std::llround(milionesimos / 1e4));
}
