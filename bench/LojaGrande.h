#pragma once
#include <QString>

namespace db {
class Connection;
}

// The large shop the counter's benchmarks run on: products with six-digit
// codes ("000001"), names "PRODUTO <n>", 13-digit barcodes "789" + ten
// digits, prices from 1 to 97, every tenth on promotion; ten stock-ledger
// rows each (five entries of 50, five exits of 1) spread over 2024.
namespace lojagrande {

// 100,000 products, or MARVETTA_BENCH_PRODUTOS for a quick run on a smaller shop.
int Produtos();
// Ten per product.
int Razoes();
// The barcode of product n.
QString Barras(int produto);
// Writes the shop into the (bare) main database on `c`, inside the engine,
// and refreshes the statistics of the indexes its reads use. False, with
// the statement and the database's text on the error output, when refused.
bool Carrega(db::Connection &c);

} // namespace lojagrande
