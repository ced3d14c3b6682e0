#pragma once
// More of what a field holds as typed, beside ValorDigitado.h: a date, a
// count (a whole number of units), a figure that must be there and above 0,
// money to the cent, one of a few choices. Each reader answers false with
// the message naming the field, never a value nobody typed.
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cmath>

namespace quantia {

// "Nome Produto: campo obrigatório"
inline QString MsgObrigatorio(const QString &campo)
{
    return QStringLiteral("%1: campo obrigatório").arg(campo);
}
// "Quantidade: informe um valor acima de 0"
inline QString MsgAcimaDeZero(const QString &campo)
{
    return QStringLiteral("%1: informe um valor acima de 0").arg(campo);
}
// "Valor: '10,005' passa dos centavos"
inline QString MsgCentavos(const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' passa dos centavos").arg(campo, NaMensagem(texto));
}
// "Parcelas: '2,5' não é um número inteiro"
inline QString MsgNaoInteiro(const QString &campo, const QString &texto)
{
    return QStringLiteral("%1: '%2' não é um número inteiro").arg(campo, NaMensagem(texto));
}
// "Cod Movimento: '5' não é uma das opções (0 ou 1)"
inline QString MsgOpcao(const QString &campo, const QString &texto, const QStringList &opcoes)
{
    QStringList entre = opcoes;
    const QString ultima = entre.isEmpty() ? QString() : entre.takeLast();
    const QString lista = entre.isEmpty() ? ultima : entre.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + ultima;
    return QStringLiteral("%1: '%2' não é uma das opções (%3)").arg(campo, NaMensagem(texto), lista);
}

// --- Dates ------------------------------------------------------------------------------

// A date typed in the field `campo` ("dd/mm/yy", the year in the shop's
// window, or with four digits). A field left empty (a mask's bare slashes
// too) is refused ("Data: informe a data") unless `vazio` is given: then
// *vazio is true and *data null. A date that does not exist is refused
// naming the field. *data is null when refused.
inline bool LeData(const QString &campo, const QString &texto, QDate *data, QString *erro, bool *vazio = nullptr)
{
    *data = QDate();
    QString resto = texto;
    resto.remove(QLatin1Char('/'));
    const bool branco = resto.trimmed().isEmpty();
    if (vazio)
        *vazio = branco;
    if (branco && vazio)
        return true;
    bool ok = false;
    const QDate d = branco ? QDate() : regional::toDate(texto.trimmed(), &ok);
    // Firebird keeps years 1 to 9999.
    if (!ok || !d.isValid() || d.year() < 1 || d.year() > 9999) {
        if (erro)
            *erro = MsgNaoData(campo, texto);
        return false;
    }
    *data = d;
    return true;
}

// A date already read, checked as LeData checks a typed one: null or out
// of the database's range refused naming the field.
inline bool ConfereData(const QString &campo, const QDate &d, QString *erro)
{
    if (d.isValid() && d.year() >= 1 && d.year() <= 9999)
        return true;
    if (erro)
        *erro = MsgNaoData(campo, d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    return false;
}

// --- Counts -----------------------------------------------------------------------------

// A count of whole units typed in the field `campo` (instalments, days,
// copies, points): read as a quantity is (LeTipo), then whole, from
// `minimo` up to `maior`. An empty field reads as 0 (*vazio true when
// given) and is then held to `minimo` (MsgObrigatorio when it is above 0). False with the
// message naming the field; *n is 0 when refused.
inline bool LeContagem(const QString &campo, const QString &texto, int *n, QString *erro, int minimo = 0,
                       int maior = int(kMaiorQuantidade), bool *vazio = nullptr)
{
    *n = 0;
    double v = 0;
    bool branco = false;
    QString motivo;
    if (!LeTipo(Tipo::Quantidade, campo, texto, &v, &motivo, minimo < 0, &branco)) {
        // A count past its own limit says that limit, not the quantity's.
        if (motivo.contains(TextoMaior(Tipo::Quantidade)))
            motivo = QStringLiteral("%1: '%2' passa do maior valor aceito (%3)").arg(campo, NaMensagem(texto)).arg(maior);
    } else if (v != std::floor(v)) {
        motivo = MsgNaoInteiro(campo, texto);
    } else if (v > maior) {
        motivo = QStringLiteral("%1: '%2' passa do maior valor aceito (%3)").arg(campo, NaMensagem(texto)).arg(maior);
    } else if (v < minimo) {
        motivo = branco ? MsgObrigatorio(campo) : minimo == 1 ? MsgAcimaDeZero(campo) : MsgNegativo(campo, texto);
    }
    if (vazio)
        *vazio = branco;
    if (!motivo.isEmpty()) {
        if (erro)
            *erro = motivo;
        return false;
    }
    *n = int(v);
    return true;
}

// --- Numbers of documents ---------------------------------------------------------------

// The largest number a bank, account, cheque or document field takes: 12 digits.
inline constexpr qint64 kMaiorNumero = 999999999999;

// A number typed in the field `campo` that counts nothing (a bank, an
// account, a cheque, a document): digits only, from 0 up to `maior`, read
// as LeCodigo reads a code but wider than an INTEGER column. Empty reads as
// 0 (*vazio true when given). *numero is 0 when refused.
inline bool LeNumero(const QString &campo, const QString &texto, qint64 *numero, QString *erro,
                     qint64 maior = kMaiorNumero, bool *vazio = nullptr)
{
    int curto = 0;
    *numero = 0;
    if (!LeCodigo(campo, texto, &curto, erro, maior, vazio))
        return false;
    // Digits only and within `maior`, as LeCodigo found.
    *numero = texto.trimmed().toLongLong();
    return true;
}

// --- Figures that must be there -----------------------------------------------------------

// Money with no fraction of a cent: "10,005" is refused naming the field,
// never stored as typed nor rounded into an amount nobody typed.
inline bool ConfereCentavos(const QString &campo, const QString &texto, double v, QString *erro)
{
    const double centavos = v * 100;
    if (std::abs(centavos - std::round(centavos)) < 1e-6)
        return true;
    if (erro)
        *erro = MsgCentavos(campo, texto);
    return false;
}

// A figure of kind `tipo` that must be typed and be above 0 (a quantity
// moved, an instalment, a price charged): read by LeTipo, not below 0; empty
// refused (MsgObrigatorio), 0 refused (MsgAcimaDeZero), money below 0,01 or
// with a fraction of a cent refused (MsgMenor, MsgCentavos). *valor is 0
// when refused.
inline bool LeAcimaDeZero(Tipo tipo, const QString &campo, const QString &texto, double *valor, QString *erro)
{
    bool vazio = false;
    if (!LeTipo(tipo, campo, texto, valor, erro, false, &vazio))
        return false;
    QString motivo;
    if (vazio)
        motivo = MsgObrigatorio(campo);
    else if (tipo == Tipo::Dinheiro && *valor < kMenor)
        motivo = MsgMenor(campo);
    else if (*valor <= 0)
        motivo = MsgAcimaDeZero(campo);
    else if (tipo == Tipo::Dinheiro)
        ConfereCentavos(campo, texto, *valor, &motivo);
    if (motivo.isEmpty())
        return true;
    *valor = 0;
    if (erro)
        *erro = motivo;
    return false;
}

// --- Choices ------------------------------------------------------------------------------

// One of a few codes typed in the field `campo` ("0" or "1"): the text
// trimmed must be one of `opcoes`, in *lida; anything else, blank
// included, is refused naming the field and listing them.
inline bool LeOpcao(const QString &campo, const QString &texto, const QStringList &opcoes, QString *lida,
                    QString *erro)
{
    const QString t = texto.trimmed();
    lida->clear();
    if (opcoes.contains(t)) {
        *lida = t;
        return true;
    }
    if (erro)
        *erro = t.isEmpty() ? MsgObrigatorio(campo) + QStringLiteral(" (%1)").arg(opcoes.join(QStringLiteral(" ou ")))
                            : MsgOpcao(campo, texto, opcoes);
    return false;
}

} // namespace quantia
