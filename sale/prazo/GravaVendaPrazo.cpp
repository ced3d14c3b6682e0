#include "sale/prazo/GravaVendaPrazo.h"

#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

QString VendaPrazo::PrefixoDesconto() const
{
    if (desconto == 0)
        return QString();
    // A total of 0 gives 0, as the report engine's division does.
    return QStringLiteral("DSC:") + regional::formatFloat(u"0.000", total == 0 ? 0 : desconto / total)
           + QStringLiteral("  ");
}

QString HistoricoDescontoPrazo(const NumeroVenda &numero)
{
    return QStringLiteral("Desconto Cupom") + numero.Referencia(QStringLiteral("#0000"));
}

bool GravaVendaPrazo(db::Connection &c, const VendaPrazo &v, const NumeroVenda &n, bool *parcelaAberta, QString *erro,
                     int *tentativas)
{
    bool aberta = false;
    const auto passos = [&](QString *motivo) {
        aberta = false;
        GravadorVenda g(c);
        const auto falha = [&]() {
            *motivo = g.Erro();
            return false;
        };
        // The customer's row first: the row other terminals' sales touch too
        // (see GravaVendaVista). Points follow the subtotal, after discount and fee.
        if (!g.AtualizaUltimaCompra(v.cliente, v.Data()) || !g.AtualizaPontos(v.cliente, v.subtotal))
            return falha();
        if (v.desconto != 0
            && !g.InsereDespesa(v.Data(), v.caixa, v.terminal, HistoricoDescontoPrazo(n), v.desconto))
            return falha();
        const auto recebimento = [&](int cd, const QDate &vencimento, std::optional<QDate> baixa, double valor) {
            QString duplicata;
            return g.Duplicata(cd, &duplicata)
                   && g.InsereRecebimento(RecebimentoDaVenda(v, n, duplicata, vencimento, baixa, valor));
        };
        // The down payment is received now: settled, due today; never more
        // than the subtotal.
        if (v.entrada != 0) {
            int cd = 0;
            if (!CodigoDoTipo(v.tipoEntrada, &cd)) {
                *motivo = QStringLiteral("Forma de pagamento sem código: ") + v.tipoEntrada;
                return false;
            }
            if (!recebimento(cd, v.Data(), v.Data(), qMin(v.entrada, v.subtotal)))
                return falha();
        }
        for (const ParcelaPrazo &p : v.parcelas) {
            int cd = 0;
            if (!CodigoDoTipo(p.doc, &cd)) {
                *motivo = QStringLiteral("Forma de pagamento sem código: ") + p.doc;
                return false;
            }
            QString bx;
            if (!g.LeTipo(cd, &bx))
                return falha();
            // A type settled at once (a card) is received on the day of the sale.
            const bool baixada = bx == QLatin1String("S");
            if (!baixada)
                aberta = true;
            if (!recebimento(cd, p.vencimento, baixada ? std::optional<QDate>(v.Data()) : std::nullopt, p.valor))
                return falha();
        }
        if (!g.InsereFaturaPrazo(CabecalhoDaVenda(v, n, v.subtotal, v.taxa)))
            return falha();
        ContextoEstoque ctx = EstoqueDaVenda(v, n);
        ctx.estilo = {v.PrefixoDesconto(), true, false};
        if (!g.GravaEstoque(v.itens, ctx))
            return falha();
        return true;
    };
    const bool ok = db::EmTransacao(c, passos, erro, 10, tentativas);
    if (parcelaAberta)
        *parcelaAberta = ok && aberta;
    return ok;
}
