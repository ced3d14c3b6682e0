#include "sale/fechamento/Pagamento.h"

#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <cmath>

namespace {

QString duas(double v)
{
    return regional::formatFloat(u"0.00", v);
}

qint64 centavos(double v)
{
    return std::llround(ValorTexto(duas(v)) * 100);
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
    CalculoPagamento c;
    c.taxa = DuasCasas(e.taxa);
    c.subtotal = duas(e.valorVenda + ValorTexto(c.taxa));
    for (int i = 0; i < 4; ++i)
        c.pagos << DuasCasas(e.pagos.value(i));
    c.desconto = DuasCasas(e.desconto);
    // The first line gives up the discount only while it still holds the
    // whole subtotal: an amount the cashier typed there is kept.
    if (duas(ValorTexto(c.desconto)) != QLatin1String("0,00") && c.pagos[0] == c.subtotal)
        c.pagos[0] = duas(ValorTexto(c.subtotal) - ValorTexto(c.desconto));
    double pago = ValorTexto(c.desconto);
    for (const QString &p : c.pagos)
        pago += ValorTexto(p);
    const qint64 p = centavos(pago);
    const qint64 s = centavos(ValorTexto(c.subtotal));
    c.falta = p < s;
    c.diferenca = duas(double(c.falta ? s - p : p - s) / 100.0);
    return c;
}

QString ConferePagamento(const QString &painel, const QString &troco, const QList<LinhaPagamentoTela> &linhas,
                         const QString &credito)
{
    const QString estado = painel.toUpper().trimmed();
    if (estado == QLatin1String("FALTA"))
        return QStringLiteral("Faltando informar valores");
    const double vTroco = ValorTexto(DuasCasas(troco));
    if (estado == QLatin1String("TROCO") && vTroco > 0 && !linhas.isEmpty()
        && ValorTexto(DuasCasas(linhas.first().valor)) < vTroco)
        return QStringLiteral("Valor informado para Dinheiro inferior ao troco");
    // The opener's "0" means the customer has no limit; a limit that is used
    // up reads "0,00" and still refuses a sale left on the account.
    const bool semLimite = !credito.contains(regional::DecimalSeparator) && ValorTexto(credito) == 0;
    for (const LinhaPagamentoTela &l : linhas) {
        if (l.tipo.mid(2, 1) != QLatin1String("N") || duas(ValorTexto(l.valor)) == QLatin1String("0,00"))
            continue;
        if (!semLimite && ValorTexto(credito) < ValorTexto(l.valor))
            return QStringLiteral("Verifique limite de credito para venda crediario");
    }
    return QString();
}

QString VerificaCreditoFechamento(const QString &fpagto, const QString &limiteFormatado, const QString &totalBruto,
                                  const QString &creditoDisponivel, const QString &cliente, const QString &bxTipo)
{
    if (fpagto.trimmed() != QLatin1String("1") && limiteFormatado != QLatin1String("0")
        && quantia::NumeroOu(totalBruto.trimmed(), 0) > quantia::NumeroOu(creditoDisponivel.trimmed(), 0))
        return QStringLiteral("Verificar o Limite e valor da compra ");
    if (cliente == QLatin1String("1") && bxTipo == QLatin1String("N"))
        return QStringLiteral("Forma de Pagamento não permitida  para venda consumidor ");
    return QString();
}
