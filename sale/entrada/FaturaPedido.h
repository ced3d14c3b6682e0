#pragma once
#include <QString>
#include <QVariant>

#include <vector>

class Interacao;
namespace db {
class Connection;
}

class VendaAtual;
struct Venda;

// Billing a quote or pre-sale (ORCAPED and its ORCAITEM lines) on the sale
// screen: the cashier types "*" and the quote's number in the code field.

// Refusals, Ok-only under "ATENÇÃO".
inline const QString kMsgPedidoCaixaFechado = QStringLiteral(" Caixa Fechado, Abrir caixa primeiro  ");
inline const QString kMsgPedidoNaoLocalizado = QStringLiteral("  Pedido não Localizado...   ");
inline const QString kMsgPedidoJaFaturado = QStringLiteral("  Pedido ja Faturado   ");
// Asked before a quote takes the place of a sale in progress (yes / no).
inline const QString kMsgVendaEmAndamentoPedido =
    QStringLiteral("Venda em andamento no PDV será descartada. Confirma?");

// The quote number of an entry: the characters after the leading "*" (at
// most 14), read as a whole number. False for anything else (letters, an
// empty number): ORCAPED.ID is a number, so such a text names no quote.
bool NumeroPedido(const QString &entrada, int *numero);

// The quote-wide discount percentage of an ORCAPED row. The quote screens
// keep it in DESCONTO; rows written by older versions kept it in CODIGO,
// which otherwise holds the quote's own number. So: DESCONTO when it is set
// and not 0, else CODIGO when it differs from ID, else 0.
double PercentualPedido(const QVariant &desconto, const QVariant &codigo, const QVariant &id);
// A percentage a quote can be billed with: from 0 to 100. A row written by
// an older version or a SQL tool may hold anything, and a discount above 100
// would bill negative prices, one below 0 a surcharge nobody sees.
bool PercentualPedidoValido(double percentual);
// The refusal of a quote whose discount is out of that range, naming it:
// "Desconto do orçamento inválido: 150,00%".
QString MensagemDescontoPedido(double percentual);

// A quote line's unit price after the quote's discount, rounded to the cent
// as the counter rounds amounts (Centavos), so that the line the sale
// charges (quantity x this price), the price its ledger keeps and the
// quote's own amount agree. Without a discount the price is the quote's.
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
    NaoLocalizado, // no such quote (or no quote number at all; or, where lines are required, none)
    JaFaturado,    // FATURADO is "X", or another terminal flagged it first
    DescontoInvalido, // the quote's discount is outside 0-100 %: MensagemDescontoPedido in *erro
    Erro,          // the database refused; its text was shown
    Mantida,       // the cashier kept the sale in progress: nothing changed
};

// A quote line as it goes into the item list: the unit price less the
// quote's discount, the product's list price in the sale's price table.
struct LinhaPedido {
    QString codigo;
    QString nome;
    QVariant quantidade;
    double valor = 0;
    double semDesconto = 0;
    QVariant gcol;
    QVariant grow;
};

// A quote as it was read and flagged billed.
struct PedidoReservado {
    int numero = 0;
    QString formaPagamento;  // PAGA
    QString vendedorPedido;  // VENDEDOR as text, "0" when empty
    QString vendedor, nomeVendedor; // as registered, else "01" / "VENDEDOR"
    QString cliente, nomeCliente;   // as registered, else "01" / "CONSUMIDOR"
    PrazoPedido prazo;
    std::vector<LinhaPedido> linhas; // in the order read
};

// Reads quote `numero` with its lines and flags it billed ("X"), in one
// transaction of `c`. The flag is written only on a quote still open (the
// update names FATURADO as not "X" and must change the row), so of two
// terminals billing one quote at once one gets it and the other JaFaturado;
// nothing else is written. `tabela` is the sale's price table (0, 1, 2), for
// the list prices; with `exigeItens` a quote without lines is NaoLocalizado
// and stays open; a quote whose discount (PercentualPedido) is outside 0-100
// is DescontoInvalido and stays open. Erro with the database's text in *erro.
ResultadoPedido ReservaPedido(db::Connection &c, int numero, int tabela, bool exigeItens, PedidoReservado *pedido,
                              QString *erro);

// The quote's lines become the sale's, in place of whatever it held:
// numbered from 1 in the order read, credited to the quote's seller.
void PoeLinhasDoPedido(Venda &venda, const PedidoReservado &p);

// What ReservaPedido would answer for quote `numero` now, read without
// writing anything: Faturado when it can be billed.
ResultadoPedido ConsultaPedido(db::Connection &c, int numero, bool exigeItens, QString *erro);

// A quote whose lines left the sale without being sold is open again: its
// FATURADO cleared, in one transaction, while it still says "X". False with
// the database's text.
bool DevolvePedido(db::Connection &c, int numero, QString *erro);

// Takes the quote an entry names into the sale, only while a cash session
// is open on this terminal (read on its local database `local`). A refusal
// is told through `interacao` and changes nothing. While the item list holds a sale (items
// typed or another quote), the quote is first checked and the cashier asked
// "Venda em andamento no PDV será descartada. Confirma?"; "no" keeps the
// sale (Mantida). Otherwise the quote is flagged billed
// ("X") at once, before any payment, so no other terminal bills it again;
// then the sale gets the quote's customer, seller (also for the lines typed
// next), payment type, number (prevenda) and payment terms
// (Venda::formaPagtoOrcamento, which the sale screen shows), and the item
// list is replaced by the quote's lines (numbered from 1, priced with the
// quote's discount, list price from the sale's price table), whose totals
// are shown. Line numbering goes on after the last quote line.
// The quote the sale held before leaves it through VendaAtual::setPrevenda
// (the sale screen opens it again).
ResultadoPedido FaturaPedido(db::Connection &c, db::Connection &local, VendaAtual &venda, const QString &entrada,
                             Interacao &interacao);

// The same for a quote chosen by its number (the open-quotes screen), which
// keeps its own refusal of a quote without lines (`exigeItens`).
ResultadoPedido FaturaNumeroPedido(db::Connection &c, db::Connection &local, VendaAtual &venda, int numero,
                                   Interacao &interacao, bool exigeItens);

// After a quote screen closed over the sale: the quote's payment terms are
// forgotten, the seller table is positioned on the seller of the lines, and
// the totals are worked out again from the item list as those screens left
// it (which also redraws the on-screen receipt).
void RetornoPedido(VendaAtual &venda);
