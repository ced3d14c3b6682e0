#pragma once
#include "sale/fechamento/GravaVenda.h"
#include "sale/prazo/ParcelasPrazo.h"

// The records of a term sale, written with the sale-writing pieces of
// GravaVenda.h in one transaction (run again whole on an update conflict):
// the service orders billed taken and looked up again (ConfereOrdens), the
// discount as an expense of the session, the settled down payment, one
// receivable per instalment, the header, the stock rows, and last the
// customer's last purchase and points.

// What the term-sale screen adds to the sale.
struct FechamentoPrazo : FechamentoVenda {
    double total = 0;    // Label20: the sale's amount
    double desconto = 0; // Edit7
    double taxa = 0;     // Edit5
    double subtotal = 0; // Label16: total + fee - discount
    double entrada = 0;  // Edit6: the down payment
    QString tipoEntrada; // ComboBox4: "01-DINHEIRO"
    QList<ParcelaPrazo> parcelas;

    // Starts every stock row's history when there is a discount: "DSC:" +
    // discount / total with "0.000" in the shop's number format + two blanks.
    QString PrefixoDesconto() const;
};

// The expense's history: "Desconto Cupom" + "Cx:03 Num:0005".
QString HistoricoDescontoPrazo(const NumeroVenda &numero);

// The term sale's own amounts, as a refusal names them.
inline const QString kCampoEntradaPrazo = QStringLiteral("Entrada");
inline const QString kCampoParcelaPrazo = QStringLiteral("Parcela");

// Writes the term sale: the sale's customer, seller and lines (as
// DadosDaVenda reads them) with what its closing adds. parcelaAberta:
// whether an instalment was left open (its type does not settle at once),
// which asks for the customer's signature on the receipt and a second copy.
// A line's or an amount's figure past its kind's range (ConfereLinhasVenda;
// discount, fee, down payment and instalments not below 0) is refused
// naming it, nothing written.
bool GravaVendaPrazo(db::Connection &c, const Venda &venda, const FechamentoPrazo &fechamento,
                     const NumeroVenda &numero, bool *parcelaAberta, QString *erro, int *tentativas = nullptr);
