#pragma once

#include <QString>
#include <QtGlobal>

// An amount of money in whole cents. Every line of a sale is rounded to cents
// when it is made and the totals add these up here, exactly, so what the
// customer reads on the receipt always adds up; the amounts go back to the
// database's floating columns only when stored.
class Centavos {
public:
    constexpr Centavos() = default;
    // Rounded to cents, halves away from zero (as amounts are printed).
    static Centavos De(double reais);
    // A line's amount: quantity times price, rounded to cents.
    static Centavos DaLinha(double quantidade, double preco) { return De(quantidade * preco); }

    constexpr qint64 valor() const { return m_centavos; }
    double Reais() const { return double(m_centavos) / 100.0; }

    constexpr Centavos &operator+=(Centavos o) { m_centavos += o.m_centavos; return *this; }
    constexpr Centavos &operator-=(Centavos o) { m_centavos -= o.m_centavos; return *this; }
    friend constexpr Centavos operator+(Centavos a, Centavos b) { return a += b; }
    friend constexpr Centavos operator-(Centavos a, Centavos b) { return a -= b; }
    friend constexpr bool operator==(Centavos a, Centavos b) { return a.m_centavos == b.m_centavos; }

private:
    explicit constexpr Centavos(qint64 c) : m_centavos(c) {}
    qint64 m_centavos = 0;
};

// Centavos::De in a statement's own terms, for a value worked out by the
// database (a price times a percentage over many rows): first to a millionth
// as an exact NUMERIC, which takes away the binary error of a DOUBLE PRECISION
// product, then to cents by ROUND, which on an exact number takes halves away
// from zero. `expressao` must stay within NUMERIC(18, 6), below 9 x 10^12.
inline QString CentavosSql(const QString &expressao)
{
    return QStringLiteral("round(cast(%1 as numeric(18, 6)), 2)").arg(expressao);
}
