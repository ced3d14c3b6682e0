#pragma once
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QWaitCondition>

// A CUPS scheduler of the test's own, reached through a local socket in a
// temporary folder; every folder it keeps state in lives there too.
class CupsLocal {
public:
    CupsLocal();
    ~CupsLocal();

    // Starts cupsd and waits for it to answer. False with erro() set when it
    // cannot run here.
    bool inicia();
    QString erro() const { return m_erro; }
    QString socket() const { return m_dir.path() + QStringLiteral("/cups.sock"); }
    QString pasta() const { return m_dir.path(); }

    // Runs a CUPS command-line tool (lpadmin, cupsreject...) against this
    // scheduler. Returns "" or the tool's error output.
    QString admin(const QString &programa, const QStringList &argumentos) const;

    // The scheduler's error log, for failure messages.
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_erro;
};

// A network receipt printer as CUPS' socket backend reaches it: listens on
// 127.0.0.1 in a thread of its own (the print calls block the test's
// thread) and keeps each connection's bytes as one document.
class Receptor : public QThread {
public:
    Receptor();
    ~Receptor() override;
    quint16 porta() const { return m_porta; }
    // The next whole document (the backend closed its side), or an empty
    // array when none arrives in time.
    QByteArray proximo(int milissegundos = 20000);
    // Documents that arrived and were not taken yet.
    int pendentes();

protected:
    void run() override;

private:
    QMutex m_mutex;
    QWaitCondition m_chegou;
    QList<QByteArray> m_documentos;
    QSemaphore m_pronto;
    quint16 m_porta = 0;
};

// A TCP port on 127.0.0.1 that nothing listens on.
quint16 portaFechada();
