/*
 * Composes receivables listings as text lines, and the payment-type choices, in lists the caller
 * owns. Each public function empties its list first, reads through the connection it is given and
 * returns false as soon as a read fails. The customer statement only frames rows that
 * LeExtratoCliente has already worked out, while the listing by period builds its own query from
 * the filter and runs a second one for the products of a title's sale. That second query can fail
 * halfway, with lines already added, so a caller should use the list only after true.
 */
#include "finance/relatorios/ListagensReceber.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/receber/ContaCliente.h"
#include "finance/receber/TitulosReceber.h"
#include "finance/relatorios/RelatoriosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

namespace {

// A null date gives empty text, which is how a title still open, with no BAIXA, shows a blank
// settlement column.
QString TextoData(const db::Field &f)
{
    return f.IsNull() ? QString() : regional::dateToStr(f.AsDateTime().date());
}

// A code field: a whole number, or 0 for anything else.
int CodigoOuZero(const QString &texto)
{
    // The listing by period reads 0 as "no filter", so a blank or mistyped code widens the listing
    // instead of failing. It also means the customer coded 0 can't be singled out there, unlike in
    // ListagemPorCliente.
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    return ok ? n : 0;
}

// Parses one end of the period. `data` is overwritten even when the text is refused, so it counts
// only after true; `erro` may be null, and then only the message is lost.
bool DataDoFiltro(const QString &texto, QDate *data, QString *erro)
{
    bool ok = false;
    *data = regional::toDate(texto.trimmed(), &ok);
    if (ok && data->isValid())
        return true;
    if (erro)
        *erro = QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed());
    return false;
}

} // namespace

bool ListagemPorCliente(db::Connection &c, int codigo, const QDate &aPartirDe, QStringList *linhas,
                        QString *erro)
{
    linhas->clear();
    // Both reads come before the first line is added, so a failure in either leaves the list empty
    // rather than holding half a statement.
    ExtratoCliente extrato;
    if (!LeExtratoCliente(c, codigo, aPartirDe, &extrato, erro))
        return false;
    ClienteConta cliente;
    if (!LeClienteConta(c, codigo, &cliente, erro))
        return false;
    QStringList &l = *linhas;
    l << QString() << QStringLiteral("RELATÓRIO DE MOVIMENTACAO FINANCEIRA") << NomeEmpresa.trimmed()
      << (EnderecoEmpresa + QStringLiteral("  ") + CidadeEmpresa.trimmed() + QStringLiteral("  ") + EstadoEmpresa)
             .trimmed();
    l << QStringLiteral("Cliente:") + cliente.nome
      << QStringLiteral("Enderec:") + cliente.endereco + QStringLiteral("  Bairro:") + cliente.bairro
      << QStringLiteral("Cidade :") + cliente.cidade + QStringLiteral(" - ") + cliente.estado
      << QStringLiteral("Fone   :") + cliente.fone;
    l << TracoExtrato() << CabecalhoExtrato() << TracoExtrato();
    for (const LinhaExtrato &linha : extrato.linhas)
        l << linha.texto;
    l << TracoExtrato();
    return true;
}

bool ItensTiposPagamento(db::Connection &c, QStringList *itens, QString *erro)
{
    itens->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CD, NOME from FORMAPAGA order by ID"), {}, erro))
        return false;
    // The code is padded to two digits: CD 3 with NOME CARTAO becomes "03-CARTAO", the form
    // FiltroTitulosProdutos::tipo takes back. An empty table gives an empty list and still true.
    for (q.First(); !q.Eof(); q.Next())
        *itens << regional::formatFloat(u"00", q.FieldByName(QStringLiteral("CD")).AsInteger()) +
                      QLatin1Char('-') + q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

bool ListagemTitulosProdutos(db::Connection &c, const FiltroTitulosProdutos &filtro, QStringList *linhas,
                             QString *erro)
{
    linhas->clear();
    QDate de, ate;
    // The start date is checked first, so with two bad dates the message names that one. A start
    // later than the end is no error: BETWEEN then matches nothing.
    if (!DataDoFiltro(filtro.de, &de, erro) || !DataDoFiltro(filtro.ate, &ate, erro))
        return false;

    // The column name goes into the SQL text, which is possible because it is one of two literals;
    // what the user typed travels as bound values.
    const QString coluna = filtro.porVencimento ? QStringLiteral("VENCIMENTO") : QStringLiteral("EMISSAO");
    QString sql = QStringLiteral("select ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, "
                                 "NFISCAL, CAIXA, TERMINAL from RECARQ where (%1 between ? and ?)")
                      .arg(coluna);
    // Values are bound by position, so they must be appended in the order their question marks
    // appear: dates, seller, customer, then whatever the type condition needs.
    QVariantList valores{de, ate};
    const int vendedor = CodigoOuZero(filtro.vendedor);
    if (vendedor != 0) {
        sql += QStringLiteral(" and VENDEDOR = ?");
        valores << vendedor;
    }
    const int cliente = CodigoOuZero(filtro.cliente);
    if (cliente != 0) {
        sql += QStringLiteral(" and CODIGO = ?");
        valores << cliente;
    }
    if (filtro.situacao == SituacaoListagem::EmAberto)
        sql += QStringLiteral(" and BAIXA is null");
    else if (filtro.situacao == SituacaoListagem::Baixados)
        sql += QStringLiteral(" and BAIXA is not null");
    // No type chosen (a shop without payment types) lists them all.
    const QString tipo = CodigoTipoDoFiltro(filtro.tipo);
    // CondicaoDoTipo receives the value list along with the type, so its call has to stay after
    // the seller and customer conditions.
    if (!tipo.isEmpty())
        sql += QStringLiteral(" and ") + CondicaoDoTipo(tipo, &valores);
    // ID settles ties, keeping titles of the same date and customer in a steady order.
    sql += QStringLiteral(" order by %1, CODIGO, ID").arg(coluna);

    db::Query q(&c);
    if (!q.Abre(sql, valores, erro))
        return false;

    const QString igual(124, QLatin1Char('='));
    QStringList &l = *linhas;
    l << QStringLiteral("Contas a Receber - Listagem popr Periodo c/produtos")
      << QStringLiteral("Empresa   :") + NomeEmpresa
      << QStringLiteral("Periodo   :") + filtro.de + QStringLiteral(" a ") + filtro.ate << igual
      << QStringLiteral("TITULO         CODIGO   CLIENTE                                  EMISSAO   VENCIMENTO "
                        "BAIXA     VALOR         JUROS         ")
      << igual;

    // Amounts are turned into Centavos before adding, so binary fractions don't pile up: ten
    // titles of 0.10 total 1.00, where adding doubles would give 0.9999999999999999.
    Centavos totalValor, totalJuros;
    // A separate query, reopened for each title with a sale, so that the title cursor keeps its
    // place.
    db::Query produtos(&c);
    for (q.First(); !q.Eof(); q.Next()) {
        const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        const double juros = q.FieldByName(QStringLiteral("JUROS")).AsFloat();
        totalValor += Centavos::De(valor);
        totalJuros += Centavos::De(juros);
        l << AjustaTexto(q.FieldByName(QStringLiteral("DUPLICATA")).AsString(), 14) + QLatin1Char(' ') +
                 AjustaTexto(q.FieldByName(QStringLiteral("CODIGO")).AsString(), 8) + QLatin1Char(' ') +
                 AjustaTexto(q.FieldByName(QStringLiteral("NOME")).AsString(), 40) + QLatin1Char(' ') +
                 AjustaTexto(TextoData(q.FieldByName(QStringLiteral("EMISSAO"))), 9) + QLatin1Char(' ') +
                 AjustaTexto(TextoData(q.FieldByName(QStringLiteral("VENCIMENTO"))), 9) + QLatin1Char(' ') +
                 AjustaTexto(TextoData(q.FieldByName(QStringLiteral("BAIXA"))), 9) + QLatin1Char(' ') +
                 FormataValor(QStringLiteral("0.00"), 12, valor) + QLatin1Char(' ') +
                 FormataValor(QStringLiteral("0.00"), 12, juros) + QLatin1Char(' ');

        // The title's sale: its number, session and terminal. A title typed
        // by hand or an account entry names no sale.
        TituloReceber titulo;
        // Only these three fields are filled in; they are all TerminalDaVenda gets to work with.
        titulo.nfiscal = q.FieldByName(QStringLiteral("NFISCAL")).AsInteger();
        titulo.caixa = q.FieldByName(QStringLiteral("CAIXA")).AsInteger();
        titulo.terminal = q.FieldByName(QStringLiteral("TERMINAL")).AsInteger();
        if (titulo.nfiscal != 0) {
            int terminal = 0;
            if (!TerminalDaVenda(c, titulo, &terminal, erro))
                return false;
            // When the lookup succeeds but leaves 0, the terminal recorded on the title is used.
            if (terminal == 0)
                terminal = titulo.terminal;
            // The name comes from a subselect limited to one row, so a product missing from
            // PRODUTOS still gets its line, with no name, and a repeated code can't multiply the
            // sale's items.
            if (!produtos.Abre(QStringLiteral("select e.SAIDA, e.CODIGO, e.VALOR, (select first 1 p.NOME from "
                                              "PRODUTOS p where p.CODIGO = e.CODIGO and ")
                                   + CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("p"))
                                   + QStringLiteral(") as NOMEPRODUTO from ESTFIC e where e.NFISCAL = ? and "
                                                    "e.CAIXA = ? and e.TERMINAL = ? order by e.ID"),
                               {titulo.nfiscal, titulo.caixa, terminal}, erro))
                return false;
            for (produtos.First(); !produtos.Eof(); produtos.Next()) {
                // Quantity shows up to two decimals and drops trailing zeros, so 1.5 at 10.00 ends
                // in 15.00. These amounts are informative: the totals add the titles alone.
                const double saida = produtos.FieldByName(QStringLiteral("SAIDA")).AsFloat();
                const double preco = produtos.FieldByName(QStringLiteral("VALOR")).AsFloat();
                l << AjustaTexto(produtos.FieldByName(QStringLiteral("CODIGO")).AsString(), 14) + QLatin1Char(' ') +
                         AjustaTexto(produtos.FieldByName(QStringLiteral("NOMEPRODUTO")).AsString(), 40) +
                         QLatin1Char(' ') + AjustaTexto(regional::formatFloat(u"0.##", saida), 14) +
                         QStringLiteral(" x ") + regional::formatFloat(u"0.00", preco) + QStringLiteral(" = ") +
                         regional::formatFloat(u"0.00", saida * preco);
            }
        }
        l << QStringLiteral(" ");
    }
    l << igual;
    // The columns before VALOR take 14+8+40+9+9+9 characters plus six separators, 95 in all; 94
    // blanks and one more put the totals under their columns.
    l << QString(94, QLatin1Char(' ')) + QLatin1Char(' ') + FormataValor(QStringLiteral("0.00"), 12, totalValor.Reais()) +
             QLatin1Char(' ') + FormataValor(QStringLiteral("0.00"), 12, totalJuros.Reais()) + QLatin1Char(' ');
    return true;
}
