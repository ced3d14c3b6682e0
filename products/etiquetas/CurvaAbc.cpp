/*
 * Ranks what was sold in a period by value and gives each group its share and class. Curva gets
 * its statement from SqlCurva, whose rows arrive already ordered and carry the period's total, so
 * the shares do not depend on how many rows were asked for. A second round of statements from
 * SqlNomesCurva brings the names. Classifica applies the same class rule to rows held in memory,
 * after sorting and adding them up itself. Preenche copies finished rows into a memory table.
 */
#include "products/etiquetas/CurvaAbc.h"

#include "core/nucleo/Entidades.h"
#include "platform/db/Connection.h"
#include "platform/db/Leitura.h"
#include "platform/db/MemTable.h"
#include "platform/regional/Regional.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace curvaabc {

namespace {

// Shares of a total and the running classes, over rows already in order.
void classificaOrdenadas(QVector<LinhaAbc> &linhas, double soma)
{
    double acumulado = 0;
    for (LinhaAbc &l : linhas) {
        // The negated total lets an ascending order on this field put the largest value first.
        l.index = -l.total;
        // With a total of zero or less every share is 0, so the division is avoided and all rows
        // fall in class A.
        l.perc = soma > 0 ? l.total / soma * 100 : 0;
        acumulado += l.perc;
        // A tiny rounding error must not push a row over a boundary it only meets.
        const double a = std::round(acumulado * 1e9) / 1e9;
        // The row that reaches a boundary belongs to the next class. Totals 800, 150 and 50 run to
        // 80, 95 and 100, which gives B, C and C; a single group holding all the sales is C too.
        l.abc = a < 80 ? QStringLiteral("A") : a < 95 ? QStringLiteral("B") : QStringLiteral("C");
    }
}

} // namespace

void Classifica(QVector<LinhaAbc> &linhas)
{
    // The total of each row must be filled in by the caller; it is not worked out here from quan
    // and valor.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaAbc &a, const LinhaAbc &b) {
        if (a.total != b.total)
            return a.total > b.total;
        // Codes compare as text, so "10" comes before "9".
        if (a.codigo != b.codigo)
            return a.codigo < b.codigo;
        return a.valor < b.valor;
    });
    double soma = 0;
    for (const LinhaAbc &l : std::as_const(linhas))
        soma += l.total;
    classificaOrdenadas(linhas, soma);
}

int NumeroItens(const QString &texto)
{
    // A zero or negative number that parses is passed on as it is, and Curva then answers with no
    // rows.
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    return ok ? n : 100;
}

QString SqlCurva(const QDate &de, const QDate &ate, int n, QVariantList *valores)
{
    // Every group of the period counts in the shares (the total of all of
    // them beside each row); only the N of highest value come back, in the
    // order of Classifica. Rows of no quantity or no price change no group
    // that counts, so the engine's sort leaves them out.
    *valores << n << de << ate;
    // The values are appended in the order of the question marks, so the list must arrive empty.
    // The "having" drops a group whose outputs cancel out, such as 5 and -5.
    return QStringLiteral("select first ? g.SAI, g.CODIGO, g.VALOR, sum(g.SAI * g.VALOR) over () as SOMA from "
                          "(select codigo, valor, sum(saida) as sai from estfic "
                          "where (data between ? and ?) and saida <> 0 and valor > 0 and nfiscal is not null "
                          "group by codigo, valor having sum(saida) > 0) g "
                          "order by g.SAI * g.VALOR desc, g.CODIGO, g.VALOR");
}

QVector<ComandoNomes> SqlNomesCurva(const QStringList &codigos)
{
    QVector<ComandoNomes> r;
    // 250 codes give three statements of 100, 100 and 50; an empty list gives none.
    for (qsizetype i = 0; i < codigos.size(); i += 100) {
        const QStringList parte = codigos.mid(i, 100);
        ComandoNomes cmd;
        for (const QString &cd : parte)
            cmd.valores << cd;
        // One mark for each code of this slice: three codes give "?,?,?".
        const QString marcas = QStringList(parte.size(), QStringLiteral("?")).join(QLatin1Char(','));
        cmd.sql = QStringLiteral("select p.codigo,p.nome from produtos p where p.codigo in (%1) and %2")
                      .arg(marcas, CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("p")));
        r << cmd;
    }
    return r;
}

bool Curva(db::Connection &c, const QDate &de, const QDate &ate, int n, QVector<LinhaAbc> *linhas, QString *erro)
{
    // Cleared before anything can fail, so a caller that gets false never sees rows of an earlier
    // run.
    linhas->clear();
    if (n <= 0)
        return true;
    QVariantList valores;
    const QString sql = SqlCurva(de, ate, n, &valores);
    db::Leitura q(c);
    if (!q.Abre(sql, valores, erro))
        return false;
    QVector<LinhaAbc> todas;
    double soma = 0;
    const int sai = q.Indice(QStringLiteral("SAI")), valor = q.Indice(QStringLiteral("VALOR")),
              codigo = q.Indice(QStringLiteral("CODIGO")), total = q.Indice(QStringLiteral("SOMA"));
    while (q.Proxima()) {
        LinhaAbc l;
        l.codigo = q.Texto(codigo);
        l.quan = q.Numero(sai);
        l.valor = q.Numero(valor);
        l.total = l.quan * l.valor;
        // The same figure comes beside each row; with no rows it stays 0.
        soma = q.Numero(total);
        todas << l;
    }
    // The loop ends both at the last row and on a failed read, so the error has to be looked at
    // before the rows are used.
    if (!q.Erro().isEmpty()) {
        if (erro)
            *erro = q.Erro();
        return false;
    }
    // No sort happens here: the running share relies on the statement's "order by". A group worth
    // 300 in a period of 1000 gets 30, even when it is the only row returned.
    classificaOrdenadas(todas, soma);
    // Names of the rows kept, by code (the product the code names), a
    // hundred codes a statement.
    QHash<QString, QString> nomes;
    QStringList codigos;
    QSet<QString> vistos;
    // The same code may appear at several prices, so it is asked for once. Codes that begin with
    // "/" are not looked up and keep an empty name.
    for (const LinhaAbc &l : std::as_const(todas))
        if (!l.codigo.startsWith(QLatin1Char('/')) && !vistos.contains(l.codigo)) {
            vistos.insert(l.codigo);
            codigos << l.codigo;
        }
    for (const ComandoNomes &cmd : SqlNomesCurva(codigos)) {
        if (!q.Abre(cmd.sql, cmd.valores, erro))
            return false;
        while (q.Proxima())
            nomes.insert(q.Texto(0), q.Texto(1));
        if (!q.Erro().isEmpty()) {
            if (erro)
                *erro = q.Erro();
            return false;
        }
    }
    for (LinhaAbc &l : todas)
        l.nome = nomes.value(l.codigo).left(30);
    *linhas = std::move(todas);
    return true;
}

void Preenche(db::MemTable &t, const QVector<LinhaAbc> &linhas)
{
    // The table is closed and its old fields dropped before the new ones are added, so it can be
    // filled again.
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    for (const char *c : {"Quan", "Total", "Valor", "Perc"})
        t.addField(QString::fromLatin1(c), QMetaType::Double);
    t.addField(QStringLiteral("abc"), QMetaType::QString);
    t.addField(QStringLiteral("index"), QMetaType::Double);
    t.Open();
    for (const LinhaAbc &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Codigo")).setAsString(l.codigo);
        t.FieldByName(QStringLiteral("Nome")).setAsString(l.nome);
        t.FieldByName(QStringLiteral("Quan")).setAsFloat(l.quan);
        t.FieldByName(QStringLiteral("Total")).setAsFloat(l.total);
        t.FieldByName(QStringLiteral("Valor")).setAsFloat(l.valor);
        t.FieldByName(QStringLiteral("Perc")).setAsFloat(l.perc);
        t.FieldByName(QStringLiteral("abc")).setAsString(l.abc);
        t.FieldByName(QStringLiteral("index")).setAsFloat(l.index);
        t.Post();
    }
    t.First();
}

} // namespace curvaabc
