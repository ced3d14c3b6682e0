#include "sale/entrada/FaturaPedido.h"

#include "core/nucleo/Interacao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/UnitTabela.h"
#include "platform/db/Field.h"
#include "platform/db/MemTable.h"
#include "platform/regional/Regional.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/modelo/VendaAtual.h"

#include <vector>

namespace {

// A quote line as it goes into the item list.
struct LinhaPedido {
    QString codigo;
    QString nome;
    QVariant quantidade;
    double valor = 0;
    double semDesconto = 0;
    QVariant gcol;
    QVariant grow;
};

// Code and name of a seller or customer looked up by the code field's text:
// the stored ones when found, the fallback otherwise. False on a database
// error (shown).
bool consultaCadastro(Interacao &interacao, const QString &sql, const QString &codigo, const QString &codigoPadrao,
                      const QString &nomePadrao, QString *codigoAchado, QString *nomeAchado)
{
    if (!ExecutaSQL(QStringLiteral("Pesquisa"), sql + QuotedStr(codigo), QStringLiteral("open"))) {
        interacao.Avisa(Logon->Pesquisa.LastError());
        return false;
    }
    db::Query &q = Logon->Pesquisa;
    if (q.IsEmpty()) {
        *codigoAchado = codigoPadrao;
        *nomeAchado = nomePadrao;
    } else {
        *codigoAchado = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        *nomeAchado = q.FieldByName(QStringLiteral("NOME")).AsString();
    }
    q.Close();
    return true;
}

// The list price of a product in a price table, read as the add step reads
// it: 0 when the product or the table is not there.
double PrecoTabela(db::Query &produto, const QString &codigo, int tabela)
{
    static const char *const colunas[] = {"VALOR", "VALOR1", "VALOR2"};
    if (tabela < 0 || tabela > 2)
        return 0;
    produto.Close();
    produto.SQL().Clear();
    produto.SQL().Add(QStringLiteral("Select * from Produtos where codigo = ") + QuotedStr(NormalizaCodigo(codigo)));
    if (!produto.Open() || produto.IsEmpty())
        return 0;
    const double preco = produto.FieldByName(QString::fromLatin1(colunas[tabela])).AsFloat();
    produto.Close();
    return preco;
}

// "" stays "0": the look-ups then find the code 0 or fall back.
QString codigoOuZero(const db::Field &campo)
{
    const QString texto = campo.AsString().trimmed();
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

} // namespace

bool NumeroPedido(const QString &entrada, int *numero)
{
    if (!entrada.startsWith(QLatin1Char('*')))
        return false;
    bool ok = false;
    *numero = regional::toInt(entrada.mid(1, 14).trimmed(), &ok);
    return ok;
}

double PercentualPedido(const QVariant &desconto, const QVariant &codigo, const QVariant &id)
{
    const double percentual = db::Field::toNumber(desconto);
    if (percentual != 0)
        return percentual;
    if (codigo.isNull() || db::Field::toNumber(codigo) == db::Field::toNumber(id))
        return 0;
    return db::Field::toNumber(codigo);
}

double PrecoPedido(double valor, double percentual)
{
    if (percentual == 0)
        return valor;
    return valor - valor * percentual / 100;
}

PrazoPedido SeparaPrazo(const QString &prazo)
{
    return {prazo.left(2), prazo.mid(3, 20).trimmed()};
}

ResultadoPedido FaturaPedido(VendaAtual &venda, const QString &entrada, Interacao &interacao)
{
    if (!Logon)
        return ResultadoPedido::Erro;
    // 1. Only with a session open on this terminal.
    if (LeEstadoCaixa().caixa == 0) {
        interacao.Avisa(kMsgPedidoCaixaFechado);
        return ResultadoPedido::CaixaFechado;
    }
    // 2. The quote's header.
    int numero = 0;
    if (!NumeroPedido(entrada, &numero)) {
        interacao.Avisa(kMsgPedidoNaoLocalizado);
        return ResultadoPedido::NaoLocalizado;
    }
    const QString id = QuotedStr(QString::number(numero));
    if (!ExecutaSQL(QStringLiteral("Atualiza2"), QStringLiteral("select * from OrcaPed where id = ") + id,
                    QStringLiteral("open"))) {
        interacao.Avisa(Logon->Atualiza2.LastError());
        return ResultadoPedido::Erro;
    }
    db::Query &pedido = Logon->Atualiza2;
    if (pedido.IsEmpty()) {
        interacao.Avisa(kMsgPedidoNaoLocalizado);
        return ResultadoPedido::NaoLocalizado;
    }
    // 3.
    if (pedido.FieldByName(QStringLiteral("FATURADO")).AsString() == QLatin1String("X")) {
        interacao.Avisa(kMsgPedidoJaFaturado);
        return ResultadoPedido::JaFaturado;
    }
    // 5.
    const double percentual =
        PercentualPedido(pedido.FieldByName(QStringLiteral("DESCONTO")).Value(),
                         pedido.FieldByName(QStringLiteral("CODIGO")).Value(), pedido.FieldByName(QStringLiteral("ID")).Value());
    const QString formaPagamento = pedido.FieldByName(QStringLiteral("PAGA")).AsString();
    const QString vendedorPedido = codigoOuZero(pedido.FieldByName(QStringLiteral("VENDEDOR")));
    const QString clientePedido = codigoOuZero(pedido.FieldByName(QStringLiteral("CODCLIENTE")));
    const PrazoPedido prazo = SeparaPrazo(pedido.FieldByName(QStringLiteral("PRAZO")).AsString());
    pedido.Close();

    // Everything is read before the quote is flagged, so a database error on
    // the way leaves both the quote and the sale as they were.
    // 6, 7.
    QString vendedor, nomeVendedor, cliente, nomeCliente;
    if (!consultaCadastro(interacao, QStringLiteral("select first 1 * from vendedor where codigo = "), vendedorPedido,
                          QStringLiteral("01"), QStringLiteral("VENDEDOR"), &vendedor, &nomeVendedor)
        || !consultaCadastro(interacao, QStringLiteral("select first 1 * from clientes where codigo = "), clientePedido,
                             QStringLiteral("01"), QStringLiteral("CONSUMIDOR"), &cliente, &nomeCliente))
        return ResultadoPedido::Erro;
    // 9. The lines, in the order read.
    if (!ExecutaSQL(QStringLiteral("OrcaItem"), QStringLiteral("select * from Orcaitem where Orca = ") + id,
                    QStringLiteral("open"))) {
        interacao.Avisa(Logon->OrcaItem.LastError());
        return ResultadoPedido::Erro;
    }
    std::vector<LinhaPedido> linhas;
    {
        db::Query &itens = Logon->OrcaItem;
        db::Query produto(&Logon->Conecta);
        const int tabela = venda.TabelaPreco();
        for (itens.First(); !itens.Eof(); itens.Next()) {
            LinhaPedido l;
            l.codigo = itens.FieldByName(QStringLiteral("CODIGO")).AsString();
            l.nome = itens.FieldByName(QStringLiteral("NOME")).AsString();
            l.quantidade = itens.FieldByName(QStringLiteral("QUANTIDADE")).Value();
            l.valor = PrecoPedido(itens.FieldByName(QStringLiteral("VALOR")).AsFloat(), percentual);
            l.gcol = itens.FieldByName(QStringLiteral("GCOL")).Value();
            l.grow = itens.FieldByName(QStringLiteral("GROW")).Value();
            linhas.push_back(l);
        }
        itens.Close();
        for (LinhaPedido &l : linhas)
            l.semDesconto = PrecoTabela(produto, l.codigo, tabela);
    }
    // 4. Billed from now on, whatever becomes of the sale.
    if (!ExecutaSQL(QStringLiteral("Atualiza"),
                    QStringLiteral("update orcaped set faturado = 'X'  where id = ") + id, QStringLiteral("exec"))) {
        interacao.Avisa(Logon->Atualiza.LastError());
        return ResultadoPedido::Erro;
    }
    FormaPagtoOrcamento = formaPagamento;
    venda.setVendedor(vendedor);
    venda.setNomeVendedor(nomeVendedor);
    venda.setCliente(cliente);
    venda.setNomeCliente(nomeCliente);
    // 8.
    venda.setFpagto(prazo.codigo);
    venda.setNomefpagto(prazo.nome);
    // 9. The quote replaces whatever the list held.
    db::MemTable &lista = venda.Itens();
    lista.Close();
    lista.Open();
    const int vendedorLinhas = regional::toIntDef(vendedorPedido, 0);
    int n = 0;
    for (const LinhaPedido &l : linhas) {
        if (!lista.Append())
            break;
        lista.FieldByName(QStringLiteral("Linha")).setAsInteger(++n);
        lista.FieldByName(QStringLiteral("Codigo")).setAsString(l.codigo);
        lista.FieldByName(QStringLiteral("Nome")).setAsString(l.nome);
        lista.FieldByName(QStringLiteral("Quantidade")).setValue(l.quantidade);
        lista.FieldByName(QStringLiteral("Valor")).setAsFloat(l.valor);
        lista.FieldByName(QStringLiteral("SEMDESCONTO")).setAsFloat(l.semDesconto);
        lista.FieldByName(QStringLiteral("Vendedor")).setAsInteger(vendedorLinhas);
        lista.FieldByName(QStringLiteral("GCOL")).setValue(l.gcol);
        lista.FieldByName(QStringLiteral("GROW")).setValue(l.grow);
        if (!lista.Post()) {
            lista.Cancel();
            break;
        }
    }
    // A line typed after the quote's gets the next number, not a second 1.
    SeqItem = n;
    // 10.
    venda.setVendedorItens(vendedorPedido);
    venda.setPrevenda(numero);
    if (Tabela)
        Tabela->TabVendedor.Locate(QStringLiteral("CODIGO"), vendedorLinhas);
    // 11.
    venda.AtualizaTotais();
    return ResultadoPedido::Faturado;
}

void RetornoPedido(VendaAtual &venda)
{
    FormaPagtoOrcamento.clear();
    if (Tabela)
        Tabela->TabVendedor.Locate(QStringLiteral("CODIGO"), regional::toIntDef(venda.VendedorItens().trimmed(), 0));
    venda.AtualizaTotais();
}
