#include "sale/entrada/ConsultaPrecos.h"

#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Produto.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

QVector<db::Comando> SqlConsultaPrecos(const QString &texto)
{
    // The columns and the characters each holds (PRODUTOS).
    struct Coluna {
        const char *nome;
        int largura;
    };
    static constexpr Coluna kColunas[] = {
        {"codigo", kTamanhoCodigoProduto}, {"nome", kTamanhoNomeProduto}, {"codbarra", kTamanhoBarrasProduto}};
    QVector<db::Comando> l;
    // Names in Portuguese order, on the name's index (the first 50 found
    // walking it); each column compared with or without accents, in any
    // case. A column that cannot hold the text is not asked.
    for (const Coluna &c : kColunas) {
        const TextoBuscado busca = ContemTexto(QLatin1String(c.nome), c.largura, texto.trimmed());
        if (!busca.nenhum)
            l.push_back({QStringLiteral("select first 50 codigo,nome,valor from produtos where %1 order by %2")
                             .arg(busca.condicao, NomeEmOrdem(QStringLiteral("NOME"))),
                         busca.valores});
    }
    return l;
}

bool ConsultaPrecos(db::Connection *conexao, const QString &texto, db::MemTable &busca, QString *erro)
{
    busca.EmptyTable();
    db::Query q(conexao);
    for (const db::Comando &c : SqlConsultaPrecos(texto)) {
        q.Close();
        q.SQL().Clear();
        q.SQL().Add(c.sql);
        q.SQL().Valores(c.valores);
        if (!q.Open()) {
            if (erro)
                *erro = q.LastError();
            return false;
        }
        if (!q.IsEmpty())
            break;
    }
    if (q.Active())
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
