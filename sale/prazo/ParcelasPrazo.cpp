#include "sale/prazo/ParcelasPrazo.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <cstdlib>

const QString kEntradaCobreCompra =
    QStringLiteral("|   Valor da entrada cobre a compra: feche a venda a vista   |");
const QString kParcelasSemValor =
    QStringLiteral("|   Valor insuficiente para o numero de parcelas...   |");
const QString kEntradaNegativa = QStringLiteral("|   Valor da entrada invalido...   |");

namespace {

double numero(const QString &t)
{
    return quantia::NumeroOu(t.trimmed(), 0);
}

QString duas(double v)
{
    return regional::formatFloat(u"0.00", v);
}

// An amount in whole cents, rounded as the masks round (on the decimal
// value as written, halves away from zero).
qint64 centavos(double v)
{
    return duas(v).remove(regional::DecimalSeparator).toLongLong();
}

} // namespace

QString CampoNumero(const QString &texto)
{
    bool ok = false;
    quantia::Numero(texto.trimmed(), &ok);
    return ok ? texto.trimmed() : QStringLiteral("0");
}

QString ValorDoPercentual(double total, const QString &percentual)
{
    return regional::floatToStr(double(centavos(total * numero(percentual) / 100)) / 100);
}

double SubtotalPrazo(double total, const QString &taxa, const QString &desconto)
{
    return double(centavos(total + numero(taxa) - numero(desconto))) / 100;
}

QString TextoSubtotalPrazo(double subtotal)
{
    return FormataValor(QStringLiteral("#####0.00"), 12, subtotal);
}

SaldoPrazo SaldoDaEntrada(double subtotal, const QString &entrada)
{
    const qint64 s = centavos(subtotal);
    const qint64 e = centavos(numero(entrada));
    return {e > s, double(std::llabs(e - s)) / 100};
}

QString NumeroNota(int numerador)
{
    return regional::formatFloat(u"#0000", numerador + 1).trimmed();
}

QString BaseDocumento(int terminal, int caixa, int numerador)
{
    return QString::number(terminal) + regional::formatFloat(u"#0", caixa).trimmed() + NumeroNota(numerador);
}

PlanoParcelas CalculaParcelas(const EntradaParcelas &e)
{
    PlanoParcelas p;
    // 1.
    const double subtotal = e.subtotal;
    bool entradaOk = false;
    const double entrada = quantia::Numero(e.entrada, &entradaOk);
    if (!entradaOk) {
        p.erro = QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(e.entrada.trimmed());
        return p;
    }
    bool intervaloOk = false;
    const int intervalo = regional::toInt(e.intervalo.trimmed(), &intervaloOk);
    p.intervalo = intervaloOk ? e.intervalo.trimmed() : QStringLiteral("30");
    const int dias = intervaloOk ? intervalo : 30;
    const qint64 financiado = centavos(subtotal) - centavos(entrada);
    // 2, 3.
    const QString prefixo = e.tipo.left(2);
    const QString base = BaseDocumento(e.terminal, e.caixa, e.numerador);
    // 4, 5.
    bool parcelado = false;
    const int n = regional::toInt(e.parcelas.trimmed(), &parcelado);
    // A negative down payment would be written as a negative receivable.
    if (centavos(entrada) < 0) {
        p.erro = kEntradaNegativa;
        return p;
    }
    if (financiado <= 0) {
        p.erro = kEntradaCobreCompra;
        return p;
    }
    if (!parcelado) {
        // "AV": the whole amount today.
        p.intervalo = QStringLiteral("0");
        p.parcelas << ParcelaPrazo{prefixo + base, e.hoje, double(financiado) / 100};
    } else {
        if (n < 1 || n > 12) {
            p.erro = QStringLiteral("'%1' não é um número de parcelas válido").arg(e.parcelas.trimmed());
            return p;
        }
        // Whole units, halves away from zero (the amount is not negative here).
        const qint64 por = (financiado + 50 * n) / (100 * n);
        const qint64 primeira = financiado - (n - 1) * por * 100;
        if (por <= 0 || primeira <= 0) {
            p.erro = kParcelasSemValor;
            return p;
        }
        // 6.
        for (int i = 1; i <= n; ++i)
            p.parcelas << ParcelaPrazo{prefixo + base + regional::formatFloat(u"00", i), e.hoje.addDays(qint64(dias) * i),
                                       double(i == 1 ? primeira : por * 100) / 100};
    }
    // 7.
    p.saldo = SaldoDasParcelas(subtotal, entrada, p.parcelas);
    return p;
}

SaldoPrazo SaldoDasParcelas(double subtotal, double entrada, const QList<ParcelaPrazo> &parcelas)
{
    double soma = 0;
    for (const ParcelaPrazo &p : parcelas)
        soma += p.valor;
    const qint64 pago = centavos(entrada + soma);
    const qint64 total = centavos(subtotal);
    return {pago >= total, double(std::llabs(pago - total)) / 100};
}

QStringList ListagemDebitos(const QDate &hoje, const QString &empresa, const QList<TituloAberto> &titulos)
{
    const QString traco = Replica(QStringLiteral("-"), 130);
    QStringList l{QStringLiteral("Contas a Receber - Relatorio de Titulos por Cliente"),
                  QStringLiteral("Data.:") + regional::dateToStr(hoje), QStringLiteral("Empresa:") + empresa, traco,
                  AjustaTexto(QStringLiteral("Duplicata"), 12) + AjustaTexto(QStringLiteral("Codigo"), 8)
                      + AjustaTexto(QStringLiteral("Cliente"), 40) + AjustaTexto(QStringLiteral("Emissao"), 11)
                      + AjustaTexto(QStringLiteral("Vencimento"), 11) + AjustaTexto(QStringLiteral("Baixa"), 11)
                      + AjustaTexto(QStringLiteral("Valor"), 14) + AjustaTexto(QStringLiteral("Juros"), 14)
                      + AjustaTexto(QStringLiteral("Tipo"), 10),
                  traco};
    double valor = 0;
    double juros = 0;
    for (const TituloAberto &t : titulos) {
        l << AjustaTexto(t.duplicata, 12) + regional::formatFloat(u"000000", t.codigo) + QStringLiteral("  ")
                 + AjustaTexto(t.nome, 40) + AjustaTexto(t.emissao, 11) + AjustaTexto(t.vencimento, 11)
                 + AjustaTexto(t.baixa, 11) + FormataValor(QStringLiteral("0.00"), 13, t.valor) + QLatin1Char(' ')
                 + FormataValor(QStringLiteral("0.00"), 13, t.juros) + QLatin1Char(' ')
                 + regional::formatFloat(u"000", t.tipo) + QLatin1Char(' ') + t.banco;
        valor += t.valor;
        juros += t.juros;
    }
    l << traco;
    l << Replica(QStringLiteral(" "), 93) + FormataValor(QStringLiteral("0.00"), 13, valor) + QLatin1Char(' ')
             + FormataValor(QStringLiteral("0.00"), 13, juros) + QLatin1Char(' ');
    return l;
}
