#include "products/cadastro/CadastroProduto.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

#include <limits>

namespace {

bool abre(db::Query &q, const QString &sql, const QVariantList &valores)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(sql);
    q.SQL().Valores(valores);
    return q.Open() && !q.IsEmpty();
}

} // namespace

bool CadastroProduto::PorCodigo(db::Query &destino, const QString &codigo)
{
    return abre(destino, QStringLiteral("select * from produtos where codigo = ?"), {codigo});
}

bool CadastroProduto::PorCodigoDeBarras(db::Query &destino, const QString &barras)
{
    return abre(destino, QStringLiteral("select * from produtos where codbarra = ?"), {barras});
}

bool CadastroProduto::CodigoExiste(const QString &codigo, bool *existe, QString *erro) const
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select first 1 id from produtos where codigo = ?"));
    q.SQL().Valores({codigo});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    *existe = !q.IsEmpty();
    return true;
}

bool CadastroProduto::ProximoCodigo(QString *codigo, QString *erro) const
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select first 1 codigo from produtos order by codigo desc"));
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    qint64 proximo = 1;
    if (!q.IsEmpty()) {
        bool ok = false;
        const int maior = regional::toInt(q.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed(), &ok);
        if (!ok) {
            if (erro)
                *erro = kMsgCodigoManual;
            return false;
        }
        proximo = qint64(maior) + 1;
    }
    // Text order does not see every number: 999999 sorts above 1000000, so
    // the next one may already be taken.
    for (;; ++proximo) {
        if (proximo > std::numeric_limits<int>::max()) {
            if (erro)
                *erro = kMsgCodigoManual;
            return false;
        }
        const QString texto = FormataValor(QStringLiteral("000000"), 14, double(proximo)).trimmed();
        bool existe = false;
        if (!CodigoExiste(texto, &existe, erro))
            return false;
        if (!existe) {
            *codigo = texto;
            return true;
        }
    }
}

bool CadastroProduto::Exclui(int id, const QString &codigo, QString *erro) const
{
    return db::EmTransacao(
        m_c,
        [&](QString *e) {
            if (!m_c.Execute(QStringLiteral("delete from ESTFIC where codigo = ?"), {codigo})
                || !m_c.Execute(QStringLiteral("delete from produtos where id = ?"), {id})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
}

bool CadastroProduto::LimpaIncompletos(QString *erro) const
{
    for (const QString &sql : {QStringLiteral("delete from produtos where (Nome = '')  "),
                               QStringLiteral("delete from produtos where (codigo = '')  ")})
        if (!m_c.ExecuteDirect(sql)) {
            if (erro)
                *erro = m_c.LastError();
            return false;
        }
    return true;
}

QString TextoMargem(double valor, double custo)
{
    if (custo <= 0 || valor <= 0)
        return QString();
    return regional::formatFloat(u"0.00", (valor / custo - 1) * 100) + QLatin1Char('%');
}
