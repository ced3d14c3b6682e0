/*
 * Builds the product picker's SQL and runs it into an in-memory list. ComandoDaBusca,
 * ComandoDoModo and ComandoInicial just assemble a ComandoBusca; ExecutaBusca is what reaches the
 * database, trying up to three statements in order: exact barcode, window of the first rows, whole
 * table. Each attempt replaces the rows of the one before, and a failure leaves the list empty.
 */
#include "products/busca/BuscaProdutos.h"

#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

namespace {

const QString kColunasLista = QStringLiteral("CODIGO, NOME, VALOR, VALOR1, VALOR2, REFERENCIA, MARCA");
const QString kInicio = QStringLiteral("SELECT first 25 ") + kColunasLista + QStringLiteral(" FROM PRODUTOS ");
// The same 25 is written into the SQL of kInicio and ComandoDaBusca. ExecutaBusca compares the row
// count with this constant to tell a full list from a short one, so the three change together.
constexpr int kLinhas = 25;

struct Coluna {
    const char *nome;
    QMetaType::Type tipo;
};
// enche reads every one of these fields by name from the result, so the names must match
// kColunasLista.
const Coluna kColunas[] = {
    {"CODIGO", QMetaType::QString},     {"NOME", QMetaType::QString},   {"VALOR", QMetaType::Double},
    {"VALOR1", QMetaType::Double},      {"VALOR2", QMetaType::Double},  {"REFERENCIA", QMetaType::QString},
    {"MARCA", QMetaType::QString},
};

QString coluna(ModoBusca modo)
{
    switch (modo) {
    case ModoBusca::Nome: return QStringLiteral("NOME");
    case ModoBusca::Referencia: return QStringLiteral("REFERENCIA");
    case ModoBusca::CodInterno: return QStringLiteral("CODIGO");
    case ModoBusca::CodBarra: return QStringLiteral("CODBARRA");
    }
    return QString();
}

QString ordem(ModoBusca modo)
{
    switch (modo) {
    // Portuguese order, on the index of exactly this expression.
    case ModoBusca::Nome: return QStringLiteral("order by ") + NomeEmOrdem(QStringLiteral("NOME"));
    case ModoBusca::Referencia: return QStringLiteral("order by referencia");
    case ModoBusca::CodInterno:
    case ModoBusca::CodBarra: return QStringLiteral("order by Codigo");
    }
    return QString();
}

// The characters the column holds (PRODUTOS).
int largura(ModoBusca modo)
{
    switch (modo) {
    case ModoBusca::Nome: return kTamanhoNomeProduto;
    case ModoBusca::Referencia: return 12;
    case ModoBusca::CodInterno: return kTamanhoCodigoProduto;
    case ModoBusca::CodBarra: return kTamanhoBarrasProduto;
    }
    return 0;
}

} // namespace

ComandoBusca ComandoDaBusca(ModoBusca modo, const QString &digitado)
{
    // A barcode holds no blanks: one read by a scanner or pasted with blanks
    // around it is the code itself.
    const QString texto = modo == ModoBusca::CodBarra ? digitado.trimmed() : digitado;
    const QString col = coluna(modo);
    // The condition carries '?' marks for busca.valores; sql and sqlTodos both use it once, which
    // is why one value list serves both.
    const TextoBuscado busca = ContemTexto(col, largura(modo), texto);
    const QString filtro = QStringLiteral("WHERE ") + busca.condicao + QLatin1Char(' ');
    // The window holds the searched column too when the list does not.
    const QString janela = QStringLiteral("(SELECT first %1 ").arg(kJanelaBusca) + kColunasLista
                           + (modo == ModoBusca::CodBarra ? QStringLiteral(", ") + col : QString())
                           + QStringLiteral(" FROM PRODUTOS ") + ordem(modo) + QStringLiteral(") ");
    ComandoBusca c;
    // The order is repeated outside the window because a subquery's order does not bind the outer
    // select.
    c.sql = QStringLiteral("SELECT first 25 ") + kColunasLista + QStringLiteral(" FROM ") + janela + filtro + ordem(modo);
    // The plan makes the database read the table in its natural order and sort the matches,
    // instead of walking the index of the order.
    c.sqlTodos = kInicio + filtro + QStringLiteral("PLAN SORT (PRODUTOS NATURAL) ") + ordem(modo);
    c.valores = busca.valores;
    c.nenhum = busca.nenhum;
    // A blank or too wide barcode gets no exact statement, and ExecutaBusca then skips that step.
    if (modo == ModoBusca::CodBarra && !texto.isEmpty() && texto.size() <= largura(modo)) {
        c.sqlExato = kInicio + QStringLiteral("WHERE CODBARRA = ? ") + ordem(modo);
        c.valoresExato = {texto};
    }
    return c;
}

ComandoBusca ComandoDoModo(ModoBusca modo)
{
    // An empty command makes vazio() true, which tells the screen to keep its current list.
    if (modo == ModoBusca::CodBarra)
        return {};
    return {kInicio + QLatin1Char(' ') + ordem(modo), {}, {}};
}

ComandoBusca ComandoInicial()
{
    return {kInicio, {}, {}};
}

void PreparaListaBusca(db::MemTable &lista)
{
    lista.Close();
    lista.clearFields();
    for (const Coluna &c : kColunas)
        lista.addField(QLatin1String(c.nome), c.tipo);
    lista.Open();
}

namespace {

bool enche(db::Connection &c, const QString &sql, const QVariantList &valores, db::MemTable &lista, QString *erro)
{
    // Emptying here lets a second statement replace the rows of the first instead of adding to
    // them.
    lista.EmptyTable();
    db::Query q(&c);
    q.SQL().Add(sql);
    q.SQL().Valores(valores);
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        lista.Append();
        for (const Coluna &col : kColunas) {
            const QString nome = QLatin1String(col.nome);
            lista.FieldByName(nome).setValue(q.FieldByName(nome).Value());
        }
        lista.Post();
    }
    return true;
}

} // namespace

bool ExecutaBusca(db::Connection &c, const ComandoBusca &comando, db::MemTable &lista, QString *erro)
{
    if (!lista.Active())
        PreparaListaBusca(lista);
    if (comando.nenhum) {
        lista.EmptyTable();
        return true;
    }
    bool ok = true;
    bool exato = false;
    // An exact hit ends the search; with no hit, the text is looked for inside the barcodes.
    if (!comando.sqlExato.isEmpty()) {
        ok = enche(c, comando.sqlExato, comando.valoresExato, lista, erro);
        exato = ok && !lista.IsEmpty();
    }
    if (ok && !exato)
        ok = enche(c, comando.sql, comando.valores, lista, erro);
    // With 25 rows from the window the list is complete. With 24, a match may lie beyond the
    // window, so the whole table is read with the same values.
    if (ok && !exato && lista.RecordCount() < kLinhas && !comando.sqlTodos.isEmpty())
        ok = enche(c, comando.sqlTodos, comando.valores, lista, erro);
    // A failure may come after rows were already copied, so they are dropped.
    if (!ok) {
        lista.EmptyTable();
        return false;
    }
    lista.First();
    return true;
}
