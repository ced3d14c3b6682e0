/*
 * Reads and writes the promotion columns of PRODUTOS for the promotion screen. The list path
 * declares an in-memory table once with PreparaListaPromocoes, then CarregaPromocoes refills it
 * from the database as often as needed. The single-product path reads one product by its code and
 * later writes back its status, quantity and price in one transaction. Failures come back as false
 * with a text in erro, and it is up to the caller to show it.
 */
#include "products/precos/Promocoes.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"

#include <cmath>

namespace {

// CarregaPromocoes copies these by name, so a column added here must also be in its select and
// among the fields PreparaListaPromocoes declares.
const char *const kColunas[] = {"CODIGO", "NOME", "QUANTPROM", "VALOR", "VLRPROM", "CUSTO"};

// Halves round away from zero: 2.3456 becomes 2345.6, then 2346, then 2.346.
double ArredondaTres(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

} // namespace

void PreparaListaPromocoes(db::MemTable &lista)
{
    lista.clearFields();
    lista.setIndexFieldNames(QString());
    lista.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    lista.addField(QStringLiteral("NOME"), QMetaType::QString);
    lista.addField(QStringLiteral("QUANTPROM"), QMetaType::Double);
    lista.addField(QStringLiteral("VALOR"), QMetaType::Double);
    lista.addField(QStringLiteral("VLRPROM"), QMetaType::Double);
    lista.addField(QStringLiteral("CUSTO"), QMetaType::Double);
    lista.Open();
}

bool CarregaPromocoes(db::Connection &c, int grupo, db::MemTable &lista, QString *erro)
{
    QString sql = QStringLiteral("select CODIGO, NOME, QUANTPROM, VALOR, VLRPROM, CUSTO from PRODUTOS "
                                 "where ATIVAPROM = 'S'");
    QVariantList valores;
    // Group 0 adds no condition at all, so products with a null CLASSE are listed too.
    if (grupo != 0) {
        sql += QStringLiteral(" and CLASSE = ?");
        valores << grupo;
    }
    db::Query q(&c);
    // The query is opened before the list is emptied, which is what keeps the old rows when it
    // fails.
    if (!q.Abre(sql, valores, erro))
        return false;
    // Put in code order once, after the rows are in.
    lista.setIndexFieldNames(QString());
    lista.EmptyTable();
    for (q.First(); !q.Eof(); q.Next()) {
        lista.Append();
        for (const char *coluna : kColunas) {
            const QString nome = QLatin1String(coluna);
            lista.FieldByName(nome).setValue(q.FieldByName(nome).Value());
        }
        lista.Post();
    }
    lista.setIndexFieldNames(QStringLiteral("CODIGO"));
    // Filling leaves the table on the last row posted, so it is put back on the first in code
    // order.
    lista.First();
    return true;
}

bool LeProdutoPromocao(db::Connection &c, const QString &codigo, std::optional<ProdutoPromocao> *produto,
                       QString *erro)
{
    // Emptied first, so every early return below hands back no product rather than a previous one.
    produto->reset();
    if (codigo.trimmed().isEmpty())
        return true;
    QString e;
    const std::optional<ProdutoLido> lido = ProdutoPorCodigo(c, codigo, &e);
    // An empty result can mean "not found" or "could not be read"; the text in e tells them apart.
    // It is a local string because erro may be null.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    ProdutoPromocao p;
    p.codigo = lido->codigo;
    p.nome = lido->nome;
    // Null prices and quantities are read as 0, so the screen has a number to format.
    p.valor = lido->valor.value_or(0);
    p.vlrProm = lido->vlrprom.value_or(0);
    p.quantProm = lido->quantprom.value_or(0);
    // Blanks around the flag are ignored, so "S " counts as active; anything else, an empty flag
    // included, does not.
    p.ativa = lido->ativaprom.trimmed() == QLatin1String("S");
    *produto = p;
    return true;
}

bool GravaPromocao(db::Connection &c, const QString &codigo, bool ativa, double quantidade, double preco,
                   QString *erro)
{
    // Checked before the transaction starts, the price first, so when both are wrong the message
    // names the price.
    if (!quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoPrecoPromocao, preco, erro)
        || !quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadePromocao, quantidade, erro))
        return false;
    return db::EmTransacao(
        c,
        [&](QString *e) {
            if (!c.Execute(QStringLiteral("update PRODUTOS set ATIVAPROM = ?, QUANTPROM = ?, VLRPROM = ? "
                                          "where CODIGO = ?"),
                           {ativa ? QStringLiteral("S") : QStringLiteral("N"), ArredondaTres(quantidade),
                            ArredondaCentavos(preco), codigo})) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        erro);
}
