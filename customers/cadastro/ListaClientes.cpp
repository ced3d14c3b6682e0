/*
 * Reads the customer list with three independent queries: the row count, one slice in code order,
 * and the number of rows ahead of a code. Pagina and Antes must agree on the order, because a
 * position from one is used as a start in the other.
 */
#include "customers/cadastro/ListaClientes.h"

#include "platform/db/Query.h"

bool ListaClientes::Conta(int *total, QString *erro) const
{
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select count(*) from CLIENTES"), {}, erro))
        return false;
    *total = q.Fields(0).AsInteger();
    return true;
}

bool ListaClientes::Pagina(int inicio, int quantas, QVector<LinhaListaCliente> *linhas, QString *erro) const
{
    linhas->clear();
    if (quantas <= 0)
        return true;
    // Walked along the code's index, so a page costs what it shows (and the
    // rows before it), never a sort of the whole table.
    db::Query q(&m_c);
    // The bounds are counted from one and inclusive: inicio 200 with quantas 100 asks for rows 201
    // to 300.
    if (!q.Abre(QStringLiteral("select ID, CODIGO, NOME, FANTASIA from CLIENTES order by CODIGO rows ? to ?"),
              {inicio + 1, inicio + quantas}, erro))
        return false;
    linhas->reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaListaCliente l;
        l.id = q.Fields(0).Value().toLongLong();
        l.codigo = q.Fields(1).Value();
        l.nome = q.Fields(2).AsString();
        l.fantasia = q.Fields(3).AsString();
        *linhas << l;
    }
    return true;
}

bool ListaClientes::Antes(const QVariant &codigo, int *posicao, QString *erro) const
{
    if (codigo.isNull()) {
        *posicao = 0;
        return true;
    }
    db::Query q(&m_c);
    // A null code never satisfies the comparison, so the rows without one, which lead the list,
    // are counted by the second condition.
    if (!q.Abre(QStringLiteral("select count(*) from CLIENTES where CODIGO < ? or CODIGO is null"), {codigo.toInt()},
              erro))
        return false;
    *posicao = q.Fields(0).AsInteger();
    return true;
}
