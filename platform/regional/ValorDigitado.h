#pragma once
// A money or quantity field as typed: how its text is read, and the
// messages that name the field when it cannot be taken (the finance and
// service screens).
#include "platform/regional/Regional.h"

#include <QString>

#include <cmath>

namespace quantia {

// The largest amount a money field takes: far above any title or expense
// of a shop, and well inside what the closing report adds in cents.
inline constexpr double kMaior = 999999999.99;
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
// "Valor: '1E300' passa do maior valor aceito (999.999.999,99)"
inline QString MsgMaior(const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' passa do maior valor aceito (999.999.999,99)").arg(campo, NaMensagem(texto));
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
// for the cents and no thousands separator, at most kMaior in size. An empty
// field reads as 0 (*vazio true when given). False with the message naming
// the field.
inline bool Le(const QString &campo, const QString &texto, double *valor, QString *erro, bool *vazio = nullptr)
{
    double v = 0;
    const Leitura l = Classifica(texto, &v);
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

} // namespace quantia
