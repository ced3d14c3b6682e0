/*
 * Changes product costs and prices in bulk, either by a factor over a group or by fixed values
 * over a reference. Typed text is checked and converted first, the count and question functions
 * prepare the confirmation, and the update functions check their input again before building one
 * UPDATE that Executa runs in a transaction. The SQL is assembled from fragments with "?"
 * placeholders, so the list of bound values must follow the order in which the fragments appear in
 * the statement.
 */
#include "products/precos/AtualizaPrecos.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <QStringList>
#include <QVariantList>

#include <cmath>

namespace {

// One statement over the products, in one transaction.
bool Executa(db::Connection &c, const QString &sql, const QVariantList &valores, int *produtos, QString *erro)
{
    int linhas = 0;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            // Reset inside the work, so that a count from an earlier run of it could not survive a
            // repeat.
            linhas = 0;
            if (!c.Execute(sql, valores, &linhas)) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        erro);
    // Rows touched by a transaction that failed are reported as 0.
    if (produtos)
        *produtos = ok ? linhas : 0;
    return ok;
}

// The condition on the group: none for every product.
QString CondicaoGrupo(int grupo, QVariantList *valores)
{
    // The value is appended at the moment its placeholder is created, so callers must call this
    // when the values of everything earlier in the statement are already in the list.
    if (grupo == 0)
        return QString();
    *valores << grupo;
    return QStringLiteral(" where CLASSE = ?");
}

// As the value reaches the column when written with three decimals.
double TresDecimais(double v)
{
    // Halves go away from zero: 2.0625 becomes 2062.5, rounds to 2063 and gives 2.063.
    return std::round(v * 1000.0) / 1000.0;
}

// A column times the factor bound to the statement. The factor is read as a
// double: left to itself, Firebird would take the bound value with the
// column's three places (5,25 % gives 1,053).
QString VezesFator(const char *coluna)
{
    // A null column counts as 0. Every use of this fragment brings one placeholder, so the factor
    // has to be bound once per use.
    return QStringLiteral("coalesce(%1, 0) * cast(? as double precision)").arg(QLatin1String(coluna));
}

// A sale price worked out by the statement, to the cent.
QString PrecoVezesFator(const char *coluna)
{
    return CentavosSql(VezesFator(coluna));
}

} // namespace

// Checks only that the text is a number; the permitted range is enforced later, by confereFator in
// the updates.
std::optional<double> FatorDoPercentual(const QString &texto)
{
    bool ok = false;
    const double p = quantia::Numero(texto, &ok);
    if (!ok)
        return std::nullopt;
    return FatorDe(p);
}

QString TextoNaoNumero(const QString &texto)
{
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto);
}

bool ConferePercentual(const QString &campo, const QString &texto, double *percentual, QString *erro)
{
    bool ok = false;
    const double p = quantia::Numero(texto.trimmed(), &ok);
    QString motivo;
    // The finite test must come with the range test: a NaN compares false against both limits and
    // would otherwise pass. With the limits as they are, "-100" is refused while "-99" and "100"
    // are taken.
    if (!ok || !std::isfinite(p))
        motivo = QStringLiteral("valor deve ser numerico");
    else if (p <= kMenorPercentual || p > kMaiorPercentual)
        motivo = QStringLiteral("valor fora do permitido (acima de %1 até %2)")
                     .arg(regional::floatToStr(kMenorPercentual), regional::floatToStr(kMaiorPercentual));
    // On a refusal *percentual keeps its old value, and erro may be null.
    if (!motivo.isEmpty()) {
        if (erro)
            *erro = campo + QStringLiteral(": ") + motivo;
        return false;
    }
    *percentual = p;
    return true;
}

QString TextoPercentual(double percentual)
{
    return (percentual > 0 ? QStringLiteral("+") : QString()) + regional::floatToStr(percentual) + QStringLiteral(" %");
}

QString PerguntaAtualizacao(int produtos, const QString &grupo, const QString &alteracao)
{
    // The two texts go in through a single arg() call, so a "%3" inside a group's name is not
    // mistaken for a placeholder.
    return QStringLiteral("Confirma a atualização de %1 produtos?\nGrupo: %2\n%3").arg(produtos).arg(grupo, alteracao);
}

bool ContaProdutosDoGrupo(db::Connection &c, int grupo, int *produtos, QString *erro)
{
    // Uses the same group condition as the updates, but counts all the products selected. The
    // updates skip those whose values stay the same, so they may report fewer.
    QVariantList valores;
    const QString sql = QStringLiteral("select count(*) as N from PRODUTOS") + CondicaoGrupo(grupo, &valores);
    db::Query q(&c);
    if (!q.Abre(sql, valores, erro))
        return false;
    *produtos = q.FieldByName(QStringLiteral("N")).AsInteger();
    return true;
}

namespace {

// The condition on the group and, so that a product whose value would not
// change is not written, that at least one of the columns changes.
QString SoOndeMuda(int grupo, const QStringList &mudancas, QVariantList *valores)
{
    // The group's value is bound before those of the changes. The brackets are needed because
    // "and" binds tighter than "or": without them, a change in the second column would select
    // products of other groups.
    QString onde = CondicaoGrupo(grupo, valores);
    onde += (onde.isEmpty() ? QStringLiteral(" where (") : QStringLiteral(" and ("))
            + mudancas.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return onde;
}

} // namespace

namespace {

// A factor worked out from a percentage ConferePercentual took: above 0
// (above -100 %) and at most 2 (up to 100 %). Anything else is refused naming
// the field, whoever computed it.
bool confereFator(const QString &campo, double fator, QString *erro)
{
    // The limits pass through FatorDe just as the percentage did, so exactly 100 gives the same 2
    // on both sides and is accepted.
    if (std::isfinite(fator) && fator > FatorDe(kMenorPercentual) && fator <= FatorDe(kMaiorPercentual))
        return true;
    if (erro)
        *erro = campo + QStringLiteral(": valor fora do permitido (acima de %1 até %2)")
                            .arg(regional::floatToStr(kMenorPercentual), regional::floatToStr(kMaiorPercentual));
    return false;
}

} // namespace

bool AtualizaPrecoDoGrupo(db::Connection &c, PrecoPorGrupo coluna, int grupo, double fator, int *produtos,
                          QString *erro)
{
    if (!confereFator(coluna == PrecoPorGrupo::Custo ? kCampoPercentualCusto : kCampoPercentualA, fator, erro))
        return false;
    // An empty price reads as 0, as it does everywhere else.
    const bool custo = coluna == PrecoPorGrupo::Custo;
    // The new value is one expression used twice, to set the column and to test for a change. "is
    // distinct from" treats null as a value, so an empty price differs from 0 and gets written; a
    // plain "<>" would skip it.
    const QString novoSql = custo ? VezesFator("CUSTO") : PrecoVezesFator("VALOR");
    const QString col = custo ? QStringLiteral("CUSTO") : QStringLiteral("VALOR");
    // Bind order is set, group, comparison. Group 7 with factor 1.1 binds 1.1, 7, 1.1; group 0 has
    // no condition and binds 1.1, 1.1.
    QVariantList valores{fator};
    const QString onde = SoOndeMuda(grupo, {col + QStringLiteral(" is distinct from ") + novoSql}, &valores);
    valores << fator;
    return Executa(c, QStringLiteral("update PRODUTOS set ") + col + QStringLiteral(" = ") + novoSql + onde, valores,
                   produtos, erro);
}

bool AtualizaTabelasBC(db::Connection &c, int grupo, double fatorB, std::optional<double> fatorC, int *produtos,
                       QString *erro)
{
    // Both factors are checked before any SQL runs, so a bad C also stops the change of B.
    if (!confereFator(kCampoPercentualB, fatorB, erro) || (fatorC && !confereFator(kCampoPercentualC, *fatorC, erro)))
        return false;
    QString sql = QStringLiteral("update PRODUTOS set VALOR1 = ") + PrecoVezesFator("VALOR");
    QVariantList valores{fatorB};
    QStringList mudancas{QStringLiteral("VALOR1 is distinct from ") + PrecoVezesFator("VALOR")};
    // Kept apart from valores because the group's value must be bound between the factors that set
    // and those that compare. Group 7 with B 1.1 and C 1.2 binds 1.1, 1.2, 7, 1.1, 1.2.
    QVariantList fatoresMudanca{fatorB};
    // Without fatorC, VALOR2 is neither set nor compared.
    if (fatorC) {
        sql += QStringLiteral(", VALOR2 = ") + PrecoVezesFator("VALOR");
        valores << *fatorC;
        mudancas << QStringLiteral("VALOR2 is distinct from ") + PrecoVezesFator("VALOR");
        fatoresMudanca << *fatorC;
    }
    sql += SoOndeMuda(grupo, mudancas, &valores);
    valores << fatoresMudanca;
    return Executa(c, sql, valores, produtos, erro);
}

QString TextoValorReferencia(const QString &texto)
{
    double v = 0;
    bool vazio = false;
    // Blank text also becomes "0", which ValorDaReferencia then takes as leaving the column alone.
    // Accepted text is returned as typed, not reformatted.
    return quantia::LeTipo(quantia::Tipo::Dinheiro, QString(), texto, &v, nullptr, false, &vazio, 3) && !vazio
               ? texto
               : QStringLiteral("0");
}

std::optional<double> ValorDaReferencia(const QString &texto)
{
    // Read as ConfereValorReferencia reads it: a value it took is the one set.
    double v = 0;
    bool vazio = false;
    // Blank, refused and "0" texts all give nothing, so a caller that must tell a bad value from
    // one left alone has to call ConfereValorReferencia first. The "0" test is on the text, not
    // the number, which lets "0,00" through as a real zero.
    if (!quantia::LeTipo(quantia::Tipo::Dinheiro, QString(), texto, &v, nullptr, false, &vazio, 3) || vazio
        || texto.trimmed() == QLatin1String("0"))
        return std::nullopt;
    return TresDecimais(v);
}

bool ConfereValorReferencia(const QString &campo, const QString &texto, QString *erro, int casas)
{
    double v = 0;
    // Only the verdict and the message matter here; the number read is dropped, and
    // ValorDaReferencia reads the text again.
    return quantia::LeTipo(quantia::Tipo::Dinheiro, campo, texto, &v, erro, false, nullptr, casas);
}

bool ContaProdutosDaReferencia(db::Connection &c, const QString &referencia, int *produtos, QString *erro)
{
    db::Query q(&c);
    // The same condition as in AtualizaPorReferencia, which has no test for changes, so the count
    // covers the rows that update selects.
    if (!q.Abre(QStringLiteral("select count(*) as N from PRODUTOS where REFERENCIA = ?"), {referencia}, erro))
        return false;
    *produtos = q.FieldByName(QStringLiteral("N")).AsInteger();
    return true;
}

QString PerguntaReferencia(int produtos, const QString &referencia, const ValoresReferencia &valores)
{
    QStringList partes;
    // The cost as its column keeps it, the prices to the cent: what is written.
    if (valores.custo)
        partes << QStringLiteral("Custo: ") + regional::floatToStr(TresDecimais(*valores.custo));
    // Values not given leave no trace in the question. Prices pass through ArredondaCentavos here
    // as they do in the update, so the user confirms the figures that will be stored.
    const auto preco = [&](const char *nome, const std::optional<double> &v) {
        if (v)
            partes << QString::fromUtf8(nome) + QStringLiteral(": ")
                          + regional::formatFloat(u"0.00", ArredondaCentavos(*v));
    };
    preco("Venda", valores.valor);
    preco("Atacado", valores.valor1);
    preco("Promoção", valores.valor2);
    // The reference is free text, so it shares one arg() call with the list and cannot disturb the
    // placeholders.
    return QStringLiteral("Confirma a atualização de %1 produtos?\nReferência: %2\n%3")
        .arg(produtos)
        .arg(referencia, partes.join(QStringLiteral(", ")));
}

bool AtualizaPorReferencia(db::Connection &c, const QString &referencia, const ValoresReferencia &valores,
                           int *produtos, QString *erro)
{
    // Cleared first, so each early return below leaves a count of 0.
    if (produtos)
        *produtos = 0;
    // Tested before the reference, so a call with nothing to set succeeds even when the reference
    // is blank. It also keeps the UPDATE from having an empty set list.
    if (valores.vazio())
        return true;
    // The reference is compared with the column: one it cannot hold names no product.
    if (referencia.trimmed().isEmpty()) {
        if (erro)
            *erro = kCampoReferencia + QStringLiteral(": campo obrigatório");
        return false;
    }
    if (!db::TextoCabe(c, kCampoReferencia, referencia, QStringLiteral("PRODUTOS"), QStringLiteral("REFERENCIA"), erro))
        return false;
    // Pairs each value with its label by reference, without copies; the table is used only while
    // the arguments are alive. Values are checked as given, before rounding to the cent.
    const struct {
        const QString &campo;
        const std::optional<double> &valor;
    } figuras[] = {{kCampoRefCusto, valores.custo},
                   {kCampoRefVenda, valores.valor},
                   {kCampoRefAtacado, valores.valor1},
                   {kCampoRefPromocao, valores.valor2}};
    for (const auto &f : figuras)
        if (f.valor && !quantia::ConfereTipo(quantia::Tipo::Dinheiro, f.campo, *f.valor, erro))
            return false;
    QStringList colunas;
    QVariantList binds;
    // Adds the column and its value together, which keeps placeholders and binds in step when some
    // values are absent.
    const auto poe = [&](const char *coluna, const std::optional<double> &v) {
        if (v) {
            colunas << QLatin1String(coluna) + QStringLiteral(" = ?");
            binds << *v;
        }
    };
    // An absent value stays absent, so rounding never turns an untouched column into one set to 0.
    const auto aoCentavo = [](const std::optional<double> &v) {
        return v ? std::optional<double>(ArredondaCentavos(*v)) : std::nullopt;
    };
    // In the screen's order: cost, sale, wholesale, promotion.
    poe("CUSTO", valores.custo);
    poe("VALOR", aoCentavo(valores.valor));
    poe("VALOR1", aoCentavo(valores.valor1));
    poe("VALOR2", aoCentavo(valores.valor2));
    // The reference comes last because its placeholder is in the where clause. A cost of 12.5 and
    // a sale price of 6.08 give "CUSTO = ?, VALOR = ?" and bind 12.5, 6.08 and the reference.
    binds << referencia;
    return Executa(c, QStringLiteral("update PRODUTOS set ") + colunas.join(QStringLiteral(", "))
                          + QStringLiteral(" where REFERENCIA = ?"),
                   binds, produtos, erro);
}
