/*
 * Writes the fixed month of shop data that the sales analyses are checked against. The registry
 * rows go in first as plain SQL, since the sales after them name those products, the kit, the
 * customers and the service order. Sales, the cancellation and the receipt's ledger row then go
 * through the program's own calls, and MovimentosDoDia adds the typed stock exits at the end. Each
 * step stops the run on failure, with the reason in erro and the earlier steps left as written.
 * The figures are tied to expected totals in the tests, so a changed quantity or price changes
 * those too.
 */
#include "tests/products/analises/DiaDeVendas.h"

#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/modelo/VendaGravada.h"
#include "sale/prazo/GravaVendaPrazo.h"

// Defined in DiaDeVendasMovimento.cpp and declared here by hand, so the two signatures must be
// kept equal or the link fails.
bool MovimentosDoDia(db::Connection &c, QString *erro);

namespace {

// Price and undiscounted price get the same value, so no line carries a discount, and the unit is
// UN for each of them.
ItemVenda item(int linha, const QString &codigo, const QString &nome, double quant, double valor)
{
    ItemVenda i;
    i.linha = linha;
    i.codigo = codigo;
    i.nome = nome;
    i.unidade = QStringLiteral("UN");
    i.quantidade = quant;
    i.valor = i.semDesconto = valor;
    return i;
}

// Commits one cash sale at 10:00 of the given day for customer 1. The sale number is built from
// session and counter alone, so two terminals can hold the same number.
bool vista(db::Connection &c, int terminal, int caixa, int contador, const QDate &dia, int tabela,
           const QString &vendedor, const QList<ItemVenda> &itens, QString *erro)
{
    Venda v;
    FechamentoVista f;
    v.cliente = QStringLiteral("1");
    v.nomeCliente = QStringLiteral("CONSUMIDOR");
    v.vendedor = vendedor;
    f.caixa = caixa;
    f.terminal = terminal;
    f.momento = QDateTime(dia, QTime(10, 0));
    v.tabela = tabela;
    v.itens = itens;
    // The sale's total is the sum of its lines, returns included: 3 x 10 + 1 x 12 + 1 x -5 gives
    // 37 for the first sale.
    for (const ItemVenda &i : itens)
        f.valor += i.quantidade * i.valor;
    // One cash payment covers the whole total, so paid and sold amounts agree.
    f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), f.valor}};
    return GravaVendaVista(c, v, f, MontaNumeroVenda(caixa, contador), erro);
}

// On failure erro gets the command followed by the database's text, which tells which of the many
// inserts was refused.
bool sql(db::Connection &c, const QString &comando, QString *erro)
{
    if (c.ExecuteDirect(comando))
        return true;
    *erro = comando + QStringLiteral(": ") + c.LastError();
    return false;
}

} // namespace

bool EscreveDiaDeVendas(db::Connection &c, QString *erro)
{
    // The three price table names in CHAVE are padded to 13 characters each. Product 000005 is put
    // in group 99, for which no TIPOS row is inserted.
    const QStringList cadastro{
        "update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA', ENDERECO = 'RUA DAS FLORES, 10', CIDADE = 'SANTOS', "
        "ESTADO = 'SP', CHAVE = 'VAREJO       ATACADO      ESPECIAL     '",
        "insert into TIPOS (ID, CODIGO, NOME) values (1, 1, 'MERCEARIA')",
        "insert into TIPOS (ID, CODIGO, NOME) values (2, 2, 'GRAOS')",
        "insert into TIPOS (ID, CODIGO, NOME) values (3, 10, 'BEBIDAS')",
        "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, VALOR, VALOR1, VALOR2, FORNECEDOR) "
        "values (1, '000001', 'ARROZ TIPO 1 5KG', 'UN', 1, 6, 0, 10, 9, 8, 7)",
        "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, VALOR, VALOR1, VALOR2, FORNECEDOR) "
        "values (2, '000002', 'FEIJAO CARIOCA 1KG', 'UN', 2, 4, 0, 5, 4.5, 4, 7)",
        "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, VALOR, VALOR1, VALOR2, FORNECEDOR) "
        "values (3, '000003', 'REFRIGERANTE COLA 2L', 'UN', 10, 1.5, 0, 3, 2.8, 2.5, 8)",
        "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, VALOR, VALOR1, VALOR2, FORNECEDOR) "
        "values (4, '000004', 'SABAO EM PO 1KG', 'UN', 10, 4, 0, 6, 5.5, 5, 8)",
        "insert into PRODUTOS (ID, CODIGO, NOME, UNIDADE, CLASSE, CUSTO, MEDIO, VALOR, VALOR1, VALOR2, FORNECEDOR) "
        "values (5, '000005', 'VELA DE FILTRO', 'PC', 99, 2, 0, 3, 3, 3, 9)",
        "insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (1, 'K01', 'CESTA BASICA', 12)",
        "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (1, 'K01', '000003', 2)",
        "insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (2, 'K01', '000004', 1)",
        "insert into FORMAPAGA (ID, CD, NOME, BX) values (1, 1, 'DINHEIRO', 'S')",
        "insert into FORMAPAGA (ID, CD, NOME, BX) values (2, 2, 'A PRAZO', 'N')",
        "insert into CLIENTES (ID, CODIGO, NOME) values (901, 1, 'CONSUMIDOR')",
        "insert into CLIENTES (ID, CODIGO, NOME) values (902, 2, 'MARIA APARECIDA')",
        "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (1, '5', '000004', 1, 4.5)",
        "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (1, '5', 'MAO DE OBRA', 1, 20)",
    };
    for (const QString &s : cadastro)
        if (!sql(c, s, erro))
            return false;

    const QDate d5(2025, 3, 5), d6(2025, 3, 6), d10(2025, 3, 10);
    if (!vista(c, 1, 3, 1, d5, 0, "2",
               {item(1, "000001", "ARROZ TIPO 1 5KG", 3, 10), item(2, "/K01", "CESTA BASICA", 1, 12),
                item(3, "DEV#000002", "FEIJAO CARIOCA 1KG", 1, -5)},
               erro))
        return false;

    Venda p;
    FechamentoPrazo f;
    p.cliente = "2";
    p.nomeCliente = "MARIA APARECIDA";
    p.vendedor = "1";
    f.caixa = 3;
    f.terminal = 1;
    f.momento = QDateTime(d6, QTime(11, 0));
    // Equals the lines below, 2 x 10 + 1 x 5, and the single instalment of 25.
    f.total = f.subtotal = 25;
    p.itens = {item(1, "000001", "ARROZ TIPO 1 5KG", 2, 10), item(2, "000002", "FEIJAO CARIOCA 1KG", 1, 5)};
    f.parcelas = {ParcelaPrazo{"0220002", QDate(2025, 4, 6), 25}};
    bool aberta = false;
    if (!GravaVendaPrazo(c, p, f, MontaNumeroVenda(3, 2), &aberta, erro))
        return false;

    // The order line's 24.50 is its part at 4.50 plus its labour at 20, as inserted in ORDARQPROD
    // and ORDARQSERV.
    if (!vista(c, 1, 4, 1, d10, 1, "1",
               {item(1, "000001", "ARROZ TIPO 1 5KG", 1, 9), item(2, "000005", "VELA DE FILTRO", 2, 3),
                item(3, "\\5", "ORDEM DE SERVICO 5", 1, 24.5)},
               erro))
        return false;
    if (!vista(c, 1, 4, 2, d10, 0, "1", {item(1, "000002", "FEIJAO CARIOCA 1KG", 5, 5)}, erro))
        return false;
    PedidoCancelamento cancela;
    cancela.caixa = "4";
    // Session 4 with counter 2, the sale committed just above; it must exist before it can be
    // cancelled.
    cancela.cupom = "40002";
    cancela.terminal = "1";
    cancela.data = "10/03/25";
    cancela.usuario = "MASTER";
    const RespostaCancelamento r = CancelaVenda(c, cancela);
    if (r.resultado != ResultadoCancelamento::Cancelada) {
        *erro = QStringLiteral("cancelamento: ") + r.erro;
        return false;
    }

    // Session 3 and counter 1 again, now on terminal 2, to repeat the first sale's number.
    if (!vista(c, 2, 3, 1, d5, 0, "3",
               {item(1, "000001", "ARROZ TIPO 1 5KG", 4, 10), item(2, "000002", "FEIJAO CARIOCA 1KG", 2, 5),
                item(3, "000003", "REFRIGERANTE COLA 2L", 1, 3)},
               erro))
        return false;
    if (!vista(c, 1, 2, 9, QDate(2025, 2, 20), 0, "1", {item(1, "000003", "REFRIGERANTE COLA 2L", 7, 3)}, erro))
        return false;

    // The goods receipt's ledger row: the entry with its price and cost.
    LancamentoEstoque entrada;
    entrada.codigo = "000003";
    entrada.data = QDate(2025, 3, 11);
    entrada.historico = "NF 1234 DISTRIBUIDORA";
    entrada.entrada = 50;
    entrada.valor = 3;
    entrada.custo = 1.5;
    if (!GravaLancamento(c, entrada, erro))
        return false;

    return MovimentosDoDia(c, erro);
}
