/*
 * Turns values into the fixed-width text, Portuguese words and codes that the program prints or
 * stores. The routines keep no state and share a few helpers: brancos supplies the padding,
 * AparaTexto trims before aligning, and soDigitos guards the digit-to-index steps of the word
 * routines. Extenso cuts a number into groups of three digits, has ExtensoCentena word each one,
 * and joins them from the lowest group up. The word routines answer unreadable text with an empty
 * string, while PegaItemLista throws on a count that is not a number.
 */
#include "core/nucleo/UnitBiblioteca.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/ListaGrade.h"

#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <QAbstractItemModel>

#include <cmath>

namespace {

// Zero or a negative count gives an empty text, so callers pass width minus length without
// checking which is larger.
QString brancos(int n) { return n > 0 ? QString(n, u' ') : QString(); }

// Indexed by value minus one, from 1 to 19. These are single words in Portuguese, so
// ExtensoCentena splits tens and units only from 20 up.
const char16_t *const kUnidades[] = {u"um",     u"dois",     u"três",      u"quatro",   u"cinco",
                                      u"seis",   u"sete",     u"oito",      u"nove",     u"dez",
                                      u"onze",   u"doze",     u"treze",     u"quatorze", u"quinze",
                                      u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
const char16_t *const kDezenas[] = {u"vinte",    u"trinta",  u"quarenta", u"cinquenta",
                                     u"sessenta", u"setenta", u"oitenta",  u"noventa"};
const char16_t *const kCentenas[] = {u"cento",      u"duzentos",   u"trezentos",
                                      u"quatrocentos", u"quinhentos", u"seiscentos",
                                      u"setecentos", u"oitocentos", u"novecentos"};
// By group position: 0 decimals, 1 units, 2 thousands, 3 millions, ...
const char16_t *const kGrupoSingular[] = {u"", u"", u"mil", u"milhão", u"bilhão", u"trilhão"};
const char16_t *const kGrupoPlural[] = {u"", u"", u"mil", u"milhões", u"bilhões", u"trilhões"};

const char16_t *const kMeses[] = {u"Janeiro", u"Fevereiro", u"Marco",    u"Abril",
                                   u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                   u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};

// ASCII digits only, since digito() subtracts '0' to get a table index. An empty text passes,
// which lets Extenso read ",50" and "5,".
bool soDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digito(QChar c) { return c.unicode() - u'0'; }

} // namespace

// --- Fixed-width text -----------------------------------------------------------

QString FormataValor(const QString &mascara, int n, double valor)
{
    const QString texto = regional::formatFloat(mascara, valor);
    // The cap applies to the blanks, not to the width: a 4-character text with n = 10 gets 6
    // blanks, with n = 40 only 19.
    return brancos(qMin(n - int(texto.size()), 19)) + texto;
}

QString FormataCentavos(qint64 centavos, int n)
{
    // Negated as unsigned, because the lowest qint64 has no positive counterpart. For -5 the
    // magnitude is 5 and the digits below come out as 0, 0 and 5: "-0,05" with a comma as
    // separator.
    const quint64 a = centavos < 0 ? quint64(0) - quint64(centavos) : quint64(centavos);
    QString t;
    t.reserve(24);
    if (centavos < 0)
        t += QLatin1Char('-');
    t += QString::number(a / 100);
    t += regional::DecimalSeparator;
    t += QLatin1Char(char('0' + a % 100 / 10));
    t += QLatin1Char(char('0' + a % 10));
    return brancos(qMin(n - int(t.size()), 19)) + t;
}

QString AjustaTexto(const QString &texto, int n)
{
    if (n <= 0)
        return QString();
    if (texto.size() >= n)
        return texto.left(n);
    return texto + brancos(qMin(n - int(texto.size()), 150));
}

QString Replica(const QString &texto, int n)
{
    return n > 0 ? texto.repeated(n) : QString();
}

QString AlinhaDireita(const QString &texto, int n)
{
    const QString t = AparaTexto(texto);
    return brancos(n - int(t.size())) + t;
}

QString AlinhaDireita2(const QString &texto, int n)
{
    return AlinhaDireita(texto, n);
}

QString AlinhaEsquerda(const QString &texto, int n)
{
    const QString t = AparaTexto(texto);
    return t + brancos(n - int(t.size()));
}

QString Centraliza10(const QString &texto, int /*largura*/)
{
    const QString t = AparaTexto(texto);
    // Halves away from zero: an odd length gets the extra blank on the left.
    const int esquerda = int(std::lround((10 - t.size()) / 2.0));
    // Seven characters get 2 blanks on the left and 1 on the right. A text over 10 characters
    // makes both counts negative and passes whole.
    QString r = brancos(esquerda) + t;
    return r + brancos(10 - int(r.size()));
}

QString LinhaDuasColunas(const QString &esquerda, const QString &direita)
{
    const QString d = AparaTexto(direita);
    const QString a = AjustaTexto(AparaTexto(esquerda), 34);
    // The left column gives up as many characters as the right one needs: "12,50" leaves it 29,
    // and 29 + 2 + 5 is 36. A right text over 34 characters removes the left one and makes the
    // line longer.
    return a.left(qMax(0, 34 - int(d.size()))) + QStringLiteral("  ") + d;
}

QString CopiaTexto(const QString &texto)
{
    return texto;
}

// --- Values for statements and checks -------------------------------------------------

QString NumeroSQL(double valor)
{
    QString s = regional::formatFloat(u"0.000", valor);
    // The mask fixes three decimals, so the separator is the fourth character from the end,
    // whichever one the regional settings use: position 4 in "1234,500".
    s[s.size() - 4] = u'.';
    return s;
}

QString EhData(const QString &texto)
{
    bool ok = false;
    regional::toDate(texto, &ok);
    return ok ? QStringLiteral("S") : QStringLiteral("N");
}

QString EhNumero(const QString &texto)
{
    bool ok = false;
    quantia::Numero(texto, &ok);
    return ok ? QStringLiteral("S") : QStringLiteral("N");
}

// --- Dates and words -------------------------------------------------------------

QString NomeMes(const QDate &data)
{
    // An invalid date has month 0, which would index before the table.
    if (!data.isValid())
        return QString();
    return QString::fromUtf16(kMeses[data.month() - 1]);
}

int ParteData(int seletor, const QDate &data)
{
    switch (seletor) {
    case 1:
        return data.day();
    case 2:
        return data.month();
    case 3:
        return data.year();
    default:
        return -1;
    }
}

QString ExtensoCentena(const QString &grupo)
{
    if (grupo.isEmpty() || grupo.size() > 3 || !soDigitos(grupo))
        return QString();
    // A shorter group is read as its value ("05" is five), so decimals read right.
    const QString g = grupo.rightJustified(3, u'0');
    QString w;
    if (g[0] != u'0') {
        if (g[0] == u'1')
            w = g.mid(1) == QLatin1String("00") ? QStringLiteral("Cem") : QStringLiteral("cento");
        else
            w = QString::fromUtf16(kCentenas[digito(g[0]) - 1]);
    }
    // "121" gives t = 21: "cento", "vinte" and "um", joined by " e ". "016" stays below 20 and
    // takes one word.
    const int t = digito(g[1]) * 10 + digito(g[2]);
    if (t == 0)
        return w;
    if (!w.isEmpty())
        w += QStringLiteral(" e ");
    if (t >= 20) {
        w += QString::fromUtf16(kDezenas[digito(g[1]) - 2]);
        if (g[2] != u'0')
            w += QStringLiteral(" e ") + QString::fromUtf16(kUnidades[digito(g[2]) - 1]);
    } else {
        w += QString::fromUtf16(kUnidades[t - 1]);
    }
    return w;
}

// Group 0 holds the decimals and group 1 the units, matching the positions in kGrupoPlural:
// "1234,5" becomes "050", "234", "001". A sign or a thousands separator fails the digit test and
// gives an empty text.
QString Extenso(const QString &numero)
{
    const QString texto = AparaTexto(numero);
    QStringList grupos;
    QString inteiro = texto;
    const int sep = texto.indexOf(regional::DecimalSeparator);
    if (sep >= 0) {
        const QString decimais = texto.mid(sep + 1);
        if (!soDigitos(decimais))
            return QString();
        // Two decimal places: ",5" is fifty hundredths, as ",50".
        grupos << QStringLiteral("0") + decimais.left(2).leftJustified(2, u'0');
        inteiro = texto.left(sep);
    } else {
        grupos << QStringLiteral("000");
    }
    // Fifteen digits make five groups, the last at index 5, which is the end of the name tables.
    if (!soDigitos(inteiro) || inteiro.size() > 15)
        return QString();
    for (int fim = int(inteiro.size()); fim > 0; fim -= 3) {
        const int ini = qMax(0, fim - 3);
        grupos << inteiro.mid(ini, fim - ini).rightJustified(3, u'0');
    }

    QString resultado;
    int escritos = 0;
    for (int i = 0; i < grupos.size(); ++i) {
        const QString &g = grupos[i];
        if (g == QLatin1String("000"))
            continue;
        const char16_t *palavra = (g == QLatin1String("001") && i >= 2) ? kGrupoSingular[i] : kGrupoPlural[i];
        const QString w = ExtensoCentena(g) + u' ' + QString::fromUtf16(palavra);
        // Groups arrive from lowest to highest, so each new one goes in front. Only the first join
        // uses " e "; skipped zero groups do not count towards it.
        if (escritos == 0)
            resultado = w;
        else if (escritos == 1)
            resultado = w + QStringLiteral(" e ") + resultado;
        else
            resultado = w + QStringLiteral(", ") + resultado;
        ++escritos;
    }
    return resultado;
}

// --- Stored lists and codes -----------------------------------------------------------

QString PegaItemLista(const QString &lista, int k)
{
    const TitulosGrade t = LeTitulosGrade(lista);
    // strToInt throws on a bad count; if the count does convert, the range test below still
    // decides. Without an '@', indexOf gives -1 and left() takes the whole text.
    if (!t.valida)
        regional::strToInt(AparaTexto(lista.left(lista.indexOf(u'@')))); // throws, naming the count
    return k >= 1 && k <= t.titulos.size() ? t.titulos.at(k - 1) : QString();
}

QString CodigoImpressora(const QString &indice)
{
    static const char16_t *const codigos[] = {u"VI", u"SM1", u"SM2", u"S1", u"S2", u"S3", u"S4",
                                              u"S5", u"S6",  u"S7",  u"JT", u"JT", u"JT"};
    // The text must match exactly: "1" gives SM1, while "01" falls through to VI.
    for (int i = 0; i < 13; ++i)
        if (indice == QString::number(i))
            return QString::fromUtf16(codigos[i]);
    return QStringLiteral("VI");
}

// --- Screens ---------------------------------------------------------------------

QImage RedimensionaImagem(const QImage &origem, int largura, int altura, QImage::Format formato)
{
    if (origem.isNull() || largura <= 0 || altura <= 0)
        return QImage();
    const QImage esticada = origem.scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return esticada.convertToFormat(formato == QImage::Format_Invalid ? origem.format() : formato);
}

double ArredondaCentavos(double valor)
{
    return Centavos::De(valor).Reais();
}

QString AparaTexto(const QString &texto)
{
    int ini = 0;
    int fim = texto.size();
    while (ini < fim && texto[ini].unicode() <= u' ')
        ++ini;
    while (fim > ini && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(ini, fim - ini);
}
