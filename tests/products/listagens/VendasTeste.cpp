#include "tests/products/listagens/VendasTeste.h"

#include "sale/fechamento/GravaVenda.h"

bool GravaVendaTeste(db::Connection &c, const VendaTeste &t, QString *erro)
{
    VendaVista v;
    v.cliente = t.cliente;
    v.nomeCliente = t.nomeCliente;
    v.vendedor = QString::number(t.vendedor);
    v.caixa = t.caixa;
    v.terminal = t.terminal;
    v.momento = QDateTime(t.dia, QTime(9, 0));
    int linha = 0;
    for (const VendaTeste::Item &i : t.itens) {
        ItemVenda item;
        item.linha = ++linha;
        item.codigo = i.codigo;
        item.nome = i.nome;
        item.quantidade = i.quantidade;
        item.valor = i.valor;
        v.itens << item;
    }
    v.valor = t.valor;
    v.desconto = t.desconto;
    v.taxa = t.taxa;
    if (t.dinheiro > 0)
        v.pagamentos = {{QStringLiteral("01S - DINHEIRO"), t.dinheiro}};
    return GravaVendaVista(c, v, MontaNumeroVenda(t.caixa, t.contador), erro);
}
