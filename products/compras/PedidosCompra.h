#pragma once
// Purchase orders: numbering, header, items, totals and the printed order.
#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace compras {

// One item line of a purchase order, as COMPPED holds it.
struct ItemPedido {
    QString codigo;     // product code
    double quant = 0;
    double custo = 0;   // unit cost
    int ipi = 0;        // whole percent
    int icm = 0;        // whole percent
};

// The items of order `numero` in the order the order screen lists them;
// empty when the order has none or does not exist. The goods receipt imports
// them through this.
QVector<ItemPedido> LeItensPedido(db::Connection &db, int numero);

} // namespace compras
