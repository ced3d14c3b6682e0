#pragma once
// A money, quantity, percentage, code or text field as typed: how its text
// is read, the range each kind of field keeps, and the messages that name the
// field when it cannot be taken.
#include "platform/regional/Regional.h"

#include <QString>

#include <QRegularExpression>

#include <cmath>

namespace quantia {

// The largest amount a money field takes (the money kind's limit below):
// far above any title or expense of a shop, and well inside what the
// closing report adds in cents.
inline constexpr double kMaior = 9999999.99;
// The smallest amount that pays, settles or books anything.
inline constexpr double kMenor = 0.01;

// A text as a message repeats it: a long paste is cut, not echoed whole.
inline QString NaMensagem(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.size() > 20 ? t.left(20) + QStringLiteral("...") : t;
}

// "Valor: 'abc' não é um valor de ponto flutuante válido"
inline QString MsgNaoNumero(const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' não é um valor de ponto flutuante válido").arg(campo, NaMensagem(texto));
}
// "Quantidade: '-2' não pode ser negativo"
inline QString MsgNegativo(const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' não pode ser negativo").arg(campo, NaMensagem(texto));
}
// "Valor: informe um valor de 0,01 ou mais"
inline QString MsgMenor(const QString &campo)
{
    return QStringLiteral("%1: informe um valor de 0,01 ou mais").arg(campo);
}
// "Valor: '1E300' passa do maior valor aceito (9.999.999,99)"
inline QString MsgMaior(const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' passa do maior valor aceito (9.999.999,99)").arg(campo, NaMensagem(texto));
}
// "Baixa: '30/02/26' não é uma data válida"; "Baixa: informe a data" for a
// field left empty (a date mask's bare slashes included).
inline QString MsgNaoData(const QString &campo, const QString &texto)
{
    QString resto = texto;
    resto.remove(QLatin1Char('/'));
    if (resto.trimmed().isEmpty())
        return QStringLiteral("%1: informe a data").arg(campo);
    return QStringLiteral("%1: '%2' não é uma data válida").arg(campo, NaMensagem(texto));
}

// A number as typed, the one reading of every money, quantity and
// percentage field: blanks around it, an optional sign, the whole part and
// the decimals after a ",". A "." is only ever the thousands separator, in
// well-formed groups (one to three digits, then groups of exactly three),
// with or without decimals: "1.000" is a thousand, "9.999.999,99" as the
// program prints it, "12.345" twelve thousand. Any other "." ("1.5",
// "1.2.3", "12.34,5", "1234.567,8"), an exponent, a letter or a blank inside
// is no number. True with the value, the count of decimals typed in
// *casas when given.
inline bool NumeroDigitado(const QString &texto, double *valor, int *casas = nullptr)
{
    static const QRegularExpression forma(
        QStringLiteral("^([+-]?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]*)(?:,([0-9]*))?$"));
    *valor = 0;
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    QString inteiro = m.captured(2);
    const QString decimais = m.captured(3);
    if (inteiro.isEmpty() && decimais.isEmpty())
        return false;
    inteiro.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = (m.captured(1) + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + QLatin1Char('.')
                      + (decimais.isEmpty() ? QStringLiteral("0") : decimais))
                         .toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *valor = v;
    if (casas)
        *casas = int(decimais.size());
    return true;
}

// A typed number as NumeroDigitado reads it, for a rule that words its own
// refusal: *ok false (and 0) for a text that is no number, an empty one too.
inline double Numero(const QString &texto, bool *ok = nullptr)
{
    double v = 0;
    const bool lido = NumeroDigitado(texto, &v);
    if (ok)
        *ok = lido;
    return v;
}

inline double NumeroOu(const QString &texto, double seNao)
{
    bool ok = false;
    const double v = Numero(texto, &ok);
    return ok ? v : seNao;
}

// The same number without its thousands separators ("9.999.999,99" gives
// "9999999,99"), for a text handed on to be read again; a text that is no
// number as NumeroDigitado reads it comes back as it is.
inline QString SemMilhares(const QString &texto)
{
    double v = 0;
    if (!texto.contains(QLatin1Char('.')) || !NumeroDigitado(texto, &v))
        return texto;
    QString t = texto;
    return t.remove(QLatin1Char('.'));
}

// What a field's text holds, *valor set when it is a number (an empty
// field reads as 0), read as NumeroDigitado reads it; *casas the decimals
// typed when given.
enum class Leitura { Vazio, Numero, NaoNumero, Grande };
inline Leitura Classifica(const QString &texto, double *valor, int *casas = nullptr)
{
    *valor = 0;
    if (casas)
        *casas = 0;
    if (texto.trimmed().isEmpty())
        return Leitura::Vazio;
    double v = 0;
    if (!NumeroDigitado(texto, &v, casas))
        return Leitura::NaoNumero;
    *valor = v;
    return v > kMaior || v < -kMaior ? Leitura::Grande : Leitura::Numero;
}

// "Valor: '0,004' passa das casas decimais aceitas (2)"
inline QString MsgCasas(const QString &campo, const QString &texto, int casas)
{
    return QStringLiteral("%1: '%2' passa das casas decimais aceitas (%3)").arg(campo, NaMensagem(texto)).arg(casas);
}

// Money is typed to the cent.
inline constexpr int kCasasDinheiro = 2;

// An amount as typed in the field `campo` (its label): a number read as
// NumeroDigitado reads it, to the cent, at most kMaior in size. An empty
// field reads as 0 (*vazio true when given). False with the message naming
// the field, *valor 0.
inline bool Le(const QString &campo, const QString &texto, double *valor, QString *erro, bool *vazio = nullptr)
{
    double v = 0;
    int casas = 0;
    const Leitura l = Classifica(texto, &v, &casas);
    if (vazio)
        *vazio = l == Leitura::Vazio;
    *valor = 0;
    QString motivo;
    if (l == Leitura::NaoNumero)
        motivo = MsgNaoNumero(campo, texto);
    else if (l == Leitura::Grande)
        motivo = MsgMaior(campo, texto);
    else if (casas > kCasasDinheiro)
        motivo = MsgCasas(campo, texto, kCasasDinheiro);
    if (!motivo.isEmpty()) {
        if (erro)
            *erro = motivo;
        return false;
    }
    *valor = v;
    return true;
}

// An amount that moves money: read as Le does, and not below 0,01.
inline bool LePositivo(const QString &campo, const QString &texto, double *valor, QString *erro)
{
    if (!Le(campo, texto, valor, erro))
        return false;
    if (*valor < kMenor) {
        if (erro)
            *erro = MsgMenor(campo);
        return false;
    }
    return true;
}

// --- The kinds of figure a field holds ------------------------------------------------
//
// Each kind has the range a shop's figures keep, well inside its columns:
// a price, cost, instalment or limit up to 9.999.999,99; a quantity up to
// 999.999 (a scanned barcode or a pasted number is no quantity); a
// percentage up to 999,99. A figure outside is refused by the field's name,
// never stored wrapped or cut.
enum class Tipo { Dinheiro, Quantidade, Percentual };

inline constexpr double kMaiorDinheiro = kMaior;
inline constexpr double kMaiorQuantidade = 999999;
inline constexpr double kMaiorPercentual = 999.99;

inline double Maior(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Dinheiro:
        return kMaiorDinheiro;
    case Tipo::Quantidade:
        return kMaiorQuantidade;
    case Tipo::Percentual:
        break;
    }
    return kMaiorPercentual;
}

// The limit as the message shows it: "9.999.999,99", "999.999", "999,99".
inline QString TextoMaior(Tipo tipo)
{
    return regional::formatFloat(tipo == Tipo::Quantidade ? u"#,##0" : u"#,##0.00", Maior(tipo));
}

// "Quantidade: '9999999999999999' passa do maior valor aceito (999.999)"
inline QString MsgAcima(Tipo tipo, const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' passa do maior valor aceito (%3)").arg(campo, NaMensagem(texto), TextoMaior(tipo));
}

// The decimals a kind of field is typed with: money to the cent,
// quantities to the thousandth, percentages to the hundredth.
inline int Casas(Tipo tipo)
{
    return tipo == Tipo::Quantidade ? 3 : 2;
}

// A figure of kind `tipo` typed in the field `campo`, read as
// NumeroDigitado reads it: an empty field reads as 0 (*vazio true when
// given); no number, more decimals than the kind's (or than `casas`, for a
// figure its column keeps finer, a unit cost's third place), a figure beyond
// the kind's limit, or below 0 unless `negativo` allows it (then down to
// minus the limit), refused with the message naming the field. *valor is 0
// when refused.
inline bool LeTipo(Tipo tipo, const QString &campo, const QString &texto, double *valor, QString *erro,
                   bool negativo = false, bool *vazio = nullptr, int casas = -1)
{
    if (casas < 0)
        casas = Casas(tipo);
    double v = 0;
    int digitadas = 0;
    const Leitura l = Classifica(texto, &v, &digitadas);
    if (vazio)
        *vazio = l == Leitura::Vazio;
    *valor = 0;
    QString motivo;
    if (l == Leitura::NaoNumero)
        motivo = MsgNaoNumero(campo, texto);
    else if (v < 0 && !negativo)
        motivo = MsgNegativo(campo, texto);
    else if (std::abs(v) > Maior(tipo))
        motivo = MsgAcima(tipo, campo, texto);
    else if (digitadas > casas)
        motivo = MsgCasas(campo, texto, casas);
    if (!motivo.isEmpty()) {
        if (erro)
            *erro = motivo;
        return false;
    }
    *valor = v;
    return true;
}

// A figure already read (an amount worked out, a grid's cells added up)
// checked against its kind as LeTipo checks a typed one.
inline bool ConfereTipo(Tipo tipo, const QString &campo, double v, QString *erro, bool negativo = false)
{
    QString motivo;
    const QString texto = regional::floatToStr(v);
    if (std::isnan(v))
        motivo = MsgNaoNumero(campo, texto);
    else if (v < 0 && !negativo)
        motivo = MsgNegativo(campo, texto);
    else if (std::abs(v) > Maior(tipo))
        motivo = MsgAcima(tipo, campo, texto);
    if (!motivo.isEmpty() && erro)
        *erro = motivo;
    return motivo.isEmpty();
}

// --- Codes ------------------------------------------------------------------------------

// The largest code an INTEGER column holds.
inline constexpr qint64 kMaiorCodigo = 2147483647;

// "Fornecedor: 'ABC' não é um código válido"
inline QString MsgNaoCodigo(const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' não é um código válido").arg(campo, NaMensagem(texto));
}
// "Cliente: '99999999999' passa do maior código aceito (2147483647)"
inline QString MsgCodigoAcima(const QString &campo, const QString &texto, qint64 maior)
{
    return QStringLiteral("%1: '%2' passa do maior código aceito (%3)").arg(campo, NaMensagem(texto)).arg(maior);
}

// A code typed in the field `campo`: a whole number of digits from 0 up to
// `maior`, an empty field reading as 0 (*vazio true when given). Letters,
// signs, fractions or a code beyond `maior` are refused with the message
// naming the field, never taken as 0. *codigo is 0 when refused.
inline bool LeCodigo(const QString &campo, const QString &texto, int *codigo, QString *erro,
                     qint64 maior = kMaiorCodigo, bool *vazio = nullptr)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString t = texto.trimmed();
    *codigo = 0;
    if (vazio)
        *vazio = t.isEmpty();
    if (t.isEmpty())
        return true;
    QString motivo;
    if (!digitos.match(t).hasMatch()) {
        motivo = MsgNaoCodigo(campo, texto);
    } else {
        QString sem = t;
        while (sem.size() > 1 && sem.startsWith(QLatin1Char('0')))
            sem.remove(0, 1);
        bool ok = false;
        const qint64 n = sem.size() <= 18 ? sem.toLongLong(&ok) : 0;
        if (!ok || n > maior)
            motivo = MsgCodigoAcima(campo, texto, maior);
        else
            *codigo = int(n);
    }
    if (!motivo.isEmpty()) {
        if (erro)
            *erro = motivo;
        return false;
    }
    return true;
}

// A code field whose own rule reads a text that is no whole number as no
// code (0): digits past `maior` are refused all the same, with LeCodigo's
// message, never read as 0. True for any other text.
inline bool CodigoCabe(const QString &campo, const QString &texto, QString *erro, qint64 maior = kMaiorCodigo)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    int codigo = 0;
    return !digitos.match(texto.trimmed()).hasMatch() || LeCodigo(campo, texto, &codigo, erro, maior);
}

// --- Texts ------------------------------------------------------------------------------
//
// A text is refused whole, never cut: one longer than its column, or holding
// a character the shop's databases cannot keep (their set is Windows-1252:
// no emoji, no other alphabet). db::TextoCabe (platform/db/TextoColuna.h)
// checks a text against its column.

// "Observações: 'XXXXXXXXXXXXXXXXXXXX...' passa do tamanho aceito (80 caracteres)"
inline QString MsgTextoLongo(const QString &campo, const QString &texto, int tamanho)
{
    return QStringLiteral("%1: '%2' passa do tamanho aceito (%3 caracteres)").arg(campo, NaMensagem(texto)).arg(tamanho);
}
// "Observações: '😀' não é um caractere aceito (um emoji ou um símbolo fora do alfabeto da loja)"
inline QString MsgCaractereRecusado(const QString &campo, const QString &caractere)
{
    return QStringLiteral("%1: '%2' não é um caractere aceito (um emoji ou um símbolo fora do alfabeto da loja)")
        .arg(campo, caractere);
}

} // namespace quantia
