/*
 * Searches the receivable titles in two steps. ComandoDaBuscaTitulos only composes: the condition
 * with its bound values, the limited list query and a second query that tells whether more titles
 * match, or else an error. ExecutaBuscaTitulos runs that command and copies the rows into a
 * MemTable whose columns come from kColunas. The select list and kColunas are matched by position,
 * so they must stay in the same order.
 */
#include "finance/receber/BuscaTitulos.h"

#include "core/nucleo/OrdemNomes.h"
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

// RECARQ's columns searched by text: their widths.
constexpr int kLarguraDuplicata = 15;
constexpr int kLarguraNome = 50;

// Each text begins with "and", so it can only follow a filter condition; Todas adds nothing.
QString Situacao(SituacaoTitulos situacao)
{
    switch (situacao) {
    case SituacaoTitulos::EmAberto: return QStringLiteral(" and BAIXA is null");
    case SituacaoTitulos::Pagas: return QStringLiteral(" and BAIXA is not null");
    case SituacaoTitulos::Todas: break;
    }
    return QString();
}

const QString kColunasLista =
    QStringLiteral("ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS");

} // namespace

ComandoBuscaTitulos ComandoDaBuscaTitulos(FiltroTitulos filtro, SituacaoTitulos situacao, const QString &texto)
{
    ComandoBuscaTitulos c;
    const QString t = texto.trimmed();
    QString condicao;
    switch (filtro) {
    case FiltroTitulos::CodigoCliente: {
        bool ok = false;
        const int codigo = regional::toInt(t, &ok);
        // Returns before any SQL is built; the text in erro is what makes valido() false.
        if (!ok) {
            c.erro = QStringLiteral("Código de cliente inválido: %1").arg(t);
            return c;
        }
        condicao = QStringLiteral("CODIGO = ?");
        c.valores << codigo;
        break;
    }
    case FiltroTitulos::Duplicata:
    case FiltroTitulos::NomeCliente: {
        const bool porNumero = filtro == FiltroTitulos::Duplicata;
        const TextoBuscado busca = ContemTexto(porNumero ? QStringLiteral("DUPLICATA") : QStringLiteral("NOME"),
                                               porNumero ? kLarguraDuplicata : kLarguraNome, t);
        condicao = busca.condicao;
        c.valores = busca.valores;
        break;
    }
    }
    condicao += Situacao(situacao);
    // The titles kept when more match: the open ones due first, or the
    // newest issued; each order walks its column's index.
    const bool abertos = situacao == SituacaoTitulos::EmAberto;
    const QString primeiros = abertos ? QStringLiteral("VENCIMENTO") : QStringLiteral("EMISSAO desc");
    c.aviso = abertos ? kMsgReceberAbertosCortada : kMsgReceberCortada;
    // The inner select decides which 500 titles stay, the outer one puts those in number order for
    // display. Ordering by DUPLICATA alone would keep the lowest numbers instead of the titles
    // most likely wanted.
    c.sql = QStringLiteral("select %1 from (select first %2 %1 from RECARQ where %3 order by %4) T "
                           "order by DUPLICATA, ID")
                .arg(kColunasLista)
                .arg(kLimiteBuscaTitulos)
                .arg(condicao, primeiros);
    // Same condition as the list, so the same valores bind to it. It returns a row only if a 501st
    // title matches.
    c.sqlMais = QStringLiteral("select first 1 skip %1 ID from RECARQ where %2").arg(kLimiteBuscaTitulos).arg(condicao);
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

bool ExecutaBuscaTitulos(db::Connection &c, const ComandoBuscaTitulos &comando, db::MemTable &lista, QString *erro,
                         bool *cortada)
{
    if (cortada)
        *cortada = false;
    if (!lista.Active())
        PreparaListaTitulos(lista);
    // Emptied before the command is checked or run, so a refused search does not leave the
    // previous rows on show.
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
            // Date columns keep the day without the time; a null is passed on as it is.
            if (kColunas[i].tipo == QMetaType::QDate && !v.isNull() && v.isValid())
                lista.Fields(i).setValue(v.toDateTime().isValid() ? QVariant(v.toDateTime().date()) : v);
            else
                lista.Fields(i).setValue(v);
        }
        lista.Post();
    }
    // Fewer than 500 rows cannot have been cut, so the second query runs only at the limit, and
    // only if the caller asked. Exactly 500 matches bring no further row and leave cortada false.
    if (cortada && q.RecordCount() >= kLimiteBuscaTitulos) {
        db::Query mais(&c);
        if (!mais.Abre(comando.sqlMais, comando.valores, erro)) {
            lista.EmptyTable();
            return false;
        }
        *cortada = !mais.IsEmpty();
    }
    lista.First();
    return true;
}
