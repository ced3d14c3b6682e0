/*
 * Database steps the registries share when they store a new code: taking turns, finding the
 * highest code and testing one code. Each returns false on a database error and puts the text in
 * erro when the caller passed one, leaving the other outputs unwritten.
 */
#include "finance/cadastros/NovosCodigos.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

bool ReservaNovoCodigo(db::Connection &c, QString *erro)
{
    // The value stays the same; the update is made for the row lock, held until the transaction
    // ends.
    if (c.ExecuteDirect(QStringLiteral("update GERAID set ID = ID")))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

bool MaiorCodigo(db::Connection &c, const QString &tabela, const QString &coluna, qint64 *maior, QString *erro)
{
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select max(%1) as MAIOR from %2").arg(coluna, tabela));
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    // max() over an empty table still gives one row, holding null, hence the 0.
    db::Field &f = q.FieldByName(QStringLiteral("MAIOR"));
    *maior = f.IsNull() ? 0 : qint64(f.AsFloat());
    return true;
}

bool CodigoEmUso(db::Connection &c, const QString &tabela, const QString &coluna, int codigo, bool *emUso,
                 QString *erro)
{
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select first 1 ID from %1 where %2 = ?").arg(tabela, coluna));
    q.SQL().Valores({codigo});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    *emUso = !q.IsEmpty();
    return true;
}

QString MensagemCodigoJaCadastrado(int codigo)
{
    return QStringLiteral("O codigo %1 acabou de ser cadastrado em outro terminal.\r\n"
                          "Confira a lista antes de gravar de novo.")
        .arg(codigo);
}
