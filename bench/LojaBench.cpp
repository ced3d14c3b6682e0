/*
 * Prepares shop databases for the benchmarks and opens the data module on them, with small helpers
 * to run SQL, read sizes and take percentiles. Both ways of opening a shop end in abreModulos,
 * which creates the TLogon; logon() dereferences it, so call it after an opening that succeeded.
 */
#include "bench/LojaBench.h"

#include "platform/db/Connection.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace bench {

bool Loja::Abre(bool comDemo)
{
    testsupport::prepareFirebirdEnvironment();
    const QString erro = testsupport::createShopDatabases(m_root, comDemo);
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return false;
    }
    return abreModulos();
}

bool Loja::AbreAnterior(const std::function<bool(db::Connection &)> &carrega)
{
    testsupport::prepareFirebirdEnvironment();
    const QString erro =
        testsupport::createPreviousDatabases(m_root.file(QStringLiteral("c/kestrum/tamsa/dovrakestrum22.fdb")),
                                             m_root.file(QStringLiteral("c/kestrum/tamsa/dovralocal22.fdb")), false);
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return false;
    }
    {
        // The inner block destroys this connection before the data module opens.
        db::Connection c;
        c.setDatabase(kBancoPrincipal);
        if (!c.Connect()) {
            fprintf(stderr, "%s\n", qPrintable(c.LastError()));
            return false;
        }
        if (!carrega(c))
            return false;
    }
    // The clock starts after the loading, so carrega's time is left out.
    QElapsedTimer t;
    t.start();
    const bool ok = abreModulos();
    m_segundosAtualizacao = t.elapsed() / 1000.0;
    return ok;
}

bool Loja::abreModulos()
{
    m_logon = std::make_unique<TLogon>();
    m_logon->ServidorCliente = [] { return QStringLiteral("nil"); };
    if (!m_logon->DataModuleCreate()) {
        fprintf(stderr, "the data module did not open\n");
        return false;
    }
    return true;
}

double Percentil(QVector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    // The index is cut to a whole number and capped at the last sample: of five, 0.5 takes index 2
    // and 1.0 takes 4. The vector must not be empty.
    return v.at(qMin(int(v.size() * p), int(v.size()) - 1));
}

bool Executa(db::Connection &c, const QString &sql)
{
    if (c.ExecuteDirect(sql))
        return true;
    fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(c.LastError()));
    return false;
}

int Quantidade(const char *variavel, int padrao)
{
    // A variable set to something that is no number gives 0, not the default.
    return qEnvironmentVariableIsSet(variavel) ? qEnvironmentVariableIntValue(variavel) : padrao;
}

} // namespace bench
