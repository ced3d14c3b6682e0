/*
 * Reads stored quotes for editing and composes the header changes that go back to the database.
 * LeOrcamentoEditado() turns nullable columns into plain texts, and IndiceTabela() and
 * IndiceDoCodigo() match such texts to list positions. On the way back the Sql...Edicao() header
 * functions check the texts and fill a ComandoCabecalho, which the caller still has to run.
 * Listing, toggling the billed flag and deleting open quotes act on the database directly. No
 * state is kept between calls, and a quote that does not exist is reported through *achado, not as
 * an error.
 */
#include "customers/pedidos/EdicaoOrcamento.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

namespace {

// On text that is no whole number, such as "abc", *n becomes 0 and the answer is false, so a
// caller that must tell this from a typed "0" has to look at the result.
bool inteiro(const QString &texto, int *n)
{
    bool ok = false;
    const int v = regional::toInt(texto.trimmed(), &ok);
    *n = ok ? v : 0;
    return ok;
}

// The open quotes (FATURADO neither "X"), as every statement of the screen
// names them.
const QString kAbertos = QStringLiteral("((faturado <> 'X') or (faturado is null)) and (codcliente is not null)");

// NULL and blanks both come out as empty text, so callers need no separate test for NULL.
QString textoDe(const db::Field &f)
{
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

} // namespace

// --- The list -------------------------------------------------------------------------------

namespace {

QString condicaoLista(FiltroEdicao filtro)
{
    QString onde;
    switch (filtro) {
    case FiltroEdicao::AFaturar:
        // The rule of kAbertos with the alias o. Change the two together, or the list of open
        // quotes and ExcluiNaoFaturados() will select different rows. NULL needs its own test
        // because in SQL a comparison with NULL is never true.
        onde = QStringLiteral("((o.faturado <> 'X') or (o.faturado is null)) and (o.codcliente is not null)");
        break;
    case FiltroEdicao::Faturados:
        onde = QStringLiteral("(o.faturado = 'X') and (o.codcliente is not null)");
        break;
    case FiltroEdicao::Todos:
        onde = QStringLiteral("o.codcliente is not null");
        break;
    }
    return onde;
}

} // namespace

// %1 is the row limit, %2 the filter and %3 the clause that settles which customer a code means.
// The last two go in through one arg() call, so a percent sign in one of them is not taken for a
// placeholder. The name comes from a subselect, so a quote whose customer no longer exists is
// still listed, with a NULL name.
QString SqlListaEdicao(FiltroEdicao filtro)
{
    // The customer the code names (its lowest ID), looked up on the code's
    // index per quote.
    return QStringLiteral("select first %1 o.ID, o.FATURADO, o.CODCLIENTE, o.DATA, o.VENDEDOR, o.VALOR, "
                          "(select first 1 c.NOME from clientes c where c.codigo = o.codcliente and %3) as CLIENTE "
                          "from orcaped o where %2 order by o.id desc")
        .arg(kLimiteListaEdicao)
        .arg(condicaoLista(filtro), CodigoUnicoSql(QStringLiteral("CLIENTES"), QStringLiteral("c")));
}

bool LeListaEdicao(db::Connection &c, FiltroEdicao filtro, QList<ItemListaEdicao> *lista, QString *erro, bool *cortada)
{
    lista->clear();
    if (cortada)
        *cortada = false;
    db::Query q(&c);
    if (!q.Abre(SqlListaEdicao(filtro), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        ItemListaEdicao i;
        i.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        i.faturado = textoDe(q.FieldByName(QStringLiteral("FATURADO")));
        i.codCliente = textoDe(q.FieldByName(QStringLiteral("CODCLIENTE")));
        i.cliente = textoDe(q.FieldByName(QStringLiteral("CLIENTE"))).left(30);
        i.data = q.FieldByName(QStringLiteral("DATA")).AsDate();
        i.vendedor = textoDe(q.FieldByName(QStringLiteral("VENDEDOR")));
        i.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        lista->append(i);
    }
    // A full list does not prove that it was cut, so a second query looks for one row past the
    // limit. With 499 quotes it is not run; with 500 it finds nothing and *cortada stays false;
    // with 501 it finds one. If this query fails the answer is false although the list is already
    // filled.
    if (cortada && lista->size() >= kLimiteListaEdicao) {
        db::Query mais(&c);
        if (!mais.Abre(QStringLiteral("select first 1 skip %1 o.ID from orcaped o where %2")
                           .arg(kLimiteListaEdicao)
                           .arg(condicaoLista(filtro)),
                       {}, erro))
            return false;
        *cortada = !mais.IsEmpty();
    }
    return true;
}

bool AlternaFaturado(db::Connection &c, int numero, bool *achado, QString *erro)
{
    int linhas = 0;
    // One statement flips the flag without reading it first. "X" becomes empty text; empty text
    // and NULL both fall to the else branch and become "X". The casts give both branches the same
    // type.
    if (!c.Execute(QStringLiteral("update orcaped set faturado = case when faturado = 'X' then cast('' as varchar(1)) "
                                  "else cast('X' as varchar(1)) end where id = ?"),
                   {numero}, &linhas)) {
        // On a database error *achado is left untouched, so it means something only when the
        // answer is true.
        if (erro)
            *erro = c.LastError();
        return false;
    }
    *achado = linhas > 0;
    return true;
}

bool ExcluiNaoFaturados(db::Connection &c, int *excluidos, QString *erro)
{
    // Filled by the second delete alone, so it counts quotes and not their lines.
    int n = 0;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            // The lines first, while their quotes still say which are open.
            if (!c.ExecuteDirect(QStringLiteral("delete from orcaitem where orca in (select id from orcaped where ") +
                                 kAbertos + QLatin1Char(')')) ||
                !c.ExecuteDirect(QStringLiteral("delete from orcaped where ") + kAbertos, &n)) {
                *e = c.LastError();
                // Tells EmTransacao() that the work failed, so the lines are not deleted without
                // their quotes.
                return false;
            }
            return true;
        },
        erro);
    if (excluidos)
        *excluidos = ok ? n : 0;
    return ok;
}

// --- Loading -------------------------------------------------------------------------------

bool LeOrcamentoEditado(db::Connection &c, int numero, OrcamentoEditado *o, bool *achado, QString *erro)
{
    *o = OrcamentoEditado();
    *achado = false;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CODCLIENTE, VENDEDOR, OBSERVACAO, DESCONTO, INTERVALO, DATA, PRAZO, NPARCELA, "
                               "TABELA, FATURADO from orcaped where id = ?"),
                {numero}, erro))
        return false;
    // Not an error: the answer is true, *achado stays false and *o is left at its defaults.
    if (q.IsEmpty())
        return true;
    *achado = true;
    o->numero = numero;
    o->cliente = textoDe(q.FieldByName(QStringLiteral("CODCLIENTE")));
    o->vendedor = textoDe(q.FieldByName(QStringLiteral("VENDEDOR")));
    o->observacao = textoDe(q.FieldByName(QStringLiteral("OBSERVACAO")));
    const db::Field &d = q.FieldByName(QStringLiteral("DESCONTO"));
    // The stored discount is rounded to a whole number, 7.5 giving "8". NULL gives empty text,
    // which stays distinct from "0".
    o->desconto = d.IsNull() ? QString() : QString::number(qRound(d.AsFloat()));
    o->intervalo = textoDe(q.FieldByName(QStringLiteral("INTERVALO")));
    const db::Field &data = q.FieldByName(QStringLiteral("DATA"));
    o->data = data.IsNull() ? QString() : regional::formatDate(data.AsDate(), u"dd/mm/yy");
    o->prazo = textoDe(q.FieldByName(QStringLiteral("PRAZO")));
    o->nparcela = textoDe(q.FieldByName(QStringLiteral("NPARCELA")));
    o->tabela = q.FieldByName(QStringLiteral("TABELA")).IsNull() ? QString()
                                                                 : q.FieldByName(QStringLiteral("TABELA")).AsString();
    // NULL or any text other than "X" counts as an open quote.
    o->faturado = q.FieldByName(QStringLiteral("FATURADO")).AsString() == QLatin1String("X");
    // The answer of the lookup is not used, so a customer that is not found does not make the load
    // fail.
    if (!o->cliente.isEmpty())
        NomeDoCliente(c, o->cliente, &o->nomeCliente);
    return true;
}

bool NumeroDoOrcamento(const QString &texto, int *numero)
{
    // Zero is refused because kNumeroNenhumOrcamento uses it for no quote. A negative number is
    // refused too but stays in *numero, so callers must go by the answer.
    return inteiro(texto, numero) && *numero > 0;
}

int IndiceTabela(const QString &tabela)
{
    // Case and surrounding blanks do not matter: " b atacado" gives 1. Empty text gives 0.
    const QString t = tabela.trimmed().toUpper();
    if (t.startsWith(QLatin1Char('B')))
        return 1;
    if (t.startsWith(QLatin1Char('C')))
        return 2;
    return 0;
}

int IndiceDoCodigo(const QStringList &itens, const QString &codigo)
{
    int n = 0;
    if (!inteiro(codigo, &n))
        return -1;
    // Going through a number drops leading zeros, so "007" is looked for as "7". When two items
    // carry the same code the first one wins.
    const QString procurado = QString::number(n);
    for (int i = 0; i < itens.size(); ++i)
        if (CodigoDoVendedor(itens.at(i)) == procurado)
            return i;
    return -1;
}

// --- Header saves -------------------------------------------------------------------------------

namespace {

// The header's codes and discount once ValidaCabecalho has taken them.
void figuras(const CabecalhoOrcamento &h, int *cliente, int *vendedor, int *desconto)
{
    // No message is asked for, since ValidaCabecalho() must have accepted these texts before.
    // Calling this without that check would let a bad code go unreported.
    quantia::LeCodigo(kCampoClienteOrcamento, h.cliente, cliente, nullptr);
    quantia::LeCodigo(kCampoVendedorOrcamento, h.vendedor, vendedor, nullptr);
    if (h.desconto.trimmed().isEmpty() || !PercentualDesconto(h.desconto, desconto))
        *desconto = 0;
}

} // namespace

bool SqlCabecalhoEdicao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro)
{
    // The checks come before *cmd is assigned, so a refused header leaves the caller's command as
    // it was.
    if (!ValidaCabecalho(h, erro))
        return false;
    // A quote without a date keeps none: the rest of the header is saved.
    QDate data;
    if (!h.data.trimmed().isEmpty()) {
        bool ok = false;
        data = regional::toDate(h.data.trimmed(), &ok);
        if (!ok || !data.isValid()) {
            *erro = quantia::MsgNaoData(kCampoDataOrcamento, h.data);
            return false;
        }
    }
    int cliente = 0, vendedor = 0, desconto = 0;
    figuras(h, &cliente, &vendedor, &desconto);
    *cmd = ComandoCabecalho(numero);
    cmd->DefineTexto(kCampoTabelaOrcamento, QStringLiteral("TABELA"), h.tabela);
    // A blank field is left out of the command, so the stored column keeps its value instead of
    // being emptied. The same goes for the tests below.
    if (!h.prazo.trimmed().isEmpty())
        DefineTipoVenda(cmd, h.prazo);
    if (!h.vendedor.trimmed().isEmpty())
        cmd->Define(QStringLiteral("VENDEDOR"), vendedor);
    if (!h.cliente.trimmed().isEmpty())
        cmd->Define(QStringLiteral("CODCLIENTE"), cliente);
    if (!h.nparcela.trimmed().isEmpty())
        cmd->DefineTexto(kCampoParcelasOrcamento, QStringLiteral("NPARCELA"), h.nparcela);
    if (!h.observacao.trimmed().isEmpty())
        cmd->DefineTexto(kCampoObservacaoOrcamento, QStringLiteral("OBSERVACAO"), h.observacao);
    if (data.isValid())
        cmd->Define(QStringLiteral("DATA"), data);
    // Written even when the field is blank, as 0, unlike in SqlFechamentoEdicao(), which then
    // leaves the stored discount alone.
    cmd->Define(QStringLiteral("DESCONTO"), desconto);
    return true;
}

bool SqlDescontoEdicao(int numero, int percentual, ComandoCabecalho *cmd, QString *erro)
{
    // Both ends are allowed: 0 and 100 pass, -1 and 101 are refused with *cmd untouched.
    if (percentual < 0 || percentual > 100) {
        *erro = kMsgDescontoInvalido;
        return false;
    }
    *cmd = ComandoCabecalho(numero);
    cmd->Define(QStringLiteral("DESCONTO"), percentual);
    return true;
}

// Differs from SqlCabecalhoEdicao() in three ways: DATA is not written, INTERVALO is, and a blank
// discount is skipped instead of stored as 0.
bool SqlFechamentoEdicao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro)
{
    if (!ValidaCabecalho(h, erro))
        return false;
    int cliente = 0, vendedor = 0, desconto = 0;
    figuras(h, &cliente, &vendedor, &desconto);
    *cmd = ComandoCabecalho(numero);
    cmd->DefineTexto(kCampoTabelaOrcamento, QStringLiteral("TABELA"), h.tabela);
    if (!h.prazo.trimmed().isEmpty())
        DefineTipoVenda(cmd, h.prazo);
    if (!h.vendedor.trimmed().isEmpty())
        cmd->Define(QStringLiteral("VENDEDOR"), vendedor);
    if (!h.cliente.trimmed().isEmpty())
        cmd->Define(QStringLiteral("CODCLIENTE"), cliente);
    if (!h.nparcela.trimmed().isEmpty())
        cmd->DefineTexto(kCampoParcelasOrcamento, QStringLiteral("NPARCELA"), h.nparcela);
    if (!h.observacao.trimmed().isEmpty())
        cmd->DefineTexto(kCampoObservacaoOrcamento, QStringLiteral("OBSERVACAO"), h.observacao);
    if (!h.intervalo.trimmed().isEmpty())
        cmd->DefineTexto(kCampoIntervaloOrcamento, QStringLiteral("INTERVALO"), h.intervalo);
    if (!h.desconto.trimmed().isEmpty())
        cmd->Define(QStringLiteral("DESCONTO"), desconto);
    return true;
}

bool LeVisuOrca(bool *existe)
{
    const files::LinesFile f = files::LinesFile::open(kArquivoVisuOrca);
    *existe = f.exists();
    // A missing file and a first line other than "S" both answer false, so the caller has to read
    // *existe to tell them apart.
    return f.exists() && f.line(0).trimmed() == QLatin1String("S");
}
