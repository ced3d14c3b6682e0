/*
 * Looks up customers, sellers and payment types for a sale and works out how much credit a
 * customer has left. Look-ups by first row and by payment code go through busca, which fills a
 * Cadastro from one SQL row; customers and sellers by code come from ClientePorCodigo and
 * VendedorPorCodigo and are copied into the same struct. Credit takes two steps: DebitoDoCliente
 * totals the customer's RECARQ rows, then CreditoDisponivel sets that debt against the limit. No
 * state is kept between calls, and a failed read is reported apart from a row that was not found.
 */
#include "sale/modelo/CadastrosVenda.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

namespace {

// The row is there when the first row's code is not empty.
ResultadoBusca busca(db::Connection &c, const QString &sql, const char *campoCodigo, Cadastro *achado, QString *erro,
                     const QVariantList &valores = {})
{
    *achado = {};
    db::Query q(&c);
    q.SQL().Add(sql);
    q.SQL().Valores(valores);
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return ResultadoBusca::Erro;
    }
    // An empty result is not tested for on its own: it shows up as a blank code below, and the
    // name, limit and bx then keep their cleared defaults.
    q.First();
    achado->codigo = q.FieldByName(QString::fromLatin1(campoCodigo)).AsString();
    if (achado->codigo.trimmed().isEmpty())
        return ResultadoBusca::NaoAchou;
    achado->nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    // The statements are "select *" over different tables, so LIMITE and BX are read only where
    // the row has them; otherwise limite stays 0 and bx empty.
    if (q.FindField(QStringLiteral("LIMITE")))
        achado->limite = q.FieldByName(QStringLiteral("LIMITE")).AsFloat();
    if (q.FindField(QStringLiteral("BX")))
        achado->bx = q.FieldByName(QStringLiteral("BX")).AsString().trimmed();
    return ResultadoBusca::Achou;
}

ResultadoBusca porCodigo(db::Connection &c, const QString &sql, const QString &codigo, const char *campo, Cadastro *achado,
                QString *erro)
{
    // The parsed number is dropped: it only decides whether the query runs. What is bound is the
    // trimmed text, so " 12 " goes out as "12", while "12a" returns NaoAchou without touching the
    // database.
    bool numero = false;
    regional::toInt(codigo.trimmed(), &numero);
    if (!numero) {
        *achado = {};
        return ResultadoBusca::NaoAchou;
    }
    return busca(c, sql, campo, achado, erro, {codigo.trimmed()});
}

// A code that names no row, or a read that failed.
ResultadoBusca semLinha(const QString &falha, QString *erro)
{
    // An empty falha is the only sign that the read worked and found no row, so callers must pass
    // a string that starts empty. On NaoAchou, erro is left as it was.
    if (falha.isEmpty())
        return ResultadoBusca::NaoAchou;
    if (erro)
        *erro = falha;
    return ResultadoBusca::Erro;
}

} // namespace

ResultadoBusca PrimeiroCliente(db::Connection &c, Cadastro *achado, QString *erro)
{
    // ID breaks ties, so customers sharing the lowest code give the same row each time.
    return busca(c, QStringLiteral("select first 1 * from clientes order by codigo, ID"), "CODIGO", achado, erro);
}

ResultadoBusca PrimeiroVendedor(db::Connection &c, Cadastro *achado, QString *erro)
{
    return busca(c, QStringLiteral("select first 1 * from vendedor order by codigo, ID"), "CODIGO", achado, erro);
}

ResultadoBusca PrimeiraFormaPagamento(db::Connection &c, Cadastro *achado, QString *erro)
{
    return busca(c, QStringLiteral("select first 1 * from formapaga order by cd"), "CD", achado, erro);
}

ResultadoBusca BuscaCliente(db::Connection &c, const QString &codigo, Cadastro *achado, QString *erro)
{
    *achado = {};
    QString falha;
    const std::optional<ClienteLido> cliente = ClientePorCodigo(c, codigo, &falha);
    if (!cliente)
        return semLinha(falha, erro);
    achado->codigo = QString::number(cliente->codigo);
    achado->nome = cliente->nome;
    // A customer with no limit stored gets 0, which CreditoDisponivel treats as unlimited, not as
    // no credit.
    achado->limite = cliente->limite.value_or(0);
    return ResultadoBusca::Achou;
}

ResultadoBusca BuscaVendedor(db::Connection &c, const QString &codigo, Cadastro *achado, QString *erro)
{
    *achado = {};
    QString falha;
    const std::optional<VendedorLido> vendedor = VendedorPorCodigo(c, codigo, &falha);
    if (!vendedor)
        return semLinha(falha, erro);
    achado->codigo = QString::number(vendedor->codigo);
    achado->nome = vendedor->nome;
    return ResultadoBusca::Achou;
}

ResultadoBusca BuscaFormaPagamento(db::Connection &c, const QString &codigo, Cadastro *achado, QString *erro)
{
    return porCodigo(c, QStringLiteral("select first 1 * from formapaga where cd = ?"), codigo, "CD", achado, erro);
}

db::Comando SqlBuscaVendedor(const QString &texto)
{
    const QString ordem = QStringLiteral(" order by ") + NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID");
    // With nothing typed there is no filter, and the first 30 sellers in name order are listed.
    if (texto.isEmpty())
        return {QStringLiteral("SELECT first 30 * FROM vendedor") + ordem, {}};
    // VENDEDOR.NOME holds 30 characters.
    const TextoBuscado busca = ContemTexto(QStringLiteral("NOME"), 30, texto);
    // The empty command tells the caller there is nothing to run.
    if (busca.nenhum)
        return {};
    return {QStringLiteral("SELECT first 30 * FROM vendedor WHERE ") + busca.condicao + ordem, busca.valores};
}

double DebitoCliente(db::DataSet &titulos)
{
    // An open title of 100 and a settled row of 30 give 70; the total goes negative when settled
    // rows outweigh open ones.
    double debito = 0;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const double valor = titulos.FieldByName(QStringLiteral("VALOR")).AsFloat();
        if (titulos.FieldByName(QStringLiteral("BAIXA")).IsNull())
            debito += valor;
        else
            debito -= valor;
    }
    return debito;
}

bool DebitoDoCliente(db::Connection &c, const QString &cliente, double *debito, QString *erro)
{
    *debito = 0;
    db::Query q(&c);
    // A settled row that has a due date is filtered out here, so it never lowers the debt. A row
    // with neither date is read and counts as open.
    q.SQL().Add(QStringLiteral("select * from recarq where codigo = ? and (( baixa is null)   or (vencimento is null) ) "
                               "order by emissao,id "));
    q.SQL().Valores({cliente});
    // On failure debito stays 0, the same as a customer who owes nothing, so the return value must
    // be checked before granting credit on it.
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    *debito = DebitoCliente(q);
    return true;
}

std::optional<double> CreditoDisponivel(double limite, double debito)
{
    // Nullopt means unlimited, which differs from a result of 0. A limit of 500 with a debt of 500
    // gives 0, and with a debt of 620.50 gives -120.50: overdrawn credit is not raised to zero.
    if (limite == 0)
        return std::nullopt;
    return Centavos::De(limite - debito).Reais();
}

bool FormasPagamento(db::Connection &c, QList<FormaPagamento> *formas, QString *erro)
{
    // Emptied before the query, so a failed read leaves no types from an earlier call in the list.
    formas->clear();
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select * from formapaga order by CD"));
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    for (q.First(); !q.Eof(); q.Next())
        *formas << FormaPagamento{q.FieldByName(QStringLiteral("CD")).AsInteger(),
                                  q.FieldByName(QStringLiteral("NOME")).AsString(),
                                  q.FieldByName(QStringLiteral("BX")).AsString()};
    return true;
}
