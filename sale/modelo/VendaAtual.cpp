#include "sale/modelo/VendaAtual.h"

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
    TotaisVenda t;
    for (const ItemVenda &i : itens) {
        if (i.semDesconto > 0)
            t.descontos += ArredondaCentavos(i.quantidade * i.semDesconto) - ArredondaCentavos(i.quantidade * i.valor);
        if (i.OrdemServico())
            t.liquido += Logon ? Logon->TotalLinha(i.codigo, i.quantidade, i.valor)
                               : ArredondaCentavos(i.quantidade * i.valor);
        else
            t.liquido += i.Total();
    }
    t.bruto = t.liquido + t.descontos;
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
