#pragma once
// Goods receipt: the invoice's lines and instalments, processed into payables, ledger rows and costs.
