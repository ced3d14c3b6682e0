/*
 * Turns a finished sale into plain text lines for the printer. TextoCupomVenda reads no database
 * itself: the caller fills DadosCupom first, with LeClienteCupom and LeOrdensDoCupom supplying the
 * customer and the service orders' contents. Inside it the items block has to be composed before
 * the totals, because ItensDoCupom fills the SomasCupom that TotaisDoCupom and the closing
 * discount lines print. Money is added up as Centavos and goes back to double once the last item
 * is done.
 */
#include "sale/fechamento/CupomVenda.h"

#include "core/nucleo/Dinheiro.h"

#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "sale/modelo/VendaAtual.h"

namespace {
const QString kTraco = QStringLiteral("---------------------------------------");
const QString kIgual = QStringLiteral("=======================================");
} // namespace

ClienteCupom LeClienteCupom(db::Connection &con, const QString &codigo)
{
    ClienteCupom cliente;
    const std::optional<ClienteLido> c = ClientePorCodigo(con, codigo);
    // Without a row the default stays, so ClienteDoCupom prints the code as "0000" and an empty
    // name.
    if (!c)
        return cliente;
    cliente.codigo = c->codigo;
    cliente.nome = c->nome;
    cliente.endereco = c->endereco;
    cliente.bairro = c->bairro;
    cliente.cidade = c->cidade;
    cliente.estado = c->estado;
    cliente.fone = c->fone;
    return cliente;
}

QHash<QString, ItensOrdem> LeOrdensDoCupom(db::Connection &con, const QList<ItemVenda> &itens)
{
    QHash<QString, ItensOrdem> ordens;
    // Each order is read once, even if two lines carry its code. The key is the line's code
    // untrimmed, the same text ItensDoCupom looks it up by.
    for (const ItemVenda &i : itens)
        if (i.OrdemServico() && !ordens.contains(i.codigo)) {
            ItensOrdem ordem;
            LeItensOrdem(con, i.codigo, ordem, nullptr);
            ordens.insert(i.codigo, ordem);
        }
    return ordens;
}

QString CentraCupom(const QString &linha)
{
    // A line of 15 characters gives metade 8 and so 12 blanks in front; one of 39 or 40 gives 20
    // and starts at the margin.
    const int metade = int((linha.size() + 1) / 2);
    return Replica(QStringLiteral(" "), 20 - metade) + linha;
}

QString LinhaQuantidadeCupom(double quantidade, double valor)
{
    // The pieces take 11 + 2 + 11 + 2 + 12 = 38 columns, the width item names are cut to and the
    // 26 + 12 of LinhaValorCupom. Changing one width moves the amounts out of line with the
    // totals.
    return FormataValor(QStringLiteral("####0.0##"), 11, quantidade) + QStringLiteral("x ")
           + FormataValor(QStringLiteral("0.00#"), 11, valor) + QStringLiteral("= ")
           + FormataValor(QStringLiteral("##,##0.00"), 12, quantidade * valor);
}

QString LinhaValorCupom(const QString &rotulo, double valor)
{
    return AjustaTexto(rotulo, 26) + FormataValor(QStringLiteral("#,##0.00"), 12, valor);
}

QStringList CabecalhoCupom(const EmpresaCupom &e)
{
    // City and state are trimmed as one text, so a missing one does not push the other off centre.
    return {CentraCupom(e.nome.trimmed()), CentraCupom(e.endereco.trimmed()),
            CentraCupom((e.cidade + QStringLiteral("  ") + e.estado).trimmed()),
            CentraCupom(QStringLiteral("CNPJ ") + e.cnpj + QStringLiteral(" Fone:") + e.telefone)};
}

QStringList ClienteDoCupom(const ClienteCupom &c, bool imprimeCliente)
{
    QStringList l{QStringLiteral("Codigo :") + regional::formatFloat(u"0000", c.codigo),
                  QStringLiteral("Cliente:") + c.nome};
    if (imprimeCliente)
        l << QStringLiteral("Enderec:") + c.endereco << QStringLiteral("Bairro :") + c.bairro
          << QStringLiteral("Cidade :") + c.cidade + QStringLiteral(" - ") + c.estado
          << QStringLiteral("Fone   :") + c.fone;
    return l;
}

// The sums start from what `s` already holds, so a fresh receipt needs a fresh SomasCupom. A
// product line is finished by the `continue`; what comes after it handles service orders only.
QStringList ItensDoCupom(const QList<ItemVenda> &itens, const QHash<QString, ItensOrdem> &ordens, SomasCupom &s)
{
    QStringList l;
    // Summed in whole cents: the lines, each rounded as printed, add up.
    Centavos subtotal = Centavos::De(s.subtotal), promocaoTotal = Centavos::De(s.promocao),
             produtos = Centavos::De(s.produtos);
    for (const ItemVenda &i : itens) {
        if (!i.OrdemServico()) {
            // A return gets its mark and then prints as any other line. Its negative price lowers
            // the subtotal, while its quantity still adds to the count of items.
            if (i.Devolucao())
                l << QStringLiteral("*** Devolução de Mercadoria ***");
            l << (i.codigo.trimmed() + QLatin1Char(' ') + i.nome).left(38);
            // The line shows its own price even in a promotion: the discount is printed below it,
            // and the subtotal takes i.Total() instead of this product.
            l << LinhaQuantidadeCupom(i.quantidade, i.valor);
            const bool promocao = i.EmPromocao();
            if (promocao)
                l << QStringLiteral("       Desconto sobre item")
                         + FormataValor(QStringLiteral("##,##0.00"), 12, i.DescontoPromocao());
            s.itens += i.quantidade;
            // Each line in cents, as printed: the lines add up to the total.
            subtotal += Centavos::De(i.Total());
            promocaoTotal += Centavos::De(i.DescontoPromocao());
            // As the sale screen's discount total: only lines sold off a
            // table price count (a return or an unregistered item has none,
            // and would otherwise print its whole value as a "discount").
            if (i.semDesconto > 0)
                produtos += Centavos::DaLinha(i.quantidade, i.semDesconto) - Centavos::De(i.Total());
            continue;
        }
        l << QStringLiteral(" ") + regional::formatFloat(u"000", i.linha) + QStringLiteral(" Ordem de Servico n. ")
                 + i.codigo;
        // A code absent from `ordens` yields an empty order: its heading and the closing blank
        // line print, and the subtotal is unchanged.
        const ItensOrdem ordem = ordens.value(i.codigo);
        if (!ordem.pecas.isEmpty())
            l << QStringLiteral("Produtos ");
        for (const LinhaOrdem &p : ordem.pecas) {
            l << p.nome.left(38) << LinhaQuantidadeCupom(p.quant, p.valor);
            subtotal += Centavos::DaLinha(p.quant, p.valor);
        }
        if (!ordem.servicos.isEmpty())
            l << QStringLiteral("Servicos ");
        for (const LinhaOrdem &v : ordem.servicos) {
            l << v.nome.left(38);
            // A service with quantity 0 prints its name alone and adds nothing to the subtotal.
            if (v.quant > 0)
                l << LinhaQuantidadeCupom(v.quant, v.valor);
            subtotal += Centavos::DaLinha(v.quant, v.valor);
        }
        l << QStringLiteral(" ");
    }
    // Only now does the caller see the money sums; s.itens was updated along the way, by product
    // lines alone.
    s.subtotal = subtotal.Reais();
    s.promocao = promocaoTotal.Reais();
    s.produtos = produtos.Reais();
    return l;
}

QStringList TotaisDoCupom(const SomasCupom &s, double desconto, double taxa, bool detalha)
{
    QStringList l;
    if (detalha) {
        l << LinhaValorCupom(QStringLiteral("Sub-total"), s.subtotal);
        if (desconto != 0)
            l << LinhaValorCupom(QStringLiteral("  DESCONTO"), desconto);
        if (taxa != 0)
            l << LinhaValorCupom(QStringLiteral("  TAXA ADICIONAL"), taxa);
    }
    // The discount and fee count here even when `detalha` leaves their lines out. A subtotal of
    // 50.00 with 5.00 off and a fee of 2.00 gives 47.00.
    l << LinhaValorCupom(QStringLiteral("Total"), s.subtotal - desconto + taxa);
    // The mask has no decimals, so 2 pieces and 0.350 of a weighed product, 2.35 in all, print as
    // 2.
    l << QStringLiteral("Itens.:") + FormataValor(QStringLiteral("###0"), 6, s.itens).trimmed();
    return l;
}

QStringList TextoCupomVenda(const DadosCupom &d)
{
    QStringList l = CabecalhoCupom(d.empresa);
    l << ClienteDoCupom(d.cliente, d.imprimeCliente);
    l << QStringLiteral("Term:") + FormataValor(QStringLiteral("##0"), 3, d.terminal) + QLatin1Char(' ') + d.referencia;
    l << regional::dateToStr(d.momento.date()) + QStringLiteral(" - ") + regional::timeToStr(d.momento.time());
    if (!d.observacao.trimmed().isEmpty())
        l << QStringLiteral("Observacao:") << d.observacao;
    l << QStringLiteral("Vend:") + d.vendedor;
    l << kIgual << QStringLiteral("Descricao") << QStringLiteral(" Qtdes         Valor           Total") << kIgual;
    SomasCupom s;
    // Must stay ahead of the lines below, which read `s`: composed earlier, they would print
    // zeros.
    l << ItensDoCupom(d.itens, d.ordens, s);
    l << kTraco;
    l << TotaisDoCupom(s, d.desconto, d.taxa, d.desconto != 0 || d.taxa != 0);
    for (const PagamentoVenda &p : d.pagamentos)
        if (p.valor != 0)
            l << LinhaValorCupom(p.tipo, p.valor);
    if (d.troco > 0)
        l << LinhaValorCupom(QStringLiteral("TROCO"), d.troco);
    if (s.promocao > 0)
        l << LinhaValorCupom(QStringLiteral("Desc. Produtos em Promoção"), s.promocao);
    // Three pieces of table price 10.00 sold at 9.00 add 30.00 - 27.00 = 3.00 here. Lines sold
    // above the table price subtract, and a sum of zero or less prints nothing.
    if (s.produtos > 0)
        l << QStringLiteral("Desc. Produtos R$ ") + regional::formatFloat(u"0.00", s.produtos);
    l << QStringLiteral("Op.: ") + d.operador;
    l << kTraco;
    l << d.rodape;
    l << kTraco;
    // Lines holding a single dot move the paper on past the footer; an `avanco` of 0 adds none.
    for (int i = 0; i < d.avanco; ++i)
        l << QStringLiteral(".");
    return l;
}

QFont FonteCupomVenda()
{
    QFont f(QStringLiteral("Lucida Console"));
    // Qt accepts only point sizes above zero, so a configured 0 or negative size becomes 1.
    f.setPointSize(qMax(1, ConfigCupom::Le().FonteCupom));
    return f;
}
