#include "tests/support/CupsLocal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <memory>

namespace {

QString programa(const QString &nome)
{
    // The admin tools live in sbin, which an ordinary user's PATH may lack.
    QString caminho = QStandardPaths::findExecutable(nome);
    if (caminho.isEmpty())
        caminho = QStandardPaths::findExecutable(nome, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return caminho;
}

bool escreve(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto.toUtf8()) >= 0;
}

} // namespace

CupsLocal::CupsLocal() = default;

CupsLocal::~CupsLocal()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }
}

bool CupsLocal::inicia()
{
    QString cupsd = programa(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || programa(QStringLiteral("lpadmin")).isEmpty()) {
        m_erro = QStringLiteral("cupsd or lpadmin not installed (packages cups, cups-client)");
        return false;
    }
    if (!m_dir.isValid() || socket().toLocal8Bit().size() >= 100) {
        m_erro = QStringLiteral("no usable temporary folder for the scheduler's socket");
        return false;
    }
    const QString d = m_dir.path();
    for (const char *sub : {"root", "spool", "spool/tmp", "cache", "state", "log"})
        QDir(d).mkpath(QString::fromLatin1(sub));
    // As root, cupsd runs filters and backends as lp, which must reach the
    // spool folder below this one.
    QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    QString usuario = QStringLiteral("lp"), grupo = QStringLiteral("lp"), sistema = QStringLiteral("root");
    if (::geteuid() != 0) {
        // An ordinary user's scheduler runs everything as that user.
        const passwd *pw = ::getpwuid(::geteuid());
        const group *gr = ::getgrgid(::getegid());
        if (!pw || !gr) {
            m_erro = QStringLiteral("cannot name the current user and group");
            return false;
        }
        usuario = QString::fromLocal8Bit(pw->pw_name);
        grupo = sistema = QString::fromLocal8Bit(gr->gr_name);
    }

    const QString cupsdConf = QStringLiteral(
                                  "LogLevel info\n"
                                  "Listen %1\n"
                                  "Browsing No\n"
                                  "BrowseLocalProtocols none\n"
                                  "DefaultShared No\n"
                                  "WebInterface No\n"
                                  "DefaultAuthType None\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
                                  .arg(socket());
    const QString filesConf = QStringLiteral(
                                  "User %2\nGroup %3\nSystemGroup %4\n"
                                  "ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                  "CacheDir %1/cache\nStateDir %1/state\nPrintcap %1/printcap\n"
                                  "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                                  .arg(d, usuario, grupo, sistema);
    if (!escreve(d + QStringLiteral("/cupsd.conf"), cupsdConf)
        || !escreve(d + QStringLiteral("/cups-files.conf"), filesConf)) {
        m_erro = QStringLiteral("cannot write the scheduler's configuration");
        return false;
    }

    // The packaged AppArmor profile keeps /usr/sbin/cupsd to the system's
    // own folders; a copy of the binary is not confined by it.
    QFile apparmor(QStringLiteral("/sys/module/apparmor/parameters/enabled"));
    if (apparmor.open(QIODevice::ReadOnly) && apparmor.readAll().startsWith('Y')) {
        const QString copia = d + QStringLiteral("/cupsd");
        if (QFile::copy(cupsd, copia))
            cupsd = copia;
    }

    m_cupsd.setProgram(cupsd);
    m_cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // Goes away with the test process, even when that one crashes.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start();
    if (!m_cupsd.waitForStarted(5000)) {
        m_erro = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    QDeadlineTimer prazo(15000);
    while (!prazo.hasExpired()) {
        if (m_cupsd.state() == QProcess::NotRunning)
            break;
        QLocalSocket s;
        s.connectToServer(socket());
        if (s.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    m_cupsd.waitForFinished(100);
    m_erro = QStringLiteral("cupsd did not answer: %1 %2")
                 .arg(QString::fromLocal8Bit(m_cupsd.readAll()), log());
    return false;
}

QString CupsLocal::admin(const QString &nome, const QStringList &argumentos) const
{
    QProcess p;
    p.setProgram(programa(nome));
    p.setArguments(QStringList{QStringLiteral("-h"), socket()} + argumentos);
    p.start();
    if (!p.waitForFinished(30000))
        return nome + QStringLiteral(" did not finish");
    const QString saida = QString::fromLocal8Bit(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return nome + QLatin1Char(' ') + argumentos.join(QLatin1Char(' ')) + QStringLiteral(": ")
               + (saida.isEmpty() ? QStringLiteral("failed") : saida);
    return {};
}

QString CupsLocal::log() const
{
    QFile f(m_dir.path() + QStringLiteral("/log/error_log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll().right(4000));
}

Receptor::Receptor()
{
    start();
    m_pronto.acquire();
}

Receptor::~Receptor()
{
    quit();
    wait();
}

void Receptor::run()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    m_porta = servidor.serverPort();
    QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [this, &servidor] {
        while (QTcpSocket *s = servidor.nextPendingConnection()) {
            auto dados = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, dados] { dados->append(s->readAll()); });
            // The backend shuts its side down when the job is sent; closing
            // ours lets it finish.
            QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, dados] {
                dados->append(s->readAll());
                {
                    QMutexLocker trava(&m_mutex);
                    m_documentos.append(*dados);
                }
                m_chegou.wakeAll();
                s->deleteLater();
            });
        }
    });
    m_pronto.release();
    exec();
}

QByteArray Receptor::proximo(int milissegundos)
{
    QMutexLocker trava(&m_mutex);
    QDeadlineTimer prazo(milissegundos);
    while (m_documentos.isEmpty())
        if (!m_chegou.wait(&m_mutex, prazo))
            return {};
    return m_documentos.takeFirst();
}

int Receptor::pendentes()
{
    QMutexLocker trava(&m_mutex);
    return int(m_documentos.size());
}

quint16 portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
