#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The payment screen's figures, worked out from its fields as typed.

// An amount field's text with two decimals ("12,50"); "0" when it holds no number.
QString DuasCasas(const QString &texto);
// An amount text as a number; 0 when it is none.
double ValorTexto(const QString &texto);

// The recalculation of the payment screen from its fields as typed.
struct EntradaPagamento {
    double valorVenda = 0; // the sale's amount (Label4)
    QString taxa;       // Edit14
    QString desconto;   // Edit12
    QStringList pagos;  // Edit2 .. Edit5
};
struct CalculoPagamento {
    QString taxa;       // Edit14, two decimals
    QString subtotal;   // Label7 = amount + fee
    QString desconto;   // Edit12
    QStringList pagos;  // Edit2 .. Edit5; the first gives up the discount while it holds the whole subtotal
    bool falta = false; // Panel4 "   FALTA" (else "   TROCO")
    QString diferenca;  // Label5: missing amount or change
};
CalculoPagamento CalculaPagamento(const EntradaPagamento &e);

// The checks of the confirmation, in order; the refusal's text or empty.
// painel: Panel4's caption; troco: Label5; linhas: the four lines' type texts
// and amounts; credito: the customer's available credit ("0" = no limit).
struct LinhaPagamentoTela {
    QString tipo;
    QString valor;
};
QString ConferePagamento(const QString &painel, const QString &troco, const QList<LinhaPagamentoTela> &linhas,
                         const QString &credito);

// The credit and consumer checks, in this order; the refusal's text or empty.
// - payment type not 1 and a limit (rounded to a whole number) not 0: the
//   gross total above the available credit is refused;
// - the anonymous customer "1" with a payment type whose BX is "N" is refused.
QString VerificaCreditoFechamento(const QString &fpagto, const QString &limiteFormatado, const QString &totalBruto,
                                  const QString &creditoDisponivel, const QString &cliente, const QString &bxTipo);
