/*
 * Supplies test shops with databases of their own and with shorthand for running SQL on them.
 * Model databases are built once per process, and CopiaBancos copies them into a test's folder,
 * which spares each test the cost of creating them. AbreModulos then opens the data module, and
 * SessaoMaster and RegistraTelas set the global session and screens.
 */
#include "tests/sale/apoio/LojaTeste.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "platform/db/Query.h"
#include "sale/TelasVenda.h"
#include "sale/modelo/VendaAtual.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace lojateste {

namespace {

struct Modelo {
    QTemporaryDir dir;
    QString erro;
    explicit Modelo(bool demo)
    {
        // A failure is kept as text rather than raised, so every later request for this model
        // reports the same error.
        erro = dir.isValid() ? testsupport::createDatabases(dir.filePath("dovrakestrum22.fdb"),
                                                           dir.filePath("dovralocal22.fdb"), demo)
                             : QStringLiteral("no temporary folder");
    }
};

// The first call builds both models, whichever is asked for. As statics they keep their temporary
// folders until the process ends.
const Modelo &modelo(Dados dados)
{
    static Modelo demo(true);
    static Modelo vazia(false);
    return dados == Dados::Demo ? demo : vazia;
}

} // namespace

QString PreparaModelo(Dados dados)
{
    return modelo(dados).erro;
}

QString CopiaBancos(const testsupport::TempRoot &root, Dados dados)
{
    const Modelo &m = modelo(dados);
    if (!m.erro.isEmpty())
        return m.erro;
    const QString pasta = root.file(QStringLiteral("c/kestrum/tamsa"));
    QDir().mkpath(pasta);
    for (const char *n : {"dovrakestrum22.fdb", "dovralocal22.fdb"}) {
        const QString destino = pasta + QLatin1Char('/') + QLatin1String(n);
        // QFile::copy does not overwrite, so a second copy into the same root fails.
        if (!QFile::copy(m.dir.filePath(QLatin1String(n)), destino))
            return QStringLiteral("cannot copy ") + QLatin1String(n);
        // A copy keeps the model's read-only bits where the model has them.
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    }
    return QString();
}

QString AbreModulos(std::unique_ptr<TLogon> &logon)
{
    // Set before opening, so after a failure the caller holds a module that exists but is not
    // connected.
    logon = std::make_unique<TLogon>();
    logon->ServidorCliente = [] { return QStringLiteral("nil"); };
    if (!logon->DataModuleCreate())
        return QStringLiteral("the shop's databases did not open: ") + logon->ErroConexao();
    return QString();
}

void SessaoMaster()
{
    LoginNome = QStringLiteral("MASTER");
    LoginMaster = QStringLiteral("S");
    Logon->Valores = {LoginNome, LoginMaster, 1, 0};
    MascaraAcesso = 3839;
    NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
    EnderecoEmpresa = QStringLiteral("RUA DAS PALMEIRAS, 245 - VILA MARIANA");
    CidadeEmpresa = QStringLiteral("SÃO PAULO");
    EstadoEmpresa = QStringLiteral("SP");
    CnpjEmpresa = QStringLiteral("12.345.678/0001-95");
}

void RegistraTelas()
{
    // Emptied first, so that repeated calls do not pile up registrations.
    LimpaTelas();
    RegistraTelasCore();
    RegistraTelasVenda();
}

bool Executa(db::Connection &c, const QString &sql)
{
    if (c.ExecuteDirect(sql))
        return true;
    qWarning().noquote() << sql << "->" << c.LastError();
    return false;
}

// An empty list means no rows or a failed query; the latter is also logged.
QList<QVariantMap> Linhas(db::Connection &c, const QString &sql)
{
    QList<QVariantMap> resultado;
    db::Query q(&c);
    q.SQL().Add(sql);
    if (!q.Open()) {
        qWarning().noquote() << sql << "->" << q.LastError();
        return resultado;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap m;
        // Keys are upper case. If two columns share a name, the later one wins.
        for (int i = 0; i < q.FieldCount(); ++i)
            m.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Value());
        resultado << m;
    }
    return resultado;
}

QVariant Valor(db::Connection &c, const QString &sql)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    if (!q.Open()) {
        qWarning().noquote() << sql << "->" << q.LastError();
        return QVariant();
    }
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

Comandos::Comandos(db::Connection &c) : m_c(c)
{
    // The listener captures this object, so the destructor must detach it before the connection
    // runs anything else.
    m_c.setOuvinteComandos([this](const QString &sql, const QVariantList &) { m_comandos << sql; });
}

Comandos::~Comandos()
{
    m_c.setOuvinteComandos({});
}

// True for "select * from CLIENTES", false once "where" or "first" appears anywhere in the
// statement. A table reached only through a join is not noticed. The name enters the pattern
// unescaped, so pass a plain one.
bool Comandos::LeuInteira(const QString &tabela) const
{
    const QRegularExpression daTabela(QStringLiteral("\\bfrom\\s+%1\\b").arg(tabela),
                                      QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression limita(QStringLiteral("\\b(where|first)\\b"), QRegularExpression::CaseInsensitiveOption);
    return std::any_of(m_comandos.cbegin(), m_comandos.cend(), [&](const QString &sql) {
        return sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive) && sql.contains(daTabela)
               && !sql.contains(limita);
    });
}

} // namespace lojateste
