#pragma once
#include <functional>

namespace db {
class Connection;
}

// The loyalty points screen of one customer, opened from the registry's
// points button with the registry's connection and the customer's code. The
// loyalty screens register the opener; while none is registered the button
// is greyed.
using AbrePontosFn = std::function<void(db::Connection &con, int codigoCliente)>;

// An empty function takes the opener away again.
void RegistraAbrePontos(AbrePontosFn abre);
bool AbrePontosRegistrado();
// Opens it for the customer; false when none is registered.
bool AbrePontos(db::Connection &con, int codigoCliente);
