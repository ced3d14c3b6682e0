/*
 * Handles product codes, stock and average cost around the ESTFIC ledger. Stock is summed from the
 * ledger at each call, for the whole product or by grid cell, so an inserted row counts in the
 * next sum that sees it. Inserting a row does not work out a cost: the average functions are plain
 * arithmetic on figures the caller supplies, with MedioDoEstoque choosing the average that
 * MedioAposEntrada can then weigh.
 */
#include "core/nucleo/Produto.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/regional/Regional.h"

#include <cmath>

QString NormalizaCodigo(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    // Letters, or digits past the 32-bit range, fail here and the text goes back merely trimmed.
    const int n = regional::toInt(t, &ok);
    if (!ok)
        return t;
    // What the mask "000000" makes of a number not below 0: its digits, at
    // least six.
    if (n >= 0)
        return QString::number(n).rightJustified(6, QLatin1Char('0'));
    return FormataValor(QStringLiteral("000000"), 14, n).trimmed();
}

QString SqlEstoqueProduto()
{
    return QStringLiteral("select sum(entrada) as ent, sum(saida) as sai from estfic where codigo = ?");
}

// Whatever statement and rows `consulta` held are dropped, so the caller must be done with them.
double EstoqueProduto(db::Query &consulta, const QString &codigo, bool *lido)
{
    consulta.Close();
    consulta.SQL().Clear();
    consulta.SQL().Add(SqlEstoqueProduto());
    consulta.SQL().Valores({codigo});
    // Sums without a GROUP BY give one row even for a code with no movements, so such a product
    // counts as read, with stock 0.
    const bool ok = consulta.Open() && !consulta.IsEmpty();
    if (lido)
        *lido = ok;
    if (!ok)
        return 0;
    const double estoque = consulta.FieldByName(QStringLiteral("ent")).AsFloat() - consulta.FieldByName(QStringLiteral("sai")).AsFloat();
    consulta.Close();
    return estoque;
}

double EstoqueProduto(db::Connection &c, const QString &codigo, bool *lido)
{
    db::Query consulta(&c);
    return EstoqueProduto(consulta, codigo, lido);
}

bool EstoquePorCelula(db::Connection &c, const QString &codigo, QVector<EstoqueCelula> *celulas, QString *erro)
{
    // Cleared before the read, so a failure leaves the list empty rather than holding another
    // product's cells.
    celulas->clear();
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("SELECT SUM(SAIDA) as sai ,SUM(ENTRADA) as ent,GCOL,GROW FROM ESTFIC WHERE CODIGO = ? "
                               "GROUP BY GCOL,GROW"));
    q.SQL().Valores({codigo});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        EstoqueCelula e;
        e.coluna = q.FieldByName(QStringLiteral("GCOL")).AsInteger();
        e.linha = q.FieldByName(QStringLiteral("GROW")).AsInteger();
        e.saldo = q.FieldByName(QStringLiteral("ent")).AsFloat() - q.FieldByName(QStringLiteral("sai")).AsFloat();
        // Empty and 0 are one group: outside any cell.
        bool juntou = false;
        for (EstoqueCelula &outra : *celulas)
            if (outra.coluna == e.coluna && outra.linha == e.linha) {
                // GROUP BY keeps null and 0 apart, yet both read as 0 here: a null cell with 5 and
                // a (0, 0) cell with -2 become one cell with 3.
                outra.saldo += e.saldo;
                juntou = true;
            }
        if (!juntou)
            *celulas << e;
    }
    return true;
}

namespace {

// A ledger row's values as its columns keep them: the history whole, the
// figures within their kinds (entries and exits of either sign: returns and
// corrections). False with the message naming the column's field.
bool confereLancamento(db::Connection &c, const LancamentoEstoque &m, QString *erro)
{
    if (!db::TextoCabe(c, QStringLiteral("Codigo"), m.codigo, QStringLiteral("ESTFIC"), QStringLiteral("CODIGO"), erro)
        || !db::TextoCabe(c, QStringLiteral("Historico"), m.historico, QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"),
                          erro))
        return false;
    // `valor` is a reference into `m`, so the QVariants are not copied; the array must not outlive
    // this call.
    const struct {
        const char *campo;
        const QVariant &valor;
        quantia::Tipo tipo;
    } figuras[] = {{"Entrada", m.entrada, quantia::Tipo::Quantidade},
                   {"Saida", m.saida, quantia::Tipo::Quantidade},
                   {"Valor", m.valor, quantia::Tipo::Dinheiro},
                   {"Custo", m.custo, quantia::Tipo::Dinheiro}};
    for (const auto &f : figuras)
        if (f.valor.isValid() && !f.valor.isNull()
            && !quantia::ConfereTipo(f.tipo, QLatin1String(f.campo), f.valor.toDouble(), erro, true))
            return false;
    return true;
}

} // namespace

bool GravaLancamento(db::Connection &c, const LancamentoEstoque &m, QString *erro)
{
    if (!confereLancamento(c, m, erro))
        return false;
    QStringList colunas{QStringLiteral("CODIGO")};
    QVariantList valores{m.codigo};
    // Adds name and value together, keeping both lists in step for the marks. Only an invalid
    // QVariant leaves its column out; a typed null is valid and is written as null.
    auto poe = [&](const char *coluna, const QVariant &v) {
        if (!v.isValid())
            return;
        colunas << QLatin1String(coluna);
        valores << v;
    };
    // A QVariant made from an invalid QDate would itself be valid, so the date is swapped for an
    // empty QVariant to leave the column out.
    poe("DATA", m.data.isValid() ? QVariant(m.data) : QVariant());
    poe("HISTORICO", m.historico);
    poe("ENTRADA", m.entrada);
    poe("SAIDA", m.saida);
    poe("NFISCAL", m.nfiscal);
    poe("VENDEDOR", m.vendedor);
    poe("VALOR", m.valor);
    poe("CLIENTE", m.cliente);
    poe("CAIXA", m.caixa);
    poe("TERMINAL", m.terminal);
    poe("GCOL", m.gcol);
    poe("GROW", m.grow);
    poe("CUSTO", m.custo);
    poe("TABELA", m.tabela);
    // One mark for each column: code, history and an entry give "?,?,?".
    const QString marcas = QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(','));
    const QString sql = QStringLiteral("insert into ESTFIC (") + colunas.join(QLatin1Char(',')) + QStringLiteral(") values (")
                        + marcas + QLatin1Char(')');
    if (c.Execute(sql, valores))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// The first test is written as a negation so that a NaN quantity is turned away along with those
// below 0.
std::optional<double> MedioAposEntrada(double estoque, double medio, double quantidade, double custo)
{
    // Ledger sums carry the binary error of their fractions: a stock within
    // a billionth of 0 is none.
    constexpr double kNada = 1e-9;
    // An entry that lowers the stock pays no cost: weighing it would give an
    // average nobody paid (96 at 3,95 less 90 at 20,00 is -236,80 each).
    if (!(quantidade >= 0) || !std::isfinite(custo))
        return std::nullopt;
    // With stock -5, an entry of 10 at 4,00 gives 4,00, whatever `medio` says.
    if (quantidade > kNada && !(estoque > kNada))
        return custo;
    // A stock of 10 at 2,00 and an entry of 5 at 3,50 give (20 + 17,50) / 15 = 2,50. The total is
    // checked before the division: it is near 0 when both stock and entry are.
    const double total = estoque + quantidade;
    if (std::abs(total) < kNada)
        return std::nullopt;
    const double novo = (estoque * medio + quantidade * custo) / total;
    // Catches an average or stock that came in as NaN or infinite, and products that overflow.
    if (!std::isfinite(novo))
        return std::nullopt;
    return novo;
}

double MedioDoEstoque(double medio, double custo)
{
    // A negative or NaN average also falls back to `custo`, which is returned unchecked.
    return medio > 0 ? medio : custo;
}
