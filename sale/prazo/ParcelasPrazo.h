#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The figures of the term-sale screen, worked out without widgets: the
// amount fields, the subtotal and balance, the instalment plan, the note and
// document numbers, and the customer's open-titles listing. What the cashier
// types comes as the fields hold it ("12,50"); what is worked out is a
// number, which the screen only shows; money is counted in whole cents.

// --- Amount fields ---------------------------------------------------------------------

// An amount field's text once left: as typed when it is a number, else "0".
QString CampoNumero(const QString &texto);
// The value of a percentage of the total, rounded to the cent and kept as a
// plain number text for its field (12,50 is kept as "12,5").
QString ValorDoPercentual(double total, const QString &percentual);
// Label16: total + fee - discount, to the cent (a field that holds no number
// counts as 0), and as the label shows it: "#####0.00" right-aligned in 12.
double SubtotalPrazo(double total, const QString &taxa, const QString &desconto);
QString TextoSubtotalPrazo(double subtotal);

// Label21 and Label25.
struct SaldoPrazo {
    bool troco = false; // "Troco.." (else "Faltando..")
    double valor = 0;   // the difference, without sign, to the cent
    // Label21's words (Label25 shows the value, "0,00").
    QString Rotulo() const { return troco ? QStringLiteral("Troco..") : QStringLiteral("Faltando.."); }
};
// Leaving the down payment: a change when it is above the subtotal, else
// missing, with the difference between the two without sign.
SaldoPrazo SaldoDaEntrada(double subtotal, const QString &entrada);

// --- Instalments -----------------------------------------------------------------------

// One row of the instalment list (TabPrazo).
struct ParcelaPrazo {
    QString doc; // payment code (two characters) + document base (+ "00" number)
    QDate vencimento;
    double valor = 0;
};

// Note number and document base: NUMERADOR + 1 of the open session's
// CONTDATA row with "#0000" (a missing value counts as 0).
QString NumeroNota(int numerador);
// The terminal as a plain number, the session with "#0", the note number:
// terminal 1, session 12, NUMERADOR 35 give "1120036".
QString BaseDocumento(int terminal, int caixa, int numerador);

struct EntradaParcelas {
    double subtotal = 0; // Label16
    QString entrada;   // Edit6, the down payment
    QString tipo;      // ComboBox3, "04-CARNÊ": its first two characters are the code
    QString parcelas;  // ComboBox1: "AV" or "01".."12"
    QString intervalo; // Edit1, days between instalments
    int terminal = 0;
    int caixa = 0;
    int numerador = 0; // CONTDATA.NUMERADOR as read
    QDate hoje;
};

struct PlanoParcelas {
    // Why no plan was made: a field that is no number (its conversion
    // error), a down payment that covers the sale, or instalments that would
    // come to nothing. Empty when the plan stands.
    QString erro;
    QList<ParcelaPrazo> parcelas;
    QString intervalo; // Edit1 afterwards: "30" when it was no whole number, "0" for "AV"
    SaldoPrazo saldo;  // Label21, Label25 afterwards
    bool ok() const { return erro.isEmpty(); }
};

// The refusals of a plan that would write receivables of nothing or less.
extern const QString kEntradaCobreCompra;
extern const QString kParcelasSemValor;
extern const QString kEntradaNegativa;

// "Calcular Parcelas": the amount financed (subtotal less the down payment)
// in n instalments of whole currency units, n - 1 of them rounded to the
// nearest unit (halves away from zero) and the first taking the remainder,
// cents included; each due the interval x i days after today, numbered
// document base + i. "AV" gives one row, due today, for the whole amount.
// A down payment that covers the subtotal or is below 0, or a split whose
// instalments would be 0 or less, gives no plan and says so.
PlanoParcelas CalculaParcelas(const EntradaParcelas &e);

// Label21/Label25 after the plan: "Troco.." when down payment + instalments
// reach the subtotal (to the cent), else "Faltando..", with the difference.
SaldoPrazo SaldoDasParcelas(double subtotal, double entrada, const QList<ParcelaPrazo> &parcelas);

// --- The customer's open titles ------------------------------------------------------------

struct TituloAberto {
    QString duplicata;
    int codigo = 0;
    QString nome;
    QString emissao, vencimento, baixa; // dates as shown
    double valor = 0;
    double juros = 0;
    int tipo = 0;
    QString banco;
};
// "Contas a Receber - Relatorio de Titulos por Cliente": heading, one line
// per title, the sums of value and interest. 130 columns.
QStringList ListagemDebitos(const QDate &hoje, const QString &empresa, const QList<TituloAberto> &titulos);
