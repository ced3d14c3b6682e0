#include "customers/pedidos/ListaOrcamentos.h"

#include "core/nucleo/Entidades.h"
#include "platform/db/Query.h"

QString SqlListaOrcamentos()
{
    // A customer found with no name shows blank; none found, "Consumidor".
    // The name by a look-up per quote on the customers' code index, of the
    // row the code names (no ordering inside it: that would walk the
    // customers by ID instead).
    return QStringLiteral(
               "select o.DATA, o.ID, coalesce((select first 1 coalesce(c.NOME, '') from CLIENTES c "
               "where c.CODIGO = o.CODCLIENTE and %1), 'Consumidor') as CLIENTE, o.VENDEDOR, o.PAGA "
               "from ORCAPED o where o.CODIGO is not null order by o.ID")
        .arg(CodigoUnicoSql(QStringLiteral("CLIENTES"), QStringLiteral("c")));
}

bool AbreListaOrcamentos(db::Query &q, QString *erro)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(SqlListaOrcamentos());
    if (q.Open())
        return true;
    if (erro)
        *erro = q.LastError();
    return false;
}
