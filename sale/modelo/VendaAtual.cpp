#include "sale/modelo/VendaAtual.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/DataSet.h"

VendaAtual *FormFatura = nullptr;
int SeqItem = 0;

TotaisVenda CalculaTotais(db::DataSet &itens)
{
    return CalculaTotais(ItensDaVenda(itens));
}

TotaisVenda CalculaTotais(const QList<ItemVenda> &itens)
{
    Centavos liquido, descontos;
    for (const ItemVenda &i : itens) {
        if (i.OrdemServico()) {
            liquido += Logon ? Centavos::De(Logon->TotalLinha(i.codigo, i.quantidade, i.valor))
                             : Centavos::DaLinha(i.quantidade, i.valor);
            continue;
        }
        liquido += Centavos::De(i.Total());
        descontos += Centavos::De(i.Desconto());
    }
    TotaisVenda t;
    t.liquido = liquido.Reais();
    t.descontos = descontos.Reais();
    t.bruto = (liquido + descontos).Reais();
    return t;
}

TotaisVenda SomaTotais(const TotaisVenda &a, const TotaisVenda &b)
{
    TotaisVenda t;
    t.bruto = (Centavos::De(a.bruto) + Centavos::De(b.bruto)).Reais();
    t.descontos = (Centavos::De(a.descontos) + Centavos::De(b.descontos)).Reais();
    t.liquido = (Centavos::De(a.liquido) + Centavos::De(b.liquido)).Reais();
    return t;
}

namespace {
QString duasCasas(double valor)
{
    return FormataValor(QStringLiteral("0.00"), 1, valor);
}
} // namespace

QString VendaAtual::TotalBruto() const
{
    return duasCasas(Totais().bruto);
}

QString VendaAtual::Descontos() const
{
    return duasCasas(Totais().descontos);
}

QString VendaAtual::TotalLiquido() const
{
    return duasCasas(Totais().liquido);
}

Venda VendaAtual::Modelo()
{
    Venda v;
    v.cliente = Cliente();
    v.nomeCliente = NomeCliente();
    v.vendedor = Vendedor();
    v.nomeVendedor = NomeVendedor();
    v.fpagto = fpagto();
    v.nomeFpagto = Nomefpagto();
    v.tabela = TabelaPreco();
    v.prevenda = prevenda();
    v.itens = ItensDaVenda(Itens());
    v.totais = Totais();
    return v;
}
