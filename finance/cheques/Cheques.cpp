/*
 * Builds the cheque list's query for a filter and runs the inserts and deletions on CHEQUES.
 * SqlCheques only composes the text and its values, which the caller opens; the other functions
 * act on the connection at once and, on failure, return false and copy the connection's error text
 * into erro when it is not null.
 */
#include "finance/cheques/Cheques.h"

#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

// The position is the value of FiltroCheque: the screen casts the checked item's index to the
// enum, so index 3, "Somente Baixadas", becomes Baixadas. Reorder both together.
QStringList ItensFiltroCheque()
{
    return {QStringLiteral("P/Cod do Cliente"), QStringLiteral("P/Cod do Banco"), QStringLiteral("P/Num do Cheque"),
            QStringLiteral("Somente Baixadas"), QStringLiteral("Somente Abertas"), QStringLiteral("Sem Filtro")};
}

bool SqlCheques(FiltroCheque filtro, const QString &busca, QString *saida, QVariantList *valores)
{
    valores->clear();
    // Stays true for the filters that take no search text.
    bool ok = true;
    QString sql = QStringLiteral("select * from cheques");
    switch (filtro) {
    case FiltroCheque::Cliente:
        sql += QStringLiteral(" where  CodCli = ?");
        *valores << regional::toInt(busca.trimmed(), &ok);
        break;
    case FiltroCheque::Banco:
        sql += QStringLiteral(" where banco = ?");
        *valores << quantia::Numero(busca.trimmed(), &ok);
        break;
    case FiltroCheque::Cheque:
        sql += QStringLiteral(" where Cheque = ?");
        *valores << quantia::Numero(busca.trimmed(), &ok);
        break;
    case FiltroCheque::Baixadas:
        sql += QStringLiteral(" where baixa is not null ");
        break;
    case FiltroCheque::Abertas:
        sql += QStringLiteral(" where baixa is null");
        break;
    case FiltroCheque::Nenhum:
        break;
    }
    if (!ok)
        return false;
    *saida = sql + QStringLiteral(" order by EMISSAO desc, ID desc");
    return true;
}

bool NovoCheque(db::Connection &c, int *id, QString *erro)
{
    const qint64 novo = c.GeneratorValue(QStringLiteral("CHEQUES"));
    // A generator value of 0 or less counts as a failure and skips the insert.
    if (novo <= 0 || !c.Execute(QStringLiteral("insert into cheques (id) values (?)"), {int(novo)})) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    *id = int(novo);
    return true;
}

// The number of rows is not looked at, so a cheque already gone counts as deleted.
bool ExcluiCheque(db::Connection &c, int id, QString *erro)
{
    if (c.Execute(QStringLiteral("delete from cheques where id = ?"), {id}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

bool ExcluiBaixados(db::Connection &c, int *excluidos, QString *erro)
{
    if (c.Execute(QStringLiteral("delete from cheques where baixa is not null"), {}, excluidos))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}
