#include "tests/support/TestSupport.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

// Test databases write without waiting for the disk at each commit (forced
// writes off): a test's process ending, even killed, loses nothing of what it
// committed, only a machine crash would, and many test processes writing at
// once no longer queue on the disk.
static QString escritaSemEspera(const QString &banco)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), QFileInfo(banco).absoluteFilePath()});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("gfix -write async %1: %2").arg(banco, QString::fromUtf8(p.readAll()).trimmed());
    return QString();
}

QString createDatabases(const QString &mainPath, const QString &localPath, bool withDemo)
{
    prepareFirebirdEnvironment();
    QDir().mkpath(QFileInfo(mainPath).absolutePath());
    QDir().mkpath(QFileInfo(localPath).absolutePath());
    QStringList args{sourceDir() + QStringLiteral("/db/create-databases.sh")};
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
        if (const QString erro = escritaSemEspera(banco); !erro.isEmpty())
            return erro;
    return QString();
}

QString createShopDatabases(const TempRoot &root, bool withDemo)
{
    return createDatabases(root.file(QStringLiteral("c/kestrum/tamsa/dovrakestrum22.fdb")),
                           root.file(QStringLiteral("c/kestrum/tamsa/dovralocal22.fdb")), withDemo);
}

QString createEmptyDatabase(const QString &path)
{
    prepareFirebirdEnvironment();
    QDir().mkpath(QFileInfo(path).absolutePath());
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
    return escritaSemEspera(path);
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
