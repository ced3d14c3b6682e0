#include "sale/prazo/GravaVendaPrazo.h"

#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

QString FechamentoPrazo::PrefixoDesconto() const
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

bool GravaVendaPrazo(db::Connection &c, const Venda &venda, const FechamentoPrazo &f, const NumeroVenda &n,
                     bool *parcelaAberta, QString *erro, int *tentativas)
{
    // Figures the screen worked out, checked again: none past its kind's range.
    if (!ConfereTotaisVenda(venda, f.total, f.desconto, f.taxa, erro)
        || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoEntradaPrazo, f.entrada, erro))
        return false;
    for (const ParcelaPrazo &p : f.parcelas)
        if (!quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoParcelaPrazo, p.valor, erro))
            return false;
    const DadosVenda v = DadosDaVenda(venda, f);
    bool aberta = false;
    const auto passos = [&](QString *motivo) {
        aberta = false;
        GravadorVenda g(c);
        const auto falha = [&]() {
            *motivo = g.Erro();
            return false;
        };
        // Reads first, then the rows together, the customer's row last (see
        // GravaVendaVista). Points follow the subtotal, after discount and fee.
        if (!g.ConfereOrdens(venda.itens))
            return falha();
        g.JuntaEscritas();
        if (f.desconto != 0
            && !g.InsereDespesa(v.Data(), v.caixa, v.terminal, HistoricoDescontoPrazo(n), f.desconto))
            return falha();
        // The titles: the down payment, received now (settled, due today;
        // never more than the subtotal), then one per instalment.
        QList<int> tipos;
        if (f.entrada != 0) {
            int cd = 0;
            if (!CodigoDoTipo(f.tipoEntrada, &cd)) {
                *motivo = QStringLiteral("Forma de pagamento sem código: ") + f.tipoEntrada;
                return false;
            }
            tipos << cd;
        }
        for (const ParcelaPrazo &p : f.parcelas) {
            int cd = 0;
            if (!CodigoDoTipo(p.doc, &cd)) {
                *motivo = QStringLiteral("Forma de pagamento sem código: ") + p.doc;
                return false;
            }
            tipos << cd;
        }
        QList<NumeroTitulo> duplicatas;
        QHash<int, QString> bx;
        if (!g.Duplicatas(tipos, &duplicatas) || !g.LeTipos(tipos.mid(f.entrada != 0 ? 1 : 0), &bx))
            return falha();
        qsizetype titulo = 0;
        const auto recebimento = [&](const QDate &vencimento, std::optional<QDate> baixa, double valor) {
            return g.InsereRecebimento(RecebimentoDaVenda(v, n, duplicatas.at(titulo++), vencimento, baixa, valor));
        };
        if (f.entrada != 0 && !recebimento(v.Data(), v.Data(), qMin(f.entrada, f.subtotal)))
            return falha();
        for (const ParcelaPrazo &p : f.parcelas) {
            // A type settled at once (a card) is received on the day of the sale.
            const bool baixada = bx.value(tipos.at(titulo)) == QLatin1String("S");
            if (!baixada)
                aberta = true;
            if (!recebimento(p.vencimento, baixada ? std::optional<QDate>(v.Data()) : std::nullopt, p.valor))
                return falha();
        }
        PontosVenda pontos;
        if (!g.PontosDaVenda(v.cliente, f.subtotal, &pontos))
            return falha();
        GravadorVenda::Fatura cabecalho = CabecalhoDaVenda(v, n, f.subtotal, f.taxa);
        cabecalho.pontos = pontos.creditados;
        if (!g.InsereFaturaPrazo(cabecalho))
            return falha();
        ContextoEstoque ctx = EstoqueDaVenda(v, n);
        ctx.estilo = {f.PrefixoDesconto(), true, false};
        if (!g.GravaEstoque(venda.itens, ctx) || !g.AtualizaCliente(v.cliente, v.Data(), pontos) || !g.EnviaEscritas())
            return falha();
        return true;
    };
    const bool ok =
        db::EmTransacao(c, passos, erro, db::kSemLimite, tentativas, db::kPrazoTransacao, db::ModoTransacao::Cliente);
    if (parcelaAberta)
        *parcelaAberta = ok && aberta;
    return ok;
}
