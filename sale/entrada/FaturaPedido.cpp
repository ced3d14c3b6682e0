/*
 * Turns a stored quote into the lines and header of a sale, and can reopen a quote that was
 * flagged billed. Both entry points check the local cash session and then share one path: if the
 * sale already has items, a read-only check and a question come first, then the quote is read and
 * flagged in one transaction, and only then is the sale changed. PedidoReservado carries the data
 * between those two halves, so a refusal or database failure leaves the sale as it was. The
 * quote's FATURADO column is what terminals share, and the conditional update on it decides which
 * one gets the quote.
 */
#include "sale/entrada/FaturaPedido.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Interacao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Field.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/modelo/VendaAtual.h"

#include <vector>

namespace {

// Code and name of a seller or customer by its code: the stored ones when
// found, the fallback otherwise. False on a database error.
template <typename Linha>
bool consultaCadastro(std::optional<Linha> (*le)(db::Connection &, const QString &, QString *), db::Connection &c,
                      const QString &codigo, const QString &codigoPadrao, const QString &nomePadrao,
                      QString *codigoAchado, QString *nomeAchado, QString *erro)
{
    QString falha;
    const std::optional<Linha> achado = le(c, codigo, &falha);
    // An empty result alone could mean no such row or a failed read. The error text is tested
    // first so that a failure is never billed under the fallback code.
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    // The fallback keeps its text as given ("01"), while a code that was found is rebuilt from its
    // number, so a row with code 7 comes back as "7" without leading zeros.
    if (!achado) {
        *codigoAchado = codigoPadrao;
        *nomeAchado = nomePadrao;
    } else {
        *codigoAchado = QString::number(achado->codigo);
        *nomeAchado = achado->nome;
    }
    return true;
}

// The list price of a product in a price table, read as the add step reads
// it: 0 when the product or the table is not there.
bool precoTabela(db::Connection &c, const QString &codigo, int tabela, double *preco, QString *erro)
{
    *preco = 0;
    // An unknown table is not an error: the price stays 0 and the billing goes on.
    if (tabela < 0 || tabela > 2)
        return true;
    QString falha;
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, NormalizaCodigo(codigo), &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    if (p) {
        // A price column the row leaves empty also counts as 0, so the caller cannot tell it from
        // a missing product.
        const std::optional<double> &valor = tabela == 0 ? p->valor : tabela == 1 ? p->valor1 : p->valor2;
        *preco = valor.value_or(0);
    }
    return true;
}

// "" stays "0": the look-ups then find the code 0 or fall back.
QString codigoOuZero(const db::Field &campo)
{
    const QString texto = campo.AsString().trimmed();
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

// The refusals, as the sale screen and the open-quotes screen tell them.
void avisaRecusa(Interacao &interacao, ResultadoPedido r, const QString &erro)
{
    // The two results with no message are the ones where the cashier already knows the outcome.
    // Erro and DescontoInvalido have no fixed text, so erro must be filled before the call.
    switch (r) {
    case ResultadoPedido::CaixaFechado: interacao.Avisa(kMsgPedidoCaixaFechado); break;
    case ResultadoPedido::NaoLocalizado: interacao.Avisa(kMsgPedidoNaoLocalizado); break;
    case ResultadoPedido::JaFaturado: interacao.Avisa(kMsgPedidoJaFaturado); break;
    case ResultadoPedido::Erro:
    case ResultadoPedido::DescontoInvalido: interacao.Avisa(erro); break;
    case ResultadoPedido::Faturado:
    case ResultadoPedido::Mantida: break;
    }
}

// The quote, read and flagged, into the sale.
ResultadoPedido levaParaVenda(db::Connection &c, VendaAtual &venda, int numero, Interacao &interacao, bool exigeItens)
{
    QString erro;
    // A sale in progress is replaced only with the cashier's word, and only
    // by a quote that can be billed: a refusal asks nothing.
    if (!venda.Itens().isEmpty()) {
        // This answer only decides whether to ask. The quote can still be flagged elsewhere while
        // the question is on screen, which is why ReservaPedido makes every check again
        // afterwards.
        const ResultadoPedido consulta = ConsultaPedido(c, numero, exigeItens, &erro);
        if (consulta != ResultadoPedido::Faturado) {
            avisaRecusa(interacao, consulta, erro);
            return consulta;
        }
        if (!interacao.ConfirmaPadraoNao(kMsgVendaEmAndamentoPedido))
            return ResultadoPedido::Mantida;
    }
    PedidoReservado p;
    // The quote is flagged in the database before the sale is touched. Up to this point every
    // return leaves both the item list and the header as they were.
    const ResultadoPedido r = ReservaPedido(c, numero, venda.TabelaPreco(), exigeItens, &p, &erro);
    if (r != ResultadoPedido::Faturado) {
        avisaRecusa(interacao, r, erro);
        return r;
    }
    venda.Dados().formaPagtoOrcamento = p.formaPagamento;
    // The sale's own seller is the registered one or the "01" fallback. The lines, and
    // setVendedorItens further down, take the code written on the quote instead, which is "0" when
    // that column is empty.
    venda.setVendedor(p.vendedor);
    venda.setNomeVendedor(p.nomeVendedor);
    venda.setCliente(p.cliente);
    venda.setNomeCliente(p.nomeCliente);
    // 8.
    venda.setFpagto(p.prazo.codigo);
    venda.setNomefpagto(p.prazo.nome);
    // 9. The quote replaces whatever the list held.
    PoeLinhasDoPedido(venda.Dados(), p);
    // 10.
    venda.setVendedorItens(p.vendedorPedido);
    // The quote the sale held before (if any) leaves it here.
    venda.setPrevenda(numero);
    // 11.
    venda.AtualizaTotais();
    return ResultadoPedido::Faturado;
}

} // namespace

void PoeLinhasDoPedido(Venda &venda, const PedidoReservado &p)
{
    venda.LimpaItens();
    // Seller codes are text in the quote but a number on a sale line; a text that is no number
    // becomes 0.
    const int vendedorLinhas = regional::toIntDef(p.vendedorPedido, 0);
    int n = 0;
    for (const LinhaPedido &l : p.linhas) {
        ItemVenda i;
        i.linha = ++n;
        i.codigo = l.codigo.trimmed();
        i.nome = l.nome;
        // An empty quantity column converts to 0 here, and the grid column and row below do the
        // same.
        i.quantidade = l.quantidade.toDouble();
        i.valor = l.valor;
        // The list price comes from the product's price table, not from the quote: a line quoted
        // at 50.00 with 10% off is charged at 45.00 here, whatever the list price is.
        i.semDesconto = l.semDesconto;
        i.vendedor = vendedorLinhas;
        i.gcol = l.gcol.toInt();
        i.grow = l.grow.toInt();
        // A line typed after the quote's gets the next number, not a second 1.
        venda.AcrescentaLinha(i);
    }
}

namespace {

bool caixaAberto(db::Connection &local, Interacao &interacao)
{
    // The session is read from the terminal's local database, where 0 means none is open. The
    // refusal is told here, so callers only return CaixaFechado and must not warn again.
    if (LeEstadoCaixa(local).caixa != 0)
        return true;
    interacao.Avisa(kMsgPedidoCaixaFechado);
    return false;
}

} // namespace

bool NumeroPedido(const QString &entrada, int *numero)
{
    // Without the leading "*" the output is left untouched; after it, the output is written even
    // when the text is no number, so callers may use it only on true. Blanks around the digits are
    // accepted: "* 123" gives 123.
    if (!entrada.startsWith(QLatin1Char('*')))
        return false;
    bool ok = false;
    *numero = regional::toInt(entrada.mid(1, 14).trimmed(), &ok);
    return ok;
}

double PercentualPedido(const QVariant &desconto, const QVariant &codigo, const QVariant &id)
{
    const double percentual = db::Field::toNumber(desconto);
    // DESCONTO wins whenever it is not 0, even when negative; the range is judged later by
    // PercentualPedidoValido. With DESCONTO 0, a CODIGO of 15 on quote 1200 gives 15, while a
    // CODIGO of 1200 on the same quote is just its number and gives 0.
    if (percentual != 0)
        return percentual;
    if (codigo.isNull() || db::Field::toNumber(codigo) == db::Field::toNumber(id))
        return 0;
    return db::Field::toNumber(codigo);
}

bool PercentualPedidoValido(double percentual)
{
    // Both limits are accepted, so a 100% discount bills the lines at 0. A value that is not a
    // number fails both comparisons and is refused too.
    return percentual >= 0 && percentual <= 100;
}

QString MensagemDescontoPedido(double percentual)
{
    return QStringLiteral("Desconto do orçamento inválido: ") + regional::formatFloat(u"0.00", percentual)
           + QLatin1Char('%');
}

double PrecoPedido(double valor, double percentual)
{
    // Returning early keeps the stored price exactly, without rounding. With a discount the result
    // is rounded: 9.99 at 10% is 8.991 and becomes 8.99.
    if (percentual == 0)
        return valor;
    return Centavos::De(valor - valor * percentual / 100).Reais();
}

PrazoPedido SeparaPrazo(const QString &prazo)
{
    return {prazo.left(2), prazo.mid(3, 20).trimmed()};
}

ResultadoPedido ReservaPedido(db::Connection &c, int numero, int tabela, bool exigeItens, PedidoReservado *pedido,
                              QString *erro)
{
    // The steps below return false both for a database failure and for a refusal, because either
    // must undo the transaction. This variable tells them apart once the transaction has ended,
    // and recusa keeps the discount message separate from the database's text.
    ResultadoPedido resultado = ResultadoPedido::Erro;
    QString recusa;
    // The output is filled step by step, so its contents mean something only when the final answer
    // is Faturado.
    const auto passos = [&](QString *falha) {
        // Everything is read again on each run, inside the transaction that
        // flags the quote.
        *pedido = {};
        pedido->numero = numero;
        // Starting from Erro means that any failed read can simply return false; only a refusal
        // has to name itself before leaving.
        resultado = ResultadoPedido::Erro;
        db::Query cabecalho(&c);
        if (!cabecalho.Abre(QStringLiteral("select * from OrcaPed where id = ?"), {numero}, falha))
            return false;
        if (cabecalho.IsEmpty()) {
            resultado = ResultadoPedido::NaoLocalizado;
            return false;
        }
        // This spares the remaining reads for a quote known to be billed. It does not settle a
        // race between terminals; the update at the end does.
        if (cabecalho.FieldByName(QStringLiteral("FATURADO")).AsString() == QLatin1String("X")) {
            resultado = ResultadoPedido::JaFaturado;
            return false;
        }
        // 5.
        const double percentual = PercentualPedido(cabecalho.FieldByName(QStringLiteral("DESCONTO")).Value(),
                                                   cabecalho.FieldByName(QStringLiteral("CODIGO")).Value(),
                                                   cabecalho.FieldByName(QStringLiteral("ID")).Value());
        if (!PercentualPedidoValido(percentual)) {
            resultado = ResultadoPedido::DescontoInvalido;
            recusa = MensagemDescontoPedido(percentual);
            return false;
        }
        pedido->formaPagamento = cabecalho.FieldByName(QStringLiteral("PAGA")).AsString();
        pedido->vendedorPedido = codigoOuZero(cabecalho.FieldByName(QStringLiteral("VENDEDOR")));
        const QString clientePedido = codigoOuZero(cabecalho.FieldByName(QStringLiteral("CODCLIENTE")));
        pedido->prazo = SeparaPrazo(cabecalho.FieldByName(QStringLiteral("PRAZO")).AsString());
        // 6, 7.
        if (!consultaCadastro(VendedorPorCodigo, c, pedido->vendedorPedido, QStringLiteral("01"),
                              QStringLiteral("VENDEDOR"), &pedido->vendedor, &pedido->nomeVendedor, falha)
            || !consultaCadastro(ClientePorCodigo, c, clientePedido, QStringLiteral("01"),
                                 QStringLiteral("CONSUMIDOR"), &pedido->cliente, &pedido->nomeCliente, falha))
            return false;
        // 9. The lines, in the order read.
        db::Query itens(&c);
        if (!itens.Abre(QStringLiteral("select * from Orcaitem where Orca = ?"), {numero}, falha))
            return false;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            LinhaPedido l;
            l.codigo = itens.FieldByName(QStringLiteral("CODIGO")).AsString();
            l.nome = itens.FieldByName(QStringLiteral("NOME")).AsString();
            l.quantidade = itens.FieldByName(QStringLiteral("QUANTIDADE")).Value();
            l.valor = PrecoPedido(itens.FieldByName(QStringLiteral("VALOR")).AsFloat(), percentual);
            l.gcol = itens.FieldByName(QStringLiteral("GCOL")).Value();
            l.grow = itens.FieldByName(QStringLiteral("GROW")).Value();
            pedido->linhas.push_back(l);
        }
        // This has to come before the update, so that a quote refused for having no lines is not
        // left flagged.
        if (exigeItens && pedido->linhas.empty()) {
            resultado = ResultadoPedido::NaoLocalizado;
            return false;
        }
        // One product look-up is made per line. An unregistered product leaves its list price at 0
        // and does not stop the billing; only a failed read does.
        for (LinhaPedido &l : pedido->linhas)
            if (!precoTabela(c, l.codigo, tabela, &l.semDesconto, falha))
                return false;
        // 4. Billed from now on, whatever becomes of the sale; only an open
        // quote, so a quote another terminal flagged first stays its.
        int linhas = 0;
        // An open quote may hold null in FATURADO, as DevolvePedido leaves it. A plain "<>"
        // against null is not true in SQL and would skip that row, whereas "is distinct from"
        // matches it.
        if (!c.Execute(QStringLiteral("update orcaped set faturado = 'X' where id = ? and faturado is distinct from 'X'"),
                       {numero}, &linhas)) {
            *falha = c.LastError();
            return false;
        }
        // The row was found open a moment ago, so no row changed means another terminal flagged it
        // in between.
        if (linhas != 1) {
            resultado = ResultadoPedido::JaFaturado;
            return false;
        }
        // Set before the commit, so this value alone does not prove that the flag was stored.
        resultado = ResultadoPedido::Faturado;
        return true;
    };
    QString falha;
    if (db::EmTransacao(c, passos, &falha))
        return ResultadoPedido::Faturado;
    // Faturado together with a failed transaction means every step passed but the commit did not,
    // so the caller gets Erro and must not use the lines.
    if (resultado == ResultadoPedido::Faturado || resultado == ResultadoPedido::Erro) {
        // The commit or a statement failed.
        if (erro)
            *erro = falha.isEmpty() ? c.LastError() : falha;
        return ResultadoPedido::Erro;
    }
    // The other refusals leave the error text alone; avisaRecusa has fixed messages for them.
    if (resultado == ResultadoPedido::DescontoInvalido && erro)
        *erro = recusa;
    return resultado;
}

ResultadoPedido ConsultaPedido(db::Connection &c, int numero, bool exigeItens, QString *erro)
{
    db::Query q(&c);
    // The lines are counted in a subquery so that a quote with none still returns its row, with 0,
    // and can be told from a quote that does not exist only by this count.
    if (!q.Abre(QStringLiteral("select o.FATURADO, o.DESCONTO, o.CODIGO, o.ID, "
                               "(select count(*) from ORCAITEM i where i.ORCA = o.ID) as ITENS "
                               "from ORCAPED o where o.ID = ?"),
                {numero}, erro))
        return ResultadoPedido::Erro;
    if (q.IsEmpty())
        return ResultadoPedido::NaoLocalizado;
    if (q.FieldByName(QStringLiteral("FATURADO")).AsString() == QLatin1String("X"))
        return ResultadoPedido::JaFaturado;
    // When lines are not required the count is ignored, and an empty quote can be billed.
    if (exigeItens && q.FieldByName(QStringLiteral("ITENS")).AsInteger() == 0)
        return ResultadoPedido::NaoLocalizado;
    const double percentual = PercentualPedido(q.FieldByName(QStringLiteral("DESCONTO")).Value(),
                                               q.FieldByName(QStringLiteral("CODIGO")).Value(),
                                               q.FieldByName(QStringLiteral("ID")).Value());
    if (!PercentualPedidoValido(percentual)) {
        if (erro)
            *erro = MensagemDescontoPedido(percentual);
        return ResultadoPedido::DescontoInvalido;
    }
    return ResultadoPedido::Faturado;
}

bool DevolvePedido(db::Connection &c, int numero, QString *erro)
{
    return db::EmTransacao(
        c,
        [&](QString *e) {
            // The number of changed rows is not asked for, so a quote that is already open or does
            // not exist also answers true. The condition on "X" makes a second call change
            // nothing.
            if (c.Execute(QStringLiteral("update ORCAPED set FATURADO = null where ID = ? and FATURADO = 'X'"),
                          {numero}))
                return true;
            *e = c.LastError();
            return false;
        },
        erro);
}

ResultadoPedido FaturaPedido(db::Connection &c, db::Connection &local, VendaAtual &venda, const QString &entrada,
                             Interacao &interacao)
{
    // 1. Only with a session open on this terminal.
    if (!caixaAberto(local, interacao))
        return ResultadoPedido::CaixaFechado;
    // 2. A number names the quote; anything else names none.
    int numero = 0;
    // The session was checked first, so with the cash session closed even an unreadable number is
    // answered with CaixaFechado.
    if (!NumeroPedido(entrada, &numero)) {
        interacao.Avisa(kMsgPedidoNaoLocalizado);
        return ResultadoPedido::NaoLocalizado;
    }
    // A typed quote may have no lines: it is flagged all the same and leaves the sale's item list
    // empty.
    return levaParaVenda(c, venda, numero, interacao, false);
}

ResultadoPedido FaturaNumeroPedido(db::Connection &c, db::Connection &local, VendaAtual &venda, int numero,
                                   Interacao &interacao, bool exigeItens)
{
    if (!caixaAberto(local, interacao))
        return ResultadoPedido::CaixaFechado;
    return levaParaVenda(c, venda, numero, interacao, exigeItens);
}

void RetornoPedido(VendaAtual &venda)
{
    // Only the payment terms are cleared here; this function does not reset the customer, the
    // seller or the quote number.
    venda.Dados().formaPagtoOrcamento.clear();
    venda.AtualizaTotais();
}
