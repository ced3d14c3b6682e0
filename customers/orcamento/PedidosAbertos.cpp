/*
 * Lists the quotes still open to billing, reads a typed quote number and deletes a quote with its
 * lines. The list's text goes from ComandoPedidosAbertos into the caller's query. The deletion
 * tests the billing mark again inside its own transaction, as the list on screen may be out of
 * date by then.
 */
#include "customers/orcamento/PedidosAbertos.h"

#include "core/nucleo/Entidades.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

// The null test is needed besides the comparison: in SQL a null FATURADO compared with 'X' is
// unknown, and the quote would drop out of the list.
QString ComandoPedidosAbertos()
{
    // The name by a look-up per quote on the customers' code index: never
    // the whole customer table, and a code registered twice (old rows) does
    // not list its quote twice; the name is that of the row the code names.
    return QStringLiteral(
               "select o.ID, (select first 1 substring(c.NOME from 1 for 30) from CLIENTES c where c.CODIGO = "
               "o.CODCLIENTE and %1) as CLIENTE, o.DATA, o.VENDEDOR from ORCAPED o "
               "where ((o.FATURADO <> 'X') or (o.FATURADO is null)) and (o.CODCLIENTE is not null) order by o.ID desc")
        .arg(CodigoUnicoSql(QStringLiteral("CLIENTES"), QStringLiteral("c")));
}

bool LePedidosAbertos(db::Connection &c, db::Query &lista, QString *erro)
{
    lista.Close();
    lista.setConnection(&c);
    return lista.Abre(ComandoPedidosAbertos(), {}, erro);
}

// " 12 " gives 12; when the text is refused, *numero keeps the value it had.
bool NumeroDigitado(const QString &texto, int *numero)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    if (ok)
        *numero = n;
    return ok;
}

ExclusaoPedido ExcluiPedido(db::Connection &c, int numero, QString *erro)
{
    ExclusaoPedido resultado = ExclusaoPedido::Erro;
    const auto passos = [&](QString *falha) {
        resultado = ExclusaoPedido::Erro;
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("select FATURADO from ORCAPED where ID = ?"), {numero}, falha))
            return false;
        if (q.IsEmpty()) {
            resultado = ExclusaoPedido::NaoLocalizado;
            return false;
        }
        int linhas = 0;
        // The mark is tested in the delete itself, so a billing after the select above leaves zero
        // rows deleted and is answered as JaFaturado. "is distinct from" also lets a null mark
        // through as open.
        if (!c.Execute(QStringLiteral("delete from ORCAPED where ID = ? and FATURADO is distinct from 'X'"), {numero},
                       &linhas)) {
            *falha = c.LastError();
            return false;
        }
        if (linhas != 1) {
            resultado = ExclusaoPedido::JaFaturado;
            return false;
        }
        if (!c.Execute(QStringLiteral("delete from ORCAITEM where ORCA = ?"), {numero})) {
            *falha = c.LastError();
            return false;
        }
        resultado = ExclusaoPedido::Excluido;
        return true;
    };
    QString falha;
    if (db::EmTransacao(c, passos, &falha))
        return ExclusaoPedido::Excluido;
    // Excluido here means that every step passed but the transaction still failed, so it is
    // answered as Erro.
    if (resultado == ExclusaoPedido::Excluido || resultado == ExclusaoPedido::Erro) {
        if (erro)
            *erro = falha.isEmpty() ? c.LastError() : falha;
        return ExclusaoPedido::Erro;
    }
    return resultado;
}
