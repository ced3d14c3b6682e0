#include "sale/fechamento/Pagamento.h"

#include "core/nucleo/Dinheiro.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <cmath>

namespace {

QString duas(double v)
{
    return regional::formatFloat(u"0.00", v);
}

// An amount field's text as the money it holds: to the cent, 0 when it is no number.
Centavos lido(const QString &texto)
{
    return Centavos::De(ValorTexto(texto));
}

} // namespace

QString DuasCasas(const QString &texto)
{
    bool ok = false;
    const double v = quantia::Numero(texto.trimmed(), &ok);
    return ok ? duas(v) : QStringLiteral("0");
}

double ValorTexto(const QString &texto)
{
    return quantia::NumeroOu(texto.trimmed(), 0);
}

CalculoPagamento CalculaPagamento(const EntradaPagamento &e)
{
    const Centavos taxa = lido(e.taxa);
    const Centavos subtotal = Centavos::De(e.valorVenda) + taxa;
    const Centavos desconto = lido(e.desconto);
    QList<Centavos> pagos;
    for (int i = 0; i < 4; ++i)
        pagos << lido(e.pagos.value(i));
    // The first line gives up the discount only while it still holds the
    // whole subtotal: an amount the cashier typed there is kept.
    if (desconto.valor() != 0 && pagos[0] == subtotal)
        pagos[0] = subtotal - desconto;
    Centavos pago = desconto;
    for (const Centavos &p : pagos)
        pago += p;
    CalculoPagamento c;
    c.taxa = taxa.Reais();
    c.subtotal = subtotal.Reais();
    c.desconto = desconto.Reais();
    for (const Centavos &p : pagos)
        c.pagos << p.Reais();
    c.falta = pago.valor() < subtotal.valor();
    c.diferenca = (c.falta ? subtotal - pago : pago - subtotal).Reais();
    return c;
}

QString ConferePagamento(const CalculoPagamento &calculo, const QList<LinhaConferida> &linhas,
                         const std::optional<double> &credito)
{
    if (calculo.falta)
        return QStringLiteral("Faltando informar valores");
    const Centavos troco = Centavos::De(calculo.Troco());
    if (troco.valor() > 0 && !linhas.isEmpty() && Centavos::De(linhas.first().valor).valor() < troco.valor())
        return QStringLiteral("Valor informado para Dinheiro inferior ao troco");
    // A customer without a limit may leave any amount on the account; a limit
    // that is used up (0 or below) still refuses one.
    if (!credito)
        return QString();
    for (const LinhaConferida &l : linhas) {
        const Centavos valor = Centavos::De(l.valor);
        if (l.naConta && valor.valor() != 0 && Centavos::De(*credito).valor() < valor.valor())
            return QStringLiteral("Verifique limite de credito para venda crediario");
    }
    return QString();
}

QString VerificaCreditoFechamento(const CreditoFechamento &c)
{
    if (c.fpagto != 1 && std::llround(c.limite) != 0
        && Centavos::De(c.totalBruto).valor() > Centavos::De(c.credito.value_or(0)).valor())
        return QStringLiteral("Verificar o Limite e valor da compra ");
    if (c.cliente == QLatin1String("1") && c.bxTipo == QLatin1String("N"))
        return QStringLiteral("Forma de Pagamento não permitida  para venda consumidor ");
    return QString();
}
