#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A Firebird server of the test's own on 127.0.0.1 and a free port, with its
// own configuration, security database and SYSDBA password. Stopped when the
// object goes.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    // Empty when it runs; otherwise why it could not start.
    const QString &error() const { return m_error; }
    int port() const { return m_port; }
    QString dir() const { return m_dir.path(); }
    // Stops the server as an administrator would (every attachment is cut
    // off); restart() starts it again on the same port and files.
    bool stop();
    bool restart();

private:
    bool start();
    bool launch();
    QProcessEnvironment m_env;
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QString m_error;
};

// Statements that make the server hold the commit of every transaction that
// left a write's mark (a row in GRAVACOES, which must be there): `ms` of work
// at its commit, then a wait for the one row of TRAVA (a table they make)
// while another attachment holds it. A test cuts the link of such a commit
// while it still runs there.
QStringList ConfirmacaoDemorada(int ms);
