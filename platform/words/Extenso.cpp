#include "platform/words/Extenso.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace words {

namespace {

const char16_t *const kUnidades[] = {u"um",    u"dois",    u"três",      u"quatro",    u"cinco",
                                     u"seis",  u"sete",    u"oito",      u"nove",      u"dez",
                                     u"onze",  u"doze",    u"treze",     u"quatorze",  u"quinze",
                                     u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
const char16_t *const kDezenas[] = {u"vinte",    u"trinta",  u"quarenta", u"cinquenta",
                                    u"sessenta", u"setenta", u"oitenta",  u"noventa"};
const char16_t *const kCentenas[] = {u"cento",      u"duzentos",  u"trezentos",  u"quatrocentos", u"quinhentos",
                                     u"seiscentos", u"setecentos", u"oitocentos", u"novecentos"};
// By group: units, thousands, millions, billions, trillions.
const char16_t *const kSingular[] = {u"", u"mil", u"milhão", u"bilhão", u"trilhão"};
const char16_t *const kPlural[] = {u"", u"mil", u"milhões", u"bilhões", u"trilhões"};

constexpr qint64 kMaximo = 999999999999999LL;

// Whole cents of an amount, rounded as money is: halves away from zero, on
// the decimal value as written (1,005 is 1,01 although its binary value lies
// just below). -1 beyond the range.
qint64 centavosDe(double valor)
{
    const QString t = QString::number(std::fabs(valor), 'f', QLocale::FloatingPointShortest);
    const int ponto = int(t.indexOf(u'.'));
    const QString inteiro = ponto < 0 ? t : t.left(ponto);
    const QString decimais = ponto < 0 ? QString() : t.mid(ponto + 1);
    if (inteiro.size() > 15)
        return -1;
    qint64 c = inteiro.toLongLong() * 100 + decimais.left(2).leftJustified(2, u'0').toInt();
    if (decimais.size() > 2 && decimais.at(2) >= u'5')
        ++c;
    return c;
}

// 1 to 999.
QString centena(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf16(kCentenas[n / 100 - 1]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf16(kDezenas[resto / 10 - 2]);
        if (resto % 10)
            partes << QString::fromUtf16(kUnidades[resto % 10 - 1]);
    } else if (resto > 0) {
        partes << QString::fromUtf16(kUnidades[resto - 1]);
    }
    return partes.join(QStringLiteral(" e "));
}

} // namespace

Moeda Real()
{
    return {QStringLiteral("Real"), QStringLiteral("Reais"), QStringLiteral("Centavo"), QStringLiteral("Centavos")};
}

QString NumeroPorExtenso(qint64 numero)
{
    if (numero < 0 || numero > kMaximo)
        return QString();
    if (numero == 0)
        return QStringLiteral("zero");
    int grupos[5];
    for (int i = 0; i < 5; ++i) {
        grupos[i] = int(numero % 1000);
        numero /= 1000;
    }
    int ultimo = 0; // the lowest group that is not zero
    while (grupos[ultimo] == 0)
        ++ultimo;
    QString resultado;
    for (int i = 4; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        // "mil", never "um mil".
        QString w = (i == 1 && g == 1) ? QString() : centena(g);
        if (i > 0) {
            const QString escala = QString::fromUtf16(g == 1 ? kSingular[i] : kPlural[i]);
            w = w.isEmpty() ? escala : w + u' ' + escala;
        }
        if (resultado.isEmpty())
            resultado = w;
        else if (i == ultimo && (g < 100 || g % 100 == 0))
            resultado += QStringLiteral(" e ") + w;
        else
            resultado += u' ' + w;
    }
    return resultado;
}

QString ValorPorExtenso(double valor, const Moeda &moeda)
{
    if (!std::isfinite(valor))
        return QString();
    const qint64 centavosTotal = centavosDe(valor);
    if (centavosTotal < 0)
        return QString();
    const qint64 inteiro = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    if (inteiro > kMaximo)
        return QString();
    QString texto;
    if (inteiro > 0) {
        texto = NumeroPorExtenso(inteiro);
        // A whole number of millions takes "de": "um milhão de Reais".
        if (inteiro >= 1000000 && inteiro % 1000000 == 0)
            texto += QStringLiteral(" de");
        texto += u' ' + (inteiro == 1 ? moeda.singular : moeda.plural);
    }
    if (centavos > 0) {
        const QString c = NumeroPorExtenso(centavos) + u' ' + (centavos == 1 ? moeda.centavo : moeda.centavos);
        texto = texto.isEmpty() ? c : texto + QStringLiteral(" e ") + c;
    }
    if (texto.isEmpty())
        texto = QStringLiteral("zero ") + moeda.plural;
    else if (valor < 0)
        texto = QStringLiteral("menos ") + texto;
    return texto;
}

} // namespace words
