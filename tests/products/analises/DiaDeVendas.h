#pragma once
// A month of a small shop written through the real commits, for the sales
// analyses: two terminals and three cash sessions, a product at two prices
// and in two price tables, a kit, a "DEV#" return, a service order's part
// and service, a cancelled sale, a stock movement's exits and a goods
// receipt's entry, and a sale outside the period.
//
//   terminal 1, session 3: sale 030001 on 05/03/25 (cash, table 0, seller 2):
//     000001 3 x 10,00; /K01 1 x 12,00; DEV#000002 1 x 5,00
//   terminal 1, session 3: sale 030002 on 06/03/25 (term, customer 2, seller 1):
//     000001 2 x 10,00; 000002 1 x 5,00
//   terminal 1, session 4: sale 040001 on 10/03/25 (cash, table 1, seller 1):
//     000001 1 x 9,00; 000005 2 x 3,00; service order \5 (part 000004 1 x 4,50,
//     service "MAO DE OBRA" 1 x 20,00) at 24,50
//   terminal 1, session 4: sale 040002 on 10/03/25: 000002 5 x 5,00, cancelled
//   terminal 2, session 3: sale 030001 on 05/03/25 (cash, table 0, seller 3):
//     000001 4 x 10,00; 000002 2 x 5,00; 000003 1 x 3,00
//   terminal 1, session 2: sale 020009 on 20/02/25: 000003 7 x 3,00
//   goods receipt on 11/03/25: 000003 50 in at 1,50
//   stock movement on 12/03/25: 000002 1 out at 5,00 with invoice 777;
//   000001 5 out at 10,00 with no invoice; both with cost 0
//
// Groups: 1 MERCEARIA, 2 GRAOS, 10 BEBIDAS (000005 is in group 99, which
// has no row). Kit K01 "CESTA BASICA": 2 x 000003 (cost 1,50) and 1 x 000004
// (cost 4,00).
#include <QString>

namespace db {
class Connection;
}

bool EscreveDiaDeVendas(db::Connection &c, QString *erro);
