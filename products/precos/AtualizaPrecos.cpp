#include "products/precos/AtualizaPrecos.h"

#include "platform/db/Connection.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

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
            linhas = 0;
            if (!c.Execute(sql, valores, &linhas)) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (produtos)
        *produtos = ok ? linhas : 0;
    return ok;
}

// The condition on the group: none for every product.
QString CondicaoGrupo(int grupo, QVariantList *valores)
{
    if (grupo == 0)
        return QString();
    *valores << grupo;
    return QStringLiteral(" where CLASSE = ?");
}

// As the value reaches the column when written with three decimals.
double TresDecimais(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

} // namespace

std::optional<double> FatorDoPercentual(const QString &texto)
{
    bool ok = false;
    const double p = regional::toDouble(texto, &ok);
    if (!ok)
        return std::nullopt;
    return p / 100.0 + 1.0;
}

QString TextoNaoNumero(const QString &texto)
{
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto);
}

bool AtualizaPrecoDoGrupo(db::Connection &c, PrecoPorGrupo coluna, int grupo, double fator, int *produtos,
                          QString *erro)
{
    // An empty price reads as 0, as it does everywhere else.
    const QString sql = coluna == PrecoPorGrupo::Custo ? QStringLiteral("update PRODUTOS set CUSTO = coalesce(CUSTO, 0) * ?")
                                                       : QStringLiteral("update PRODUTOS set VALOR = coalesce(VALOR, 0) * ?");
    QVariantList valores{fator};
    const QString onde = CondicaoGrupo(grupo, &valores);
    return Executa(c, sql + onde, valores, produtos, erro);
}

bool AtualizaTabelasBC(db::Connection &c, int grupo, double fatorB, std::optional<double> fatorC, int *produtos,
                       QString *erro)
{
    QString sql = QStringLiteral("update PRODUTOS set VALOR1 = coalesce(VALOR, 0) * ?");
    QVariantList valores{fatorB};
    if (fatorC) {
        sql += QStringLiteral(", VALOR2 = coalesce(VALOR, 0) * ?");
        valores << *fatorC;
    }
    sql += CondicaoGrupo(grupo, &valores);
    return Executa(c, sql, valores, produtos, erro);
}

QString TextoValorReferencia(const QString &texto)
{
    bool ok = false;
    regional::toDouble(texto, &ok);
    return ok ? texto : QStringLiteral("0");
}

std::optional<double> ValorDaReferencia(const QString &texto)
{
    bool ok = false;
    const double v = regional::toDouble(texto, &ok);
    if (!ok || texto == QLatin1String("0"))
        return std::nullopt;
    return TresDecimais(v);
}

bool AtualizaPorReferencia(db::Connection &c, const QString &referencia, const ValoresReferencia &valores,
                           int *produtos, QString *erro)
{
    if (produtos)
        *produtos = 0;
    if (valores.vazio())
        return true;
    QStringList colunas;
    QVariantList binds;
    const auto poe = [&](const char *coluna, const std::optional<double> &v) {
        if (v) {
            colunas << QLatin1String(coluna) + QStringLiteral(" = ?");
            binds << *v;
        }
    };
    // In the screen's order: cost, sale, wholesale, promotion.
    poe("CUSTO", valores.custo);
    poe("VALOR", valores.valor);
    poe("VALOR1", valores.valor1);
    poe("VALOR2", valores.valor2);
    binds << referencia;
    return Executa(c, QStringLiteral("update PRODUTOS set ") + colunas.join(QStringLiteral(", "))
                          + QStringLiteral(" where REFERENCIA = ?"),
                   binds, produtos, erro);
}
