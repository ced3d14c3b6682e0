#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The payment screen's figures, worked out from its fields as typed, and
// the closing's checks on those figures.

// An amount field's text with two decimals ("12,50"); "0" when it holds no number.
QString DuasCasas(const QString &texto);
// An amount text as typed, as a number; 0 when it is none.
double ValorTexto(const QString &texto);

// The recalculation of the payment screen from its fields as typed.
struct EntradaPagamento {
    double valorVenda = 0; // the sale's amount (Label4)
    QString taxa;       // Edit14
    QString desconto;   // Edit12
    QStringList pagos;  // Edit2 .. Edit5
};
// Every amount to the cent; the screen shows them and the closing uses them,
// never the texts shown.
struct CalculoPagamento {
    double taxa = 0;     // Edit14
    double subtotal = 0; // Label7 = amount + fee
    double desconto = 0; // Edit12
    QList<double> pagos; // Edit2 .. Edit5; the first gives up the discount while it holds the whole subtotal
    bool falta = false;  // Panel4 "   FALTA" (else "   TROCO")
    double diferenca = 0; // Label5: missing amount or change
    // The change given out of the first line (0 while something is missing).
    double Troco() const { return falta ? 0 : diferenca; }
};
CalculoPagamento CalculaPagamento(const EntradaPagamento &e);

// The checks of the confirmation, in order; the refusal's text or empty.
// linhas: each payment line's amount and whether its type is left on the
// customer's account (BX "N"); credito: the customer's available credit,
// none when the customer has no limit.
struct LinhaConferida {
    bool naConta = false;
    double valor = 0;
};
QString ConferePagamento(const CalculoPagamento &calculo, const QList<LinhaConferida> &linhas,
                         const std::optional<double> &credito);

// The credit and consumer checks of a sale's closing, in this order; the
// refusal's text or empty.
// - payment type not 1 and a limit (rounded to a whole number) not 0: the
//   gross total above the available credit is refused;
// - the anonymous customer "1" with a payment type whose BX is "N" is refused.
struct CreditoFechamento {
    int fpagto = 1;         // the sale's payment type
    double limite = 0;      // the customer's limit as registered
    double totalBruto = 0;  // the sale's gross total
    std::optional<double> credito; // available, as the sale looked it up
    QString cliente;        // the customer code as typed
    QString bxTipo;         // the payment type's BX, read for the consumer "1"
};
QString VerificaCreditoFechamento(const CreditoFechamento &c);
