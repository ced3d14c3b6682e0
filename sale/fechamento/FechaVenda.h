#pragma once
#include "sale/fechamento/Pagamento.h"

#include <QString>

#include <functional>

class Sessao;
class VendaAtual;

// Closing a sale from the sale screen: F3 hands it to the payment screen
// (cash sale), F11 to the term-sale screen. Both run the same checks in the
// same order and the same reset afterwards.
enum class TipoFechamento { Rapida, Prazo };

// What the term-sale screen is given when it opens.
struct EntregaPrazo {
    double total = 0;     // the sale's net total (its Label20 and Label16)
    QString cliente;      // the customer code as typed (Edit24)
    QString vendedor;     // the seller code (Edit3)
    QString nomeCliente;  // the customer's name as shown, with its credit note (Label32)
    QString nomeVendedor; // the seller's name (Label4)
};
// The term-sale screen registers here how it is opened (created in the
// session and on the sale it closes, given the hand-over, shown modally and
// freed). Until it does, F11 is not offered.
using AbreFechamentoPrazo = std::function<void(const Sessao &sessao, VendaAtual &venda, const EntregaPrazo &)>;
void RegistraFechamentoPrazo(AbreFechamentoPrazo abre);
bool FechamentoPrazoDisponivel();


// The launch: customer look-up, function keys off, the checks, then (when
// none refuses) the closing screen with its hand-over, and afterwards the
// sale screen back in shape for the next sale.
void FechaVenda(const Sessao &sessao, VendaAtual &venda, TipoFechamento tipo);
