#pragma once
#include <QString>

// Amounts of money in Portuguese words, as a promissory note or a cheque
// writes them: "mil duzentos e trinta e quatro Reais e cinquenta Centavos".
// The numbers are written in lower case; the currency's words are the
// caller's, as given.
namespace words {

struct Moeda {
    QString singular; // "Real"
    QString plural;   // "Reais"
    QString centavo;  // "Centavo"
    QString centavos; // "Centavos"
};

// The Brazilian real with its words capitalised: "Real", "Reais",
// "Centavo", "Centavos".
Moeda Real();

// A whole number (0 to 999.999.999.999.999) in words: "zero", "cem",
// "cento e um", "mil", "mil e cem", "dois mil quinhentos e quarenta",
// "um milhão e duzentos mil". Groups are joined by "e" when the last
// group is below one hundred or a round hundred, otherwise by a blank.
// Empty outside that range.
QString NumeroPorExtenso(qint64 numero);

// The amount rounded to the cent, in words with the currency:
//   1       "um Real"                 0,01  "um Centavo"
//   2,50    "dois Reais e cinquenta Centavos"
//   1000000 "um milhão de Reais"      0     "zero Reais"
// A negative amount starts with "menos ". Empty beyond the range above.
QString ValorPorExtenso(double valor, const Moeda &moeda = Real());

} // namespace words
