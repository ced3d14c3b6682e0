#pragma once
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Connection;
class DataSet;
} // namespace db

// The sale in progress as a value: who buys and sells, how it is paid, its
// lines and its totals in numbers. The sale screen keeps it (VendaAtual is
// its interface) and shows it; the closing screens, the receipts and the
// screens that bill quotes, deliveries and service orders read it. Nothing
// here reads a widget.


// The service order a line's code bills ("\0900" is order 900); -1 when
// the code is no "\" line or the text after it is no number.
int NumeroOrdemServico(const QString &codigo);

// One line of the item list.
struct ItemVenda {
    int linha = 0;  // its number on the receipt: 1, 2, ... in the order added
    QString codigo; // product code, "DEV#"+code (return), "\"+number (service order), "/"+kit
    QString nome;
    QString unidade;
    double quantidade = 0;
    double valor = 0; // unit price; negative on a return line
    int gcol = 0;
    int grow = 0;
    QString ativaProm;
    double promocao = 0;
    int limite = 0;
    double semDesconto = 0; // the table price; 0 for a line sold off no table
    int vendedor = 1;       // the seller the line is credited to
    // A service-order line: the sale that held the order when the line went
    // in and the cashier said to bill it again; 0 when none held it. The
    // commit refuses the line when another sale has billed the order since.
    qint64 ordemFaturadaEm = 0;

    // The one promotion rule, for the screen's totals and the receipts alike:
    // the promotion is on ("S") and the quantity reaches its limit.
    bool EmPromocao() const;
    // The unit price charged: the promotion's when it applies.
    double PrecoEfetivo() const { return EmPromocao() ? promocao : valor; }
    // What the line adds to the sale, as the receipt prints it: quantity x
    // price in cents, less the promotion's "Desconto sobre item" in cents.
    // Every total sums these, so the receipt's lines add up to its total.
    // (A service-order line adds its parts and services: TotalDaLinha.)
    double Total() const;
    // The promotion's discount in cents: quantity x (price - promotion price); 0 when it does not apply.
    double DescontoPromocao() const;
    // The line at its list price, in cents: quantity x the table price it
    // was sold from (SEMDESCONTO), or x its own price when it came off no
    // table (a return, an unregistered item, a kit).
    double Bruto() const;
    // What the line takes off its list price: Bruto() - Total(), the price
    // typed below the table and the promotion together. The sale screen's
    // "Descontos" adds these up, as the receipt's "Desc. Produtos" does over
    // the lines sold from a table; "Total Bruto" is the net plus them.
    double Desconto() const;

    bool operator==(const ItemVenda &) const = default;

    bool OrdemServico() const { return codigo.startsWith(QLatin1Char('\\')); }
    // The service order the line bills (NumeroOrdemServico); -1 for another line.
    int NumeroOrdem() const { return NumeroOrdemServico(codigo); }
    bool Devolucao() const { return codigo.startsWith(QLatin1String("DEV#")); }
    // The product a return line gives back: the code after "DEV#" (at most
    // 14 characters), as "000000" when it is a whole number.
    QString ProdutoDevolvido() const;
};

// How many of the lines bill service order `numero`.
qsizetype LinhasDaOrdem(const QList<ItemVenda> &itens, int numero);

// Parts (ORDARQPROD: CODPROD, name from PRODUTOS, QUANT, VALOR) and services
// (ORDARQSERV: NOME, QUANT, VALOR) of the service order a "\" line bills.
struct LinhaOrdem {
    QString produto; // CODPROD of a part; empty for a service
    QString nome;
    double quant = 0;
    double valor = 0;
};
struct ItensOrdem {
    QList<LinhaOrdem> pecas;
    QList<LinhaOrdem> servicos;
};
bool LeItensOrdem(db::Connection &c, const QString &codigoLinha, ItensOrdem &ordem, QString *erro);

// A product's name (PRODUTOS.NOME); empty when the code is no product.
QString NomeDoProduto(db::Connection &c, const QString &codigo);

// What a line adds to the sale before its promotion: quantity x price in
// cents, and for a service-order line ("\" and the order's number) the
// order's parts and services too, each rounded to the cent, read on `c`.
double TotalDaLinha(db::Connection &c, const ItemVenda &i);

// The available credit as the screens show it: "0" for a customer without a
// limit, else "500,00" (used up: "0,00" or below).
QString TextoCredito(const std::optional<double> &credito);
// The note the sale screen shows after the customer's name once the credit
// is looked up: "  (L R$ 500,00 )".
QString NotaDeCredito(const std::optional<double> &credito);

// The three totals of a sale, as the sale screen shows them.
struct TotaisVenda {
    double bruto = 0;     // "Total Bruto": the lines at their list price (ItemVenda::Bruto)
    double descontos = 0; // "Descontos": list price minus the price charged, promotions included
    double liquido = 0;   // "Total Liquido": the amount to pay
};

// The sale in progress.
struct Venda {
    QString cliente;     // customer code as typed (CLIENTES.CODIGO)
    QString nomeCliente; // the customer's name (the screen shows the credit note after it)
    QString vendedor;    // seller code
    QString nomeVendedor;
    // The customer's limit less open debt, as last looked up; none for a
    // customer without a limit.
    std::optional<double> creditoDisponivel;
    QString vendedorItens; // seller written into each new line
    QString fpagto;      // payment type code (FORMAPAGA.CD)
    QString nomeFpagto;
    int tabela = 0;      // price table 0, 1, 2 = PRODUTOS.VALOR, VALOR1, VALOR2
    double prevenda = 0; // the quote or pre-sale being billed; 0 = none
    // The payment terms (ORCAPED.PAGA) of the quote just billed into the
    // sale, which the sale screen shows; forgotten once a quote screen
    // closes over the sale.
    QString formaPagtoOrcamento;
    QList<ItemVenda> itens; // in line order
    TotaisVenda totais;
    // The number given to the last line added: 0 when a sale starts, one
    // more per line added, never decreased by a cancelled line.
    int seqItem = 0;
    // Changes of the lines since the sale object was made: what shows them
    // tells one line added at the end from anything else.
    int alteracoes = 0;
    // Whether the last change added one line at the end.
    bool ultimaNoFim = false;

    // A line added at the end with the next number (returned).
    const ItemVenda &AdicionaLinha(ItemVenda item);
    // A line added as numbered elsewhere (a quote's, an order's), in its
    // place by number; the next line added continues after the highest.
    void AcrescentaLinha(const ItemVenda &item);
    // Removes the line of that number; false when there is none.
    bool CancelaLinha(int linha);
    // No lines, numbering from 0.
    void LimpaItens();
    // The line of that number; null when there is none.
    const ItemVenda *Linha(int linha) const;
    // The highest line number among the lines; 0 with none.
    int UltimaLinha() const;
};
