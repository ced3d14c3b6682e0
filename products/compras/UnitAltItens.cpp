#include "products/compras/UnitAltItens.h"

#include "platform/regional/Regional.h"
#include "ui_ItemPedidoTela.h"

TFormAltItens::TFormAltItens(compras::PedidosCompra &pedidos, int idItem, const compras::ItemPedido &item,
                             QWidget *parent)
    : TelaItemPedido(pedidos, idItem, parent)
{
    setWindowTitle(QStringLiteral(".: Alterar Itens :."));
    ui->Label1->setText(QStringLiteral("Alterar Itens"));
    ui->Edit1->setText(item.codigo);
    ui->Edit3->setText(regional::floatToStr(item.quant));
    // The cost is money, as the insert screen and "Custo Anterior" show it;
    // a third place the column holds is kept, not rounded away on confirming.
    ui->Edit2->setText(regional::formatFloat(u"0.00#", item.custo));
    ui->Edit4->setText(QString::number(item.icm));
    ui->Edit5->setText(QString::number(item.ipi));
    compras::ProdutoPedido p;
    if (compras::LeProduto(pedidos.Conexao(), item.codigo, &p) && p.achado) {
        ui->Label4->setText(p.nome);
        ui->Label12->setText(regional::formatFloat(u"0.00", p.custo));
    }
}
