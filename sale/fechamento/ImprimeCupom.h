#pragma once
#include <QStringList>

#include <functional>

class VendaAtual;

// Printing the cash-sale receipt composed by CupomVenda.

// Copies of the cash-sale receipt: Cupom.INI line 16 "2" gives two, anything
// else one. For each copy the payment type of `venda` is written back as
// a plain whole number ("1" when it is none); with type 1 (cash) the cashier
// is asked "Deseja Imprimir cupom?" and the copy prints only on "Sim"; any
// other type prints without asking. Each copy is composed by `compoe` and
// sent to the receipt destination read just before (ImprimeTexto). Returns
// the number of copies sent.
int ImprimeViasCupom(VendaAtual *venda, const std::function<QStringList()> &compoe);
