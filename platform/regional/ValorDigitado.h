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

// A money text as the program prints it, with the thousands separator
// ("9.999.999,99", "1.234,5"): the same number without the dots. A dot is
// taken as the separator only in well-formed groups (one to three digits,
// then groups of exactly three) of a number that has its decimal comma, as
// every amount the program prints has; any other text comes back as it is,
// to be read (or refused) as typed: "1.2.3", "12.34,5", "1234.567,8". So is
// "1.234" with no comma, which may be 1,234 typed with the keypad's dot.
inline QString SemMilhares(const QString &texto)
{
    static const QRegularExpression agrupado(QStringLiteral("^\\s*[+-]?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]+\\s*$"));
    if (!texto.contains(QLatin1Char('.')) || !agrupado.match(texto).hasMatch())
        return texto;
    QString t = texto;
    return t.remove(QLatin1Char('.'));
}

// What a field's text holds, *valor set when it is a number (an empty
// field reads as 0).
enum class Leitura { Vazio, Numero, NaoNumero, Grande };
inline Leitura Classifica(const QString &texto, double *valor)
{
    const QString t = texto.trimmed();
    *valor = 0;
    if (t.isEmpty())
        return Leitura::Vazio;
    bool ok = false;
    const double v = regional::toDouble(t, &ok);
    if (!ok || std::isnan(v))
        return Leitura::NaoNumero;
    *valor = v;
    return v > kMaior || v < -kMaior ? Leitura::Grande : Leitura::Numero;
}

// An amount as typed in the field `campo` (its label): a number with ","
// for the cents, the thousands separated by "." or not at all (SemMilhares),
// at most kMaior in size. An empty field reads as 0 (*vazio true when given).
// False with the message naming the field.
inline bool Le(const QString &campo, const QString &texto, double *valor, QString *erro, bool *vazio = nullptr)
{
    double v = 0;
    const Leitura l = Classifica(SemMilhares(texto), &v);
    if (vazio)
        *vazio = l == Leitura::Vazio;
    *valor = 0;
    if (l == Leitura::NaoNumero || l == Leitura::Grande) {
        if (erro)
            *erro = l == Leitura::NaoNumero ? MsgNaoNumero(campo, texto) : MsgMaior(campo, texto);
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

// A figure of kind `tipo` typed in the field `campo`: an empty field reads
// as 0 (*vazio true when given); no number, a figure beyond the kind's
// limit, or below 0 unless `negativo` allows it (then down to minus the
// limit), refused with the message naming the field. *valor is 0 when
// refused. Money may be typed with its thousands separated as printed
// (SemMilhares); a quantity or a percentage may not.
inline bool LeTipo(Tipo tipo, const QString &campo, const QString &texto, double *valor, QString *erro,
                   bool negativo = false, bool *vazio = nullptr)
{
    double v = 0;
    const Leitura l = Classifica(tipo == Tipo::Dinheiro ? SemMilhares(texto) : texto, &v);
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
