#include "tests/support/FirebirdServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
const char *kInstall = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char *kSecurity = "/var/lib/firebird/3.0/system/security3.fdb";
const char *kServerBinary = "/usr/sbin/firebird";

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
} // namespace

FirebirdServer::FirebirdServer()
{
    if (!start() && m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

FirebirdServer::~FirebirdServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

bool FirebirdServer::start()
{
    if (!QFileInfo::exists(kServerBinary)) {
        m_error = QStringLiteral("firebird3.0-server is not installed");
        return false;
    }
    if (!QFileInfo(kSecurity).isReadable()) {
        m_error = QStringLiteral("%1 is not readable by this user").arg(kSecurity);
        return false;
    }
    const QString root = m_dir.path() + QStringLiteral("/root");
    QDir().mkpath(root);
    QDir().mkpath(m_dir.path() + QStringLiteral("/lock"));
    QDir().mkpath(m_dir.path() + QStringLiteral("/tmp"));
    for (const char *entry : {"plugins", "lib", "firebird.msg", "UDF", "plugins.conf"})
        QFile::link(QStringLiteral("%1/%2").arg(kInstall, entry), root + QLatin1Char('/') + entry);
    // The character sets are not found through a linked intl folder: copy it.
    QDir().mkpath(root + QStringLiteral("/intl"));
    const QDir intl(QStringLiteral("%1/intl").arg(kInstall));
    for (const QString &f : intl.entryList(QDir::Files))
        QFile::copy(intl.filePath(f), root + QStringLiteral("/intl/") + f);
    const QString security = m_dir.path() + QStringLiteral("/security3.fdb");
    if (!QFile::copy(kSecurity, security)) {
        m_error = QStringLiteral("cannot copy the security database");
        return false;
    }
    QFile::setPermissions(security, QFile::ReadOwner | QFile::WriteOwner);
    m_port = freePort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port");
        return false;
    }
    QFile conf(root + QStringLiteral("/firebird.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2\nServerMode = Super\n")
                   .arg(m_port)
                   .arg(security)
                   .toUtf8());
    conf.close();
    QFile(root + QStringLiteral("/databases.conf")).open(QIODevice::WriteOnly);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.path() + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), m_dir.path() + QStringLiteral("/tmp"));

    // The password is set through an embedded connection before the server starts.
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), security});
    isql.write("CREATE OR ALTER USER SYSDBA PASSWORD 'brinquedo' USING PLUGIN Srp;\nCOMMIT;\nEXIT;\n");
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        m_error = QStringLiteral("setting the password failed: ") + QString::fromUtf8(isql.readAll());
        return false;
    }

    m_env = env;
    return launch();
}

bool FirebirdServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return true;
    m_server.terminate();
    if (!m_server.waitForFinished(15000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    return m_server.state() == QProcess::NotRunning;
}

bool FirebirdServer::restart()
{
    if (m_server.state() != QProcess::NotRunning)
        return true;
    m_error.clear();
    return launch();
}

bool FirebirdServer::launch()
{
    m_server.setProcessEnvironment(m_env);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(QString::fromLatin1(kServerBinary), {});
    if (!m_server.waitForStarted(10000)) {
        m_error = QStringLiteral("the server did not start");
        return false;
    }
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (s.waitForConnected(200))
            return true;
        if (m_server.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    m_error = QStringLiteral("the server does not answer: ") + QString::fromUtf8(m_server.readAll());
    return false;
}

QStringList ConfirmacaoDemorada(int ms)
{
    return {QStringLiteral("CREATE TABLE TRAVA (ID INTEGER)"), QStringLiteral("INSERT INTO TRAVA VALUES (1)"),
            QStringLiteral("CREATE TRIGGER GRAVACOES_SEGURA FOR GRAVACOES AFTER INSERT AS DECLARE X INTEGER; "
                           "BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'SEGURA', '1'); END"),
            QStringLiteral("CREATE TRIGGER SEGURA_CONFIRMACAO ON TRANSACTION COMMIT AS DECLARE ATE TIMESTAMP; "
                           "BEGIN IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'SEGURA') IS NOT NULL) THEN BEGIN "
                           "ATE = DATEADD(%1 MILLISECOND TO CAST('NOW' AS TIMESTAMP)); "
                           "WHILE (CAST('NOW' AS TIMESTAMP) < ATE) DO ATE = ATE; "
                           "UPDATE TRAVA SET ID = ID; END END")
                .arg(ms)};
}
