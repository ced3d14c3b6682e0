#include "finance/receber/BuscaTitulos.h"

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

#include <iterator>

namespace {

struct Coluna {
    const char *nome;
    QMetaType::Type tipo;
};
const Coluna kColunas[] = {
    {"ID", QMetaType::Int},           {"DUPLICATA", QMetaType::QString}, {"CODIGO", QMetaType::Int},
    {"NOME", QMetaType::QString},     {"EMISSAO", QMetaType::QDate},     {"VENCIMENTO", QMetaType::QDate},
    {"BAIXA", QMetaType::QDate},      {"VALOR", QMetaType::Double},      {"JUROS", QMetaType::Double},
};

QString Condicao(FiltroTitulos filtro, SituacaoTitulos situacao)
{
    QString coluna;
    switch (filtro) {
    case FiltroTitulos::Duplicata: coluna = QStringLiteral("DUPLICATA like ?"); break;
    case FiltroTitulos::CodigoCliente: coluna = QStringLiteral("CODIGO = ?"); break;
    case FiltroTitulos::NomeCliente: coluna = QStringLiteral("NOME like ?"); break;
    }
    switch (situacao) {
    case SituacaoTitulos::EmAberto: return coluna + QStringLiteral(" and BAIXA is null");
    case SituacaoTitulos::Pagas: return coluna + QStringLiteral(" and BAIXA is not null");
    case SituacaoTitulos::Todas: break;
    }
    return coluna;
}

} // namespace

ComandoBuscaTitulos ComandoDaBuscaTitulos(FiltroTitulos filtro, SituacaoTitulos situacao, const QString &texto)
{
    ComandoBuscaTitulos c;
    const QString t = texto.trimmed();
    if (filtro == FiltroTitulos::CodigoCliente) {
        bool ok = false;
        const int codigo = regional::toInt(t, &ok);
        if (!ok) {
            c.erro = QStringLiteral("Código de cliente inválido: %1").arg(t);
            return c;
        }
        c.valores << codigo;
    } else {
        c.valores << QLatin1Char('%') + t + QLatin1Char('%');
    }
    c.sql = QStringLiteral("select first %1 ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS "
                           "from RECARQ where %2 order by DUPLICATA, ID")
                .arg(kLimiteBuscaTitulos)
                .arg(Condicao(filtro, situacao));
    return c;
}

void PreparaListaTitulos(db::MemTable &lista)
{
    lista.Close();
    lista.clearFields();
    for (const Coluna &c : kColunas)
        lista.addField(QLatin1String(c.nome), c.tipo);
    lista.Open();
}

bool ExecutaBuscaTitulos(db::Connection &c, const ComandoBuscaTitulos &comando, db::MemTable &lista, QString *erro)
{
    if (!lista.Active())
        PreparaListaTitulos(lista);
    lista.EmptyTable();
    if (!comando.valido()) {
        if (erro)
            *erro = comando.erro;
        return false;
    }
    db::Query q(&c);
    if (!q.Abre(comando.sql, comando.valores, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        lista.Append();
        for (int i = 0; i < int(std::size(kColunas)); ++i) {
            const QVariant v = q.Fields(i).Value();
            if (kColunas[i].tipo == QMetaType::QDate && !v.isNull() && v.isValid())
                lista.Fields(i).setValue(v.toDateTime().isValid() ? QVariant(v.toDateTime().date()) : v);
            else
                lista.Fields(i).setValue(v);
        }
        lista.Post();
    }
    lista.First();
    return true;
}
