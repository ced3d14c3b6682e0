#pragma once
#include "sale/fechamento/GravaVenda.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QStringList>

#include <functional>

// The receipt of a sale: 40 columns of plain text composed line by line.
// The blocks (header, customer, items with their sums) are shared with the
// term-sale receipt; TextoCupomVenda puts the cash sale's together.

// The shop and the customer as the receipt prints them.
struct EmpresaCupom {
    QString nome, endereco, cidade, estado, cnpj, telefone;
};
struct ClienteCupom {
    int codigo = 0; // 0 when the customer was not found
    QString nome, endereco, bairro, cidade, estado, fone;
};

// The customer's row as the receipts print it (ClientePorCodigo: of rows
// sharing the code, the lowest ID's); codigo 0 when the code is not found.
ClienteCupom LeClienteCupom(db::Connection &con, const QString &codigo);

// The parts and services of the sale's service-order lines, by line code.
QHash<QString, ItensOrdem> LeOrdensDoCupom(db::Connection &con, const QList<ItemVenda> &itens);

// A line centred on column 20: padded on the left by 20 minus half its
// length (halves rounded up).
QString CentraCupom(const QString &linha);
// "####0.0##" quantity (11) + "x " + "0.00#" price (11) + "= " + "##,##0.00" total (12).
QString LinhaQuantidadeCupom(double quantidade, double valor);
// `AjustaTexto(rotulo, 26)` + the value by "#,##0.00" in 12.
QString LinhaValorCupom(const QString &rotulo, double valor);

// The four header lines.
QStringList CabecalhoCupom(const EmpresaCupom &e);
// "Codigo :", "Cliente:", and with imprimeCliente the address block.
QStringList ClienteDoCupom(const ClienteCupom &c, bool imprimeCliente);

// Sums kept while the item lines are written.
struct SomasCupom {
    double itens = 0;    // quantities of the product lines
    double subtotal = 0; // quantity x effective price, plus service orders' parts and services
    double promocao = 0; // discount of the promotions
    double produtos = 0; // table price minus price charged
};
// The item lines: product lines (with the return mark and the promotion's
// discount line) and service-order lines with their parts and services.
// ordens: parts and services by the line's code.
QStringList ItensDoCupom(const QList<ItemVenda> &itens, const QHash<QString, ItensOrdem> &ordens, SomasCupom &somas);

// The totals under the items, for both receipts: with `detalha` the
// "Sub-total" and the discount and fee that are not 0, then "Total"
// (subtotal - discount + fee) and the count of items.
QStringList TotaisDoCupom(const SomasCupom &somas, double desconto, double taxa, bool detalha);

// Everything the cash-sale receipt prints.
struct DadosCupom {
    EmpresaCupom empresa;
    ClienteCupom cliente;
    bool imprimeCliente = false; // Cupom.INI line 7 "S"
    int terminal = 0;
    QString referencia;          // "Cx:03 Num:00045"
    QDateTime momento;
    QString observacao;          // the complementary message
    QString vendedor;            // the seller's name
    QList<ItemVenda> itens;
    QHash<QString, ItensOrdem> ordens;
    double desconto = 0;
    double taxa = 0;
    QList<PagamentoVenda> pagamentos; // type text and amount as typed
    double troco = 0;
    QString operador;
    QStringList rodape;          // Comanda.INI lines 0-3 (RodapeCupom)
    int avanco = 5;              // Cupom.INI line 15
};
QStringList TextoCupomVenda(const DadosCupom &d);

// The receipt's font: "Lucida Console" in the size of Cupom.INI line 10.
QFont FonteCupomVenda();

