/*
 * Supplies a term sale with its data: payment types, customer checks, open receivables, quote
 * terms, the session's note counter and the titles and person to print. The functions share no
 * state; each works on the connection it is given, the counter on the local database and the rest
 * on the main one. Out-parameters that carry a record, list or sum are reset before the query, so
 * an early return leaves them blank. Some functions hand back the database's text, while others
 * fold a failed read into an empty result.
 */
#include "sale/prazo/ConsultasPrazo.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "sale/modelo/CadastrosVenda.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

namespace {

// Writes `*n` even when the conversion fails, so the number counts only if the return is true.
// Surrounding spaces are accepted.
bool inteiro(const QString &t, int *n = nullptr)
{
    bool ok = false;
    const int v = regional::toInt(t.trimmed(), &ok);
    if (n)
        *n = v;
    return ok;
}

} // namespace

QStringList TiposDePagamentoPrazo(db::Connection &principal)
{
    QStringList tipos;
    QList<FormaPagamento> formas;
    FormasPagamento(principal, &formas, nullptr);
    // The mask "00" pads the code to two digits: code 4 named CARNÊ becomes "04-CARNÊ".
    for (const FormaPagamento &f : formas)
        tipos << regional::formatFloat(u"00", f.cd) + QLatin1Char('-') + f.nome;
    return tipos;
}

bool ZeraValoresFormasPagamento(db::Connection &principal, QString *erro)
{
    // Every type's row, which another terminal's screen or closing report may
    // be writing at the same moment: run again on a conflict, as any write.
    // A row already at 0 is left alone, so screens opened on several
    // terminals through the day do not hold these rows for one another.
    return db::EmTransacao(
        principal,
        [&](QString *falha) {
            // `is distinct from` also takes rows whose valor is null; a plain `<> 0` would pass
            // over them, since comparing null gives unknown.
            if (principal.ExecuteDirect(QStringLiteral("update FORMAPAGA set valor = 0 where valor is distinct from 0")))
                return true;
            *falha = principal.LastError();
            return false;
        },
        erro);
}

bool LeClientePrazo(db::Connection &principal, const QString &codigo, ClientePrazo *c, QString *erro)
{
    *c = {};
    // True here means only that nothing failed: the caller must look at `encontrado` to know
    // whether there is a customer.
    if (!inteiro(codigo))
        return true;
    QString falha;
    const std::optional<ClienteLido> lido = ClientePorCodigo(principal, codigo, &falha);
    // An empty `lido` may be a missing customer or a failed read; only the text in `falha` tells
    // them apart, so it is tested first.
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    if (!lido)
        return true;
    c->encontrado = true;
    // Taken from the record, not from the typed text, so the code carries no spaces or leading
    // zeros.
    c->codigo = QString::number(lido->codigo);
    c->nome = lido->nome;
    // Only a capital "S" blocks; any other content, blank included, leaves the customer free.
    c->bloqueado = lido->bloqueado.trimmed() == QLatin1String("S");
    // A customer with no limit recorded gets 0, the same as one whose limit is 0.
    c->limite = lido->limite.value_or(0);
    return true;
}

bool PrimeiroClientePrazo(db::Connection &principal, ClientePrazo *c)
{
    *c = {};
    db::Query q(&principal);
    // ID breaks the tie when a code is repeated, so the same row comes first each time.
    if (!q.Abre(QStringLiteral("select first 1 * from clientes order by codigo, ID"), {}, nullptr) || q.IsEmpty())
        return false;
    // `bloqueado` and `limite` keep their defaults here; LeClientePrazo is the one that reads
    // them.
    c->encontrado = true;
    c->codigo = QString::number(q.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    c->nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

bool DebitoVencido(db::Connection &principal, const QString &cliente, const QDate &hoje, double *valor, QString *erro)
{
    *valor = 0;
    db::Query q(&principal);
    // The comparison is strict: with `hoje` on the 10th, a title due on the 9th counts and one due
    // on the 10th does not. SUM without grouping gives one row even when no title matches, hence
    // no IsEmpty test.
    if (!q.Abre(QStringLiteral("select SUM(valor) as debx from recarq where vencimento < ? and codigo = ? and baixa is null"),
                {hoje, cliente}, erro))
        return false;
    *valor = q.FieldByName(QStringLiteral("debx")).AsFloat();
    return true;
}

bool TitulosAbertos(db::Connection &principal, const QString &cliente, QList<TituloAberto> *titulos, QString *erro)
{
    titulos->clear();
    int codigo = 0;
    if (!inteiro(cliente, &codigo))
        return true;
    db::Query q(&principal);
    // Unlike DebitoVencido, there is no due-date condition, so titles not yet due are listed too.
    if (!q.Abre(QStringLiteral("select * from recarq where codigo = ? and baixa is null order by codigo, duplicata"),
                {codigo}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        TituloAberto t;
        t.duplicata = q.FieldByName(QStringLiteral("DUPLICATA")).AsString();
        t.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        t.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        t.emissao = q.FieldByName(QStringLiteral("EMISSAO")).AsString();
        t.vencimento = q.FieldByName(QStringLiteral("VENCIMENTO")).AsString();
        t.baixa = q.FieldByName(QStringLiteral("BAIXA")).AsString();
        t.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        t.juros = q.FieldByName(QStringLiteral("JUROS")).AsFloat();
        t.tipo = q.FieldByName(QStringLiteral("TIPO")).AsInteger();
        t.banco = q.FieldByName(QStringLiteral("BANCO")).AsString();
        *titulos << t;
    }
    return true;
}

bool LeOrcamentoPrazo(db::Connection &principal, double numero, OrcamentoPrazo *o)
{
    *o = {};
    db::Query q(&principal);
    // A failed read and a missing quote both answer false, with `*o` already blank.
    if (!q.Abre(QStringLiteral("select * from orcaped where id = ?"), {regional::formatFloat(u"0", numero)}, nullptr)
        || q.IsEmpty())
        return false;
    o->vendedor = regional::formatFloat(u"0", q.FieldByName(QStringLiteral("VENDEDOR")).AsFloat());
    o->forma = q.FieldByName(QStringLiteral("FORMA")).AsString();
    o->parcelas = q.FieldByName(QStringLiteral("NPARCELA")).AsString().trimmed();
    o->observacao = q.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
    o->cliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    return true;
}

// 0 may mean no row for the session, a failed read or a stored 0; the caller cannot tell which.
int NumeradorDaSessao(db::Connection &local, int caixa)
{
    db::Query q(&local);
    if (!q.Abre(QStringLiteral("select * from contdata where caixa = ?"), {caixa}, nullptr)
        || q.IsEmpty())
        return 0;
    return q.FieldByName(QStringLiteral("NUMERADOR")).AsInteger();
}

bool GravaNumeradorDaSessao(db::Connection &local, int caixa, int numerador, QString *erro)
{
    // Only updates: a session without a contdata row does not get one here.
    if (local.Execute(QStringLiteral("update contdata set numerador = ? where caixa = ?"), {numerador, caixa}))
        return true;
    if (erro)
        *erro = local.LastError();
    return false;
}

QList<TituloCupom> TitulosDoCupomPrazo(db::Connection &principal, qint64 nf, int caixa, int terminal, bool colunas80)
{
    QList<TituloCupom> titulos;
    db::Query t(&principal);
    // The customer-account rows of the sale; else this sale's receivables
    // only: numbers repeat across sessions and terminals.
    const bool aberto = colunas80
                            ? t.Abre(QStringLiteral("select * from Creceber where nfiscal = ? and DC = 'C'"), {nf}, nullptr)
                            : t.Abre(QStringLiteral("select * from recarq where nfiscal = ? and caixa = ? and terminal = ? "
                                                    "order by id"),
                                     {nf, caixa, terminal}, nullptr);
    // A failed read gives an empty list, just like a sale without titles.
    if (aberto)
        for (t.First(); !t.Eof(); t.Next())
            titulos << TituloCupom{t.FieldByName(QStringLiteral("DUPLICATA")).AsString(),
                                   t.FieldByName(QStringLiteral("VENCIMENTO")).AsString(),
                                   t.FieldByName(QStringLiteral("VALOR")).AsFloat()};
    return titulos;
}

PessoaDocumento PessoaDoCliente(db::Connection &principal, const QString &codigo)
{
    PessoaDocumento p;
    // The values fill PessoaDocumento by position. All its fields are QString, so reordering them
    // there without changing this list would still compile and print data in the wrong place.
    if (const std::optional<ClienteLido> c = ClientePorCodigo(principal, codigo))
        p = {c->nome, c->endereco, c->cidade, c->estado, c->cnpj};
    return p;
}
