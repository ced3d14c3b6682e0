/*
 * Turns a VendaTeste into the Venda and FechamentoVista that GravaVendaVista takes, numbering the
 * items from 1 and fixing the time at 09:00 on the given day.
 */
#include "tests/products/listagens/VendasTeste.h"

#include "sale/fechamento/GravaVenda.h"

bool GravaVendaTeste(db::Connection &c, const VendaTeste &t, QString *erro)
{
    Venda v;
    FechamentoVista f;
    v.cliente = t.cliente;
    v.nomeCliente = t.nomeCliente;
    v.vendedor = QString::number(t.vendedor);
    f.caixa = t.caixa;
    f.terminal = t.terminal;
    f.momento = QDateTime(t.dia, QTime(9, 0));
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
    f.valor = t.valor;
    f.desconto = t.desconto;
    f.taxa = t.taxa;
    // With dinheiro at 0 the payment list stays empty, so no zero-valued payment line is handed
    // over.
    if (t.dinheiro > 0)
        f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), t.dinheiro}};
    return GravaVendaVista(c, v, f, MontaNumeroVenda(t.caixa, t.contador), erro);
}
