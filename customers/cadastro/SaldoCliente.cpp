/*
 * Nets a customer's receivables in one query and one pass; the result is set to zero first, so a
 * failed read leaves zero there.
 */
#include "customers/cadastro/SaldoCliente.h"

#include "core/nucleo/Dinheiro.h"
#include "platform/db/Query.h"

bool SaldoDevedor(db::Connection &c, int codigoCliente, double *saldo, QString *erro)
{
    *saldo = 0;
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select VALOR, BAIXA from RECARQ where CODIGO = ? "
                               "and ((BAIXA is null) or (VENCIMENTO is null)) order by EMISSAO, ID"));
    q.SQL().Valores({codigoCliente});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    Centavos soma;
    for (q.First(); !q.Eof(); q.Next()) {
        const Centavos valor = Centavos::De(q.Fields(0).AsFloat());
        // Open titles of 100.00 and 30.00 with a settled, undated row of 50.00 give 80.00.
        if (q.Fields(1).IsNull())
            soma += valor;
        else
            soma -= valor;
    }
    *saldo = soma.Reais();
    return true;
}
