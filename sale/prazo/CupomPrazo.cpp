#include "sale/prazo/CupomPrazo.h"

#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"

namespace {
const QString kTraco39 = QStringLiteral("---------------------------------------");
const QString kIgual39 = QStringLiteral("=======================================");

// 46 blanks, then a label and an amount in the 80-column totals.
QString linhaTotal80(const QString &rotulo, double valor)
{
    return Replica(QStringLiteral(" "), 46) + AjustaTexto(rotulo, 18) + FormataValor(QStringLiteral("###0.00"), 12, valor);
}

QString linhaTitulo(const TituloCupom &t)
{
    return t.duplicata + QLatin1Char(' ') + t.vencimento + QLatin1Char(' ')
           + FormataValor(QStringLiteral("###0.00"), 12, t.valor);
}

QStringList cupom40(const DadosCupomPrazo &d)
{
    QStringList l = CabecalhoCupom(d.empresa);
    l << ClienteDoCupom(d.cliente, d.imprimeCliente);
    l << QStringLiteral("Term:") + FormataValor(QStringLiteral("##0"), 3, d.terminal) + QLatin1Char(' ') + d.referencia;
    l << regional::dateToStr(d.momento.date()) + QLatin1Char('-') + regional::timeToStr(d.momento.time());
    l << QStringLiteral("Vend:") + d.vendedor;
    l << kIgual39 << QStringLiteral("Descricao") << QStringLiteral(" Qtdes         Valor           Total") << kIgual39;
    SomasCupom s;
    l << ItensDoCupom(d.itens, d.ordens, s);
    l << kTraco39;
    // The term sale details its total when there is a discount or a down payment.
    l << TotaisDoCupom(s, d.desconto, d.taxa, d.desconto != 0 || d.entrada != 0);
    if (s.produtos > 0)
        l << QStringLiteral("Desc. Produtos R$ ") + regional::formatFloat(u"0.00", s.produtos);
    if (d.entrada > 0)
        l << LinhaValorCupom(QStringLiteral("Entrada"), d.entrada);
    if (d.recebido > 0) {
        l << LinhaValorCupom(d.tipoParcelas, d.recebido - d.entrada);
        l << AjustaTexto(QStringLiteral("Troco "), 21) + FormataValor(QStringLiteral("#,##0.00"), 12, d.saldo);
    }
    if (s.promocao > 0)
        l << LinhaValorCupom(QStringLiteral("Desc. Produtos em Promoção"), s.promocao);
    if (d.parcelaAberta)
        l << QString() << QString() << QStringLiteral("-------------------------------") << d.cliente.nome << QString();
    l << QStringLiteral("Op.: ") + d.operador << kTraco39;
    for (const TituloCupom &t : d.titulos)
        l << linhaTitulo(t);
    for (const QString &parte : {d.mensagem.mid(0, 39).trimmed(), d.mensagem.mid(39, 39).trimmed()})
        if (!parte.isEmpty())
            l << parte;
    l << d.rodape;
    l << kTraco39;
    for (int i = 0; i < d.avanco; ++i)
        l << QString();
    return l;
}

QStringList cupom80(const DadosCupomPrazo &d)
{
    const QString traco78 = Replica(QStringLiteral("-"), 78);
    const QString igual78 = Replica(QStringLiteral("="), 78);
    QStringList l;
    double bruto = 0;
    double itens = 0;
    if (d.soTotais) {
        for (const ItemVenda &i : d.itens) {
            bruto += i.quantidade * i.valor;
            itens += i.quantidade;
        }
    } else {
        l << QString() << QString() << CentraCupom80(d.empresa.nome.trimmed())
          << CentraCupom80((d.empresa.endereco + QStringLiteral("  ") + d.empresa.cidade + QStringLiteral("  ")
                            + d.empresa.estado)
                               .trimmed())
          << QStringLiteral("CNPJ ") + d.empresa.cnpj + QStringLiteral(" Fone:") + d.empresa.telefone;
        if (d.imprimeCliente)
            l << QStringLiteral("Cliente:") + d.cliente.nome
              << QStringLiteral("Enderec:") + d.cliente.endereco + QStringLiteral("  Bairro:") + d.cliente.bairro
              << QStringLiteral("Cidade :") + d.cliente.cidade + QStringLiteral(" - ") + d.cliente.estado
              << QStringLiteral("Fone   :") + d.cliente.fone;
        else
            l << d.cliente.nome.left(38);
        l << QStringLiteral("Term:") + FormataValor(QStringLiteral("##0"), 3, d.terminal) + QStringLiteral("   ")
                 + d.referencia;
        l << regional::dateToStr(d.momento.date()) + QStringLiteral(" - ") + regional::timeToStr(d.momento.time());
        l << igual78 << QStringLiteral("Descricao                                   Valor      Qtdes        Total")
          << igual78;
        for (const ItemVenda &i : d.itens) {
            if (!i.OrdemServico()) {
                l << AjustaTexto(i.nome.left(38), 38) + FormataValor(QStringLiteral("####0.00"), 12, i.valor)
                         + QLatin1Char(' ') + FormataValor(QStringLiteral("0.000"), 12, i.quantidade) + QLatin1Char(' ')
                         + FormataValor(QStringLiteral("####0.00"), 12, i.quantidade * i.valor);
                bruto += i.quantidade * i.valor;
                itens += i.quantidade;
                continue;
            }
            l << QStringLiteral(" ") + regional::formatFloat(u"000", i.linha) + QStringLiteral(" Ordem de Servico n. ")
                     + i.codigo;
            const ItensOrdem ordem = d.ordens.value(i.codigo);
            if (!ordem.pecas.isEmpty())
                l << QStringLiteral("Produtos ");
            for (const LinhaOrdem &p : ordem.pecas) {
                l << p.nome.left(38) + (p.quant > 0 ? LinhaQuantidadeCupom(p.quant, p.valor) : QString());
                bruto += p.quant * p.valor;
            }
            if (!ordem.servicos.isEmpty())
                l << QStringLiteral("Servicos ");
            for (const LinhaOrdem &v : ordem.servicos) {
                l << v.nome.left(38) + (v.quant > 0 ? LinhaQuantidadeCupom(v.quant, v.valor) : QString());
                bruto += v.quant * v.valor;
            }
            l << QStringLiteral(" ");
        }
    }
    l << traco78 << linhaTotal80(QStringLiteral("Total"), bruto);
    if (d.desconto != 0)
        l << linhaTotal80(QStringLiteral("DESCONTO"), d.desconto)
          << Replica(QStringLiteral(" "), 64) + QStringLiteral("------------")
          << linhaTotal80(QStringLiteral("Total c/desconto"), bruto - d.desconto);
    if (d.recebido > 0 && d.tipoBaixa)
        l << linhaTotal80(QStringLiteral("Recebido"), d.recebido);
    l << QStringLiteral("Itens.:") + FormataValor(QStringLiteral("###0"), 0, itens).trimmed();
    l << LinhaValorCupom(d.tipoParcelas, d.recebido - d.entrada);
    if (d.saldo > 0)
        l << AjustaTexto(QStringLiteral("Troco "), 21) + FormataValor(QStringLiteral("#,##0.00"), 12, d.saldo);
    l << QStringLiteral("Op.: ") + d.operador << Replica(QStringLiteral("-"), 33);
    for (const TituloCupom &t : d.titulos)
        l << linhaTitulo(t);
    l << traco78 << QString() << d.rodape << QString() << traco78;
    for (int i = 0; i < d.avanco; ++i)
        l << QString();
    return l;
}

} // namespace

QString CentraCupom80(const QString &linha)
{
    return Replica(QStringLiteral(" "), 40 - int((linha.size() + 1) / 2)) + linha;
}

QStringList TextoCupomPrazo(const DadosCupomPrazo &d)
{
    return d.colunas80 ? cupom80(d) : cupom40(d);
}

QString KickGavetaPrazo()
{
    return QStringLiteral("\x1bvd");
}
