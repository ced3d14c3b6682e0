#include "tests/support/TestSupport.h"


#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace testsupport {

TempRoot::TempRoot()
{
    m_hadPrevious = qEnvironmentVariableIsSet("MARVETTA_HOME");
    m_previous = qgetenv("MARVETTA_HOME");
    qputenv("MARVETTA_HOME", m_dir.path().toUtf8());
}

TempRoot::~TempRoot()
{
    if (m_hadPrevious)
        qputenv("MARVETTA_HOME", m_previous);
    else
        qunsetenv("MARVETTA_HOME");
}

void TempRoot::write(const QString &relative, const QByteArray &bytes) const
{
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(p));
    f.write(bytes);
}

QString sourceDir()
{
    const QString env = qEnvironmentVariable("MARVETTA_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(MARVETTA_SOURCE_DIR_DEFAULT) : env;
}

void prepareFirebirdEnvironment()
{
    static QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("MARVETTA_TEST_FB_READY"))
        return;
    QDir().mkpath(dir.path() + QStringLiteral("/lock"));
    QDir().mkpath(dir.path() + QStringLiteral("/tmp"));
    qputenv("FIREBIRD_LOCK", (dir.path() + QStringLiteral("/lock")).toUtf8());
    qputenv("FIREBIRD_TMP", (dir.path() + QStringLiteral("/tmp")).toUtf8());
    qputenv("MARVETTA_TEST_FB_READY", "1");
}

static QString gfix(const QString &banco, const QStringList &opcoes)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gfix"), opcoes + QStringList{QFileInfo(banco).absoluteFilePath()});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("gfix %1 %2: %3")
            .arg(opcoes.join(QLatin1Char(' ')), banco, QString::fromUtf8(p.readAll()).trimmed());
    return QString();
}

// The page cache CTest asks of the tests' databases (MARVETTA_TEST_PAGINAS_CACHE),
// 0 when none: the engine's default (2,048 pages) is allocated and freed at
// every attachment to a new file, which with a copy per test made a good part
// of the suite's system time. Benchmarks keep the default.
static int paginasCache()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MARVETTA_TEST_PAGINAS_CACHE", &ok);
    return ok && n > 0 ? n : 0;
}

// Test databases write without waiting for the disk at each commit (forced
// writes off): a test's process ending, even killed, loses nothing of what it
// committed, only a machine crash would, and many test processes writing at
// once no longer queue on the disk. The header also keeps the page cache asked.
static QString ajustaModelo(const QString &banco)
{
    if (const QString erro = gfix(banco, {QStringLiteral("-write"), QStringLiteral("async")}); !erro.isEmpty())
        return erro;
    if (const int paginas = paginasCache())
        return gfix(banco, {QStringLiteral("-buffers"), QString::number(paginas)});
    return QString();
}

// Databases made by a script are made once and kept as models in a folder of
// the run (MARVETTA_TEST_CACHE, which CTest sets to one below the build
// folder), named after the scripts' contents; each test gets a copy of the
// model's files. A model is made in a folder of its own and moved into place
// whole, under a lock, so test processes starting at once make it once and
// never copy half of one.
static QString pastaModelos()
{
    const QString env = qEnvironmentVariable("MARVETTA_TEST_CACHE");
    if (!env.isEmpty())
        return env;
    // A test run by hand: models of this process only.
    static QTemporaryDir propria;
    return propria.path();
}

static QString chaveModelo(const QString &tipo, const QStringList &arquivos)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(tipo.toUtf8());
    for (const QString &a : arquivos) {
        QFile f(a);
        h.addData(a.section(QLatin1Char('/'), -1).toUtf8());
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    h.addData(QByteArray::number(paginasCache()));
    return tipo + QLatin1Char('-') + QString::fromLatin1(h.result().toHex().left(16));
}

// The folder of the model `chave`, made by `cria(folder)` when missing.
// Returns "" or the error, with the folder in `pasta`.
static QString modelo(const QString &chave, const std::function<QString(const QString &)> &cria, QString *pasta)
{
    QDir raiz(pastaModelos());
    raiz.mkpath(QStringLiteral("."));
    *pasta = raiz.filePath(chave);
    if (QFileInfo::exists(*pasta + QStringLiteral("/pronto")))
        return QString();
    QLockFile trava(raiz.filePath(chave + QStringLiteral(".lock")));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(600000))
        return QStringLiteral("model %1: lock not taken").arg(chave);
    if (QFileInfo::exists(*pasta + QStringLiteral("/pronto")))
        return QString();
    QDir(*pasta).removeRecursively();
    const QString obra = raiz.filePath(chave + QStringLiteral(".obra"));
    QDir(obra).removeRecursively();
    raiz.mkpath(obra);
    if (const QString erro = cria(obra); !erro.isEmpty()) {
        QDir(obra).removeRecursively();
        return erro;
    }
    QFile pronto(obra + QStringLiteral("/pronto"));
    pronto.open(QIODevice::WriteOnly);
    pronto.close();
    if (!raiz.rename(chave + QStringLiteral(".obra"), chave))
        return QStringLiteral("model %1: cannot move it into place").arg(chave);
    return QString();
}

// Copies a model's file to `destino`, which must not exist (as the scripts
// never overwrite a database).
static QString copiaModelo(const QString &origem, const QString &destino)
{
    if (QFileInfo::exists(destino))
        return QStringLiteral("%1 already exists; not overwriting it").arg(destino);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    if (!QFile::copy(origem, destino))
        return QStringLiteral("cannot copy %1 to %2").arg(origem, destino);
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return QString();
}

static QString criaPeloScript(const QString &pastaScripts, const QString &mainPath, const QString &localPath,
                              bool withDemo)
{
    QStringList args{pastaScripts + QStringLiteral("/create-databases.sh")};
    if (!withDemo)
        args << QStringLiteral("--no-demo");
    args << mainPath << localPath;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), args);
    if (!p.waitForFinished(300000))
        return QStringLiteral("create-databases.sh did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAll()).trimmed() + QStringLiteral(" (exit %1)").arg(p.exitCode());
    for (const QString &banco : {mainPath, localPath})
        if (const QString erro = ajustaModelo(banco); !erro.isEmpty())
            return erro;
    return QString();
}

// The databases the scripts of `pastaScripts` make, copied from their model.
static QString criaDaPasta(const QString &pastaScripts, const QString &tipo, const QString &mainPath,
                           const QString &localPath, bool withDemo)
{
    prepareFirebirdEnvironment();
    const QString db = pastaScripts + QLatin1Char('/');
    QStringList scripts{db + QStringLiteral("create-databases.sh"), db + QStringLiteral("main-schema.sql"),
                        db + QStringLiteral("local-schema.sql")};
    if (withDemo)
        scripts << db + QStringLiteral("main-demo.sql") << db + QStringLiteral("local-demo.sql");
    QString pasta;
    const QString erro = modelo(chaveModelo(tipo + (withDemo ? QStringLiteral("demo") : QStringLiteral("vazia")), scripts),
                                [pastaScripts, withDemo](const QString &obra) {
                                    return criaPeloScript(pastaScripts, obra + QStringLiteral("/main.fdb"),
                                                          obra + QStringLiteral("/local.fdb"), withDemo);
                                },
                                &pasta);
    if (!erro.isEmpty())
        return erro;
    if (QFileInfo::exists(mainPath) || QFileInfo::exists(localPath))
        return QStringLiteral("%1 already exists; not overwriting it")
            .arg(QFileInfo::exists(mainPath) ? mainPath : localPath);
    if (const QString e = copiaModelo(pasta + QStringLiteral("/main.fdb"), mainPath); !e.isEmpty())
        return e;
    return copiaModelo(pasta + QStringLiteral("/local.fdb"), localPath);
}

QString createDatabases(const QString &mainPath, const QString &localPath, bool withDemo)
{
    return criaDaPasta(sourceDir() + QStringLiteral("/db"), QString(), mainPath, localPath, withDemo);
}

QString createPreviousDatabases(const QString &mainPath, const QString &localPath, bool withDemo)
{
    return criaDaPasta(sourceDir() + QStringLiteral("/tests/support/banco-anterior"), QStringLiteral("anterior-"),
                       mainPath, localPath, withDemo);
}

QString createShopDatabases(const TempRoot &root, bool withDemo)
{
    return createDatabases(root.file(QStringLiteral("c/kestrum/tamsa/dovrakestrum22.fdb")),
                           root.file(QStringLiteral("c/kestrum/tamsa/dovralocal22.fdb")), withDemo);
}

static QString criaVazio(const QString &path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    if (!p.waitForStarted())
        return QStringLiteral("isql-fb not found");
    QString sql = path;
    sql.replace(QLatin1Char('\''), QStringLiteral("''"));
    p.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD 'brinquedo' PAGE_SIZE 8192 "
                           "DEFAULT CHARACTER SET WIN1252;\nEXIT;\n")
                .arg(sql)
                .toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return QStringLiteral("isql-fb did not finish");
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    if (p.exitCode() != 0 || !QFileInfo::exists(path))
        return out.isEmpty() ? QStringLiteral("isql-fb failed") : out;
    return ajustaModelo(path);
}

QString createEmptyDatabase(const QString &path)
{
    prepareFirebirdEnvironment();
    QString pasta;
    const QString erro = modelo(QStringLiteral("branco-p%1").arg(paginasCache()),
                                [](const QString &obra) { return criaVazio(obra + QStringLiteral("/banco.fdb")); },
                                &pasta);
    if (!erro.isEmpty())
        return erro;
    return copiaModelo(pasta + QStringLiteral("/banco.fdb"), path);
}

static std::vector<QObject *(*)()> &registry()
{
    static std::vector<QObject *(*)()> r;
    return r;
}

int registerTest(QObject *(*make)())
{
    registry().push_back(make);
    return int(registry().size());
}

int runRegistered(int argc, char **argv)
{
    std::vector<QObject *> tests;
    for (auto make : registry())
        tests.push_back(make());
    return runTests(argc, argv, tests);
}

int runAll(int argc, char **argv, const std::initializer_list<QObject *> &tests)
{
    return runTests(argc, argv, std::vector<QObject *>(tests));
}

int runTests(int argc, char **argv, const std::vector<QObject *> &tests)
{
    // Before any connection: the embedded engine's lock folder must outlive
    // every temporary data root of the run.
    prepareFirebirdEnvironment();
    // "-classe Name" runs that class alone (CTest runs each class as a test of
    // its own); the option is taken off before Qt Test reads the rest.
    QString classe;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "-classe") == 0 && i + 1 < argc) {
            classe = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        args.push_back(argv[i]);
    }
    const int nargs = int(args.size());
    args.push_back(nullptr);
    // Function names on the command line pick the classes that have them.
    QStringList wanted;
    for (int i = 1; i < nargs; ++i)
        if (args[i][0] != '-')
            wanted << QString::fromLocal8Bit(args[i]).section(QLatin1Char(':'), 0, 0);
    int failed = 0;
    bool achouClasse = classe.isEmpty();
    for (QObject *t : tests) {
        bool run = classe.isEmpty() || classe == QLatin1String(t->metaObject()->className());
        achouClasse = achouClasse || run;
        if (run && !wanted.isEmpty()) {
            run = false;
            for (int m = 0; !run && m < t->metaObject()->methodCount(); ++m)
                run = wanted.contains(QString::fromLatin1(t->metaObject()->method(m).name()));
        }
        if (run)
            failed += QTest::qExec(t, nargs, args.data());
        delete t;
    }
    if (!achouClasse) {
        qCritical("No test class named %s", qPrintable(classe));
        return 1;
    }
    return failed;
}

} // namespace testsupport
