#pragma once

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
