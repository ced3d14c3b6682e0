#pragma once
#include <QString>
#include <QVariant>

class Interacao;

class VendaAtual;

// Billing a quote or pre-sale (ORCAPED and its ORCAITEM lines) on the sale
// screen: the cashier types "*" and the quote's number in the code field.

// Refusals, Ok-only under "ATENÇÃO".
inline const QString kMsgPedidoCaixaFechado = QStringLiteral(" Caixa Fechado, Abrir caixa primeiro  ");
inline const QString kMsgPedidoNaoLocalizado = QStringLiteral("  Pedido não Localizado...   ");
inline const QString kMsgPedidoJaFaturado = QStringLiteral("  Pedido ja Faturado   ");

// The quote number of an entry: the characters after the leading "*" (at
// most 14), read as a whole number. False for anything else (letters, an
// empty number): ORCAPED.ID is a number, so such a text names no quote.
bool NumeroPedido(const QString &entrada, int *numero);

// The quote-wide discount percentage of an ORCAPED row. The quote screens
// keep it in DESCONTO; rows written by older versions kept it in CODIGO,
// which otherwise holds the quote's own number. So: DESCONTO when it is set
// and not 0, else CODIGO when it differs from ID, else 0.
double PercentualPedido(const QVariant &desconto, const QVariant &codigo, const QVariant &id);

// A quote line's unit price after the quote's discount.
double PrecoPedido(double valor, double percentual);

// ORCAPED.PRAZO ("03 - CARTAO"): the payment-type code is its first two
// characters, the name characters 4 to 23, trimmed.
struct PrazoPedido {
    QString codigo;
    QString nome;
};
PrazoPedido SeparaPrazo(const QString &prazo);

enum class ResultadoPedido {
    Faturado,
    CaixaFechado,  // no session open on this terminal
    NaoLocalizado, // no such quote (or no quote number at all)
    JaFaturado,    // FATURADO is "X"
    Erro,          // the database refused; its text was shown
};

// Takes the quote an entry names into the sale in progress. A refusal is
// told through `interacao` and changes nothing. Otherwise the quote is flagged billed
// ("X") at once, before any payment, so no other terminal bills it again;
// then the sale gets the quote's customer, seller (also for the lines typed
// next), payment type and number (prevenda), FormaPagtoOrcamento its payment
// terms, and the item list is replaced by the quote's lines (numbered from 1,
// priced with the quote's discount, list price from the sale's price table),
// whose totals are shown. Line numbering goes on after the last quote line.
ResultadoPedido FaturaPedido(VendaAtual &venda, const QString &entrada, Interacao &interacao);

// After a quote screen closed over the sale: the quote's payment terms are
// forgotten, the seller table is positioned on the seller of the lines, and
// the totals are worked out again from the item list as those screens left
// it (which also redraws the on-screen receipt).
void RetornoPedido(VendaAtual &venda);
