#include "sale/entrada/ConsultaPrecos.h"

#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

QStringList SqlConsultaPrecos(const QString &texto)
{
    const QString p = QuotedStr(QLatin1Char('%') + texto.trimmed() + QLatin1Char('%'));
    QStringList l;
    // Names in Portuguese order, on the name's index (the first 50 found
    // walking it); each column compared with or without accents, in any
    // case.
    for (const char *campo : {"codigo", "nome", "codbarra"})
        l << QStringLiteral("select first 50 codigo,nome,valor from produtos where %1 like %2 order by %3")
                 .arg(NomeEmOrdem(QLatin1String(campo)), p, NomeEmOrdem(QStringLiteral("NOME")));
    return l;
}

bool ConsultaPrecos(db::Connection *conexao, const QString &texto, db::MemTable &busca)
{
    db::Query q(conexao);
    for (const QString &sql : SqlConsultaPrecos(texto)) {
        q.Close();
        q.setSQL(sql);
        if (!q.Open())
            return false;
        if (!q.IsEmpty())
            break;
    }
    busca.EmptyTable();
    for (q.First(); !q.Eof(); q.Next()) {
        busca.Append();
        for (const char *campo : {"CODIGO", "NOME", "VALOR"}) {
            const QString nome = QLatin1String(campo);
            busca.FieldByName(nome).setValue(q.FieldByName(nome).Value());
        }
        busca.Post();
    }
    busca.First();
    return true;
}
